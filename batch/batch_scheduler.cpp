#include "batch/batch_scheduler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>

#include "batch/conversion_lock.h"
#include "batch/copy_tags.h"
#include "engine/transcoder.h"
#include "engine/new_file.h"
#include "media/bitrate_table.h"
#include "media/path_text.h"
#include "platform/path_split.h"
#include "platform/file_ops.h"
#include "platform/terminal_bell.h"

namespace brim {

std::string NotAccessibleWarning(const std::string& folder) {
  return folder + kNotAccessibleText + "\r\n\r\n" + kCheckPermissionsText;
}

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// One row's transcoder. TaskCount counts it from right after its creation
// until right after it is freed, also when the body leaves through an error.
class TCountedTranscoder {
 public:
  explicit TCountedTranscoder(std::atomic<int32_t>& count)
      : ffmpeg_(std::make_unique<TTranscoder>()), count_(count) {
    ++count_;
  }
  ~TCountedTranscoder() {
    ffmpeg_.reset();
    --count_;
  }
  TCountedTranscoder(const TCountedTranscoder&) = delete;
  TCountedTranscoder& operator=(const TCountedTranscoder&) = delete;
  TTranscoder* operator->() { return ffmpeg_.get(); }
  TTranscoder& operator*() { return *ffmpeg_; }

 private:
  std::unique_ptr<TTranscoder> ffmpeg_;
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
  // The row is marked failed once the reason is known (see TaskProc).
  void ReportFailure(int) override {}

