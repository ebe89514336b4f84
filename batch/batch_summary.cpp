#include "batch/batch_summary.h"

#include <cmath>

#include "media/path_text.h"
#include "media/size_string.h"

namespace brim {

TBatchTotals CountBatch(const TMediaRows& rows, const std::vector<TRowResult>& results) {
  TBatchTotals t;
  for (std::size_t row = 0; row < results.size(); ++row) {
    const TRowResult& r = results[row];
    switch (r.outcome) {
      case TRowOutcome::Converted: ++t.converted; break;
      case TRowOutcome::DoneBefore: ++t.doneBefore; break;
      case TRowOutcome::Failed: ++t.failed; break;
      case TRowOutcome::SkippedLarger: ++t.skippedLarger; break;
      case TRowOutcome::OtherRun: ++t.otherRun; break;
      case TRowOutcome::Skipped: ++t.notValid; break;
      case TRowOutcome::Cancelled:
      case TRowOutcome::NotRun:
        // A row that is not valid would have been skipped, not converted: a
        // cancel that came first does not make it a cancelled conversion.
        if (row < rows.size() && rows[row].type == TRowType::NotValid)
          ++t.notValid;
        else
          ++t.cancelled;
        break;
    }
    if ((r.outcome == TRowOutcome::Converted || r.outcome == TRowOutcome::DoneBefore) && r.out_bytes >= 0) {
      if (row < rows.size()) t.oldBytes += std::max<int64_t>(rows[row].size, 0);
      t.newBytes += r.out_bytes;
    }
  }
  return t;
}

std::string BatchSummaryText(const TBatchTotals& t) {
  std::string text = std::to_string(t.converted) + " converted";
  auto add = [&](int count, const char* what) {
    if (count > 0) text += ", " + std::to_string(count) + " " + what;
  };
  add(t.doneBefore, "done before");
  add(t.failed, "failed");
  add(t.skippedLarger, "skipped as not smaller");
  add(t.notValid, "not valid");
  add(t.cancelled, "cancelled");
  add(t.otherRun, "left to another run");
  if (t.leftoversRemoved > 0)
    text += ", " + std::to_string(t.leftoversRemoved) +
            (t.leftoversRemoved == 1 ? " unfinished file of a stopped run removed"
                                     : " unfinished files of stopped runs removed");
  if (t.converted + t.doneBefore == 0) return text;
  text += " \u2014 " + SizeString(t.oldBytes) + " \u2192 " + SizeString(t.newBytes);
  if (t.oldBytes > 0) {
    const double change = static_cast<double>(t.oldBytes - t.newBytes) * 100.0 / static_cast<double>(t.oldBytes);
    const long percent = std::lround(std::fabs(change));
    text += " (" + std::to_string(percent) + (change >= 0 ? " % saved)" : " % larger)");
  }
  return text;
}

}  // namespace brim
