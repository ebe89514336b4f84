#include "media/media_controller.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "media/duplicates.h"
#include "media/file_scan.h"
#include "media/folder_walk.h"
#include "media/path_text.h"
#include "mp3meta/mpeg_info.h"
#include "platform/file_ops.h"

namespace brim {

TMediaController::TMediaController(IUserPrompts& prompts, IListView& view)
    : bitrates(BitrateChoiceTexts()),
      prompts_(prompts),
      view_(view),
      model_(rows_),
      own_loop_(std::make_unique<TLoopDispatcher>()) {}

TMediaController::~TMediaController() = default;

// ---- listing ---------------------------------------------------------------

void TMediaController::ListInBackground(TMainThreadDispatcher& mainThread) {
  main_thread_ = &mainThread;
  background_ = true;
}

TMainThreadDispatcher& TMediaController::MainThread() { return main_thread_ ? *main_thread_ : *own_loop_; }

TAddResult TMediaController::List(TListingRequest request) {
  queued_.push_back(std::move(request));
  return ListQueued();
}

TAddResult TMediaController::ListQueued() {
  if (!job_ && !batch_running_) {
    listed_so_far_ = 0;
    last_listing_ = {};
    StartNextListing();
  }
  if (background_) {
    TAddResult result;
    result.background = true;
    return result;
  }
  return WaitForListing();
}

void TMediaController::StartNextListing() {
  if (queued_.empty() || batch_running_) return;
  TListingRequest request = std::move(queued_.front());
  queued_.pop_front();
  request.inspect = inspector_;
  // The rows listed already start afresh, as a refresh has always made them:
  // no progress, planned again; each is inspected again after the new files
  // (it may have changed or gone since).
  if (!rows_.empty()) {
    ResetProgress();
    for (TMediaRow& row : rows_) {
      row.state = TRowState::Planned;
      row.reason.clear();
    }
    MarkRowsWithoutANewName();
    UpdateSummary(false);
    model_.AllRowsChanged();
    for (const TMediaRow& row : rows_) request.recheck.push_back(row.source);
  }
  // A listing nobody watches hands everything over at its end: one
  // insertion, one summary.
  try {
    job_ = std::make_unique<TListingJob>(
        MainThread(), std::move(request), cancel_,
        [this](std::vector<TListedFile>&& batch) { AppendListed(std::move(batch)); },
        [this](TListingOutcome&& outcome) { FinishListing(std::move(outcome)); },
        background_ ? pace_ : TListingPace::AllAtTheEnd());
  } catch (const std::exception& e) {
    // No thread to list on (out of memory or threads): nothing is listed,
    // and the user hears why.
    queued_.clear();
    last_listing_ = {};
    last_listing_.cancelled = true;
    if (background_) view_.ShowListing(false, listed_so_far_);
    prompts_.ShowError(std::string("cannot list the files: ") + e.what());
    return;
  }
  if (background_) view_.ShowListing(true, listed_so_far_);
}

void TMediaController::AppendListed(std::vector<TListedFile>&& batch) {
  // Each row as a refresh makes it, from its one scan: its type, size, play
  // time and size basis, then its estimate at the chosen rate, its new path,
  // and whether that name can be given. The columns of row must exist.
  TPlanningPass planning = StartPlanningPass();
  const auto fill = [this, &planning](TMediaRow& row, const TMpegScan& scan) {
    row.type = scan.valid ? TRowType::Mp3 : TRowType::NotValid;
    row.size = scan.size;
    row.seconds = scan.valid ? std::max<int32_t>(scan.duration, 0) : 0;
    row.basis = scan.valid ? scan.basis : TSizeBasis{};
    row.new_size = EstimateNewSize(row.basis, selected_bitrate_);
    row.new_path = scan.valid ? PlanNewPath(row, planning) : std::string();
    if (row.state == TRowState::NameTooLong) row.state = TRowState::Planned;
    if (row.state == TRowState::Planned && scan.valid && !NewNameProblem(row.source, row.new_path).empty())
      row.state = TRowState::NameTooLong;
  };

  // Rows listed already and inspected again: each row of that path (one,
  // unless the list was built otherwise) takes the new look.
  std::unordered_multimap<std::string_view, std::size_t> rowsOf;
  std::size_t firstChanged = rows_.size(), lastChanged = 0;
  for (const auto& file : batch) {
    if (!file.recheck) continue;
    if (rowsOf.empty())
      for (std::size_t row = 0; row < rows_.size(); ++row) rowsOf.emplace(rows_[row].source, row);
    const auto [from, to] = rowsOf.equal_range(file.path);
    for (auto it = from; it != to; ++it) {
      fill(rows_[it->second], file.scan);
      firstChanged = std::min(firstChanged, it->second);
      lastChanged = std::max(lastChanged, it->second);
    }
  }
  const bool changed = firstChanged < rows_.size();
  if (changed) model_.RowsChanged(firstChanged, lastChanged);

  // New rows: a path listed already keeps its row, as does the first of two
  // equal ones (compared byte for byte, as RemoveDups does).
  std::unordered_set<std::string_view> listed;
  for (const TMediaRow& row : rows_) listed.insert(row.source);
  std::vector<const TListedFile*> fresh;
  fresh.reserve(batch.size());
  for (const auto& file : batch) {
    if (file.recheck) continue;
    ++listed_so_far_;
    if (listed.insert(file.path).second) fresh.push_back(&file);
  }
  // A new row from a place too near the output folder turns the device
  // choices off for the whole list, before anything is planned with them.
  const bool wasAllowed = device_check_.Allowed();
  for (const TListedFile* file : fresh) device_check_.Take(file->path, file->added_under);
  if (wasAllowed && !device_check_.Allowed()) {
    PlanRows();
    if (!rows_.empty()) model_.AllRowsChanged();
    planning = StartPlanningPass();
  }
  if (!fresh.empty()) {
    model_.BeginAppendRows(fresh.size());
    rows_.reserve(rows_.size() + fresh.size());
    for (const TListedFile* file : fresh) {
      TMediaRow& row = rows_.emplace_back();
      row.source = file->path;
      row.added_under = file->added_under;
      fill(row, file->scan);
    }
    model_.EndAppendRows();
  }
  if (changed || !fresh.empty()) UpdateSummary(!fresh.empty());
  if (background_) view_.ShowListing(true, listed_so_far_);
}

void TMediaController::FinishListing(TListingOutcome&& outcome) {
  // The job has handed everything over; it goes before anything is shown, so
  // that a message's own event loop finds no listing running.
  job_.reset();
  TAddResult& result = last_listing_;
  result = {};
  result.count = outcome.count;
  result.ignored = std::move(outcome.ignored);
  result.walk_failed = !outcome.walk_errors.empty();
  result.skipped_folders = std::move(outcome.skipped_folders);
  result.cancelled = outcome.cancelled;
  if (outcome.cancelled) queued_.clear();  // a cancel stops what waits too
  if (background_ && queued_.empty()) view_.ShowListing(false, listed_so_far_);
  // A folder that could not be walked is named even when the user stopped
  // the listing afterwards; the folders passed over only when the tree was
  // listed to its end.
  for (const auto& error : outcome.walk_errors) prompts_.ShowError(error);
  ReportSkippedFolders(result);
  // Another listing may have started from inside a message's event loop.
  if (!job_ && !queued_.empty()) StartNextListing();
  if (!job_ && queued_.empty() && listing_ended_) listing_ended_(last_listing_);
}

void TMediaController::CancelListing() {
  queued_.clear();
  if (job_) job_->Stop();  // hands over what it has and ends, as cancelled
}

TAddResult TMediaController::WaitForListing() {
  while (job_) MainThread().WaitForEvents(std::chrono::milliseconds(100));
  return last_listing_;
}

bool TMediaController::AddFilesFromDialog() {
  if (batch_running_) return false;
  auto chosen = prompts_.ChooseFiles();
  if (!chosen) return false;
  // "All Files" lets anything through; only ".mp3" names stay.
  std::erase_if(*chosen, [](const std::string& p) { return !HasMp3Extension(p); });
  if (chosen->empty()) return true;
  const TAddResult result = List({std::move(*chosen), false});
  return !result.cancelled;
}

TAddResult TMediaController::AddFolderFromDialog() {
  if (batch_running_) return {};
  const auto folder = prompts_.ChooseFolder(TFolderChoice::FolderToAdd);
  if (!folder) return {};
  return AddFolder(*folder);
}

TAddResult TMediaController::AddFolder(const std::string& folder) {
  if (batch_running_) return {};
  return List({{folder}, true});
}

TAddResult TMediaController::AddPaths(const std::vector<std::string>& paths) {
  if (paths.empty()) return {};
  if (batch_running_) {
    pending_drops_.push_back(paths);
    TAddResult result;
    result.deferred = true;
    return result;
  }
  return List({paths, false});
}

void TMediaController::ResetProgress() {
  for (TMediaRow& row : rows_) row.progress.Set(-1);
}

void TMediaController::ReportSkippedFolders(const TAddResult& result) {
  // After the rows, so the message stands over the list it speaks of; a
  // cancelled listing did not finish the tree and reports nothing of it.
  if (!result.cancelled && !result.skipped_folders.empty()) prompts_.ShowSkippedFolders(result.skipped_folders);
}

bool TMediaController::RemoveRows(std::vector<std::size_t> rows) {
  if (batch_running_) return false;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Last first, so that the rows still to go keep their numbers.
  bool removed = false;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (*it >= rows_.size()) continue;
    RemoveRow(*it);
    removed = true;
  }
  if (!removed) return true;
  // The rows that kept the device choices off may be gone.
  if (!device_check_.Allowed()) Replan();
  UpdateSummary();
  return true;
}

