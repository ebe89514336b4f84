#include "media/media_controller.h"

#include <algorithm>
#include <iterator>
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

namespace {

template <typename T>
void EraseAt(std::vector<T>& column, std::size_t row) {
  if (row < column.size()) column.erase(column.begin() + static_cast<std::ptrdiff_t>(row));
}

}  // namespace

TMediaController::TMediaController(IUserPrompts& prompts, IListView& view)
    : bitrates(BitrateChoiceTexts()),
      prompts_(prompts),
      view_(view),
      model_(files, CritSection_Progress),
      ownLoop_(std::make_unique<TLoopDispatcher>()) {}

TMediaController::~TMediaController() = default;

// ---- listing ---------------------------------------------------------------

void TMediaController::ListInBackground(TMainThreadDispatcher& mainThread) {
  mainThread_ = &mainThread;
  background_ = true;
}

TMainThreadDispatcher& TMediaController::MainThread() { return mainThread_ ? *mainThread_ : *ownLoop_; }

TAddResult TMediaController::List(TListingRequest request) {
  queued_.push_back(std::move(request));
  return ListQueued();
}

TAddResult TMediaController::ListQueued() {
  if (!job_ && !batchRunning_) {
    listedSoFar_ = 0;
    lastListing_ = {};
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
  if (queued_.empty() || batchRunning_) return;
  TListingRequest request = std::move(queued_.front());
  queued_.pop_front();
  // The rows listed already start afresh, as a refresh has always made them:
  // no progress, planned again; each is inspected again after the new files
  // (it may have changed or gone since).
  if (files.Count() > 0) {
    ResetProgress();
    files.OutState.assign(files.Count(), TRowState::Planned);
    MarkRowsWithoutANewName();
    model_.ClearReasons();
    UpdateSummary(false);
    model_.AllRowsChanged();
    request.recheck = files.InPath;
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
    lastListing_ = {};
    lastListing_.cancelled = true;
    if (background_) view_.ShowListing(false, listedSoFar_);
    prompts_.ShowError(std::string("cannot list the files: ") + e.what());
    return;
  }
  if (background_) view_.ShowListing(true, listedSoFar_);
}

void TMediaController::AppendListed(std::vector<TListedFile>&& batch) {
  // Each row as a refresh makes it, from its one scan: its type, size, play
  // time and size basis, then its estimate at the chosen rate, its new path,
  // and whether that name can be given. The columns of row must exist.
  const auto fill = [this](std::size_t row, const TMpegScan& scan) {
    const TSizeBasis basis = scan.valid ? scan.basis : TSizeBasis{};
    const std::string type = scan.valid ? kTypeMp3 : kTypeNotValid;
    const std::string& path = files.InPath[row];
    files.InType[row] = type;
    files.InSize[row] = std::to_string(scan.size);
    files.InLen[row] = std::to_string(scan.valid ? std::max<int32_t>(scan.duration, 0) : 0);
    files.InBasis[row] = basis;
    files.OutSize[row] = std::to_string(EstimateNewSize(basis, selectedBitrate_));
    files.OutPath[row] = PlanOutPath(path, type, output_);
    TRowState& state = files.OutState[row];
    if (state == TRowState::NameTooLong) state = TRowState::Planned;
    if (state == TRowState::Planned && scan.valid && !NewNameProblem(path, files.OutPath[row]).empty())
      state = TRowState::NameTooLong;
  };

  // Rows listed already and inspected again: each row of that path (one,
  // unless the list was built otherwise) takes the new look.
  std::unordered_multimap<std::string_view, std::size_t> rowsOf;
  std::size_t firstChanged = files.Count(), lastChanged = 0;
  for (const auto& file : batch) {
    if (!file.recheck) continue;
    if (rowsOf.empty())
      for (std::size_t row = 0; row < files.Count(); ++row) rowsOf.emplace(files.InPath[row], row);
    const auto [from, to] = rowsOf.equal_range(file.path);
    for (auto it = from; it != to; ++it) {
      fill(it->second, file.scan);
      firstChanged = std::min(firstChanged, it->second);
      lastChanged = std::max(lastChanged, it->second);
    }
  }
  const bool changed = firstChanged < files.Count();
  if (changed) model_.RowsChanged(firstChanged, lastChanged);

  // New rows: a path listed already keeps its row, as does the first of two
  // equal ones (compared byte for byte, as RemoveDups does).
  std::unordered_set<std::string_view> listed(files.InPath.begin(), files.InPath.end());
  std::vector<const TListedFile*> fresh;
  fresh.reserve(batch.size());
  for (const auto& file : batch) {
    if (file.recheck) continue;
    ++listedSoFar_;
    if (listed.insert(file.path).second) fresh.push_back(&file);
  }
  if (!fresh.empty()) {
    const std::size_t first = files.Count();
    const std::size_t count = first + fresh.size();
    files.OutState.resize(first, TRowState::Planned);
    model_.BeginAppendRows(fresh.size());
    for (const TListedFile* file : fresh) files.InPath.push_back(file->path);
    files.InType.resize(count);
    files.InSize.resize(count);
    files.InLen.resize(count);
    files.InBasis.resize(count);
    files.OutSize.resize(count);
    files.OutPath.resize(count);
    files.OutState.resize(count, TRowState::Planned);
    {
      std::lock_guard<std::mutex> lock(CritSection_Progress);
      files.OutProgress.resize(count, kNoProgress);
    }
    for (std::size_t i = 0; i < fresh.size(); ++i) fill(first + i, fresh[i]->scan);
    model_.EndAppendRows();
  }
  if (changed || !fresh.empty()) UpdateSummary(!fresh.empty());
  if (background_) view_.ShowListing(true, listedSoFar_);
}

void TMediaController::FinishListing(TListingOutcome&& outcome) {
  // The job has handed everything over; it goes before anything is shown, so
  // that a message's own event loop finds no listing running.
  job_.reset();
  TAddResult& result = lastListing_;
  result = {};
  result.count = outcome.count;
  result.ignored = std::move(outcome.ignored);
  result.walkFailed = !outcome.walkErrors.empty();
  result.skippedFolders = std::move(outcome.skippedFolders);
  result.cancelled = outcome.cancelled;
  if (outcome.cancelled) queued_.clear();  // a cancel stops what waits too
  if (background_ && queued_.empty()) view_.ShowListing(false, listedSoFar_);
  // A folder that could not be walked is named even when the user stopped
  // the listing afterwards; the folders passed over only when the tree was
  // listed to its end.
  for (const auto& error : outcome.walkErrors) prompts_.ShowError(error);
  ReportSkippedFolders(result);
  // Another listing may have started from inside a message's event loop.
  if (!job_ && !queued_.empty()) StartNextListing();
}

void TMediaController::CancelListing() {
  queued_.clear();
  if (job_) job_->Stop();  // hands over what it has and ends, as cancelled
}

TAddResult TMediaController::WaitForListing() {
  while (job_) MainThread().WaitForEvents(std::chrono::milliseconds(100));
  return lastListing_;
}

bool TMediaController::AddFilesFromDialog() {
  if (batchRunning_) return false;
  auto chosen = prompts_.ChooseFiles();
  if (!chosen) return false;
  // "All Files" lets anything through; only ".mp3" names stay.
  std::erase_if(*chosen, [](const std::string& p) { return !HasMp3Extension(p); });
  if (chosen->empty()) return true;
  const TAddResult result = List({std::move(*chosen), false});
  return !result.cancelled;
}

TAddResult TMediaController::AddFolderFromDialog() {
  if (batchRunning_) return {};
  const auto folder = prompts_.ChooseFolder(TFolderChoice::FolderToAdd);
  if (!folder) return {};
  return AddFolder(*folder);
}

TAddResult TMediaController::AddFolder(const std::string& folder) {
  if (batchRunning_) return {};
  return List({{folder}, true});
}

TAddResult TMediaController::AddPaths(const std::vector<std::string>& paths) {
  if (paths.empty()) return {};
  if (batchRunning_) {
    pendingDrops_.push_back(paths);
    TAddResult result;
    result.deferred = true;
    return result;
  }
  return List({paths, false});
}

void TMediaController::ResetProgress() {
  std::lock_guard<std::mutex> lock(CritSection_Progress);
  files.OutProgress.assign(files.InPath.size(), kNoProgress);
}

void TMediaController::ReportSkippedFolders(const TAddResult& result) {
  // After the rows, so the message stands over the list it speaks of; a
  // cancelled listing did not finish the tree and reports nothing of it.
  if (!result.cancelled && !result.skippedFolders.empty()) prompts_.ShowSkippedFolders(result.skippedFolders);
}

bool TMediaController::RemoveRows(std::vector<std::size_t> rows) {
  if (batchRunning_) return false;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Last first, so that the rows still to go keep their numbers.
  bool removed = false;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (*it >= files.Count()) continue;
    RemoveRow(*it);
    removed = true;
  }
  if (removed) UpdateSummary();
  return true;
}

