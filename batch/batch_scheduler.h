// The batch: Start and Cancel, one task per row on the task pool, the tag
// copy after a conversion, and the overall progress.
//
// Threads: Start returns at once; the batch then runs on the pool's workers
// while the main thread goes on serving its events. Each task converts one
// row from a copy of what it needs, made by Start (TRowJob), and never
// touches the list or the view: its progress goes into a counter of the
// batch's, read on the main thread at most ten times a second (the rows'
// cells, the status, the title, the bar and the time left), and its result is
// posted to the main thread when it ends, which marks the row and tells the
// view. The last row's end ends the batch there (ShowBatchEnded, then
// IBatchView::BatchEnded). Claiming a name and making folders happen on the
// worker, under the batch's own locks.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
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
#include "batch/overall_progress.h"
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
inline constexpr const char* kCaption = "Brimtavel";

// The warning shown when the output folder fails the write check.
std::string NotAccessibleWarning(const std::string& folder);

// What Start did.
enum class TStartOutcome {
  Started,          // the batch runs; its end comes through IBatchView::BatchEnded
  // The list was empty and the files the user chose are being listed in the
  // background: the batch starts once they are, unless the listing is stopped.
  StartsWhenListed,
  AlreadyRunning,   // a batch runs: nothing started (cancelling is StopConv's)
  NoFiles,          // the list is empty and the user added none
  NoOutputFolder,   // the new files go into a folder and the user chose none
  FolderNotFullPath,  // the folder is relative; the warning asks for a full path
  FolderNotWritable,
  Cancelled,        // asked about files that would not get smaller, the user cancelled
  NotEnoughSpace,   // the new files do not fit where they go, and the user cancelled
};

struct TStartResult {
  TStartOutcome outcome = TStartOutcome::Started;
  // FolderNotWritable, FolderNotFullPath: the warning to show, naming the folder.
  std::string warning;
  // FolderNotWritable: the folder it names, for a front end that words the
  // warning itself.
  std::string folder{};

  bool Started() const { return outcome == TStartOutcome::Started || outcome == TStartOutcome::StartsWhenListed; }
};

// What one row's task needs of its row, copied when the batch starts: the
// task never reads the list.
struct TRowJob {
  std::size_t row = 0;
  TRowType type = TRowType::NotValid;
  // As Start left it: Planned, CopyPlanned, DoneBefore, SkippedLarger, NameTooLong.
  TRowState state = TRowState::Planned;
  std::string source;
  std::string planned;
  TSizeBasis basis;
  int32_t seconds = 0;
  int64_t kept_bytes = -1;    // DoneBefore: the size of the file kept
  std::string name_problem;   // NameTooLong: why
  TNameRules names;           // what its folder takes, as its planned name was made to fit
};

class TBatchScheduler {
 public:
  // prompts answers when Start needs files or an output folder.
  TBatchScheduler(TMediaController& media, IBatchView& view, IUserPrompts& prompts,
                  TMainThreadDispatcher& mainThread, TTaskPool& pool = TTaskPool::Default());
  // A batch still running is cancelled and waited for (its tasks never wait
  // for the main thread, so this cannot hang); its end is not shown.
  ~TBatchScheduler();
  TBatchScheduler(const TBatchScheduler&) = delete;
  TBatchScheduler& operator=(const TBatchScheduler&) = delete;

  // ---- main thread ------------------------------------------------------
  // Starts converting every row and returns at once. With an empty list it
  // asks for files first; with the new files going into a folder it asks for
  // one when none is set, and checks that it can be written (for files
  // beside their sources: the first planned row's folder). Every row then
  // starts afresh. When SkipConverted, a row whose own new file is there from
  // an earlier run (batch/earlier_result.h) at the chosen rate is kept as it
  // is ("Done before"); when such files were made at another rate, the user
  // is asked once whether to replace them, keep them or start nothing. When
  // rows would not get smaller the user is asked once whether to convert
  // them, skip them, copy them unchanged or start nothing. When the new files of the rows left to
  // convert (with a margin) do not fit on a file system they go to, the user
  // is asked once whether to convert anyway or start nothing. When it does
  // not start, the result says why.
  //
  // Once a row fails because its disk is full (ENOSPC, EDQUOT), the rows not
  // begun by then are not begun (as StopConv leaves them; running ones go
  // on), and the batch's totals carry the one message that says so
  // (TBatchTotals::DiskFull).
  TStartResult Start();

  // Whether a row's earlier result is looked for (above); otherwise every
  // row is converted again, an existing file under its name left alone and
  // the new file taking the time-stamped name. On unless set off.
  void SetSkipConverted(bool skip) { skip_converted_ = skip; }
  bool SkipConverted() const { return skip_converted_; }