void TMediaController::RemoveRow(std::size_t row) {
  model_.BeginRemoveRow(row);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  model_.EndRemoveRow();
}

bool TMediaController::ClearList() {
  if (batch_running_) return false;
  // Emptying the list also stops filling it.
  CancelListing();
  if (rows_.empty()) return true;
  model_.BeginReset();
  rows_.clear();
  model_.EndReset(0);
  RecheckDeviceChoices();
  UpdateSummary();
  return true;
}

// ---- inspection and estimate -------------------------------------------------

void TMediaController::FillOutSizes() {
  // One estimate per row; a row without a basis (never inspected) has no play time.
  for (TMediaRow& row : rows_) row.new_size = EstimateNewSize(row.basis, selected_bitrate_);
}

bool TMediaController::SetRate(int index) {
  if (batch_running_) return false;
  if (index < 0 || index >= kBitrateChoiceCount) index = kDefaultBitrateChoice;
  selected_bitrate_ = index;
  FillOutSizes();
  ResetProgress();
  UpdateSummary(false);
  model_.AllRowsChanged();
  if (!DontShowVBRWarning && IsVbrChoice(index)) {
    DontShowVBRWarning = true;
    return true;
  }
  return false;
}

// ---- output planning --------------------------------------------------------

void TMediaController::FillOutPath() {
  // A row that is not valid has no new path; one whose conversion failed
  // keeps its own.
  RecheckDeviceChoices();
  PlanRows();
}

