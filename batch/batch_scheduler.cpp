#include "batch/batch_scheduler.h"

#include <sys/stat.h>

#include <exception>
#include <filesystem>
#include <memory>

#include "batch/copy_tags.h"
#include "batch/output_claim.h"
#include "engine/ffmpeg_class.h"
#include "media/path_text.h"
#include "platform/terminal_bell.h"

namespace brim {

const char* RowOutcomeName(TRowOutcome outcome) {
  switch (outcome) {
    case TRowOutcome::NotRun: return "not run";
    case TRowOutcome::Skipped: return "skipped";
    case TRowOutcome::Converted: return "converted";
    case TRowOutcome::Failed: return "failed";
    case TRowOutcome::Cancelled: return "cancelled";
  }
  return "unknown";
}

std::string NotAccessibleWarning(const std::string& folder) {
  return folder + kNotAccessibleText + "\r\n\r\n" + kCheckPermissionsText;
}

namespace {

bool FolderExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One row's transcoder. TaskCount counts it from right after its creation
// until right after it is freed, also when the body leaves through an error.
class TCountedTranscoder {
 public:
  explicit TCountedTranscoder(std::atomic<int32_t>& count)
      : ffmpeg_(std::make_unique<TFFMPEG>()), count_(count) {
    ++count_;
  }
  ~TCountedTranscoder() {
    ffmpeg_.reset();
    --count_;
  }
  TCountedTranscoder(const TCountedTranscoder&) = delete;
  TCountedTranscoder& operator=(const TCountedTranscoder&) = delete;
  TFFMPEG* operator->() { return ffmpeg_.get(); }

 private:
  std::unique_ptr<TFFMPEG> ffmpeg_;
  std::atomic<int32_t>& count_;
};

}  // namespace

// The transcoder's host for one row: progress into the list, the task's
// cancellation, the failure report on the main thread.
class TBatchScheduler::THost final : public TRunHost {
 public:
  THost(TBatchScheduler& owner, TTask* task, TRowResult& result)
      : owner_(owner), task_(task), result_(result) {}

  void PublishProgress(int index, int percent) override {
    owner_.SetSyncProgress(index, percent, result_);
  }
  bool IsCancelled() override { return task_ && task_->IsCancelled(); }
  void ReportFailure(int index) override { owner_.ReportRowFailure(index); }

