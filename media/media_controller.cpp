#include "media/media_controller.h"

#include <algorithm>
#include <iterator>

#include "media/bitrate_table.h"
#include "media/duplicates.h"
#include "media/folder_walk.h"
#include "media/file_scan.h"
#include "media/path_text.h"
#include "media/size_string.h"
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

TMediaController::TMediaController(IMediaFrontEnd* frontEnd)
    : bitrates(BitrateChoiceTexts()), frontEnd_(frontEnd ? frontEnd : &defaultFrontEnd_) {}

void TMediaController::SetFrontEnd(IMediaFrontEnd* frontEnd) {
  frontEnd_ = frontEnd ? frontEnd : &defaultFrontEnd_;
}

// ---- adding and removing rows ---------------------------------------------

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
  } catch (const TScanCancelled&) {
  } catch (...) {
    listing_ = false;
    throw;
  }
  listing_ = false;
  // Paths a caller appended before asking for the refresh were never listed.
  if (before.InPath.size() > before.OutProgress.size()) before.InPath.resize(before.OutProgress.size());
  // The view gets the old list back as a reset; one stopped inside the
  // refresh is already open.
  if (!reset_open_) frontEnd_->BeginListReset();
  {
    std::lock_guard<std::mutex> lock(CritSection_Progress);
    files = std::move(before);
  }
  reset_open_ = false;
  frontEnd_->EndListReset(files.Count());
  UpdateMeters();
  ShowFilesCount();
  return false;
}

void TMediaController::ThrowIfCancelled() const {
  if (cancel_ && cancel_()) throw TListingCancelled{};
}

bool TMediaController::AddFiles(bool alreadyAppended) {
  if (batchRunning_) {
    // Paths a caller appended during a batch wait for its end like a drop,
    // so the rows under the running tasks stay as they are.
    if (alreadyAppended && files.InPath.size() > files.OutProgress.size()) {
      const auto first = files.InPath.begin() + static_cast<std::ptrdiff_t>(files.OutProgress.size());
      pendingDrops_.emplace_back(std::make_move_iterator(first), std::make_move_iterator(files.InPath.end()));
      files.InPath.erase(first, files.InPath.end());
    }
    return false;
  }
  if (!alreadyAppended) {
    auto chosen = frontEnd_->OpenFilesDialog(kOpenDialogFilter);
    if (!chosen) return false;
    return Listing([&] {
      files.InPath.insert(files.InPath.end(), chosen->begin(), chosen->end());
      // "All Files" lets anything through; only ".mp3" names stay.
      std::erase_if(files.InPath, [](const std::string& p) { return !HasMp3Extension(p); });
      RunRefreshSequence();
    });
  }
  return Listing([&] { RunRefreshSequence(); });
}

void TMediaController::RunRefreshSequence() {
  // Every row, old and new, is inspected and planned again, in this order:
  // each step reads what the one before it wrote. The view learns the new
  // rows once every column is in step.
  frontEnd_->BeginListReset();
  reset_open_ = true;
  UpdateList();
  FillInTypes();
  FillInSizes();
  FillOutSizes();
  UpdateMeters();
  FillOutPath();
  reset_open_ = false;
  frontEnd_->EndListReset(files.Count());
  ShowFilesCount();  // after the paths: the counters walk the planned rows
  frontEnd_->SetGridColumnSize();
}

bool TMediaController::UpdateList() {
  RemoveDups(files.InPath);
  ResetProgress();
  return true;
}

void TMediaController::ResetProgress() {
  std::lock_guard<std::mutex> lock(CritSection_Progress);
  files.OutProgress.assign(files.InPath.size(), kNoProgress);
}

int64_t TMediaController::AppendFolder(const std::string& folder, bool& walkFailed) {
  TFolderWalkResult walk = WalkMp3Folder(folder, cancel_);
  if (walk.cancelled) throw TListingCancelled{};
  if (!walk.ok) {
    walkFailed = true;
    frontEnd_->ReportWalkError(walk.error);
    return 0;
  }
  files.InPath.insert(files.InPath.end(), std::make_move_iterator(walk.files.begin()),
                      std::make_move_iterator(walk.files.end()));
  return static_cast<int64_t>(walk.files.size());
}