void TMediaController::PlanRows() {
  TPlanningPass planning = StartPlanningPass();
  for (TMediaRow& row : rows_)
    row.new_path = row.type == TRowType::NotValid ? std::string() : PlanNewPath(row, planning);
  MarkRowsWithoutANewName();
}

void TMediaController::RecheckDeviceChoices() {
  const bool chosen = !output_.save_to_source && (output_.tree_below_added || output_.original_names);
  device_check_.Reset(chosen ? output_.folder : std::string());
  for (const TMediaRow& row : rows_)
    if (!device_check_.Take(row.source, row.added_under)) break;
}

TOutputOptions TMediaController::PlanningOptions() const {
  TOutputOptions planning = output_;
  if (!device_check_.Allowed()) planning.tree_below_added = planning.original_names = false;
  return planning;
}

void TMediaController::MarkRowsWithoutANewName() {
  for (TMediaRow& row : rows_) {
    if (row.state == TRowState::NameTooLong) row.state = TRowState::Planned;
    if (row.state != TRowState::Planned || row.type != TRowType::Mp3) continue;
    if (!NewNameProblem(row.source, row.new_path).empty()) row.state = TRowState::NameTooLong;
  }
}

std::string TMediaController::NameProblem(std::size_t row) const {
  if (row >= rows_.size() || rows_[row].state != TRowState::NameTooLong) return {};
  return NewNameProblem(rows_[row].source, rows_[row].new_path);
}

std::string TMediaController::MakeRelativePath(const std::string& source) const {
  return brim::MakeRelativePath(source, output_.folder);
}

std::string TMediaController::OutputNameWithTimeDate(const std::string& inputpath,
                                                     const std::string& outputpath) const {
  const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
  return brim::OutputNameWithTimeDate(inputpath, outputpath, now);
}

std::string TMediaController::OutputNameWithTimeDate(const std::string& inputpath, const std::string& outputpath,
                                                     const TNameRules& rules) const {
  // The stem stands in for the source's name, extension and all.
  const std::string stem = TimeStampedStem(StemOf(inputpath), ExtensionOf(outputpath), rules);
  return OutputNameWithTimeDate(stem + std::string(ExtensionOf(FileNamePart(inputpath))), outputpath);
}

// ---- names the target takes ------------------------------------------------------

TMediaController::TPlanningPass TMediaController::StartPlanningPass() {
  TPlanningPass pass;
  pass.options = PlanningOptions();
  if (!output_.save_to_source) pass.output_rules = OutputNameRules();
  return pass;
}