void TMediaController::RemoveRow(std::size_t row) {
  model_.BeginRemoveRow(row);
  EraseAt(files.InPath, row);
  EraseAt(files.InSize, row);
  EraseAt(files.InLen, row);
  EraseAt(files.InType, row);
  EraseAt(files.OutPath, row);
  EraseAt(files.OutSize, row);
  EraseAt(files.OutState, row);
  EraseAt(files.InBasis, row);
  {
    std::lock_guard<std::mutex> lock(CritSection_Progress);
    EraseAt(files.OutProgress, row);
  }
  model_.EndRemoveRow();
}

bool TMediaController::ClearList() {
  if (batchRunning_) return false;
  // Emptying the list also stops filling it.
  CancelListing();
  if (files.Count() == 0) return true;
  model_.BeginReset();
  {
    std::lock_guard<std::mutex> lock(CritSection_Progress);
    files.Clear();
  }
  model_.EndReset(0);
  UpdateSummary();
  return true;
}

// ---- inspection and estimate -------------------------------------------------

void TMediaController::FillInFiles() {
  files.InType.clear();
  files.InSize.clear();
  files.InLen.clear();
  files.InBasis.clear();
  files.InType.reserve(files.InPath.size());
  files.InSize.reserve(files.InPath.size());
  files.InLen.reserve(files.InPath.size());
  files.InBasis.reserve(files.InPath.size());
  // One open and one scan a row: its type, size, play time and size basis
  // all come from the same look at the file.
  for (const auto& path : files.InPath) {
    const TMpegScan scan = InspectMpegFile(path);
    files.InType.emplace_back(scan.valid ? kTypeMp3 : kTypeNotValid);
    files.InSize.push_back(std::to_string(scan.size));
    files.InLen.push_back(std::to_string(scan.valid ? std::max<int32_t>(scan.duration, 0) : 0));
    files.InBasis.push_back(scan.valid ? scan.basis : TSizeBasis{});
  }
}

