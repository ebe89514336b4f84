// Copying the tags of a source file onto the file made from it.
#pragma once

#include <string>

namespace brim {

// Copies the ID3v1 tag and then the ID3v2 tag of the file at source onto the
// file at dest, each only when the source has it and dest exists. The source
// is only read. Results are not looked at: a source without tags leaves dest
// as it is.
void CopyTags(const std::string& source, const std::string& dest);

}  // namespace brim
