// The batch: Start and Cancel, one task per row on the task pool, the wait
// that keeps the main thread serving, the tag copy after a conversion, and
// the monitor that turns the progress column into the overall view.
//
// Threads: Start, StartConv, StopConv, ShowBatchEnded and every view call
// run on the main thread. TaskProc runs on a worker of the pool. While a
// batch runs the list's rows do not change (the media controller refuses or
// defers every change), so a worker reads a row's path, type and plan
// directly; every write to the list and every view call it makes is handed to
// the main thread (TMainThreadDispatcher), except for the row's progress,
// which it sets (SetRowProgress). The monitor runs on a thread of
// its own (a long-running task), so it never holds one of the workers that
// the conversions need, whatever the pool's size.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_summary.h"
#include "batch/batch_view.h"
#include "batch/earlier_result.h"
#include "batch/monitor_pass.h"
#include "batch/output_claim.h"
#include "media/media_controller.h"
#include "platform/held_folder.h"
#include "platform/main_thread.h"
#include "platform/task_pool.h"

namespace brim {

class TTranscoder;
class TSourceFile;

inline constexpr const char* kNotAccessibleText = " is not accessible.";
inline constexpr const char* kCheckPermissionsText =
    "Please check your write permissions or select another folder.";
inline constexpr const char* kIdleStatusText = "Idle";
inline constexpr const char* kCaption = "Brimtavel";

// The warning shown when the output folder fails the write check.
std::string NotAccessibleWarning(const std::string& folder);

// What Start did.
enum class TStartOutcome {
  Finished,         // the batch ran and has ended (finished or cancelled)
  AlreadyRunning,   // a batch runs: nothing started (cancelling is StopConv's)
  NoFiles,          // the list is empty and the user added none
  NoOutputFolder,   // the new files go into a folder and the user chose none
  FolderNotFullPath,  // the folder is relative; the warning asks for a full path
  FolderNotWritable,
  Cancelled,        // asked about files that would not get smaller, the user cancelled
};

struct TStartResult {
  TStartOutcome outcome = TStartOutcome::Finished;
  // FolderNotWritable, FolderNotFullPath: the warning to show, naming the folder.
  std::string warning;

  bool Started() const { return outcome == TStartOutcome::Finished; }
};

class TBatchScheduler {
 public:
  // prompts answers when Start needs files or an output folder.
  TBatchScheduler(TMediaController& media, IBatchView& view, IUserPrompts& prompts,
                  TMainThreadDispatcher& mainThread, TTaskPool& pool = TTaskPool::Default());
  // Stops the monitor (serving the main thread until it has ended). A batch
  // must not be running.
  ~TBatchScheduler();
  TBatchScheduler(const TBatchScheduler&) = delete;
  TBatchScheduler& operator=(const TBatchScheduler&) = delete;

  // ---- main thread ------------------------------------------------------
  // Converts every row and returns once the batch has ended. With an empty
  // list it asks for files first; with the new files going into a folder it
  // asks for one when none is set, and checks that it can be written (for
  // files beside their sources: the first planned row's folder). Every row
  // then starts afresh. When SkipConverted, a row whose own new file is there
  // from an earlier run (batch/earlier_result.h) at the chosen rate is kept
  // as it is ("Done before"); when such files were made at another rate, the
  // user is asked once whether to replace them, keep them or start nothing.
  // When rows would not get smaller the user is asked once whether to convert
  // them, skip them or start nothing. When it does not start, the result
  // says why.
  TStartResult Start();

  // Whether a row's earlier result is looked for (above); otherwise every
  // row is converted again, an existing file under its name left alone and
  // the new file taking the time-stamped name. On unless set off.
  void SetSkipConverted(bool skip) { skip_converted_ = skip; }
  bool SkipConverted() const { return skip_converted_; }

  // What the last batch did (valid after Start returned Finished).
  const TBatchTotals& LastTotals() const { return totals_; }
  // Starts a batch and returns when it has ended; nothing while one runs.
  void StartConv();
  // Cancels the waiting and running tasks, last first; returns at once.
  void StopConv();
  // The idle texts, and the batch's end with its totals to the view.
  void ShowBatchEnded();

  // Starts the monitor task (once); StopMonitor cancels it and waits for it,
  // serving the main thread meanwhile.
  void StartMonitor();
  void StopMonitor();

  // Waits until no conversion's transcoder exists any more (TaskCount is 0),
  // serving the main thread's events, as closing does.
  void WaitForConversions();