namespace {

// The row's play time scanned anew (0 for a row that is not valid). A scan
// that fails although the listing's passed (the file changed in between)
// gives 0, as for a file that cannot be opened.
int32_t ScanRowDuration(const AllMediaInfo& files, std::size_t row, const std::function<bool()>& cancel) {
  if (row >= files.InPath.size()) return 0;
  if (files.TypeOf(row) == TRowType::NotValid) return 0;
  const TMpegScan scan = ScanMpegFile(files.InPath[row], cancel);
  return scan.valid ? std::max<int32_t>(scan.duration, 0) : 0;
}

}  // namespace

int32_t TMediaController::PlayTimeSeconds(std::size_t row) { return ScanRowDuration(files, row, nullptr); }

void TMediaController::FillOutSizes() {
  files.OutSize.clear();
  files.OutSize.reserve(files.InPath.size());
  // One estimate per row; a row without a basis (never inspected) has no play time.
  for (std::size_t row = 0; row < files.InPath.size(); ++row) {
    const TSizeBasis basis = row < files.InBasis.size() ? files.InBasis[row] : TSizeBasis{};
    files.OutSize.push_back(std::to_string(EstimateNewSize(basis, selectedBitrate_)));
  }
}

bool TMediaController::SetRate(int index) {
  if (batchRunning_) return false;
  if (index < 0 || index >= kBitrateChoiceCount) index = kDefaultBitrateChoice;
  selectedBitrate_ = index;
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
  files.OutPath.clear();
  files.OutPath.reserve(files.InPath.size());
  for (std::size_t row = 0; row < files.InPath.size(); ++row) {
    const std::string& type = row < files.InType.size() ? files.InType[row] : std::string();
    files.OutPath.push_back(PlanOutPath(files.InPath[row], type, output_));
  }
  MarkRowsWithoutANewName();
}

void TMediaController::MarkRowsWithoutANewName() {
  files.OutState.resize(files.Count(), TRowState::Planned);
  for (std::size_t row = 0; row < files.Count(); ++row) {
    TRowState& state = files.OutState[row];
    if (state == TRowState::NameTooLong) state = TRowState::Planned;
    if (state != TRowState::Planned || files.TypeOf(row) != TRowType::Mp3) continue;
    if (!NewNameProblem(files.InPath[row], files.OutPath[row]).empty()) state = TRowState::NameTooLong;
  }
}

std::string TMediaController::NameProblem(std::size_t row) const {
  if (files.StateOf(row) != TRowState::NameTooLong) return {};
  return NewNameProblem(files.InPath[row], files.OutPath[row]);
}

std::string TMediaController::MakeRelativePath(const std::string& source) const {
  return brim::MakeRelativePath(source, output_.folder);
}

std::string TMediaController::OutputNameWithTimeDate(const std::string& inputpath,
                                                     const std::string& outputpath) const {
  const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
  return brim::OutputNameWithTimeDate(inputpath, outputpath, now);
}

void TMediaController::TakeIntoHistory(const std::string& text) {
  const std::string top = history_.TakeIntoHistory(text);
  if (top.empty()) return;
  output_.folder = top;  // the box shows the first entry
  typedFolder_ = top;
  view_.ShowOutputFolder(output_.folder, history_.Entries());
}

