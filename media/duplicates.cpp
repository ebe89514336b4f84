#include "media/duplicates.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace brim {

bool RemoveDups(std::vector<std::string>& list) {
  // Keeping the first occurrence of each key in a forward pass is the same as
  // deleting, from the last entry back, every entry that has an equal one
  // before it - with one hash probe per entry instead of comparing every pair.
  //
  // An open-addressing table of (hash, index of the kept entry) keeps the pass
  // free of per-entry allocations; on a full hash match the kept entry itself
  // is compared, so a hash collision never drops a path.
  struct TSlot {
    uint64_t hash = 0;
    size_t kept = SIZE_MAX;  // SIZE_MAX: empty
  };
  size_t capacity = 16;
  while (capacity < list.size() * 2) capacity <<= 1;
  std::vector<TSlot> table(capacity);
  const size_t mask = capacity - 1;

  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t hash = std::hash<std::string_view>{}(list[i]);
    size_t slot = hash & mask;
    bool duplicate = false;
    while (table[slot].kept != SIZE_MAX) {
      if (table[slot].hash == hash && list[table[slot].kept] == list[i]) {
        duplicate = true;
        break;
      }
      slot = (slot + 1) & mask;
    }
    if (duplicate) continue;
    table[slot] = {hash, kept};
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  const bool removed = kept != list.size();
  list.resize(kept);
  return removed;
}

}  // namespace brim