 private:
  TBatchScheduler& owner_;
  TTask* task_;
  TRowResult& result_;
};

TBatchScheduler::TBatchScheduler(TMediaController& media, IBatchFrontEnd& frontEnd,
                                 TMainThreadDispatcher& mainThread, TTaskPool& pool)
    : media_(media), frontEnd_(frontEnd), main_(mainThread), pool_(pool) {
  media_.SetFrontEnd(&frontEnd_);
  main_.SetPostedHook([this] { pool_.WakeWaiters(); });
}

TBatchScheduler::~TBatchScheduler() {
  StopMonitor();
  main_.SetPostedHook({});
}

// ---------------------------------------------------------------- Start / Cancel

void TBatchScheduler::btnStartClick() {
  // A folder typed into the box enters the history and the plan first.
  media_.cboOutputPathExit(media_.OutputPathText());
  if (BatchRunning()) {
    StopConv();
    return;
  }
  if (media_.files.Count() == 0 && !media_.AddFiles(false)) return;

  if (media_.rbSaveTo()) {
    if (media_.OutputPathText().empty()) {
      if (const auto folder = frontEnd_.ChooseFolder(kChooseOutputFolderPrompt)) {
        media_.PathComboBoxWork(*folder);
        media_.FillOutPath();
      }
      if (media_.OutputPathText().empty()) return;
    }
    const std::string folder = media_.OutputPathText();
    if (media_.IsDirAccessible(folder))
      StartConv();
    else
      frontEnd_.ShowWarning(NotAccessibleWarning(folder));
    return;
  }

  if (media_.rbSaveToSource()) {
    // The folder of the first row that has a planned path: a row typed
    // "Not valid" plans no path, so it has no folder to check. With no such
    // row every task skips its row and nothing is written.
    const auto& out = media_.files.OutPath;
    for (size_t row = 0; row < media_.files.Count(); ++row) {
      if (EqualsIgnoringAsciiCase(media_.files.InType[row], kTypeNotValid)) continue;
      const std::string& planned = out[row];
      const size_t slash = planned.rfind('/');
      std::string folder = slash == std::string::npos ? "." : planned.substr(0, slash);
      if (folder.empty()) folder = "/";
      if (!media_.IsDirAccessible(folder)) {
        frontEnd_.ShowWarning(NotAccessibleWarning(folder));
        return;
      }
      break;
    }
    StartConv();
    return;
  }
  StartConv();
}

void TBatchScheduler::StartConv() {
  if (BatchRunning()) return;

  media_.ResetProgress();
  frontEnd_.EnableControls(false);
  // Drops and option changes that arrive from here on wait for the end of
  // the batch, so the rows never change under running tasks.
  media_.SetBatchRunning(true);

  const int rows = static_cast<int>(media_.files.Count());
  frontEnd_.SetStatusText(MonitorStatusText(0, 0, rows));
  frontEnd_.SetCaption(std::string("0% - ") + kCaption);
  results_.assign(static_cast<size_t>(rows), TRowResult{});
  batch_id_.fetch_add(1);

  for (int row = 0; row < rows; ++row) {
    auto task = pool_.Create([this](const std::any& arg) { TaskProc(std::any_cast<int>(arg)); },
                             std::any(row));
    task->Start();
    std::lock_guard lock(task_list_mu_);
    TaskList.push_back(std::move(task));
  }
  frontEnd_.SetStartButtonStaysPressed(true);
  frontEnd_.SetStartButtonStaysPressed(false);

  const TWaitResult result = WaitServing(TaskListSnapshot());
  // A task that ended through an unexpected error (Failed) ends the batch as
  // well; its row was already reported as failed by the task itself.
  bool any_cancelled = result == TWaitResult::Cancelled;
  if (result == TWaitResult::Failed)
    for (const auto& t : TaskListSnapshot()) any_cancelled |= t->IsCancelled();
  if (any_cancelled) RingTerminalBell();

  {
    std::lock_guard lock(task_list_mu_);
    TaskList.clear();
  }
  thrcOnTerminate();
  media_.SetBatchRunning(false);
}

TWaitResult TBatchScheduler::WaitServing(const std::vector<TTaskHandle>& tasks) {
  const bool own_loop = frontEnd_.WaitsInEventLoop();
  for (;;) {
    const TWaitResult r = pool_.WaitForAll(tasks, own_loop ? std::chrono::milliseconds(0) : kWaitSlice,
                                           [this] { return main_.HasPending(); });
    if (r != TWaitResult::TimedOut) {
      main_.ServePending();  // nothing waits any more, but leave the queue empty
      return r;
    }
    main_.ServePending();
    if (own_loop)
      frontEnd_.WaitForEvents(kWaitSlice);
    else
      frontEnd_.ProcessEvents();
  }
}

void TBatchScheduler::StopConv() {
  const auto tasks = TaskListSnapshot();
  for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
    const TTaskHandle& task = *it;
    if (!task) continue;
    const TTaskStatus s = task->Status();
    if (s == TTaskStatus::Running || s == TTaskStatus::WaitingToRun) task->Cancel();
  }
}

void TBatchScheduler::thrcOnTerminate() {
  frontEnd_.SetCaption(kCaption);
  frontEnd_.SetProgressBar(0);
  frontEnd_.SetStatusText(kIdleStatusText);
  frontEnd_.EnableControls(true);
  frontEnd_.PlayAlertSound();
}

