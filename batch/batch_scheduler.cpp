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
#include <utility>

#include "batch/conversion_lock.h"
#include "batch/copy_tags.h"
#include "batch/unchanged_copy.h"
#include "engine/transcoder.h"
#include "engine/new_file.h"
#include "media/bitrate_table.h"
#include "media/path_text.h"
#include "media/size_fit.h"
#include "platform/path_split.h"
#include "platform/file_ops.h"

namespace brim {

std::string NotAccessibleWarning(const std::string& folder) {
  return folder + kNotAccessibleText + "\r\n\r\n" + kCheckPermissionsText;
}

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A row whose task writes a new file: converted, or copied unchanged.
bool WritesNewFile(TRowState state) { return state == TRowState::Planned || state == TRowState::CopyPlanned; }

}  // namespace

// The transcoder's host for one row: its progress into the batch's
// counters, the batch's cancellation.
class TBatchScheduler::THost final : public TRunHost {
 public:
  THost(TBatchScheduler& owner, std::size_t row, TRowResult& result) : owner_(owner), row_(row), result_(result) {}

  void PublishProgress(int, int percent) override {
    ++result_.publications;
    owner_.PublishProgress(row_, percent);
  }
  bool IsCancelled() override { return owner_.cancelled_.load(); }

 private:
  TBatchScheduler& owner_;
  std::size_t row_;
  TRowResult& result_;
};

TBatchScheduler::TBatchScheduler(TMediaController& media, IBatchView& view, IUserPrompts& prompts,
                                 TMainThreadDispatcher& mainThread, TTaskPool& pool)
    : media_(media),
      view_(view),
      prompts_(prompts),
      main_(mainThread),
      pool_(pool),
      alive_(std::make_shared<TBatchScheduler*>(this)) {
  media_.SetListingEndedHook([this](const TAddResult& listed) {
    if (!std::exchange(start_when_listed_, false) || listed.cancelled || media_.RowCount() == 0) return;
    // No caller is there to show why it did not start: the user hears it here.
    if (const TStartResult started = Start(); !started.warning.empty()) prompts_.ShowError(started.warning);
  });
}

TBatchScheduler::~TBatchScheduler() {
  media_.SetListingEndedHook({});
  // What the tasks still post finds this scheduler gone and does nothing.
  alive_.reset();
  // No task waits for the main thread: they all end by themselves.
  if (!tasks_.empty()) CancelAndWait(std::chrono::hours(24 * 365));
}

void TBatchScheduler::PostToMain(std::function<void()> proc, std::chrono::milliseconds after) {
  auto guarded = [alive = std::weak_ptr<TBatchScheduler*>(alive_), proc = std::move(proc)] {
    if (alive.lock()) proc();
  };
  if (after.count() > 0)
    main_.PostAfter(after, std::move(guarded));
  else
    main_.Post(std::move(guarded));
}

// ---------------------------------------------------------------- Start / Cancel

