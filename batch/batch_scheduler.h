// The batch: the Start/Cancel command, one task per row on the task pool, the
// wait that keeps the main thread serving, the tag copy after a conversion,
// and the monitor that turns the progress column into the overall view.
//
// Threads: btnStartClick, StartConv, StopConv, thrcOnTerminate and every
// front-end call run on the main thread. TaskProc runs on a worker of the
// pool; it reaches the list and the front end only by handing a procedure to
// the main thread and waiting (TMainThreadDispatcher), except for the progress
// column, which it writes under CritSection_Progress. The monitor runs on a
// thread of its own (a long-running task), so it never holds one of the
// workers that the conversions need, whatever the pool's size.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "batch/batch_front_end.h"
#include "batch/monitor_pass.h"
#include "batch/output_claim.h"
#include "media/media_controller.h"
#include "platform/main_thread.h"
#include "platform/task_pool.h"

namespace brim {

inline constexpr const char* kNotAccessibleText = " is not accessible.";
inline constexpr const char* kCheckPermissionsText =
    "Please check your write permissions or select another folder.";
inline constexpr const char* kIdleStatusText = "Idle";
inline constexpr const char* kCaption = "Brimtavel";

// The warning shown when the output folder fails the write check.
std::string NotAccessibleWarning(const std::string& folder);

class TBatchScheduler {
 public:
  // Sets itself as the controller's front end and hooks the dispatcher so
  // that a worker's hand-over wakes the main thread's wait at once.
  TBatchScheduler(TMediaController& media, IBatchFrontEnd& frontEnd,
                  TMainThreadDispatcher& mainThread, TTaskPool& pool = TTaskPool::Default());
  // Stops the monitor (serving the main thread until it has ended). A batch
  // must not be running.
  ~TBatchScheduler();
  TBatchScheduler(const TBatchScheduler&) = delete;
  TBatchScheduler& operator=(const TBatchScheduler&) = delete;

  // ---- main thread ------------------------------------------------------
  void btnStartClick();
  // Starts a batch and returns when it has ended; nothing while one runs.
  void StartConv();
  // Cancels the waiting and running tasks, last first; returns at once.
  void StopConv();
  void thrcOnTerminate();

  // Starts the monitor task (once); StopMonitor cancels it and waits for it,
  // serving the main thread meanwhile.
  void StartMonitor();
  void StopMonitor();

  // Waits until no conversion's transcoder exists any more (TaskCount is 0),
  // serving the main thread and the front end's events, as closing does.
  void WaitForConversions();

  // One monitor pass: the copy of the progress column and its arithmetic
  // (monitor thread), then the display steps, each handed to the main thread.
  // A display step applies only while the batch its copy was taken in still
  // runs, so a late pass never writes over the idle texts (or over the next
  // batch's).
  struct TMonitorSnapshot {
    TMonitorPass pass;
    uint64_t batch = 0;  // the batch the copy was taken in; 0 when none ran
  };
  TMonitorSnapshot TakeMonitorSnapshot();
  void RunMonitorPass();
  // Main thread: the three display steps of a pass.
  void ShowMonitorPercent(const TMonitorSnapshot& snapshot);  // status, caption, bar
  void ShowMonitorStatus(const TMonitorSnapshot& snapshot);   // status only
  void ScrollToMonitorRow(const TMonitorSnapshot& snapshot);

  // ---- any thread -------------------------------------------------------
  // A batch runs exactly while TaskList is not empty.
  bool BatchRunning() const;
  int32_t TaskCountValue() const { return TaskCount.load(); }

  // ---- worker -----------------------------------------------------------
  // The body of one row's task.
  void TaskProc(int index);
  // The body of the monitor task.
  void ProgressTaskProc();

  // How each row of the last batch ended (valid after StartConv returned).
  const std::vector<TRowResult>& RowResults() const { return results_; }
  // The interval of the monitor's passes (500 ms).
  static constexpr std::chrono::milliseconds kMonitorInterval{500};
  static constexpr std::chrono::milliseconds kWaitSlice{50};

  std::atomic<int32_t> TaskCount{0};

 private:
  class THost;
  friend class THost;

  void SetSyncProgress(int index, int percent, TRowResult& result);
  void ReportRowFailure(int index);
  // Marks the row failed ("Error resizing file.") with its reason.
  void FailRow(int index, TRowResult& result, std::string reason);
  // A converted row's last steps on its unfinished file: the tags, then the
  // move to the claimed name. Any failure fails the row and removes the file.
  void FinishRow(int index, const std::string& infile, const std::string& unfinished,
                 TClaimedPath& target, TRowResult& result);
  std::vector<TTaskHandle> TaskListSnapshot() const;
  // Waits for the tasks in slices, serving the main thread and the front end
  // between slices (and at once when a hand-over arrives).
  TWaitResult WaitServing(const std::vector<TTaskHandle>& tasks);
  bool MonitorCancelled();
  bool IsCurrentBatch(const TMonitorSnapshot& snapshot) const;

  TMediaController& media_;
  IBatchFrontEnd& frontEnd_;
  TMainThreadDispatcher& main_;
  TTaskPool& pool_;

  mutable std::mutex task_list_mu_;     // the main thread changes, the monitor reads
  std::vector<TTaskHandle> TaskList;    // one task per row while a batch runs
  std::atomic<uint64_t> batch_id_{0};   // counts batches; the running one's number
  std::vector<TRowResult> results_;     // one per row; each written by its own task
  TOutputClaims claims_;                // the names this batch's conversions have taken

  TTaskHandle TaskMonitor;
  std::mutex monitor_mu_;
  std::condition_variable monitor_cv_;  // wakes the monitor's sleep when it is cancelled
  // The monitor's memory between passes (its own thread only).
  int32_t previous_percent_ = 0;
  int32_t previous_scroll_ = 0;
};

}  // namespace brim
