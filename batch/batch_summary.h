// What a batch did, counted over its rows, and the one line that says it:
// the window's status bar and the command line's last line show the same
// words, e.g. "12 converted, 2 done before, 1 failed — 51.3 Mb → 30.2 Mb
// (41 % saved)".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch/batch_view.h"
#include "media/media_info.h"

namespace brim {

struct TBatchTotals {
  int converted = 0;
  int copied = 0;  // would not have got smaller: copied unchanged
  int done_before = 0;
  int failed = 0;
  int skipped_larger = 0;  // would not have got smaller; the user chose to skip them
  int not_valid = 0;       // skipped, or not reached before a cancel
  int cancelled = 0;      // stopped, or never started (rows that are not valid aside)
  int other_run = 0;       // left to another run that was converting them into the same folder
  // Unfinished files that runs which are gone had left in the folders this
  // batch wrote to, removed by it.
  int leftovers_removed = 0;
  bool stopped = false;  // cancelled, ended by a row's unexpected error or by a full disk: the front ends ring the bell
  // A batch that found a disk full, which each front end tells once
  // (DiskFullText): the folder, the system's error (ENOSPC, EDQUOT; 0 when no
  // disk was full) and the rows not begun by then, which were cancelled.
  std::string disk_full_folder{};
  int disk_full_err = 0;
  int disk_full_not_started = 0;
  bool DiskFull() const { return disk_full_err != 0; }
  // Over the rows whose new file is there (converted, copied or done before): their
  // sources' sizes and their new files' sizes.
  int64_t old_bytes = 0;
  int64_t new_bytes = 0;
};

// Counts results (one per row of files).
TBatchTotals CountBatch(const TMediaRows& rows, const std::vector<TRowResult>& results);

// "12 converted, 2 copied, 2 done before, 1 failed — 51.3 Mb → 30.2 Mb (41 % saved)".
// Counts other than "converted" appear only when not 0; the sizes only when
// a new file is there.
std::string BatchSummaryText(const TBatchTotals& totals);

// The message of a batch that found the disk of folder full (err: ENOSPC, or
// EDQUOT for a quota), not_started rows being left then: "No space is left
// for the new files in "/out/" (No space left on device): the 3 files not yet
// started were cancelled; the files converted so far are complete."
std::string DiskFullText(const std::string& folder, int err, int not_started);

}  // namespace brim
