#include "media/media_controller.h"

#include <algorithm>
#include <iterator>

#include "media/duplicates.h"
#include "media/file_scan.h"
#include "media/folder_walk.h"
#include "media/path_text.h"
#include "mp3meta/mpeg_info.h"
#include "platform/file_ops.h"

namespace brim {

namespace {

// Thrown inside a listing when its cancel check says stop.
struct TListingCancelled {};

}  // namespace

TMediaController::TMediaController(IUserPrompts& prompts, IListView& view)
    : bitrates(BitrateChoiceTexts()), prompts_(prompts), view_(view), model_(rows_) {}

// ---- listing ---------------------------------------------------------------

template <typename TWork>
bool TMediaController::Listing(TWork&& work) {
  if (listing_) {  // nested: the outermost listing keeps the list to go back to
    work();
    return true;
  }
  listing_ = true;
  TMediaRows before = rows_;
  try {
    work();
    listing_ = false;
    return true;
  } catch (const TListingCancelled&) {
  } catch (...) {
    listing_ = false;
    throw;
  }
  listing_ = false;
  // The model gets the old list back as a reset; one stopped inside the
  // refresh is already open.
  if (!reset_open_) model_.BeginReset();
  rows_ = std::move(before);
  reset_open_ = false;
  model_.EndReset(rows_.size());
  UpdateSummary();
  return false;
}

void TMediaController::ThrowIfCancelled() const {
  if (cancel_ && cancel_()) throw TListingCancelled{};
}

void TMediaController::RunRefreshSequence() {
  // Every row, old and new, is inspected and planned again, in this order:
  // each step reads what the one before it wrote. Views learn of the new
  // rows once every column is in step.
  model_.BeginReset();
  reset_open_ = true;
  RemoveDups(rows_, [](const TMediaRow& row) -> const std::string& { return row.source; });
  ResetProgress();
  for (TMediaRow& row : rows_) {
    row.state = TRowState::Planned;
    row.reason.clear();
  }
  FillInFiles();
  FillOutSizes();
  FillOutPath();
  reset_open_ = false;
  model_.EndReset(rows_.size());
  UpdateSummary();
}

void TMediaController::ResetProgress() {
  for (TMediaRow& row : rows_) row.progress.Set(-1);
}

void TMediaController::AppendSources(std::vector<std::string> paths) {
  rows_.reserve(rows_.size() + paths.size());
  for (std::string& path : paths) {
    TMediaRow row;
    row.source = std::move(path);
    rows_.push_back(std::move(row));
  }
}

int64_t TMediaController::AppendFolder(const std::string& folder, TAddResult& result) {
  TFolderWalkResult walk = WalkMp3Folder(folder, cancel_);
  if (walk.cancelled) throw TListingCancelled{};
  if (!walk.ok) {
    result.walkFailed = true;
    prompts_.ShowError(walk.error);
    return 0;
  }
  result.skippedFolders.insert(result.skippedFolders.end(), std::make_move_iterator(walk.skippedFolders.begin()),
                               std::make_move_iterator(walk.skippedFolders.end()));
  const auto count = static_cast<int64_t>(walk.files.size());
  AppendSources(std::move(walk.files));
  return count;
}

bool TMediaController::AddFilesFromDialog() {
  if (batchRunning_) return false;
  auto chosen = prompts_.ChooseFiles();
  if (!chosen) return false;
  // "All Files" lets anything through; only ".mp3" names stay.
  std::erase_if(*chosen, [](const std::string& p) { return !HasMp3Extension(p); });
  return Listing([&] {
    AppendSources(std::move(*chosen));
    RunRefreshSequence();
  });
}

TAddResult TMediaController::AddFolderFromDialog() {
  if (batchRunning_) return {};
  const auto folder = prompts_.ChooseFolder(TFolderChoice::FolderToAdd);
  if (!folder) return {};
  return AddFolder(*folder);
}

TAddResult TMediaController::AddFolder(const std::string& folder) {
  TAddResult result;
  if (batchRunning_) return result;
  result.cancelled = !Listing([&] {
    result.count = AppendFolder(folder, result);
    if (result.count > 0) RunRefreshSequence();
  });
  if (result.cancelled) {
    result.count = 0;
    result.skippedFolders.clear();
  }
  ReportSkippedFolders(result);
  return result;
}

TAddResult TMediaController::AddPaths(const std::vector<std::string>& paths) {
  if (paths.empty()) return {};
  if (batchRunning_) {
    pendingDrops_.push_back(paths);
    TAddResult result;
    result.deferred = true;
    return result;
  }
  return ApplyAdd(paths);
}

TAddResult TMediaController::ApplyAdd(const std::vector<std::string>& paths) {
  TAddResult result;
  result.cancelled = !Listing([&] { result = ListPaths(paths); });
  if (result.cancelled) result.count = 0;
  ReportSkippedFolders(result);
  return result;
}

void TMediaController::ReportSkippedFolders(const TAddResult& result) {
  // After the refresh, so the message stands over the list it speaks of; a
  // cancelled listing listed nothing and has nothing to report.
  if (!result.cancelled && !result.skippedFolders.empty()) prompts_.ShowSkippedFolders(result.skippedFolders);
}

TAddResult TMediaController::ListPaths(const std::vector<std::string>& paths) {
  TAddResult result;
  for (const auto& path : paths) {
    if (listing_) ThrowIfCancelled();
    if (HasMp3Extension(path)) {
      // Listed as it is; a missing file shows up as "Not valid".
      AppendSources({path});
      ++result.count;
    } else if (IsFolder(path)) {
      // A folder that cannot be walked is reported and adds nothing; the
      // other paths still go in.
      result.count += AppendFolder(path, result);
    } else {
      result.ignored.push_back(path);
    }
  }
  if (result.count > 0) RunRefreshSequence();  // one refresh for all of them
  return result;
}

bool TMediaController::RemoveRows(std::vector<std::size_t> rows) {
  if (batchRunning_) return false;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Last first, so that the rows still to go keep their numbers.
  bool removed = false;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (*it >= rows_.size()) continue;
    RemoveRow(*it);
    removed = true;
  }
  if (removed) UpdateSummary();
  return true;
}