void TBatchScheduler::WaitForConversions() {
  while (TaskCount.load() > 0) {
    main_.ServePending();
    frontEnd_.ProcessEvents();
    if (TaskCount.load() == 0) break;
    pool_.WaitForAll(TaskListSnapshot(), std::chrono::milliseconds(10),
                     [this] { return main_.HasPending(); });
  }
  main_.ServePending();
}

bool TBatchScheduler::BatchRunning() const {
  std::lock_guard lock(task_list_mu_);
  return !TaskList.empty();
}

std::vector<TTaskHandle> TBatchScheduler::TaskListSnapshot() const {
  std::lock_guard lock(task_list_mu_);
  return TaskList;
}

// ---------------------------------------------------------------- one row

void TBatchScheduler::SetSyncProgress(int index, int percent, TRowResult& result) {
  {
    std::lock_guard lock(media_.CritSection_Progress);
    media_.files.OutProgress[static_cast<size_t>(index)] = std::to_string(percent);
  }
  ++result.publications;
  // The lock is released before waiting for the main thread, which takes it to paint.
  main_.RunAndWait([this, index] { frontEnd_.RowProgressChanged(static_cast<size_t>(index)); });
}

void TBatchScheduler::ReportRowFailure(int index) {
  main_.RunAndWait([this, index] {
    media_.files.InType[static_cast<size_t>(index)] = kTypeResizeError;
    media_.ColorItems();
    frontEnd_.RowChanged(static_cast<size_t>(index));
  });
}

void TBatchScheduler::TaskProc(int index) {
  TRowResult& result = results_[static_cast<size_t>(index)];
  const size_t row = static_cast<size_t>(index);

  // The list does not change while a batch runs, so the type can be read here.
  if (EqualsIgnoringAsciiCase(media_.files.InType[row], kTypeNotValid)) {
    result.outcome = TRowOutcome::Skipped;
    main_.RunAndWait([&] { frontEnd_.RowFinished(index, result); });
    return;
  }

  std::string infile, outfile;
  bool claimed = false;
  try {
    {
      TCountedTranscoder ffmpeg(TaskCount);

      main_.RunAndWait([&] {
        infile = media_.files.InPath[row];
        outfile = media_.files.OutPath[row];
        ffmpeg->Bitrate = TMediaController::GetMP3BitrateForFFMPEG(media_.SelectedBitrate());
        if (media_.chkRelative()) {
          const std::string folder(FolderPart(outfile));
          if (!folder.empty() && !FolderExists(folder)) {
            std::error_code ec;  // a folder that cannot be made fails the conversion
            std::filesystem::create_directories(folder, ec);
          }
        }
      });

      // An existing file is never written over: the new file's name is
      // claimed by creating it exclusively, so two rows that plan one path
      // (or another program) never write the same file.
      TClaimedPath target;
      main_.RunAndWait([&] {
        target = ClaimConversionOutput(
            outfile, [&] { return media_.OutputNameWithTimeDate(infile, outfile); });
      });
      outfile = target.path;
      claimed = target.claimed;
      result.outfile = outfile;

      if (!claimed) {
        // Nothing could be created there (no folder, no permission, every
        // name taken): the row fails without touching what is there.
        ReportRowFailure(index);
        result.outcome = TRowOutcome::Failed;
      } else {
        THost host(*this, TTask::Current(), result);
        ffmpeg->InputPath = infile;
        ffmpeg->OutputPath = outfile;
        ffmpeg->index = index;
        ffmpeg->Host = &host;
        const int32_t status = ffmpeg->Start();
        if (status == 0) {
          CopyTags(infile, outfile);
          result.outcome = TRowOutcome::Converted;
        } else {
          result.outcome = status < 0 ? TRowOutcome::Cancelled : TRowOutcome::Failed;
        }
      }
    }  // the transcoder is freed, then TaskCount lowered
  } catch (const std::exception&) {
    // An unexpected error ends the row like a failed conversion: marked, and
    // the file it claimed removed.
    if (claimed && result.outcome != TRowOutcome::Converted) DeleteCanceledAndSmall(outfile);
    if (result.outcome != TRowOutcome::Failed) {
      result.outcome = TRowOutcome::Failed;
      try {
        ReportRowFailure(index);
      } catch (const std::exception&) {
      }
    }
  }
  main_.RunAndWait([&] { frontEnd_.RowFinished(index, result); });
}

