#include "batch/overall_progress.h"


namespace brim {

TOverallProgress OverallProgressOf(const std::vector<int32_t>& progress) {
  TOverallProgress pass;
  pass.rows = static_cast<int32_t>(progress.size());
  if (pass.rows == 0) return pass;
  // The sum is kept wider than the row values so that a very long list cannot
  // wrap it; within 32 bits the result is the same integer division.
  int64_t sum = 0;
  for (int32_t row = pass.rows - 1; row >= 0; --row) {
    const int32_t v = progress[static_cast<size_t>(row)];
    sum += v;
    if (v > 0 && v < 100)
      pass.scroll_index = row;
    else if (v == 100)
      ++pass.complete_count;
  }
  pass.percent = static_cast<int32_t>((sum * 100) / (int64_t{pass.rows} * 100));
  return pass;
}

std::string OverallStatusText(int32_t percent, int32_t complete_count, int32_t rows) {
  return std::to_string(percent) + "% completed (" + std::to_string(complete_count) + "/" +
         std::to_string(rows) + ")";
}

std::string TimeLeftWords(long seconds) {
  if (seconds < 60) return "less than a minute left";
  const long minutes = (seconds + 30) / 60;
  if (minutes < 60) return "about " + std::to_string(minutes) + " min left";
  return "about " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min left";
}

}  // namespace brim