void TMediaController::RemoveRow(std::size_t row) {
  model_.BeginRemoveRow(row);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  model_.EndRemoveRow();
}

bool TMediaController::ClearList() {
  if (batchRunning_) return false;
  if (rows_.empty()) return true;
  model_.BeginReset();
  rows_.clear();
  model_.EndReset(0);
  UpdateSummary();
  return true;
}

// ---- inspection and estimate -------------------------------------------------

void TMediaController::FillInFiles() {
  // One open and one scan a row: its type, size, play time and size basis
  // all come from the same look at the file.
  for (TMediaRow& row : rows_) {
    if (listing_) ThrowIfCancelled();
    const std::function<bool()>& cancel = listing_ ? cancel_ : nullptr;
    const TMpegScan scan = inspector_ ? inspector_(row.source, cancel) : InspectMpegFile(row.source, cancel);
    if (scan.cancelled) throw TListingCancelled{};
    row.type = scan.valid ? TRowType::Mp3 : TRowType::NotValid;
    row.size = scan.size;
    row.seconds = scan.valid ? std::max<int32_t>(scan.duration, 0) : 0;
    row.basis = scan.valid ? scan.basis : TSizeBasis{};
  }
}

int32_t TMediaController::PlayTimeSeconds(std::size_t row) {
  // Scanned anew (0 for a row that is not valid). A scan that fails although
  // the listing's passed (the file changed in between) gives 0, as for a file
  // that cannot be opened.
  if (row >= rows_.size() || rows_[row].type == TRowType::NotValid) return 0;
  if (listing_) ThrowIfCancelled();
  const TMpegScan scan = ScanMpegFile(rows_[row].source, listing_ ? cancel_ : nullptr);
  if (scan.cancelled) throw TListingCancelled{};
  return scan.valid ? std::max<int32_t>(scan.duration, 0) : 0;
}

void TMediaController::FillOutSizes() {
  // One estimate per row; a row without a basis (never inspected) has no play time.
  for (TMediaRow& row : rows_) row.newSize = EstimateNewSize(row.basis, selectedBitrate_);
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
  // A row that is not valid has no new path; one whose conversion failed
  // keeps its own.
  for (TMediaRow& row : rows_)
    row.newPath = row.type == TRowType::NotValid ? std::string() : PlanOutPath(row.source, output_);
  MarkRowsWithoutANewName();
}

void TMediaController::MarkRowsWithoutANewName() {
  for (TMediaRow& row : rows_) {
    if (row.state == TRowState::NameTooLong) row.state = TRowState::Planned;
    if (row.state != TRowState::Planned || row.type != TRowType::Mp3) continue;
    if (!NewNameProblem(row.source, row.newPath).empty()) row.state = TRowState::NameTooLong;
  }
}

std::string TMediaController::NameProblem(std::size_t row) const {
  if (row >= rows_.size() || rows_[row].state != TRowState::NameTooLong) return {};
  return NewNameProblem(rows_[row].source, rows_[row].newPath);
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

void TMediaController::MarkRowDone(std::size_t row, TRowState state, int64_t newBytes) {
  if (row >= rows_.size()) return;
  rows_[row].state = state;
  if (newBytes >= 0) rows_[row].newSize = newBytes;
  UpdateSummary(false);
  model_.RowChanged(row);
}

void TMediaController::MarkRowSkipped(std::size_t row) {
  if (row >= rows_.size()) return;
  rows_[row].state = TRowState::SkippedLarger;
  UpdateSummary(false);
  model_.RowChanged(row);
}

bool TMediaController::WouldNotGetSmaller(std::size_t row) const {
  if (row >= rows_.size() || rows_[row].type != TRowType::Mp3) return false;
  if (rows_[row].state == TRowState::NameTooLong) return false;
  return rows_[row].newSize >= rows_[row].size;
}

// ---- colours, counters, totals ------------------------------------------------

const TListSummary& TMediaController::UpdateSummary(bool rowsChanged) {
  summary_.filesCountText = FilesCountText(rows_.size());
  summary_.counts = CountColorClasses(rows_);
  summary_.counterTexts = ColorCounterTexts(summary_.counts);
  summary_.meters = ComputeMeters(rows_);
  if (rowsChanged) view_.ShowFilesCount(summary_.filesCountText);
  view_.ShowSummary(summary_);
  return summary_;
}

// ---- batch interplay -----------------------------------------------------------

void TMediaController::DropDeferred() {
  pendingDrops_.clear();
  replanPending_ = false;
}

void TMediaController::SetBatchRunning(bool running) {
  batchRunning_ = running;
  if (running) return;
  if (replanPending_) {
    replanPending_ = false;
    FillOutPath();
    UpdateSummary(false);
    model_.AllRowsChanged();
  }
  if (pendingDrops_.empty()) return;
  std::vector<std::string> paths;
  for (auto& drop : pendingDrops_) paths.insert(paths.end(), drop.begin(), drop.end());
  pendingDrops_.clear();
  ApplyAdd(paths);
}

}  // namespace brim
