// Duplicate removal for the list's paths.
#pragma once

#include <string>
#include <vector>

namespace brim {

// Removes the later copies of equal entries (CaseFoldKey equality); the first
// occurrence survives and keeps its place. Linear in the number of entries:
// one hash look-up per entry. Returns whether anything was removed.
bool RemoveDups(std::vector<std::string>& list);

}  // namespace brim
