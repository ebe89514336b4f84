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

template <typename T>
void EraseAt(std::vector<T>& column, std::size_t row) {
  if (row < column.size()) column.erase(column.begin() + static_cast<std::ptrdiff_t>(row));
}

}  // namespace

TMediaController::TMediaController(IUserPrompts& prompts, IListView& view)
    : bitrates(BitrateChoiceTexts()), prompts_(prompts), view_(view), model_(files, CritSection_Progress) {}

// ---- listing ---------------------------------------------------------------

template <typename TWork>
bool TMediaController::Listing(TWork&& work) {
  if (listing_) {  // nested: the outermost listing keeps the list to go back to
    work();
    return true;
  }
  listing_ = true;
  AllMediaInfo before;
  {
    std::lock_guard<std::mutex> lock(CritSection_Progress);
    before = files;
  }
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
  {
    std::lock_guard<std::mutex> lock(CritSection_Progress);
    files = std::move(before);
  }
  reset_open_ = false;
  model_.EndReset(files.Count());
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
  RemoveDups(files.InPath);
  ResetProgress();
  files.OutState.assign(files.InPath.size(), TRowState::Planned);
  FillInFiles();
  FillOutSizes();
  FillOutPath();
  reset_open_ = false;
  model_.EndReset(files.Count());
  UpdateSummary();
}

void TMediaController::ResetProgress() {
  std::lock_guard<std::mutex> lock(CritSection_Progress);
  files.OutProgress.assign(files.InPath.size(), kNoProgress);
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
  files.InPath.insert(files.InPath.end(), std::make_move_iterator(walk.files.begin()),
                      std::make_move_iterator(walk.files.end()));
  return static_cast<int64_t>(walk.files.size());
}

bool TMediaController::AddFilesFromDialog() {
  if (batchRunning_) return false;
  auto chosen = prompts_.ChooseFiles();
  if (!chosen) return false;
  // "All Files" lets anything through; only ".mp3" names stay.
  std::erase_if(*chosen, [](const std::string& p) { return !HasMp3Extension(p); });
  return Listing([&] {
    files.InPath.insert(files.InPath.end(), chosen->begin(), chosen->end());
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
      files.InPath.push_back(path);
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
    if (listing_) ThrowIfCancelled();
    const TMpegScan scan = InspectMpegFile(path, listing_ ? cancel_ : nullptr);
    if (scan.cancelled) throw TListingCancelled{};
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
  if (scan.cancelled) throw TListingCancelled{};
  return scan.valid ? std::max<int32_t>(scan.duration, 0) : 0;
}

}  // namespace

int32_t TMediaController::PlayTimeSeconds(std::size_t row) {
  if (listing_ && row < files.InPath.size() && files.TypeOf(row) != TRowType::NotValid) ThrowIfCancelled();
  return ScanRowDuration(files, row, listing_ ? cancel_ : nullptr);
}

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
}

void TMediaController::SetBatchRunning(bool running) {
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
  if (pendingDrops_.empty()) return;
  std::vector<std::string> paths;
  for (auto& drop : pendingDrops_) paths.insert(paths.end(), drop.begin(), drop.end());
  pendingDrops_.clear();
  ApplyAdd(paths);
}

}  // namespace brim
