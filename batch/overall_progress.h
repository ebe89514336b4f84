// The arithmetic of the batch's overall progress over a copy of the rows'
// progress, and the texts it leads to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brim {

struct TOverallProgress {
  int32_t rows = 0;           // entries copied (every row, also skipped ones)
  int32_t percent = 0;        // the mean of the row values, truncated toward zero
  int32_t complete_count = 0; // rows at exactly 100
  int32_t scroll_index = 0;   // lowest row above 0 and below 100; 0 when none
};

// Walks the copy from the last row to the first (-1, no progress, counts as
// -1; values past 100 as they are). An empty copy gives rows = 0 and changes
// nothing on screen.
TOverallProgress OverallProgressOf(const std::vector<int32_t>& progress);

// How long the batch still takes, in words: "less than a minute left",
// "about 4 min left", "about 1 h 20 min left".
std::string TimeLeftWords(long seconds);

// "<percent>% completed (<complete>/<rows>)"
std::string OverallStatusText(int32_t percent, int32_t complete_count, int32_t rows);

}  // namespace brim
