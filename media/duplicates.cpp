#include "media/duplicates.h"

#include <unordered_set>

#include "media/path_text.h"

namespace brim {

bool RemoveDups(std::vector<std::string>& list) {
  // Keeping the first occurrence of each key in a forward pass is the same as
  // deleting, from the last entry back, every entry that has an equal one
  // before it - in one pass instead of comparing every pair.
  std::unordered_set<std::string> seen;
  seen.reserve(list.size() * 2);
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!seen.insert(CaseFoldKey(list[i])).second) continue;
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  const bool removed = kept != list.size();
  list.resize(kept);
  return removed;
}

}  // namespace brim
