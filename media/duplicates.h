// Duplicate removal for the list's paths.
#pragma once

#include <string>
#include <vector>

namespace brim {

// Removes the later copies of equal entries; the first occurrence survives and
// keeps its place. Entries are compared byte for byte: Linux file names differ
// in letter case, so "/a/X.mp3" and "/a/x.mp3" are two files. Linear in the number of entries:
// one hash look-up per entry. Returns whether anything was removed.
bool RemoveDups(std::vector<std::string>& list);

}  // namespace brim
