// JSON text for the --json output of "info" and "plan": one string writer, so
// both escape alike.
#pragma once

#include <string>
#include <string_view>

namespace brim::cli {

// A JSON string literal. Quotes, backslashes and control characters are
// escaped; bytes that are not UTF-8 become U+FFFD, so the output stays valid
// JSON whatever a file name or a tag holds.
std::string JsonString(std::string_view s);

// ", \"<key>\": <JsonString(path)>", followed by ", \"<key>_hex\": \"...\"" with
// the path's bytes in hexadecimal when it is not UTF-8: such a name cannot be
// shown exactly in JSON text, and a script can still find the file by it.
std::string JsonPathFields(const std::string& key, std::string_view path);

}  // namespace brim::cli