int64_t TMediaController::AddFolderFunc(const std::string& folder, bool deferRefresh) {
  if (batchRunning_) return 0;
  int64_t count = 0;
  const bool done = Listing([&] {
    bool walkFailed = false;
    count = AppendFolder(folder, walkFailed);
    if (count > 0 && !deferRefresh) AddFiles(true);
  });
  return done ? count : 0;
}

TDropResult TMediaController::DragDrop(const std::vector<std::string>& paths) {
  if (batchRunning_) {
    pendingDrops_.push_back(paths);
    TDropResult result;
    result.deferred = true;
    return result;
  }
  return ApplyDrop(paths);
}

TDropResult TMediaController::ApplyDrop(const std::vector<std::string>& paths) {
  TDropResult result;
  result.cancelled = !Listing([&] { result = ApplyDropListed(paths); });
  if (result.cancelled) result.count = 0;
  return result;
}

TDropResult TMediaController::ApplyDropListed(const std::vector<std::string>& paths) {
  TDropResult result;
  for (const auto& path : paths) {
    if (HasMp3Extension(path)) {
      // Listed as it is; a missing file shows up as "Not valid".
      files.InPath.push_back(path);
      ++result.count;
    } else if (IsFolder(path)) {
      // A folder that cannot be walked is reported and adds nothing; the
      // other dropped paths still go in.
      result.count += AppendFolder(path, result.walkFailed);
    } else {
      result.ignored.push_back(path);
    }
  }
  if (result.count > 0) AddFiles(true);  // one refresh for the whole drop
  return result;
}

void TMediaController::RemoveFile() {
  if (batchRunning_) return;
  const int selected = frontEnd_->SelectedRow();
  if (selected < 0 || static_cast<std::size_t>(selected) >= files.Count()) return;
  const auto row = static_cast<std::size_t>(selected);
  frontEnd_->BeginRemoveRow(row);
  EraseAt(files.InPath, row);
  EraseAt(files.InSize, row);
  EraseAt(files.InLen, row);
  EraseAt(files.InType, row);
  EraseAt(files.OutPath, row);
  EraseAt(files.OutSize, row);
  {
    std::lock_guard<std::mutex> lock(CritSection_Progress);
    EraseAt(files.OutProgress, row);
  }
  frontEnd_->EndRemoveRow();
  UpdateMeters();
  ShowFilesCount();
}

void TMediaController::btnClearClick() {
  if (batchRunning_ || files.Count() == 0) return;
  frontEnd_->BeginListReset();
  {
    std::lock_guard<std::mutex> lock(CritSection_Progress);
    files.Clear();
  }
  frontEnd_->EndListReset(0);
  ShowFilesCount();
  UpdateMeters();
}

void TMediaController::btnAddFolderClick() {
  if (batchRunning_) return;
  const auto folder = frontEnd_->ChooseFolder(kAddFolderPrompt);
  if (folder) AddFolderFunc(*folder, false);
}

// ---- inspection and estimate -------------------------------------------------

void TMediaController::FillInTypes() {
  files.InType.clear();
  files.InType.reserve(files.InPath.size());
  for (const auto& path : files.InPath) {
    if (listing_) ThrowIfCancelled();
    files.InType.emplace_back(ScanMpegFile(path, listing_ ? cancel_ : nullptr).valid ? kTypeMp3 : kTypeNotValid);
  }
}

int32_t TMediaController::FileLen(std::size_t row) {
  if (row >= files.InPath.size()) return 0;
  if (row < files.InType.size() && EqualsIgnoringAsciiCase(files.InType[row], kTypeNotValid)) return 0;
  // A second scan that fails although the type scan passed (the file changed
  // in between) gives 0, as for a file that cannot be opened.
  if (listing_) ThrowIfCancelled();
  const TMpegScan scan = ScanMpegFile(files.InPath[row], listing_ ? cancel_ : nullptr);
  return scan.valid ? std::max<int32_t>(scan.duration, 0) : 0;
}

int64_t TMediaController::GetFileSizeSymLink(const std::string& AFileName) {
  return brim::GetFileSizeSymLink(AFileName);
}

void TMediaController::FillInSizes() {
  files.InSize.clear();
  files.InLen.clear();
  files.InSize.reserve(files.InPath.size());
  files.InLen.reserve(files.InPath.size());
  for (std::size_t row = 0; row < files.InPath.size(); ++row) {
    files.InSize.push_back(std::to_string(GetFileSizeSymLink(files.InPath[row])));
    files.InLen.push_back(std::to_string(FileLen(row)));
  }
}

