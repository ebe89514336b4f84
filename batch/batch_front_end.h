// What a batch needs from the front end that shows it, on top of the list's
// own needs: the warning box, the status text, the caption, the progress bar,
// the grid's scroll position, the alert sound, the control lock and the
// handling of pending events while the main thread waits for the batch.
// Every call comes on the main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "media/media_front_end.h"

namespace brim {

// How one row of a batch ended.
enum class TRowOutcome {
  NotRun,     // its task was cancelled before it ran (or the batch never reached it)
  Skipped,    // typed "Not valid"
  Converted,  // the new file exists under its final name, complete, with the source's tags
  Failed,     // "Error resizing file.": no new file; reason says why
  Cancelled,  // stopped while it converted: no new file
};

struct TRowResult {
  TRowOutcome outcome = TRowOutcome::NotRun;
  std::string outfile;   // the path converted to (the planned one, or a time-stamped one)
  int publications = 0;  // how often the row's progress was published
  // Failed: what went wrong, naming the file it concerns, e.g. "converting
  // '/m/a.mp3' to '/out/a.lite.mp3' failed: cannot write the new file: No
  // space left on device".
  std::string reason;
  int64_t out_bytes = -1;  // Converted: the new file's size when it got its name
};

class IBatchFrontEnd : public IMediaFrontEnd {
 public:
  // A modal warning box with one OK button.
  virtual void ShowWarning(const std::string& text) { (void)text; }

  virtual void SetStatusText(const std::string& text) { (void)text; }  // lblProgress
  virtual void SetCaption(const std::string& text) { (void)text; }     // the window's title
  virtual void SetProgressBar(int value) { (void)value; }              // ProgressBar1, 0..100

  // The grid's scroll position: how many rows it shows at once, and which row
  // is on top.
  virtual int VisibleRowCount() const { return 0; }
  virtual void SetTopRow(int row) { (void)row; }

  virtual void PlayAlertSound() {}
  // Idle (true) or running a batch (false): the Start command reads "Start"
  // or "Cancel" and the list commands are unlocked or locked.
  virtual void EnableControls(bool enabled) { (void)enabled; }
  virtual void SetStartButtonStaysPressed(bool pressed) { (void)pressed; }

  // Handles the front end's pending events (a Cancel click, a close request,
  // Ctrl-C) while the main thread waits for the batch.
  virtual void ProcessEvents() {}

  // How the main thread sleeps between two looks at the running batch. By
  // default it sleeps on the task pool (a hand-over wakes it at once) and then
  // calls ProcessEvents. A front end with an event loop of its own answers
  // true and sleeps in WaitForEvents instead: there input wakes it as soon as
  // it arrives, as do hand-overs, which its loop serves; it returns after at
  // most timeout.
  virtual bool WaitsInEventLoop() const { return false; }
  virtual void WaitForEvents(std::chrono::milliseconds timeout) { (void)timeout; }

  // A row's task has finished (not called for a task cancelled before it ran).
  virtual void RowFinished(int row, const TRowResult& result) {
    (void)row;
    (void)result;
  }
};

}  // namespace brim