TStartResult TBatchScheduler::Start() {
  if (BatchRunning()) return {TStartOutcome::AlreadyRunning, {}};
  choice_ = media_.Rate();
  if (media_.RowCount() == 0) {
    if (!media_.AddFilesFromDialog()) return {TStartOutcome::NoFiles, {}};
    // A window lists in the background: the batch starts once the rows are
    // there (see the constructor), nothing when the user stops the listing.
    if (media_.IsListing()) {
      start_when_listed_ = true;
      return {TStartOutcome::StartsWhenListed, {}};
    }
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
    // The folder of the first row that has a planned path: a row that is
    // not valid plans no path, so it has no folder to check. With no such
    // row every task skips its row and nothing is written.
    for (const TMediaRow& row : media_.Rows()) {
      if (row.type == TRowType::NotValid) continue;
      folder = FolderToOpen(row.new_path);
      break;
    }
  }
  if (!folder.empty() && !IsDirAccessible(folder))
    return {TStartOutcome::FolderNotWritable, NotAccessibleWarning(folder), folder};
  // The output folder exists now: what it takes as names is tried there, and
  // the rows are planned again if that differs from what the plan went by.
  if (UsesOutputFolder(media_.OutputLayout())) media_.RecheckOutputNames();

  // Every row starts afresh; then what an earlier run finished is kept, and
  // rows with an earlier result at another rate and rows that would grow are
  // asked about, once each.
  media_.PrepareRowsForBatch();
  const auto job_of = [this](std::size_t row) {
    const TMediaRow& r = media_.Row(row);
    TRowJob job;
    job.row = row;
    job.type = r.type;
    job.state = r.state;
    job.source = r.source;
    job.planned = r.new_path;
    job.basis = r.basis;
    job.seconds = r.seconds;
    job.names = media_.NameRulesOf(row);
    return job;
  };
  earlier_.assign(media_.RowCount(), std::nullopt);
  TEarlierResultSearch search;
  const int choice = media_.Rate();
  std::vector<std::size_t> other_rate, convert;
  for (std::size_t row = 0; row < media_.RowCount(); ++row) {
    if (media_.Row(row).type != TRowType::Mp3) continue;
    if (skip_converted_) {
      if (std::optional<TEarlierResult> found = FindEarlierResult(job_of(row), search)) {
        search.Take(*found);
        const bool same_rate = MadeAtChoice(*found, choice, media_.Row(row).basis.samplerate);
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
      case TLargerFilesAnswer::CopyUnchanged:
        for (const std::size_t row : larger) media_.MarkRowToCopy(row);
        break;
      case TLargerFilesAnswer::Cancel: return start_nothing();
    }
  }

  // What is left to convert must fit where it goes (rows skipped or kept
  // take no room): asked about before anything is written.
  if (!DecideSpace()) {
    TStartResult not_started = start_nothing();
    not_started.outcome = TStartOutcome::NotEnoughSpace;
    return not_started;
  }

  // Each task gets its row as it stands now; the list does not change until
  // the batch ends (the media controller refuses or defers every change).
  jobs_.clear();
  seconds_to_convert_ = 0;
  for (std::size_t row = 0; row < media_.RowCount(); ++row) {
    TRowJob job = job_of(row);
    if (job.state == TRowState::DoneBefore) job.kept_bytes = media_.Row(row).new_size;
    if (job.state == TRowState::NameTooLong) job.name_problem = media_.NameProblem(row);
    if (job.type == TRowType::Mp3 && job.state == TRowState::Planned) seconds_to_convert_ += job.seconds;
    jobs_.push_back(std::move(job));
  }
  StartTasks();
  return {TStartOutcome::Started, {}};
}

std::optional<TEarlierResult> TBatchScheduler::FindEarlierResult(const TRowJob& job,
                                                                  TEarlierResultSearch& search) const {
  const TSizeBasis& basis = job.basis;
  if (basis.samplerate <= 0) return std::nullopt;
  TEarlierResultQuery query;
  query.source = job.source;
  query.planned = job.planned;
  query.seconds = static_cast<double>(basis.samples) / basis.samplerate;
  query.samplerate = basis.samplerate;
  query.mono = basis.mono;
  query.stem = TimeStampedStem(StemOf(job.source), ExtensionOf(job.planned), job.names);
  const int choice = choice_;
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

bool TBatchScheduler::DecideSpace() {
  const std::vector<TSpaceNeed> needs = SpaceForNewFiles(media_.Rows(), media_.OutputOptions());
  const TSpaceNeed* short_of = FirstShortOfSpace(needs);
  return !short_of || prompts_.AskAboutSpace(*short_of) == TSpaceAnswer::ConvertAnyway;
}

void TBatchScheduler::StartTasks() {
  const std::size_t rows = jobs_.size();
  // Rows kept from an earlier run count as complete in the overall view,
  // from its first words on.
  published_ = std::make_unique<std::atomic<int>[]>(rows);
  shown_.assign(rows, -1);
  std::vector<int32_t> progress;
  for (std::size_t row = 0; row < rows; ++row) {
    const int value = jobs_[row].state == TRowState::DoneBefore ? 100 : -1;
    published_[row].store(value);
    shown_[row] = value;
    media_.SetRowProgress(row, value);
    progress.push_back(value);
  }
  const TOverallProgress start = OverallProgressOf(progress);
  previous_percent_ = 0;
  previous_scroll_ = 0;
  show_due_ = false;
  cancelled_ = false;
  running_ = true;
  started_at_ = std::chrono::steady_clock::now();
  view_.ShowRunning(true);
  // Drops and option changes that arrive from here on wait for the end of
  // the batch, so the rows never change under running tasks.
  media_.SetBatchRunning(true);

  const int startPercent = std::max(start.percent, 0);
  view_.ShowOverallStatus(startPercent, start.complete_count, static_cast<int32_t>(rows));
  view_.ShowCaption(std::to_string(startPercent) + "% - " + kCaption);
  view_.ShowOverallProgress(startPercent);
  view_.ShowSecondsLeft(-1);
  results_.assign(rows, TRowResult{});
  rows_ended_ = 0;
  claims_.Clear();
  layout_ = media_.OutputLayout();
  choice_ = media_.Rate();
  output_root_ = {};
  output_root_err_ = 0;
  if (UsesOutputFolder(layout_)) {
    TResult<THeldFolder> root = THeldFolder::Open(media_.OutputFolder());
    if (root.Ok())
      output_root_ = std::move(root).Value();
    else
      output_root_err_ = root.Status().Errno();
  }
  swept_.clear();
  batch_files_.clear();
  leftovers_removed_ = 0;
  disk_full_ = false;
  left_on_full_disk_ = 0;
  disk_full_folder_.clear();
  disk_full_err_ = 0;
  // The earlier results this batch replaces are no other conversion's to take.
  earlier_.resize(rows);
  for (std::size_t row = 0; row < rows; ++row) {
    if (!earlier_[row]) continue;
    batch_files_.insert(earlier_[row]->path);
    if (WritesNewFile(jobs_[row].state)) claims_.Hold(earlier_[row]->path);
  }

  if (rows == 0) {
    EndBatch();
    return;
  }
  tasks_.clear();
  for (std::size_t row = 0; row < rows; ++row) {
    tasks_.push_back(pool_.Run(
        [this](const std::any& arg) {
          const auto r = std::any_cast<std::size_t>(arg);
          TRowResult result = ConvertRow(jobs_[r]);
          PostToMain([this, r, result = std::move(result)]() mutable { RowEnded(r, std::move(result)); });
        },
        std::any(row)));
  }
}

void TBatchScheduler::StopConv() {
  if (!BatchRunning()) return;
  // Every task looks at this before it begins and after each packet.
  cancelled_ = true;
}

bool TBatchScheduler::CancelAndWait(std::chrono::milliseconds limit) {
  cancelled_ = true;
  return pool_.WaitForAll(tasks_, limit) != TWaitResult::TimedOut;
}

void TBatchScheduler::RowEnded(std::size_t row, TRowResult result) {
  if (!running_ || row >= results_.size()) return;
  results_[row] = std::move(result);
  const TRowResult& r = results_[row];
  switch (r.outcome) {
    case TRowOutcome::Converted: media_.MarkRowDone(row, TRowState::Converted, r.out_bytes); break;
    case TRowOutcome::Copied: media_.MarkRowDone(row, TRowState::Copied, r.out_bytes); break;
    case TRowOutcome::DoneBefore: media_.MarkRowDone(row, TRowState::DoneBefore, r.out_bytes); break;
    case TRowOutcome::OtherRun: media_.MarkRowDone(row, TRowState::OtherRun, -1); break;
    case TRowOutcome::Failed: media_.MarkRowFailed(row, r.reason); break;
    default: break;
  }
  const bool last = ++rows_ended_ == results_.size();
  // A row that never began is no finished row for the view. A front end
  // that fails to show a row does not keep the batch from ending.
  try {
    if (r.outcome != TRowOutcome::NotRun) view_.RowFinished(static_cast<int>(row), r);
  } catch (const std::exception&) {
  }
  if (last) EndBatch();
}

void TBatchScheduler::EndBatch() {
  ShowProgress();  // the last figures the workers published
  for (const auto& task : tasks_) task->Wait(std::chrono::hours(1));  // each has posted its end: returning now
  tasks_.clear();
  totals_ = CountBatch(media_.Rows(), results_);
  totals_.leftovers_removed = leftovers_removed_.load();
  totals_.stopped = cancelled_.load() || disk_full_.load();
  if (disk_full_) {
    std::lock_guard lock(disk_full_mu_);
    totals_.disk_full_folder = disk_full_folder_;
    totals_.disk_full_err = disk_full_err_;
    totals_.disk_full_not_started = left_on_full_disk_.load();
  }
  output_root_ = {};
  earlier_.clear();  // found for this batch only; the next Start looks again
  jobs_.clear();
  running_ = false;
  ShowBatchEnded();
  media_.SetBatchRunning(false);
}

void TBatchScheduler::ShowBatchEnded() {
  view_.ShowCaption(kCaption);
  view_.ShowOverallProgress(0);
  view_.ShowIdle();
  view_.ShowSecondsLeft(-1);
  view_.ShowRunning(false);
  view_.BatchEnded(totals_, BatchSummaryText(totals_));
}

// ---------------------------------------------------------------- progress

void TBatchScheduler::PublishProgress(std::size_t row, int percent) {
  published_[row].store(percent, std::memory_order_relaxed);
  if (progress_watch_) progress_watch_(row, percent);
  // One showing at a time, kProgressInterval after the first value it shows.
  if (!show_due_.exchange(true)) PostToMain([this] { ShowProgress(); }, kProgressInterval);
}

void TBatchScheduler::ShowProgress() {
  if (!running_) return;
  // Cleared before reading: a value published from here on asks again.
  show_due_ = false;
  std::vector<int32_t> progress(jobs_.size());
  for (std::size_t row = 0; row < jobs_.size(); ++row) {
    progress[row] = published_[row].load(std::memory_order_relaxed);
    if (progress[row] == shown_[row]) continue;
    shown_[row] = progress[row];
    media_.SetRowProgress(row, progress[row]);
    media_.ShowRowProgress(row);
    view_.RowProgressed(static_cast<int>(row));
  }
  const TOverallProgress pass = OverallProgressOf(progress);
  if (pass.rows == 0) return;
  if (pass.percent > previous_percent_) {
    view_.ShowOverallStatus(pass.percent, pass.complete_count, pass.rows);
    view_.ShowCaption(std::to_string(pass.percent) + "% - " + kCaption);
    view_.ShowOverallProgress(pass.percent);
  } else if (pass.complete_count > 0) {
    view_.ShowOverallStatus(pass.percent, pass.complete_count, pass.rows);
  }
  previous_percent_ = pass.percent;
  if (pass.scroll_index > previous_scroll_ && static_cast<int64_t>(jobs_.size()) > view_.VisibleRowCount())
    view_.SetTopRow(pass.scroll_index);
  previous_scroll_ = pass.scroll_index;
  view_.ShowSecondsLeft(SecondsLeft());
}

long TBatchScheduler::SecondsLeft() {
  // The audio seconds converted so far against those still to convert, at
  // the pace of the batch so far; said once there is a pace to go by.
  double done = 0;
  for (std::size_t row = 0; row < jobs_.size(); ++row) {
    const TRowJob& job = jobs_[row];
    if (job.type != TRowType::Mp3 || job.state != TRowState::Planned) continue;
    done += job.seconds * std::clamp(shown_[row], 0, 100) / 100.0;
  }
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_at_).count();
  if (seconds_to_convert_ <= 0 || done <= 0 || elapsed < 2 || done < seconds_to_convert_ * 0.02) return -1;
  return std::max(0L, static_cast<long>(std::lround(elapsed * (seconds_to_convert_ - done) / done)));
}

// ---------------------------------------------------------------- one row

TRowResult TBatchScheduler::ConvertRow(const TRowJob& job) {
  TRowResult result;
  if (cancelled_) return result;  // NotRun: the batch was cancelled before this row began
  if (job.type == TRowType::NotValid) {
    result.outcome = TRowOutcome::Skipped;
    return result;
  }
  // Decided on the main thread before the batch began.
  if (job.state == TRowState::DoneBefore || job.state == TRowState::SkippedLarger) {
    result.outcome = job.state == TRowState::DoneBefore ? TRowOutcome::DoneBefore : TRowOutcome::SkippedLarger;
    if (job.state == TRowState::DoneBefore) {
      result.outfile = earlier_[job.row] ? earlier_[job.row]->path : job.planned;
      result.out_bytes = job.kept_bytes;
    }
    return result;
  }
  // Its new name cannot be given: it fails before any work is done.
  if (job.state == TRowState::NameTooLong) {
    result.outcome = TRowOutcome::Failed;
    result.reason = job.name_problem;
    return result;
  }
  // A disk found full leaves every row still to begin: each would only fail
  // in turn. NotRun, as a cancel leaves it; the batch's end says why once.
  if (disk_full_) {
    ++left_on_full_disk_;
    return result;
  }
  try {
    if (job.state == TRowState::CopyPlanned) {
      RunRow(job, result, [&](const THeldFolder& folder, const std::string& unfinished, TClaimedPath& target,
                              const TEarlierResult* replacing) {
        CopyUnchangedInto(job, folder, unfinished, target, result, replacing);
      });
    } else {
      // On the heap: it is large for a worker's stack.
      const auto ffmpeg = std::make_unique<TTranscoder>();
      ffmpeg->Bitrate = GetMP3BitrateForFFMPEG(choice_);
      RunRow(job, result, [&](const THeldFolder& folder, const std::string& unfinished, TClaimedPath& target,
                              const TEarlierResult* replacing) {
        ConvertInto(job, *ffmpeg, folder, unfinished, target, result, replacing);
      });
    }
  } catch (const std::exception& e) {
    // An unexpected error ends the row like a failed conversion: marked, and
    // its unfinished file removed (by RunRow on the way out).
    if (result.outcome != TRowOutcome::Failed) {
      result.outcome = TRowOutcome::Failed;
      const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
      result.reason = "converting " + Quoted(job.source) + " failed: " + (memory ? "not enough memory" : e.what());
    }
  }
  if (result.outcome == TRowOutcome::Failed) NoteDiskFull(result);
  return result;
}

void TBatchScheduler::NoteDiskFull(const TRowResult& result) {
  if (result.err != ENOSPC && result.err != EDQUOT) return;
  std::lock_guard lock(disk_full_mu_);
  if (disk_full_.exchange(true)) return;
  disk_full_folder_ = std::string(FolderPart(result.outfile));
  disk_full_err_ = result.err;
}

namespace {

// The row fails with reason; err: the errno of the system's refusal, if any.
void Fail(TRowResult& result, std::string reason, int err = 0) {
  result.outcome = TRowOutcome::Failed;
  result.reason = std::move(reason);
  result.err = err;
}

}  // namespace

void TBatchScheduler::RunRow(const TRowJob& job, TRowResult& result, const TRowWriter& write) {
  const std::string& infile = job.source;
  const std::string& planned = job.planned;
  result.outfile = planned;
  const std::string converting = (job.state == TRowState::CopyPlanned ? "copying " : "converting ") +
                                 Quoted(infile) + " to " + Quoted(planned) + " failed: ";

  // Everything this row writes is written in its folder held open, never
  // through a path again.
  TResult<THeldFolder> opened = OpenRowFolder(planned);
  if (!opened.Ok()) {
    Fail(result, converting + opened.Status().Text(), opened.Status().Errno());
    return;
  }
  const THeldFolder folder = std::move(opened).Value();
  RemoveLeftoversOnce(folder);

  // No two runs convert this source into this folder at once: a live run
  // that has claimed it is left to it.
  const std::string planned_name(FileNamePart(planned));
  const TResult<TConversionClaim> claimed = ClaimConversion(folder, infile, planned_name);
  if (!claimed.Ok()) {
    Fail(result, converting + claimed.Status().Text());
    return;
  }
  const TConversionClaim& claim = claimed.Value();
  if (claim.taken == TConversionLock::TTake::OtherRun) {
    result.outcome = TRowOutcome::OtherRun;
    return;
  }
  if (claim.removed_leftover) ++leftovers_removed_;

  // An existing file is never written over, and two rows that plan one
  // path never share it: each conversion claims a free name of the series
  // planned, time-stamped, numbered. Only a row that replaces its own
  // earlier result (held for it since the batch began) goes to that name.
  const TEarlierResult* replacing = WritesNewFile(job.state) && earlier_[job.row] ? &*earlier_[job.row] : nullptr;
  // Another run may have made this very file since the batch began.
  if (!replacing && skip_converted_ && folder.Taken(planned_name)) {
    if (std::optional<TEarlierResult> made = FindResultOfOtherRun(job)) {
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
  // Under the batch's lock: the claims are shared, and so is the C library's
  // time zone state that the time-stamped name reads.
  std::unique_lock claiming(publish_mu_);
  if (replacing) {
    target.path = replacing->path;
    target.claimed = true;
    target.stamped = media_.OutputNameWithTimeDate(infile, planned, job.names);
    target.step = 0;
  } else {
    target = ClaimConversionOutput(
        planned, [&] { return media_.OutputNameWithTimeDate(infile, planned, job.names); }, claims_, taken);
  }
  claiming.unlock();
  result.outfile = target.path;

  if (!target.claimed) {
    Fail(result, "no free name for the new file of " + Quoted(infile) + ": " + Quoted(planned) +
                     ", its time-stamped name and its numbered variants are all taken");
    return;
  }
  // The time-stamped name is longer than the one planned: one that does
  // not fit its folder fails now, not once its file is complete.
  if (std::string name_problem = NewNameProblem(infile, target.path); !name_problem.empty()) {
    Fail(result, std::move(name_problem));
    return;
  }

  // The conversion (or the copy) writes a hidden unfinished file beside the
  // final name; only a complete file (a converted one with its tags) is
  // moved to that name.
  const std::string& unfinished = claim.unfinished;
  try {
    write(folder, unfinished, target, replacing);
  } catch (...) {
    RemoveUnfinished(folder, unfinished, result);
    throw;
  }
  if (result.outcome != TRowOutcome::Converted && result.outcome != TRowOutcome::Copied)
    RemoveUnfinished(folder, unfinished, result);
}

void TBatchScheduler::ConvertInto(const TRowJob& job, TTranscoder& ffmpeg, const THeldFolder& folder,
                                  const std::string& unfinished, TClaimedPath& target, TRowResult& result,
                                  const TEarlierResult* replacing) {
  const std::string& infile = job.source;
  THost host(*this, job.row, result);
  ffmpeg.InputPath = infile;
  ffmpeg.OutputPath = folder.PathOf(unfinished);
  ffmpeg.index = static_cast<int>(job.row);
  ffmpeg.Host = &host;
  TConvertedTags tags;
  ffmpeg.Tags = &tags;
  const TStatus status = ffmpeg.Start();
  ffmpeg.Tags = nullptr;
  result.alert = tags.Alert();
  if (status.Ok()) {
    FinishRow(job, folder, unfinished, target, result, ffmpeg.Source(), replacing);
  } else if (status.IsCancelled()) {
    result.outcome = TRowOutcome::Cancelled;
  } else {
    Fail(result, "converting " + Quoted(infile) + " to " + Quoted(target.path) +
                     " failed: " + folder.ShownText(status.Text()),
         status.Errno());
  }
}

void TBatchScheduler::CopyUnchangedInto(const TRowJob& job, const THeldFolder& folder, const std::string& unfinished,
                                        TClaimedPath& target, TRowResult& result, const TEarlierResult* replacing) {
  const std::string copying = "copying " + Quoted(job.source) + " to " + Quoted(target.path) + " failed: ";
  TSourceFile source;
  if (const TStatus opened = source.Open(job.source); !opened.Ok()) {
    Fail(result, copying + opened.Text());
    return;
  }
  THost host(*this, job.row, result);
  const TStatus status = CopySourceUnchanged(source, folder.PathOf(unfinished), host, static_cast<int>(job.row));
  if (status.IsCancelled()) {
    result.outcome = TRowOutcome::Cancelled;
    return;
  }
  if (!status.Ok()) {
    Fail(result, copying + folder.ShownText(status.Text()), status.Errno());
    return;
  }
  // The copy holds the source's bytes as they were read: a source changed
  // meanwhile may have been caught halfway.
  if (std::string why = source.ChangeSinceOpen(); !why.empty()) {
    Fail(result, copying + folder.ShownText(why));
    return;
  }
  PublishRow(job, folder, unfinished, target, result, replacing, TRowOutcome::Copied);
}

TResult<THeldFolder> TBatchScheduler::OpenRowFolder(const std::string& planned) const {
  const std::string folder(FolderPart(planned));
  if (!UsesOutputFolder(layout_)) return THeldFolder::Open(folder);
  const std::string& root = output_root_.Shown();
  // A link on the way that leads out of the output folder is not taken:
  // the new file would land somewhere the user did not choose.
  const auto refused = [&](int err) {
    if (err != EXDEV && err != ELOOP) return TStatus::Failed(ErrnoText("cannot open the folder", folder, err), err);
    return TStatus::Failed(
        "the folder " + Quoted(folder) + " is reached through a link that leads out of " + Quoted(root), err);
  };
  if (!output_root_.IsOpen()) return refused(output_root_err_ ? output_root_err_ : EBADF);
  // The planned path is the output folder's, with the source's folders
  // beneath it when the tree is kept.
  if (folder.compare(0, root.size(), root) != 0) return refused(EXDEV);
  TResult<THeldFolder> opened =
      output_root_.Beneath(folder.substr(root.size()), KeepsFolderTree(layout_), folder);
  if (!opened.Ok()) return refused(opened.Status().Errno());
  return opened;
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

std::optional<TEarlierResult> TBatchScheduler::FindResultOfOtherRun(const TRowJob& job) {
  TEarlierResultSearch search;
  {
    std::lock_guard lock(batch_files_mu_);
    for (const std::string& path : batch_files_) search.Exclude(path);
  }
  std::optional<TEarlierResult> found = FindEarlierResult(job, search);
  if (!found || !MadeAtChoice(*found, choice_, job.basis.samplerate)) return std::nullopt;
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

void TBatchScheduler::FinishRow(const TRowJob& job, const THeldFolder& folder, const std::string& unfinished_name,
                                TClaimedPath& target, TRowResult& result, const TSourceFile& source,
                                const TEarlierResult* replacing) {
  const std::string& infile = job.source;
  // The new file got its tags with its audio, both read from the source as
  // it was opened: a source changed since carries other tags now.
  if (std::string why = source.ChangeSinceOpen(); !why.empty()) {
    Fail(result, "copying the tags of " + Quoted(infile) + " onto " + Quoted(target.path) +
                     " failed: " + folder.ShownText(why));
    return;
  }
  PublishRow(job, folder, unfinished_name, target, result, replacing, TRowOutcome::Converted);
}

void TBatchScheduler::PublishRow(const TRowJob& job, const THeldFolder& folder, const std::string& unfinished_name,
                                 TClaimedPath& target, TRowResult& result, const TEarlierResult* replacing,
                                 TRowOutcome done) {
  // Flushed outside the lock; the move under it then finds nothing to flush.
  SyncFile(folder.PathOf(unfinished_name));
  std::string failure;  // reported once the lock is released
  {
    std::lock_guard publishing(publish_mu_);
    failure = PublishUnderLock(job.source, folder, unfinished_name, target, replacing);
  }
  if (!failure.empty()) {
    Fail(result, std::move(failure));
    return;
  }
  result.outfile = target.path;
  struct stat st {};
  result.out_bytes = ::fstatat(folder.Fd(), std::string(FileNamePart(target.path)).c_str(), &st,
                               AT_SYMLINK_NOFOLLOW) == 0
                         ? static_cast<int64_t>(st.st_size)
                         : -1;
  result.outcome = done;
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

}  // namespace brim