std::string TMediaController::PlanNewPath(const TMediaRow& row, TPlanningPass& pass) {
  const std::string& source = row.source;
  const std::string planned = PlanOutPath(source, row.added_under, pass.options);
  if (pass.options.save_to_source) {
    const std::string folder(FolderPart(source));
    auto limit = pass.name_max.find(folder);
    if (limit == pass.name_max.end()) limit = pass.name_max.emplace(folder, NameMaxOf(FolderToOpen(source))).first;
    return FitPlannedPath(planned, folder, {false, limit->second});
  }
  return FitPlannedPath(planned, WithTrailingSlash(pass.options.folder), pass.output_rules);
}

TNameRules TMediaController::OutputNameRules() {
  if (output_.folder.empty()) return {};
  const std::string tried = ExistingFolderOnPath(output_.folder);
  if (tried.empty()) return {};
  auto found = name_rules_.find(tried);
  if (found == name_rules_.end()) found = name_rules_.emplace(tried, ProbeNameRules(tried)).first;
  return found->second;
}

TNameRules TMediaController::NameRulesOf(std::size_t row) {
  if (row >= rows_.size()) return {};
  if (output_.save_to_source) return {false, NameMaxOf(FolderToOpen(rows_[row].source))};
  return OutputNameRules();
}

bool TMediaController::RecheckOutputNames() {
  if (output_.save_to_source || output_.folder.empty() || batch_running_) return false;
  const std::string tried = ExistingFolderOnPath(output_.folder);
  if (tried.empty()) return false;
  name_rules_[tried] = ProbeNameRules(tried);
  std::vector<std::string> before;
  before.reserve(rows_.size());
  for (const TMediaRow& row : rows_) before.push_back(row.new_path);
  FillOutPath();
  bool changed = false;
  for (std::size_t row = 0; row < rows_.size() && !changed; ++row) changed = rows_[row].new_path != before[row];
  if (!changed) return false;
  UpdateSummary(false);
  model_.AllRowsChanged();
  return true;
}

void TMediaController::TakeIntoHistory(const std::string& text) {
  const std::string top = history_.TakeIntoHistory(text);
  if (top.empty()) return;
  output_.folder = top;  // the box shows the first entry
  typed_folder_ = top;
  view_.ShowOutputFolder(output_.folder, history_.Entries());
}

void TMediaController::Replan() {
  if (batch_running_) {
    replan_pending_ = true;
    return;
  }
  FillOutPath();
  UpdateSummary(false);  // a row whose new name cannot be given leaves the new total
  model_.AllRowsChanged();
}

void TMediaController::SetOutputLayout(TOutputLayout layout) {
  output_.save_to_source = layout == TOutputLayout::BesideSources;
  output_.keep_tree = layout == TOutputLayout::InFolderKeepingTree;
  output_.tree_below_added = layout == TOutputLayout::InFolderKeepingTreeBelowAdded;
  Replan();
}

TOutputLayout TMediaController::OutputLayout() const {
  if (output_.save_to_source) return TOutputLayout::BesideSources;
  if (output_.tree_below_added) return TOutputLayout::InFolderKeepingTreeBelowAdded;
  return output_.keep_tree ? TOutputLayout::InFolderKeepingTree : TOutputLayout::InFolder;
}

void TMediaController::SetOriginalNames(bool on) {
  output_.original_names = on;
  Replan();
}

TFolderCommit TMediaController::CommitOutputFolder(const std::string& text) {
  const std::string folder = ExpandHomeFolder(text);
  typed_folder_ = text;
  if (std::string warning = OutputFolderRefusal(folder); !warning.empty()) return {false, std::move(warning)};
  output_.folder = folder;
  TakeIntoHistory(folder);
  Replan();
  return {};
}

TFolderCommit TMediaController::CommitTypedOutputFolder() {
  if (typed_folder_ == output_.folder) return {};
  return CommitOutputFolder(typed_folder_);
}

bool TMediaController::ChooseOutputFolder() {
  const auto folder = prompts_.ChooseFolder(TFolderChoice::OutputFolder);
  if (!folder) return false;
  TakeIntoHistory(*folder);
  Replan();
  return true;
}

void TMediaController::RestoreOutputFolderHistory(const std::vector<std::string>& folders) {
  // Each folder goes on top: fed last to first, the first ends on top. A
  // folder kept from a time when relative ones were taken would be refused
  // when used; it does not come back at all.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    const std::string folder = ExpandHomeFolder(*it);
    if (OutputFolderRefusal(folder).empty()) TakeIntoHistory(folder);
  }
}

// ---- fitting into a size -------------------------------------------------------