void TMediaController::FillOutSizes() {
  files.OutSize.clear();
  files.OutSize.reserve(files.InLen.size());
  for (const auto& len : files.InLen)
    files.OutSize.push_back(std::to_string(EstimateNewSize(ParseColumnInt(len), selectedBitrate_)));
  ColorItems();
}

int TMediaController::GetMP3BitrateForFFMPEG(int index) { return brim::GetMP3BitrateForFFMPEG(index); }

std::string TMediaController::SizeString(int64_t bytes) { return brim::SizeString(bytes); }

bool TMediaController::cboBitrateChange(int index) {
  if (batchRunning_) return false;
  if (index < 0 || index >= kBitrateChoiceCount) index = kDefaultBitrateChoice;
  selectedBitrate_ = index;
  FillOutSizes();
  UpdateMeters();
  ResetProgress();
  frontEnd_->AllRowsChanged();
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
}

std::string TMediaController::MakeRelativePath(const std::string& source) const {
  return brim::MakeRelativePath(source, output_.folder);
}

std::string TMediaController::OutputNameWithTimeDate(const std::string& inputpath,
                                                     const std::string& outputpath) const {
  const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
  return brim::OutputNameWithTimeDate(inputpath, outputpath, now, QLocale());
}

void TMediaController::PathComboBoxWork(const std::string& text) {
  const std::string top = history_.PathComboBoxWork(text);
  if (top.empty()) return;
  output_.folder = top;  // the box shows the first entry
  frontEnd_->ShowOutputPath(output_.folder, history_.Entries());
}

bool TMediaController::IsDirAccessible(const std::string& folder) { return brim::IsDirAccessible(folder); }

void TMediaController::Replan() {
  if (batchRunning_) {
    replanPending_ = true;
    return;
  }
  FillOutPath();
  frontEnd_->AllRowsChanged();
}

void TMediaController::rbSaveToChange(bool checked) {
  output_.saveToSource = !checked;
  frontEnd_->EnableOutputFolderControls(!output_.saveToSource);
  Replan();
}

void TMediaController::rbSaveToSourceChange(bool checked) {
  output_.saveToSource = checked;
  frontEnd_->EnableOutputFolderControls(!output_.saveToSource);
  Replan();
}

void TMediaController::chkRelativeChange(bool checked) {
  output_.keepTree = checked;
  Replan();
}

void TMediaController::cboOutputPathExit(const std::string& text) {
  output_.folder = text;
  PathComboBoxWork(text);
  Replan();
}

void TMediaController::cboOutputPathKeyUp(int key, const std::string& text) {
  if (key == 13) {
    cboOutputPathExit(text);
  } else {
    output_.folder = text;
  }
}

void TMediaController::btnDestClick() {
  const auto folder = frontEnd_->ChooseFolder(kChooseOutputFolderPrompt);
  if (!folder) return;
  PathComboBoxWork(*folder);
  Replan();
}

// ---- colours, counters, totals ------------------------------------------------

TColorCounts TMediaController::ColorItems() {
  counts_ = CountColorClasses(files);
  frontEnd_->ShowColorCounters(counts_, ColorCounterTexts(counts_));
  return counts_;
}

TMeters TMediaController::UpdateMeters() {
  meters_ = ComputeMeters(files);
  frontEnd_->ShowMeters(meters_);
  return meters_;
}

void TMediaController::ShowFilesCount() {
  frontEnd_->ShowFilesCount(FilesCountText(files.InPath.size()));
  ColorItems();
}

// ---- batch interplay -----------------------------------------------------------

void TMediaController::SetBatchRunning(bool running) {
  batchRunning_ = running;
  if (running) return;
  if (replanPending_) {
    replanPending_ = false;
    FillOutPath();
    frontEnd_->AllRowsChanged();
  }
  if (pendingDrops_.empty()) return;
  std::vector<std::string> paths;
  for (auto& drop : pendingDrops_) paths.insert(paths.end(), drop.begin(), drop.end());
  pendingDrops_.clear();
  ApplyDrop(paths);
}

}  // namespace brim
