// Duplicate removal for the list's paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brim {

// Removes the later copies of entries with equal keys (key(entry) gives a
// string); the first occurrence survives and keeps its place. Keys are
// compared byte for byte: Linux file names differ in letter case, so
// "/a/X.mp3" and "/a/x.mp3" are two files. Linear in the number of entries:
// one hash look-up per entry. Returns whether anything was removed.
template <typename T, typename TKey>
bool RemoveDups(std::vector<T>& list, TKey key) {
  // Keeping the first occurrence of each key in a forward pass is the same as
  // deleting, from the last entry back, every entry that has an equal one
  // before it - with one hash probe per entry instead of comparing every pair.
  //
  // An open-addressing table of (hash, index of the kept entry) keeps the pass
  // free of per-entry allocations; on a full hash match the kept entry itself
  // is compared, so a hash collision never drops a path.
  struct TSlot {
    uint64_t hash = 0;
    std::size_t kept = SIZE_MAX;  // SIZE_MAX: empty
  };
  std::size_t capacity = 16;
  while (capacity < list.size() * 2) capacity <<= 1;
  std::vector<TSlot> table(capacity);
  const std::size_t mask = capacity - 1;

  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string_view k = key(list[i]);
    const uint64_t hash = std::hash<std::string_view>{}(k);
    std::size_t slot = hash & mask;
    bool duplicate = false;
    while (table[slot].kept != SIZE_MAX) {
      if (table[slot].hash == hash && std::string_view(key(list[table[slot].kept])) == k) {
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

inline bool RemoveDups(std::vector<std::string>& list) {
  return RemoveDups(list, [](const std::string& path) -> const std::string& { return path; });
}

}  // namespace brim
