// UTF-8, decoded one way everywhere: paths, tag texts and the JSON output all
// agree on what is well formed (no overlong forms, no surrogates, nothing
// above U+10FFFF).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brim {

// Decodes the sequence at s[i] into cp and returns its length, or returns 0
// when the bytes there are not well-formed UTF-8.
std::size_t DecodeUtf8At(std::string_view s, std::size_t i, char32_t& cp);

bool IsValidUtf8(std::string_view s);

// The code points of s; each byte that starts no well-formed sequence gives
// U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view s);

void AppendUtf8(std::string& out, char32_t cp);

}  // namespace brim
