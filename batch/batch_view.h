// What a running batch shows, and how each row ended. The window shows it in
// its status bar, title and grid; the command line on the terminal. Every
// call comes on the main thread.
#pragma once

#include <cstdint>
#include <string>

#include "batch/overall_progress.h"

namespace brim {

// The overall status line between batches.
inline constexpr const char* kIdleStatusText = "Idle";

// How one row of a batch ended.
enum class TRowOutcome {
  NotRun,     // its task was cancelled before it ran (or the batch never reached it)
  Skipped,    // typed "Not valid"
  Converted,  // the new file exists under its final name, complete, with the source's tags
  Failed,     // "Error resizing file.": no new file; reason says why
  Cancelled,  // stopped while it converted: no new file
  DoneBefore,     // its planned name already held its new file from an earlier run: kept
  SkippedLarger,  // would not have got smaller; the user chose to skip such rows
  OtherRun,       // another live run (a window or command line) converts it into the same folder now: left to it
  Copied,         // would not have got smaller: its new file is the source's bytes, unchanged, under its final name
};

struct TRowResult {
  TRowOutcome outcome = TRowOutcome::NotRun;
  std::string outfile;   // the path converted to (the planned one, or a time-stamped one)
  int publications = 0;  // how often the row's progress was published
  // Failed: what went wrong, naming the file it concerns, e.g. "converting
  // '/m/a.mp3' to '/out/a.lite.mp3' failed: cannot write the new file: No
  // space left on device".
  std::string reason;
  // Failed: the errno of the system's refusal it failed on, when it was one
  // (ENOSPC: the disk is full); 0 otherwise.
  int err = 0;
  int64_t out_bytes = -1;  // Converted, Copied, DoneBefore: the new file's size
  // An unexpected error the tag code met on the row's way, worded for the
  // user: each front end shows it as it stands (the window in a message box,
  // the command line on standard error). Empty when there was none.
  std::string alert;
};

struct TBatchTotals;

class IBatchView {
 public:
  virtual ~IBatchView() = default;

  // A batch began (true) or ended (false): the Start command reads "Start"
  // or "Cancel", and the list commands are locked while it runs.
  virtual void ShowRunning(bool running) = 0;
  // The overall status line ("37% completed (3/12)", "Idle"), the title, and
  // the overall bar (0..100).
  virtual void ShowStatus(const std::string& text) = 0;
  virtual void ShowCaption(const std::string& text) = 0;
  virtual void ShowOverallProgress(int percent) = 0;
  // How long the batch still takes (TimeLeftWords), once the pace tells;
  // "" while it does not, and when the batch has ended.
  virtual void ShowTimeLeft(const std::string&) {}
  // The same three from their values, for a front end that words them
  // itself (in the user's language): by default the core's English texts
  // (OverallStatusText, the idle text, TimeLeftWords; seconds < 0: none).
  virtual void ShowOverallStatus(int32_t percent, int32_t complete, int32_t rows) {
    ShowStatus(OverallStatusText(percent, complete, rows));
  }
  virtual void ShowIdle() { ShowStatus(kIdleStatusText); }
  virtual void ShowSecondsLeft(long seconds) { ShowTimeLeft(seconds < 0 ? std::string() : TimeLeftWords(seconds)); }
  // The rows the list shows at once, and scrolling so that row is on top.
  virtual int VisibleRowCount() const = 0;
  virtual void SetTopRow(int row) = 0;
  // A row's progress was published (its cells in the list's model have
  // changed as well).
  virtual void RowProgressed(int row) = 0;
  // A row's task has finished (not called for a row the batch was cancelled
  // before it began).
  virtual void RowFinished(int row, const TRowResult& result) = 0;
  // The batch is over, finished or cancelled: what it did, in counts and in
  // one line (BatchSummaryText). The window shows the line and sounds its
  // alert; a batch that was stopped (totals.stopped) also rings the terminal
  // bell, in the window as on the command line.
  virtual void BatchEnded(const TBatchTotals& totals, const std::string& summary) = 0;
};

}  // namespace brim