// ---------------------------------------------------------------- monitor

void TBatchScheduler::StartMonitor() {
  if (TaskMonitor) return;
  TaskMonitor = pool_.Run([this](const std::any&) { ProgressTaskProc(); }, {},
                          TTask::TKind::LongRunning);
}

void TBatchScheduler::StopMonitor() {
  if (!TaskMonitor) return;
  TaskMonitor->Cancel();
  {
    std::lock_guard lock(monitor_mu_);
  }
  monitor_cv_.notify_all();
  // The monitor may be waiting for the main thread right now: serve it.
  WaitServing({TaskMonitor});
  TaskMonitor.reset();
}

bool TBatchScheduler::MonitorCancelled() {
  TTask* self = TTask::Current();
  return self && self->IsCancelled();
}

TBatchScheduler::TMonitorSnapshot TBatchScheduler::TakeMonitorSnapshot() {
  TMonitorSnapshot snapshot;
  std::vector<std::string> copy;
  {
    // Holding the task-list lock keeps the main thread from ending the batch
    // (and from changing the list after it) while the column is copied.
    std::lock_guard list_lock(task_list_mu_);
    if (TaskList.empty()) return snapshot;
    std::lock_guard progress_lock(media_.CritSection_Progress);
    copy = media_.files.OutProgress;
    snapshot.batch = batch_id_.load();
  }
  snapshot.pass = ComputeMonitorPass(copy);
  return snapshot;
}

bool TBatchScheduler::IsCurrentBatch(const TMonitorSnapshot& snapshot) const {
  return snapshot.batch != 0 && snapshot.batch == batch_id_.load() && BatchRunning();
}

void TBatchScheduler::ShowMonitorPercent(const TMonitorSnapshot& s) {
  if (!IsCurrentBatch(s)) return;
  frontEnd_.SetStatusText(MonitorStatusText(s.pass.percent, s.pass.complete_count, s.pass.rows));
  frontEnd_.SetCaption(std::to_string(s.pass.percent) + "% - " + kCaption);
  frontEnd_.SetProgressBar(s.pass.percent);
}

void TBatchScheduler::ShowMonitorStatus(const TMonitorSnapshot& s) {
  if (!IsCurrentBatch(s)) return;
  frontEnd_.SetStatusText(MonitorStatusText(s.pass.percent, s.pass.complete_count, s.pass.rows));
}

void TBatchScheduler::ScrollToMonitorRow(const TMonitorSnapshot& s) {
  if (!IsCurrentBatch(s)) return;
  if (static_cast<int64_t>(media_.files.Count()) > frontEnd_.VisibleRowCount())
    frontEnd_.SetTopRow(s.pass.scroll_index);
}

void TBatchScheduler::RunMonitorPass() {
  const TMonitorSnapshot s = TakeMonitorSnapshot();
  if (s.batch == 0 || s.pass.rows == 0) return;
  if (s.pass.percent > previous_percent_) main_.RunAndWait([&] { ShowMonitorPercent(s); });
  if (s.pass.complete_count > 0) main_.RunAndWait([&] { ShowMonitorStatus(s); });
  previous_percent_ = s.pass.percent;
  if (s.pass.scroll_index > previous_scroll_) main_.RunAndWait([&] { ScrollToMonitorRow(s); });
  previous_scroll_ = s.pass.scroll_index;
}

void TBatchScheduler::ProgressTaskProc() {
  while (!MonitorCancelled()) {
    RunMonitorPass();
    std::unique_lock lock(monitor_mu_);
    monitor_cv_.wait_for(lock, kMonitorInterval, [this] { return MonitorCancelled(); });
  }
}

}  // namespace brim
