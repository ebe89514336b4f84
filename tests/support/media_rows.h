// The list's rows as the tests compare them: one value of every row.
#pragma once

#include <string>
#include <vector>

#include "media/media_controller.h"

namespace brim::test {

inline std::vector<std::string> Sources(const TMediaController& c) {
  std::vector<std::string> out;
  for (const TMediaRow& row : c.Rows()) out.push_back(row.source);
  return out;
}

// As the list shows them: "Not valid" for a row that plans none.
inline std::vector<std::string> NewPaths(const TMediaController& c) {
  std::vector<std::string> out;
  for (const TMediaRow& row : c.Rows()) out.push_back(NewPathText(row));
  return out;
}

inline std::vector<TRowType> Types(const TMediaController& c) {
  std::vector<TRowType> out;
  for (const TMediaRow& row : c.Rows()) out.push_back(row.type);
  return out;
}

inline std::vector<int> Progress(const TMediaController& c) {
  std::vector<int> out;
  for (const TMediaRow& row : c.Rows()) out.push_back(row.progress.Get());
  return out;
}

// Every value of the two rows is the same.
inline bool SameRow(const TMediaRow& a, const TMediaRow& b) {
  return a.source == b.source && a.size == b.size && a.seconds == b.seconds && a.type == b.type &&
         a.new_path == b.new_path && a.new_size == b.new_size && a.state == b.state && a.reason == b.reason &&
         a.basis == b.basis && a.progress.Get() == b.progress.Get();
}

inline bool SameRows(const TMediaRows& a, const TMediaRows& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameRow(a[i], b[i])) return false;
  return true;
}

}  // namespace brim::test