TFitResult TMediaController::FitNewFiles(const TFitTarget& target, TFitRules rules) const {
  if (!target.free_space) return FitIntoSize(rows_, target.bytes, rules);
  // Nothing to convert needs no room, wherever it would go.
  const TFitResult nothing = FitIntoSize(rows_, std::numeric_limits<int64_t>::max(), rules);
  if (nothing.outcome == TFitResult::NothingToConvert) return nothing;
  const TFreeSpace space = FreeSpaceForNewFiles(rows_, output_, rules.skip_converted);
  if (!space.known) {
    TFitResult unknown;
    unknown.outcome = TFitResult::NoSpaceKnown;
    unknown.error = space.error;
    return unknown;
  }
  rules.block_bytes = space.block_bytes;
  rules.keep_margin = true;  // the batch's own check of the space wants it free
  return FitIntoSize(rows_, space.bytes, rules);
}

// ---- rows in a batch --------------------------------------------------------------

void TMediaController::PrepareRowsForBatch() {
  if (batch_running_) return;
  // Only MP3 rows are ever converted, so a row that failed was one.
  for (TMediaRow& row : rows_) {
    if (row.type == TRowType::ResizeError) row.type = TRowType::Mp3;
    row.state = TRowState::Planned;
    row.reason.clear();
  }
  MarkRowsWithoutANewName();
  FillOutSizes();
  ResetProgress();
  UpdateSummary(false);
  model_.AllRowsChanged();
}

void TMediaController::MarkRowFailed(std::size_t row, const std::string& reason) {
  if (row >= rows_.size()) return;
  rows_[row].type = TRowType::ResizeError;
  rows_[row].state = TRowState::Failed;
  rows_[row].reason = reason;
  UpdateSummary(false);
  model_.RowChanged(row);
}

void TMediaController::MarkRowDone(std::size_t row, TRowState state, int64_t new_bytes) {
  if (row >= rows_.size()) return;
  rows_[row].state = state;
  if (new_bytes >= 0) rows_[row].new_size = new_bytes;
  UpdateSummary(false);
  model_.RowChanged(row);
}

void TMediaController::MarkRowSkipped(std::size_t row) {
  if (row >= rows_.size()) return;
  rows_[row].state = TRowState::SkippedLarger;
  UpdateSummary(false);
  model_.RowChanged(row);
}

void TMediaController::MarkRowToCopy(std::size_t row) {
  if (row >= rows_.size()) return;
  rows_[row].state = TRowState::CopyPlanned;
  rows_[row].new_size = std::max<int64_t>(rows_[row].size, 0);
  UpdateSummary(false);
  model_.RowChanged(row);
}

bool TMediaController::WouldNotGetSmaller(std::size_t row) const {
  if (row >= rows_.size() || rows_[row].type != TRowType::Mp3) return false;
  if (rows_[row].state == TRowState::NameTooLong) return false;
  return rows_[row].new_size >= rows_[row].size;
}

// ---- colours, counters, totals ------------------------------------------------

const TListSummary& TMediaController::UpdateSummary(bool rowsChanged) {
  summary_.files_count_text = FilesCountText(rows_.size());
  summary_.counts = CountColorClasses(rows_);
  summary_.counter_texts = ColorCounterTexts(summary_.counts);
  summary_.meters = ComputeMeters(rows_);
  if (rowsChanged) view_.ShowFilesCount(summary_.files_count_text);
  view_.ShowSummary(summary_);
  return summary_;
}

// ---- batch interplay -----------------------------------------------------------

void TMediaController::DropDeferred() {
  pending_drops_.clear();
  replan_pending_ = false;
  queued_.clear();
  job_.reset();  // stops it; nothing of it reaches the list any more
}

void TMediaController::SetBatchRunning(bool running) {
  // The rows must hold still under the batch's tasks: a listing still
  // running stops (what it found stays), and one queued waits for the end
  // of the batch with the other additions.
  if (running && job_) {
    std::deque<TListingRequest> waiting = std::move(queued_);
    queued_.clear();
    CancelListing();
    queued_ = std::move(waiting);
  }
  batch_running_ = running;
  if (running) return;
  if (replan_pending_) {
    replan_pending_ = false;
    FillOutPath();
    UpdateSummary(false);
    model_.AllRowsChanged();
  }
  if (!pending_drops_.empty()) {
    // One listing for all of them, after any that waited since the start.
    std::vector<std::string> paths;
    for (auto& drop : pending_drops_) paths.insert(paths.end(), drop.begin(), drop.end());
    pending_drops_.clear();
    queued_.push_back({std::move(paths), false});
  }
  if (!job_ && !queued_.empty()) ListQueued();
}

}  // namespace brim