  // What the last batch did (valid once its end has been shown).
  const TBatchTotals& LastTotals() const { return totals_; }
  // Cancels the batch: rows not begun never start, running ones stop at
  // their next packet. Returns at once; the end comes as for any batch.
  void StopConv();
  // Cancels the batch and waits, at most limit, for its tasks to end, without
  // showing its end: for a process that is exiting and will serve nothing
  // more. True when every task ended.
  bool CancelAndWait(std::chrono::milliseconds limit);
  // Main thread: takes what the workers have published into the rows and
  // the overall view (at most every kProgressInterval by itself).
  void ShowProgress();

  // Tests: called on a row's worker with each percent it publishes, before
  // the main thread can show it; a test that must act at a chosen moment of
  // a conversion holds the worker here.
  void SetProgressWatch(std::function<void(std::size_t row, int percent)> watch) {
    progress_watch_ = std::move(watch);
  }

  // ---- any thread -------------------------------------------------------
  // True from Start until the end of the batch has been shown.
  bool BatchRunning() const { return running_.load(); }

  // How each row of the last batch ended (valid once its end has been shown).
  const std::vector<TRowResult>& RowResults() const { return results_; }
  // The longest the rows and the overall view lag behind the workers.
  static constexpr std::chrono::milliseconds kProgressInterval{100};

 private:
  class THost;
  friend class THost;

  // ---- worker -----------------------------------------------------------
  // The body of one row's task: its result, worked out from its job alone.
  TRowResult ConvertRow(const TRowJob& job);
  void PublishProgress(std::size_t row, int percent);
  // Writes a row's new file into its unfinished file (folder, its name) and
  // finishes it to the claimed name: the conversion or the unchanged copy.
  using TRowWriter = std::function<void(const THeldFolder& folder, const std::string& unfinished_name,
                                        TClaimedPath& target, const TEarlierResult* replacing)>;
  // A row to write, from its folder on: the claim across runs, its name,
  // the new file (write) and its name; whatever fails on the way leaves no
  // unfinished file it could remove.
  void RunRow(const TRowJob& job, TRowResult& result, const TRowWriter& write);
  // The conversion into the unfinished file, its tags with it, then FinishRow.
  void ConvertInto(const TRowJob& job, TTranscoder& ffmpeg, const THeldFolder& folder, const std::string& unfinished,
                   TClaimedPath& target, TRowResult& result, const TEarlierResult* replacing);
  // A row that would not get smaller: its source's bytes into the unfinished
  // file, unchanged, cancelled between blocks; the check that the source is
  // still the file that was read, then the move to the claimed name.
  void CopyUnchangedInto(const TRowJob& job, const THeldFolder& folder, const std::string& unfinished,
                         TClaimedPath& target, TRowResult& result, const TEarlierResult* replacing);
  // A converted row's last steps on its unfinished file, which got its tags
  // with its audio: the check that its source is still the file they were
  // read from, then the move to the claimed name. Any failure fails the row
  // and removes the file. replacing: the earlier result the new file takes
  // the place of, if any.
  void FinishRow(const TRowJob& job, const THeldFolder& folder, const std::string& unfinished_name,
                 TClaimedPath& target, TRowResult& result, const TSourceFile& source,
                 const TEarlierResult* replacing);
  // The finished file flushed and moved to its name; its size and the
  // row's outcome done (Converted, Copied) recorded, or the row failed.
  void PublishRow(const TRowJob& job, const THeldFolder& folder, const std::string& unfinished_name,
                  TClaimedPath& target, TRowResult& result, const TEarlierResult* replacing, TRowOutcome done);
  // Gives the finished file its name (over the earlier result it replaces,
  // or a free one of its series), called with publish_mu_ held. "" when it
  // has its name (target.path), else why not.
  std::string PublishUnderLock(const std::string& infile, const THeldFolder& folder,
                               const std::string& unfinished_name, TClaimedPath& target,
                               const TEarlierResult* replacing);
  // The folder a row's new file goes in, opened for the row: beneath the
  // output folder held since the batch began (made on the way when the
  // tree is kept), or the source's own folder; else why not, in words for
  // the row's failure.
  TResult<THeldFolder> OpenRowFolder(const std::string& planned) const;
  // Removes, once per batch and folder, what stopped runs left unfinished there.
  void RemoveLeftoversOnce(const THeldFolder& folder);
  // The row's result as another run made it meanwhile, at the chosen rate:
  // one no row of this batch has taken or written.
  std::optional<TEarlierResult> FindResultOfOtherRun(const TRowJob& job);
  // The row's unfinished file is gone, or the reason it is not is added.
  void RemoveUnfinished(const THeldFolder& folder, const std::string& name, TRowResult& result);
  // A row has failed: when its disk was full, the rows not begun yet are not
  // begun, and the first such row is kept for the message at the end.
  void NoteDiskFull(const TRowResult& result);