 private:
  TBatchScheduler& owner_;
  TTask* task_;
  TRowResult& result_;
};

TBatchScheduler::TBatchScheduler(TMediaController& media, IBatchView& view, IUserPrompts& prompts,
                                 TMainThreadDispatcher& mainThread, TTaskPool& pool)
    : media_(media), view_(view), prompts_(prompts), main_(mainThread), pool_(pool) {}

TBatchScheduler::~TBatchScheduler() { StopMonitor(); }

// ---------------------------------------------------------------- Start / Cancel

TStartResult TBatchScheduler::Start() {
  if (BatchRunning()) return {TStartOutcome::AlreadyRunning, {}};
  if (media_.files.Count() == 0) {
    if (!media_.AddFilesFromDialog()) return {TStartOutcome::NoFiles, {}};
    // A window lists in the background: the batch waits for the rows, and
    // starts nothing when the user stopped the listing.
    if (media_.IsListing() && media_.WaitForListing().cancelled) return {TStartOutcome::NoFiles, {}};
  }

  std::string folder;
  if (UsesOutputFolder(media_.OutputLayout())) {
    // A folder typed but not committed yet is committed first, as leaving
    // the box would; one the box refuses starts nothing.
    if (TFolderCommit typed = media_.CommitTypedOutputFolder(); !typed.accepted)
      return {TStartOutcome::FolderNotFullPath, std::move(typed.warning)};
    if (media_.OutputFolder().empty() && !media_.ChooseOutputFolder()) return {TStartOutcome::NoOutputFolder, {}};
    if (media_.OutputFolder().empty()) return {TStartOutcome::NoOutputFolder, {}};
    folder = media_.OutputFolder();
  } else {
    // The folder of the first row that has a planned path: a row typed
    // "Not valid" plans no path, so it has no folder to check. With no such
    // row every task skips its row and nothing is written.
    for (size_t row = 0; row < media_.files.Count(); ++row) {
      if (media_.files.TypeOf(row) == TRowType::NotValid) continue;
      folder = FolderToOpen(media_.files.OutPath[row]);
      break;
    }
  }
  if (!folder.empty() && !IsDirAccessible(folder))
    return {TStartOutcome::FolderNotWritable, NotAccessibleWarning(folder)};

  // Every row starts afresh; then what an earlier run finished is kept, and
  // rows with an earlier result at another rate and rows that would grow are
  // asked about, once each.
  media_.PrepareRowsForBatch();
  earlier_.assign(media_.files.Count(), std::nullopt);
  TEarlierResultSearch search;
  const int choice = media_.Rate();
  std::vector<std::size_t> other_rate, convert;
  for (std::size_t row = 0; row < media_.files.Count(); ++row) {
    if (media_.files.TypeOf(row) != TRowType::Mp3) continue;
    if (skip_converted_) {
      if (std::optional<TEarlierResult> found = FindEarlierResult(row, search)) {
        search.Take(*found);
        const bool same_rate = MadeAtChoice(*found, choice, media_.files.InBasis[row].samplerate);
        earlier_[row] = std::move(found);
        if (!same_rate) {
          other_rate.push_back(row);
          continue;
        }
        media_.MarkRowDone(row, TRowState::DoneBefore, earlier_[row]->bytes);
        continue;
      }
    }
    convert.push_back(row);
  }
  const auto start_nothing = [&] {
    media_.PrepareRowsForBatch();  // nothing is kept as done
    earlier_.clear();
    return TStartResult{TStartOutcome::Cancelled, {}};
  };
  if (!other_rate.empty() && !DecideEarlierResults(other_rate, convert)) return start_nothing();

  std::vector<std::size_t> larger;
  for (const std::size_t row : convert)
    if (media_.WouldNotGetSmaller(row)) larger.push_back(row);
  if (!larger.empty()) {
    switch (prompts_.AskAboutLargerFiles(static_cast<int>(larger.size()))) {
      case TLargerFilesAnswer::ConvertAnyway: break;
      case TLargerFilesAnswer::SkipThem:
        for (const std::size_t row : larger) media_.MarkRowSkipped(row);
        break;
      case TLargerFilesAnswer::Cancel: return start_nothing();
    }
  }
  StartConv();
  return {TStartOutcome::Finished, {}};
}

std::optional<TEarlierResult> TBatchScheduler::FindEarlierResult(std::size_t row, TEarlierResultSearch& search) const {
  const TSizeBasis& basis = media_.files.InBasis[row];
  if (basis.samplerate <= 0) return std::nullopt;
  TEarlierResultQuery query;
  query.source = media_.files.InPath[row];
  query.planned = media_.files.OutPath[row];
  query.seconds = static_cast<double>(basis.samples) / basis.samplerate;
  query.samplerate = basis.samplerate;
  query.mono = basis.mono;
  const int choice = media_.Rate();
  return search.Find(query, [&](const TEarlierResult& found) { return MadeAtChoice(found, choice, basis.samplerate); });
}

bool TBatchScheduler::DecideEarlierResults(const std::vector<std::size_t>& rows, std::vector<std::size_t>& convert) {
  std::string rate = EarlierRateText(*earlier_[rows.front()]);
  for (const std::size_t row : rows)
    if (EarlierRateText(*earlier_[row]) != rate) rate = "other rates";
  const int choice = media_.Rate();
  const std::string chosen =
      choice >= 0 && choice < kBitrateChoiceCount ? BitrateChoiceTexts()[static_cast<std::size_t>(choice)] : "";
  switch (prompts_.AskAboutEarlierResults(static_cast<int>(rows.size()), rate, chosen)) {
    case TEarlierResultsAnswer::Replace:
      // Converted like any row (and asked about when it would not get
      // smaller); its new file then takes the earlier one's place.
      convert.insert(convert.end(), rows.begin(), rows.end());
      std::sort(convert.begin(), convert.end());
      return true;
    case TEarlierResultsAnswer::Keep:
      for (const std::size_t row : rows) media_.MarkRowDone(row, TRowState::DoneBefore, earlier_[row]->bytes);
      return true;
    case TEarlierResultsAnswer::Cancel: break;
  }
  return false;
}

void TBatchScheduler::StartConv() {
  if (BatchRunning()) return;

  TMonitorPass start;
  {
    // Rows kept from an earlier run count as complete in the overall view,
    // from its first words on: the status, the caption and the bar all start
    // where the monitor's first pass will find them.
    std::lock_guard lock(media_.CritSection_Progress);
    for (std::size_t row = 0; row < media_.files.Count(); ++row)
      media_.files.OutProgress[row] = media_.files.StateOf(row) == TRowState::DoneBefore ? "100" : kNoProgress;
    start = ComputeMonitorPass(media_.files.OutProgress);
  }
  view_.ShowRunning(true);
  // Drops and option changes that arrive from here on wait for the end of
  // the batch, so the rows never change under running tasks.
  media_.SetBatchRunning(true);

  const int rows = static_cast<int>(media_.files.Count());
  const int startPercent = std::max(start.percent, 0);
  view_.ShowStatus(MonitorStatusText(startPercent, start.complete_count, rows));
  view_.ShowCaption(std::to_string(startPercent) + "% - " + kCaption);
  view_.ShowOverallProgress(startPercent);
  results_.assign(static_cast<size_t>(rows), TRowResult{});
  claims_.Clear();
  layout_ = media_.OutputLayout();
  choice_ = media_.Rate();
  output_root_ = {};
  output_root_err_ = 0;
  if (UsesOutputFolder(layout_)) output_root_ = THeldFolder::Open(media_.OutputFolder(), output_root_err_);
  swept_.clear();
  batch_files_.clear();
  leftovers_removed_ = 0;
  // The earlier results this batch replaces are no other conversion's to take.
  earlier_.resize(static_cast<size_t>(rows));
  for (std::size_t row = 0; row < earlier_.size(); ++row) {
    if (!earlier_[row]) continue;
    batch_files_.insert(earlier_[row]->path);
    if (media_.files.StateOf(row) == TRowState::Planned) claims_.Hold(earlier_[row]->path);
  }
  batch_id_.fetch_add(1);

  for (int row = 0; row < rows; ++row) {
    auto task = pool_.Create([this](const std::any& arg) { TaskProc(std::any_cast<int>(arg)); },
                             std::any(row));
    task->Start();
    std::lock_guard lock(task_list_mu_);
    TaskList.push_back(std::move(task));
  }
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
  totals_ = CountBatch(media_.files, results_);
  totals_.leftoversRemoved = leftovers_removed_.load();
  output_root_ = {};
  earlier_.clear();  // found for this batch only; the next Start looks again
  ShowBatchEnded();
  media_.SetBatchRunning(false);
}

TWaitResult TBatchScheduler::WaitServing(const std::vector<TTaskHandle>& tasks) {
  for (;;) {
    const TWaitResult r = pool_.WaitForAll(tasks, std::chrono::milliseconds(0));
    if (r != TWaitResult::TimedOut) {
      main_.ServePending();  // nothing waits any more, but leave the queue empty
      return r;
    }
    main_.ServePending();
    if (cancel_check_ && cancel_check_()) StopConv();
    // A worker's hand-over (every row ends with one) or any other event wakes
    // this at once; the time-out only bounds the sleep between two looks.
    main_.WaitForEvents(kWaitSlice);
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

void TBatchScheduler::ShowBatchEnded() {
  view_.ShowCaption(kCaption);
  view_.ShowOverallProgress(0);
  view_.ShowStatus(kIdleStatusText);
  view_.ShowRunning(false);
  view_.BatchEnded(totals_, BatchSummaryText(totals_));
}

void TBatchScheduler::WaitForConversions() {
  while (TaskCount.load() > 0) {
    main_.ServePending();
    if (TaskCount.load() == 0) break;
    main_.WaitForEvents(std::chrono::milliseconds(10));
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
  main_.RunAndWait([this, index] {
    media_.Model().ProgressChanged(static_cast<size_t>(index));
    view_.RowProgressed(index);
  });
}

void TBatchScheduler::FailRow(int index, TRowResult& result, std::string reason) {
  result.outcome = TRowOutcome::Failed;
  result.reason = std::move(reason);
  main_.RunAndWait([&] { media_.MarkRowFailed(static_cast<size_t>(index), result.reason); });
}

void TBatchScheduler::TaskProc(int index) {
  TRowResult& result = results_[static_cast<size_t>(index)];
  const size_t row = static_cast<size_t>(index);

  // The list does not change while a batch runs, so the type can be read here.
  if (media_.files.TypeOf(row) == TRowType::NotValid) {
    result.outcome = TRowOutcome::Skipped;
    main_.RunAndWait([&] { view_.RowFinished(index, result); });
    return;
  }
  // Decided on the main thread before the batch began.
  const TRowState state = media_.files.StateOf(row);
  if (state == TRowState::DoneBefore || state == TRowState::SkippedLarger) {
    result.outcome = state == TRowState::DoneBefore ? TRowOutcome::DoneBefore : TRowOutcome::SkippedLarger;
    if (state == TRowState::DoneBefore) {
      result.outfile = earlier_[row] ? earlier_[row]->path : media_.files.OutPath[row];
      result.out_bytes = ParseColumnInt(media_.files.OutSize[row]);
    }
    main_.RunAndWait([&] { view_.RowFinished(index, result); });
    return;
  }
  // Its new name cannot be given: it fails before any work is done.
  if (state == TRowState::NameTooLong) {
    main_.RunAndWait([&] { result.reason = media_.NameProblem(row); });
    FailRow(index, result, result.reason);
    main_.RunAndWait([&] { view_.RowFinished(index, result); });
    return;
  }

  std::string infile, planned;
  try {
    {
      TCountedTranscoder ffmpeg(TaskCount);

      main_.RunAndWait([&] {
        infile = media_.files.InPath[row];
        planned = media_.files.OutPath[row];
        ffmpeg->Bitrate = GetMP3BitrateForFFMPEG(media_.Rate());
      });
      RunRow(index, infile, planned, state, *ffmpeg, result);
    }  // the transcoder is freed, then TaskCount lowered
  } catch (const std::exception& e) {
    // An unexpected error ends the row like a failed conversion: marked, and
    // its unfinished file removed (by RunRow on the way out).
    if (result.outcome != TRowOutcome::Failed) {
      result.outcome = TRowOutcome::Failed;
      const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
      result.reason = "converting " + Quoted(infile) + " failed: " + (memory ? "not enough memory" : e.what());
      try {
        main_.RunAndWait([&] { media_.MarkRowFailed(row, result.reason); });
      } catch (const std::exception&) {
      }
    }
  }
  main_.RunAndWait([&] {
    if (result.outcome == TRowOutcome::Converted) media_.MarkRowDone(row, TRowState::Converted, result.out_bytes);
    if (result.outcome == TRowOutcome::DoneBefore) media_.MarkRowDone(row, TRowState::DoneBefore, result.out_bytes);
    if (result.outcome == TRowOutcome::OtherRun) media_.MarkRowDone(row, TRowState::OtherRun, -1);
    view_.RowFinished(index, result);
  });
}

void TBatchScheduler::RunRow(int index, const std::string& infile, const std::string& planned, TRowState state,
                             TTranscoder& ffmpeg, TRowResult& result) {
  const size_t row = static_cast<size_t>(index);
  result.outfile = planned;
  const std::string converting = "converting " + Quoted(infile) + " to " + Quoted(planned) + " failed: ";

  // Everything this row writes is written in its folder held open, never
  // through a path again.
  int err = 0;
  const THeldFolder folder = OpenRowFolder(planned, err);
  if (!folder.IsOpen()) {
    const std::string where(FolderPart(planned));
    // A link on the way that leads out of the output folder is not taken:
    // the new file would land somewhere the user did not choose.
    FailRow(index, result,
            converting + (UsesOutputFolder(layout_) && (err == EXDEV || err == ELOOP)
                              ? "the folder " + Quoted(where) + " is reached through a link that leads out of " +
                                    Quoted(output_root_.Shown())
                              : ErrnoText("cannot open the folder", where, err)));
    return;
  }
  RemoveLeftoversOnce(folder);

  // No two runs convert this source into this folder at once: a live run
  // that has claimed it is left to it.
  const std::string planned_name(FileNamePart(planned));
  const TConversionClaim claim = ClaimConversion(folder, infile, planned_name);
  switch (claim.result) {
    case TConversionLock::TResult::Taken: break;
    case TConversionLock::TResult::OtherRun: result.outcome = TRowOutcome::OtherRun; return;
    case TConversionLock::TResult::Failed:
      FailRow(index, result, converting + ErrnoText("cannot create a file in", folder.Shown(), claim.err));
      return;
  }
  if (claim.removedLeftover) ++leftovers_removed_;

  // An existing file is never written over, and two rows that plan one
  // path never share it: each conversion claims a free name of the series
  // planned, time-stamped, numbered. Only a row that replaces its own
  // earlier result (held for it since the batch began) goes to that name.
  const TEarlierResult* replacing = state == TRowState::Planned && earlier_[row] ? &*earlier_[row] : nullptr;
  // Another run may have made this very file since the batch began.
  if (!replacing && skip_converted_ && folder.Taken(planned_name)) {
    if (std::optional<TEarlierResult> made = FindResultOfOtherRun(row)) {
      result.outcome = TRowOutcome::DoneBefore;
      result.outfile = made->path;
      result.out_bytes = made->bytes;
      return;
    }
  }
  const TNameTaken taken = [&folder](const std::string& path) {
    return folder.Taken(std::string(FileNamePart(path)));
  };
  TClaimedPath target;
  main_.RunAndWait([&] {
    if (replacing) {
      target.path = replacing->path;
      target.claimed = true;
      target.stamped = media_.OutputNameWithTimeDate(infile, planned);
      target.step = 0;
    } else {
      target = ClaimConversionOutput(
          planned, [&] { return media_.OutputNameWithTimeDate(infile, planned); }, claims_, taken);
    }
  });
  result.outfile = target.path;

  if (!target.claimed) {
    FailRow(index, result,
            "no free name for the new file of " + Quoted(infile) + ": " + Quoted(planned) +
                ", its time-stamped name and its numbered variants are all taken");
    return;
  }
  // The time-stamped name is longer than the one planned: one that does
  // not fit its folder fails now, not once its file is complete.
  if (std::string name_problem = NewNameProblem(infile, target.path); !name_problem.empty()) {
    FailRow(index, result, std::move(name_problem));
    return;
  }

  // The conversion writes a hidden unfinished file beside the final name;
  // only a complete file with its tags is moved to that name.
  const std::string& unfinished = claim.unfinished;
  try {
    THost host(*this, TTask::Current(), result);
    ffmpeg.InputPath = infile;
    ffmpeg.OutputPath = folder.PathOf(unfinished);
    ffmpeg.index = index;
    ffmpeg.Host = &host;
    TConvertedTags tags;
    ffmpeg.Tags = &tags;
    const int32_t status = ffmpeg.Start();
    ffmpeg.Tags = nullptr;
    if (status == 0) {
      FinishRow(index, infile, folder, unfinished, target, result, ffmpeg.Source(), replacing);
    } else if (status < 0) {
      result.outcome = TRowOutcome::Cancelled;
    } else {
      FailRow(index, result,
              "converting " + Quoted(infile) + " to " + Quoted(target.path) +
                  " failed: " + folder.ShownText(ffmpeg.FailureText()));
    }
  } catch (...) {
    RemoveUnfinished(folder, unfinished, result);
    throw;
  }
  if (result.outcome != TRowOutcome::Converted) RemoveUnfinished(folder, unfinished, result);
}

THeldFolder TBatchScheduler::OpenRowFolder(const std::string& planned, int& err) const {
  const std::string folder(FolderPart(planned));
  if (!UsesOutputFolder(layout_)) return THeldFolder::Open(folder, err);
  if (!output_root_.IsOpen()) {
    err = output_root_err_ ? output_root_err_ : EBADF;
    return {};
  }
  // The planned path is the output folder's, with the source's folders
  // beneath it when the tree is kept.
  const std::string& root = output_root_.Shown();
  if (folder.compare(0, root.size(), root) != 0) {
    err = EXDEV;
    return {};
  }
  return output_root_.Beneath(folder.substr(root.size()), layout_ == TOutputLayout::InFolderKeepingTree, folder,
                              err);
}

void TBatchScheduler::RemoveLeftoversOnce(const THeldFolder& folder) {
  struct stat st {};
  if (::fstat(folder.Fd(), &st) != 0) return;
  {
    std::lock_guard lock(batch_files_mu_);
    if (!swept_.insert({st.st_dev, st.st_ino}).second) return;
  }
  leftovers_removed_ += RemoveLeftoverUnfinishedFiles(folder);
}

std::optional<TEarlierResult> TBatchScheduler::FindResultOfOtherRun(std::size_t row) {
  TEarlierResultSearch search;
  {
    std::lock_guard lock(batch_files_mu_);
    for (const std::string& path : batch_files_) search.Exclude(path);
  }
  std::optional<TEarlierResult> found = FindEarlierResult(row, search);
  if (!found || !MadeAtChoice(*found, choice_, media_.files.InBasis[row].samplerate)) return std::nullopt;
  // Two rows of this batch never count one file as theirs, and a file this
  // batch has just given its name (a source of the same content) is no other
  // run's: every name given is recorded under the publishing lock with it.
  std::lock_guard publishing(publish_mu_);
  std::lock_guard lock(batch_files_mu_);
  if (!batch_files_.insert(found->path).second) return std::nullopt;
  return found;
}

void TBatchScheduler::RemoveUnfinished(const THeldFolder& folder, const std::string& name, TRowResult& result) {
  if (!folder.Taken(name)) return;
  const int err = folder.Remove(name);
  if (err == 0 || err == ENOENT) return;
  // A folder made read-only meanwhile: the file stays, and the next run into
  // this folder removes it.
  const std::string why = ErrnoText("its unfinished file could not be removed", folder.Shown() + name, err);
  result.reason += result.reason.empty() ? why : "; " + why;
}

void TBatchScheduler::FinishRow(int index, const std::string& infile, const THeldFolder& folder,
                                const std::string& unfinished_name, TClaimedPath& target, TRowResult& result,
                                const TSourceFile& source, const TEarlierResult* replacing) {
  const std::string unfinished = folder.PathOf(unfinished_name);
  // The new file got its tags with its audio, both read from the source as
  // it was opened: a source changed since carries other tags now.
  if (std::string why = source.ChangeSinceOpen(); !why.empty()) {
    FailRow(index, result,
            "copying the tags of " + Quoted(infile) + " onto " + Quoted(target.path) +
                " failed: " + folder.ShownText(why));
    return;
  }
  // Flushed outside the lock; the move under it then finds nothing to flush.
  SyncFile(unfinished);
  std::string failure;  // reported once the lock is released
  {
    std::lock_guard publishing(publish_mu_);
    failure = PublishUnderLock(infile, folder, unfinished_name, target, replacing);
  }
  if (!failure.empty()) {
    FailRow(index, result, std::move(failure));
    return;
  }
  result.outfile = target.path;
  struct stat st {};
  result.out_bytes = ::fstatat(folder.Fd(), std::string(FileNamePart(target.path)).c_str(), &st,
                               AT_SYMLINK_NOFOLLOW) == 0
                         ? static_cast<int64_t>(st.st_size)
                         : -1;
  result.outcome = TRowOutcome::Converted;
}

std::string TBatchScheduler::PublishUnderLock(const std::string& infile, const THeldFolder& folder,
                                              const std::string& unfinished_name, TClaimedPath& target,
                                              const TEarlierResult* replacing) {
  const std::string unfinished = folder.PathOf(unfinished_name);
  if (replacing) {
    TEarlierResult there = *replacing;
    there.path = folder.PathOf(std::string(FileNamePart(replacing->path)));
    const int err = ReplaceEarlierResult(unfinished, there);
    if (err == 0) {
      std::lock_guard lock(batch_files_mu_);
      batch_files_.insert(target.path);
      return {};
    }
    if (err != ESTALE)
      return ErrnoText("cannot put the new file of " + Quoted(infile) + " in place of", target.path, err);
    // The earlier file is gone, or another one is there now: the new file
    // takes that name only when it is free, else the next one, as any other.
  }
  const TNameTaken taken = [&folder](const std::string& path) {
    return folder.Taken(std::string(FileNamePart(path)));
  };
  for (;;) {
    const int err = PublishFinishedFile(unfinished, folder.PathOf(std::string(FileNamePart(target.path))));
    if (err == 0) {
      std::lock_guard lock(batch_files_mu_);
      batch_files_.insert(target.path);
      return {};
    }
    // Another program took the name meanwhile: the next name of the series.
    if (err == EEXIST && ClaimNextName(target, claims_, taken)) continue;
    return err == EEXIST ? "no free name for the new file of " + Quoted(infile)
                         : ErrnoText("cannot give the new file of " + Quoted(infile) + " its name", target.path, err);
  }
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
  view_.ShowStatus(MonitorStatusText(s.pass.percent, s.pass.complete_count, s.pass.rows));
  view_.ShowCaption(std::to_string(s.pass.percent) + "% - " + kCaption);
  view_.ShowOverallProgress(s.pass.percent);
}

void TBatchScheduler::ShowMonitorStatus(const TMonitorSnapshot& s) {
  if (!IsCurrentBatch(s)) return;
  view_.ShowStatus(MonitorStatusText(s.pass.percent, s.pass.complete_count, s.pass.rows));
}

void TBatchScheduler::ScrollToMonitorRow(const TMonitorSnapshot& s) {
  if (!IsCurrentBatch(s)) return;
  if (static_cast<int64_t>(media_.files.Count()) > view_.VisibleRowCount()) view_.SetTopRow(s.pass.scroll_index);
}

void TBatchScheduler::RunMonitorPass() {
  const TMonitorSnapshot s = TakeMonitorSnapshot();
  if (s.batch == 0 || s.pass.rows == 0) return;
  if (s.batch != monitored_batch_) {
    // A new batch starts from its own beginning (StartConv has shown it):
    // the caption must not wait until this batch passes the last one's
    // percentage, nor the list until its running rows pass the last one's.
    monitored_batch_ = s.batch;
    previous_percent_ = 0;
    previous_scroll_ = 0;
  }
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