  // Asked each time the batch's wait wakes up on the main thread; true
  // cancels the batch as StopConv does (the command line's Ctrl-C).
  void SetCancelCheck(std::function<bool()> check) { cancel_check_ = std::move(check); }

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
  // Marks the row failed ("Error resizing file.") with its reason.
  void FailRow(int index, TRowResult& result, std::string reason);
  // A converted row's last steps on its unfinished file, which got its tags
  // with its audio: the check that its source is still the file they were
  // read from, then the move to the claimed name. Any failure fails the row
  // and removes the file.
  // replacing: the earlier result the new file takes the place of, if any.
  // A row to convert, from its folder on: the claim across runs, its name,
  // the conversion, its tags and its name; whatever fails on the way leaves
  // no unfinished file it could remove.
  void RunRow(int index, const std::string& infile, const std::string& planned, TRowState state, TTranscoder& ffmpeg,
              TRowResult& result);
  // The unfinished file is unfinished_name in folder.
  void FinishRow(int index, const std::string& infile, const THeldFolder& folder,
                 const std::string& unfinished_name, TClaimedPath& target, TRowResult& result,
                 const TSourceFile& source, const TEarlierResult* replacing);
  // Gives the finished file its name (over the earlier result it replaces,
  // or a free one of its series), called with publish_mu_ held. "" when it
  // has its name (target.path), else why not.
  std::string PublishUnderLock(const std::string& infile, const THeldFolder& folder,
                               const std::string& unfinished_name, TClaimedPath& target,
                               const TEarlierResult* replacing);
  // The folder a row's new file goes in, opened for the row: beneath the
  // output folder held since the batch began (made on the way when the
  // tree is kept), or the source's own folder. Closed, with err, when it
  // cannot be opened.
  THeldFolder OpenRowFolder(const std::string& planned, int& err) const;
  // Removes, once per batch and folder, what stopped runs left unfinished there.
  void RemoveLeftoversOnce(const THeldFolder& folder);
  // The row's result as another run made it meanwhile, at the chosen rate:
  // one no row of this batch has taken or written.
  std::optional<TEarlierResult> FindResultOfOtherRun(std::size_t row);
  // The row's unfinished file is gone, or the reason it is not is added.
  void RemoveUnfinished(const THeldFolder& folder, const std::string& name, TRowResult& result);
  // Looks for the row's own earlier result (one at the chosen rate first).
  std::optional<TEarlierResult> FindEarlierResult(std::size_t row, TEarlierResultSearch& search) const;
  // Asks about rows whose earlier result has another rate and follows the
  // answer: to be replaced, they go on to be converted (and are added to
  // convert); kept, they are done before. False when the user cancelled.
  bool DecideEarlierResults(const std::vector<std::size_t>& rows, std::vector<std::size_t>& convert);
  std::vector<TTaskHandle> TaskListSnapshot() const;
  // Waits for the tasks, serving the main thread's events meanwhile (at
  // once when a hand-over arrives).
  TWaitResult WaitServing(const std::vector<TTaskHandle>& tasks);
  bool MonitorCancelled();
  bool IsCurrentBatch(const TMonitorSnapshot& snapshot) const;

  TMediaController& media_;
  IBatchView& view_;
  IUserPrompts& prompts_;
  std::function<bool()> cancel_check_;
  bool skip_converted_ = true;
  TMainThreadDispatcher& main_;
  TTaskPool& pool_;

  mutable std::mutex task_list_mu_;     // the main thread changes, the monitor reads
  std::vector<TTaskHandle> TaskList;    // one task per row while a batch runs
  std::atomic<uint64_t> batch_id_{0};   // counts batches; the running one's number
  std::vector<TRowResult> results_;     // one per row; each written by its own task
  TBatchTotals totals_;                 // what the last batch did
  TOutputClaims claims_;                // the names this batch's conversions have taken
  // Per row, its earlier result found by Start: the file a row done before
  // kept, or the one a conversion replaces. Written before the tasks start.
  std::vector<std::optional<TEarlierResult>> earlier_;
  // The moves of finished files to their names, one at a time: where a file
  // system can only look at a name and then rename (no links: exFAT, FAT),
  // two conversions of this batch must not both find one name free.
  std::mutex publish_mu_;

  // Fixed for the length of a batch (set before its tasks start).
  TOutputLayout layout_ = TOutputLayout::InFolder;
  int choice_ = 0;  // the rate choice
  // The output folder, held open from the batch's start: a folder renamed,
  // or replaced by a link, meanwhile still gets this batch's files, and none
  // goes where the link leads. Not open for files beside their sources.
  THeldFolder output_root_;
  int output_root_err_ = 0;  // why it could not be opened
  std::mutex batch_files_mu_;
  // The folders whose leftovers this batch has removed, and the files it has
  // taken as earlier results or written: never another run's result.
  std::set<std::pair<dev_t, ino_t>> swept_;
  std::set<std::string> batch_files_;
  std::atomic<int> leftovers_removed_{0};

  TTaskHandle TaskMonitor;
  std::mutex monitor_mu_;
  std::condition_variable monitor_cv_;  // wakes the monitor's sleep when it is cancelled
  // The monitor's memory between passes (its own thread only).
  int32_t previous_percent_ = 0;
  int32_t previous_scroll_ = 0;
  uint64_t monitored_batch_ = 0;  // the batch the two above belong to
};

}  // namespace brim