  // ---- main thread ------------------------------------------------------
  // Looks for the row's own earlier result (one at the chosen rate first).
  std::optional<TEarlierResult> FindEarlierResult(const TRowJob& job, TEarlierResultSearch& search) const;
  // Asks about rows whose earlier result has another rate and follows the
  // answer: to be replaced, they go on to be converted (and are added to
  // convert); kept, they are done before. False when the user cancelled.
  bool DecideEarlierResults(const std::vector<std::size_t>& rows, std::vector<std::size_t>& convert);
  // Measures the room for the new files of the rows Start has left to
  // convert, and asks when they do not fit. False when the user cancelled.
  bool DecideSpace();
  // Starts the tasks of the rows Start has decided about.
  void StartTasks();
  // A row's task has ended with result: the row and the view learn of it;
  // the last one ends the batch.
  void RowEnded(std::size_t row, TRowResult result);
  void EndBatch();
  // The idle texts, and the batch's end with its totals to the view.
  void ShowBatchEnded();
  // Runs proc on the main thread later, unless this scheduler is gone by then.
  void PostToMain(std::function<void()> proc, std::chrono::milliseconds after = std::chrono::milliseconds(0));
  // How many seconds the batch still takes at its pace so far; -1 while
  // there is no pace to go by.
  long SecondsLeft();

  TMediaController& media_;
  IBatchView& view_;
  IUserPrompts& prompts_;
  bool skip_converted_ = true;
  TMainThreadDispatcher& main_;
  TTaskPool& pool_;
  // Lives as long as this scheduler; what it posts to the main thread holds
  // a weak reference and does nothing once it is gone.
  std::shared_ptr<TBatchScheduler*> alive_;

  std::atomic<bool> running_{false};
  bool start_when_listed_ = false;  // Start waits for the files the user chose
  std::atomic<bool> cancelled_{false};  // StopConv was called for this batch
  std::vector<TTaskHandle> tasks_;      // one per row while a batch runs (main thread)
  std::vector<TRowJob> jobs_;           // one per row; fixed while the batch runs
  std::vector<TRowResult> results_;     // one per row; written on the main thread as rows end
  std::size_t rows_ended_ = 0;
  TBatchTotals totals_;                 // what the last batch did
  // Per row, its earlier result found by Start: the file a row done before
  // kept, or the one a conversion replaces. Fixed while the batch runs.
  std::vector<std::optional<TEarlierResult>> earlier_;

  // Progress: each row's latest percent (-1: none) as its worker published
  // it, and whether a showing of it is due on the main thread.
  std::unique_ptr<std::atomic<int>[]> published_;
  std::atomic<bool> show_due_{false};
  std::function<void(std::size_t, int)> progress_watch_;
  std::vector<int> shown_;  // per row, what the rows were last given (main thread)
  int32_t previous_percent_ = 0;
  int32_t previous_scroll_ = 0;
  std::chrono::steady_clock::time_point started_at_;
  double seconds_to_convert_ = 0;  // the play time of the rows to convert

  // The moves of finished files to their names and the claims of names, one
  // at a time: where a file system can only look at a name and then rename
  // (no links: exFAT, FAT), two conversions of this batch must not both find
  // one name free.
  std::mutex publish_mu_;
  TOutputClaims claims_;  // the names this batch's conversions have taken (under publish_mu_)

  // Fixed for the length of a batch (set before its tasks start).
  TOutputLayout layout_ = TOutputLayout::InFolder;
  int choice_ = 0;  // the rate choice
  // The output folder, held open from the batch's start: a folder renamed,
  // or replaced by a link, meanwhile still gets this batch's files, and none
  // goes where the link leads. Not open for files beside their sources.
  THeldFolder output_root_;
  int output_root_err_ = 0;  // the errno of why it could not be opened
  std::mutex batch_files_mu_;
  // The folders whose leftovers this batch has removed, and the files it has
  // taken as earlier results or written: never another run's result.
  std::set<std::pair<dev_t, ino_t>> swept_;
  std::set<std::string> batch_files_;
  std::atomic<int> leftovers_removed_{0};
  // Set by the first row that failed on a full disk; rows that find it set
  // as they begin are left (NotRun), and counted.
  std::atomic<bool> disk_full_{false};
  std::atomic<int> left_on_full_disk_{0};
  std::mutex disk_full_mu_;
  std::string disk_full_folder_;  // the folder the first such row wrote to (under disk_full_mu_)
  int disk_full_err_ = 0;         // its errno (under disk_full_mu_)
};

}  // namespace brim
