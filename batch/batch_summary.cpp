/*
 * Turns the results of a batch's rows into counts and byte sums, and words them for the user.
 * CountBatch fills a fresh TBatchTotals, which BatchSummaryText reads without changing it;
 * DiskFullText works from its arguments alone. CountBatch leaves leftovers_removed, stopped and
 * the disk-full fields at their defaults, so leftovers_removed has to be set before
 * BatchSummaryText for the removal to be mentioned.
 */
#include "batch/batch_summary.h"

#include <cmath>
#include <cstring>

#include "media/path_text.h"
#include "media/size_string.h"

namespace brim {

TBatchTotals CountBatch(const TMediaRows& rows, const std::vector<TRowResult>& results) {
  TBatchTotals t;
  for (std::size_t row = 0; row < results.size(); ++row) {
    const TRowResult& r = results[row];
    switch (r.outcome) {
      case TRowOutcome::Converted: ++t.converted; break;
      case TRowOutcome::Copied: ++t.copied; break;
      case TRowOutcome::DoneBefore: ++t.done_before; break;
      case TRowOutcome::Failed: ++t.failed; break;
      case TRowOutcome::SkippedLarger: ++t.skipped_larger; break;
      case TRowOutcome::OtherRun: ++t.other_run; break;
      case TRowOutcome::Skipped: ++t.not_valid; break;
      case TRowOutcome::Cancelled:
      case TRowOutcome::NotRun:
        // A row that is not valid would have been skipped, not converted: a
        // cancel that came first does not make it a cancelled conversion.
        if (row < rows.size() && rows[row].type == TRowType::NotValid)
          ++t.not_valid;
        else
          ++t.cancelled;
        break;
    }
    const bool made = r.outcome == TRowOutcome::Converted || r.outcome == TRowOutcome::Copied ||
                      r.outcome == TRowOutcome::DoneBefore;
    // A size still at -1 is unknown: the row counts above but enters neither sum, as its old size
    // alone would inflate the saving.
    if (made && r.out_bytes >= 0) {
      // A negative source size adds 0 rather than lowering the sum.
      if (row < rows.size()) t.old_bytes += std::max<int64_t>(rows[row].size, 0);
      t.new_bytes += r.out_bytes;
    }
  }
  return t;
}

std::string BatchSummaryText(const TBatchTotals& t) {
  std::string text = std::to_string(t.converted) + " converted";
  // Appends to text in place, so the order of the calls below is the order of the words.
  auto add = [&](int count, const char* what) {
    if (count > 0) text += ", " + std::to_string(count) + " " + what;
  };
  add(t.copied, "copied");
  add(t.done_before, "done before");
  add(t.failed, "failed");
  add(t.skipped_larger, "skipped as not smaller");
  add(t.not_valid, "not valid");
  add(t.cancelled, "cancelled");
  add(t.other_run, "left to another run");
  if (t.leftovers_removed > 0)
    text += ", " + std::to_string(t.leftovers_removed) +
            (t.leftovers_removed == 1 ? " unfinished file of a stopped run removed"
                                     : " unfinished files of stopped runs removed");
  if (t.converted + t.copied + t.done_before == 0) return text;
  text += " \u2014 " + SizeString(t.old_bytes) + " \u2192 " + SizeString(t.new_bytes);
  // Sources adding up to 0 bytes would divide by zero, so the sizes then stand without a
  // percentage.
  if (t.old_bytes > 0) {
    // 200 bytes becoming 150 gives 25, "25 % saved"; becoming 250 gives -25, "25 % larger".
    const double change = static_cast<double>(t.old_bytes - t.new_bytes) * 100.0 / static_cast<double>(t.old_bytes);
    const long percent = std::lround(std::fabs(change));
    text += " (" + std::to_string(percent) + (change >= 0 ? " % saved)" : " % larger)");
  }
  return text;
}

std::string DiskFullText(const std::string& folder, int err, int not_started) {
  std::string text = "No space is left for the new files in \"" + folder + "\" (" + std::strerror(err) + ")";
  if (not_started == 1)
    text += ": the 1 file not yet started was cancelled";
  else if (not_started > 1)
    text += ": the " + std::to_string(not_started) + " files not yet started were cancelled";
  // The clause on cancelled files has already used the colon, so a semicolon follows it.
  return text + (not_started > 0 ? "; " : ": ") + "the files converted so far are complete.";
}

}  // namespace brim