void TMediaController::Replan() {
  if (batchRunning_) {
    replanPending_ = true;
    return;
  }
  FillOutPath();
  UpdateSummary(false);  // a row whose new name cannot be given leaves the new total
  model_.AllRowsChanged();
}

void TMediaController::SetOutputLayout(TOutputLayout layout) {
  output_.saveToSource = layout == TOutputLayout::BesideSources;
  output_.keepTree = layout == TOutputLayout::InFolderKeepingTree;
  Replan();
}

TOutputLayout TMediaController::OutputLayout() const {
  if (output_.saveToSource) return TOutputLayout::BesideSources;
  return output_.keepTree ? TOutputLayout::InFolderKeepingTree : TOutputLayout::InFolder;
}

TFolderCommit TMediaController::CommitOutputFolder(const std::string& text) {
  const std::string folder = ExpandHomeFolder(text);
  typedFolder_ = text;
  if (std::string warning = OutputFolderRefusal(folder); !warning.empty()) return {false, std::move(warning)};
  output_.folder = folder;
  TakeIntoHistory(folder);
  Replan();
  return {};
}

TFolderCommit TMediaController::CommitTypedOutputFolder() {
  if (typedFolder_ == output_.folder) return {};
  return CommitOutputFolder(typedFolder_);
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

// ---- rows in a batch --------------------------------------------------------------

void TMediaController::PrepareRowsForBatch() {
  if (batchRunning_) return;
  // Only MP3 rows are ever converted, so a row that failed was one.
  for (auto& type : files.InType)
    if (EqualsIgnoringAsciiCase(type, kTypeResizeError)) type = kTypeMp3;
  files.OutState.assign(files.InPath.size(), TRowState::Planned);
  MarkRowsWithoutANewName();
  FillOutSizes();
  ResetProgress();
  model_.ClearReasons();
  UpdateSummary(false);
  model_.AllRowsChanged();
}

void TMediaController::MarkRowFailed(std::size_t row, const std::string& reason) {
  if (row >= files.Count()) return;
  files.InType[row] = kTypeResizeError;
  files.OutState.resize(files.Count(), TRowState::Planned);
  files.OutState[row] = TRowState::Failed;
  UpdateSummary(false);
  model_.SetRowReason(row, reason);
}

void TMediaController::MarkRowDone(std::size_t row, TRowState state, int64_t newBytes) {
  if (row >= files.Count()) return;
  files.OutState.resize(files.Count(), TRowState::Planned);
  files.OutState[row] = state;
  if (newBytes >= 0) files.OutSize[row] = std::to_string(newBytes);
  UpdateSummary(false);
  model_.RowChanged(row);
}

void TMediaController::MarkRowSkipped(std::size_t row) {
  if (row >= files.Count()) return;
  files.OutState.resize(files.Count(), TRowState::Planned);
  files.OutState[row] = TRowState::SkippedLarger;
  UpdateSummary(false);
  model_.RowChanged(row);
}

bool TMediaController::WouldNotGetSmaller(std::size_t row) const {
  if (row >= files.Count() || files.TypeOf(row) != TRowType::Mp3) return false;
  if (files.StateOf(row) == TRowState::NameTooLong) return false;
  return ParseColumnInt(files.OutSize[row]) >= ParseColumnInt(files.InSize[row]);
}

// ---- colours, counters, totals ------------------------------------------------

const TListSummary& TMediaController::UpdateSummary(bool rowsChanged) {
  summary_.filesCountText = FilesCountText(files.InPath.size());
  summary_.counts = CountColorClasses(files);
  summary_.counterTexts = ColorCounterTexts(summary_.counts);
  summary_.meters = ComputeMeters(files);
  if (rowsChanged) view_.ShowFilesCount(summary_.filesCountText);
  view_.ShowSummary(summary_);
  return summary_;
}

// ---- batch interplay -----------------------------------------------------------

void TMediaController::DropDeferred() {
  pendingDrops_.clear();
  replanPending_ = false;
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
  batchRunning_ = running;
  if (running) {
    model_.ClearReasons();
    return;
  }
  if (replanPending_) {
    replanPending_ = false;
    FillOutPath();
    UpdateSummary(false);
    model_.AllRowsChanged();
  }
  if (!pendingDrops_.empty()) {
    // One listing for all of them, after any that waited since the start.
    std::vector<std::string> paths;
    for (auto& drop : pendingDrops_) paths.insert(paths.end(), drop.begin(), drop.end());
    pendingDrops_.clear();
    queued_.push_back({std::move(paths), false});
  }
  if (!job_ && !queued_.empty()) ListQueued();
}

}  // namespace brim
