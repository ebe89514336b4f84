// The file list and its output plan, driven by the window and by
// brimtavel-cli alike. The front end supplies dialogs and shows the results
// (IMediaFrontEnd); everything else - which files are taken, duplicates,
// inspection, estimates, colour classes, output paths - happens here.
//
// All methods run on the main thread. The one column shared with worker
// threads, OutProgress, is written under CritSection_Progress.
#pragma once

#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "media/colour_class.h"
#include "media/media_front_end.h"
#include "media/media_info.h"
#include "media/output_naming.h"

namespace brim {

inline constexpr const char* kVbrNoticeText =
    "In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. "
    "The output file size is quite unpredictable, the new file size shown is only an approximation.";

struct TDropResult {
  int64_t count = 0;                 // files listed by this drop (before duplicates)
  std::vector<std::string> ignored;  // paths that are neither ".mp3" names nor folders
  bool walkFailed = false;           // a dropped folder could not be walked (reported)
  bool deferred = false;             // kept until the running batch ends
  bool cancelled = false;            // the cancel check stopped it; the list is as it was
};

class TMediaController {
 public:
  explicit TMediaController(IMediaFrontEnd* frontEnd = nullptr);
  TMediaController(const TMediaController&) = delete;
  TMediaController& operator=(const TMediaController&) = delete;

  void SetFrontEnd(IMediaFrontEnd* frontEnd);

  // Asked again and again while a listing works (walking folders, scanning
  // files, which can take minutes for a large tree or a large file). When it
  // answers true the listing stops at once and the list is left exactly as it
  // was before the listing began: AddFiles answers false, AddFolderFunc 0 and
  // DragDrop sets cancelled.
  void SetCancelCheck(std::function<bool()> check) { cancel_ = std::move(check); }

  // ---- the list --------------------------------------------------------
  AllMediaInfo files;
  const std::vector<std::string>& bitrates;  // the 24 choice texts
  std::mutex CritSection_Progress;           // guards files.OutProgress

  // Shows the open-files dialog (alreadyAppended false) or takes the paths a
  // caller already appended to InPath (true), then runs the refresh sequence
  // over every row. False only when the dialog was cancelled, or while a batch
  // runs (the list must not change under running tasks; nothing changes).
  bool AddFiles(bool alreadyAppended);
  // Appends every "*.mp3" under folder (see WalkMp3Folder) and, unless
  // deferRefresh, refreshes. Returns the number of files found. A walk error
  // goes to the front end and leaves the list unchanged (returns 0).
  int64_t AddFolderFunc(const std::string& folder, bool deferRefresh);
  // Dropped paths: ".mp3" names are listed as they are, folders are walked,
  // anything else is ignored; one refresh after the last path. While a batch
  // runs the drop is kept and applied when the batch ends (deferred = true).
  TDropResult DragDrop(const std::vector<std::string>& paths);

  bool UpdateList();
  void ResetProgress();
  // Removes the front end's selected row from all seven columns (nothing when
  // no row is selected or a batch runs); other rows keep their values.
  void RemoveFile();
  void btnClearClick();
  void btnAddFilesClick() { AddFiles(false); }
  void btnAddFolderClick();

  // ---- inspection and estimate ----------------------------------------
  void FillInTypes();
  int32_t FileLen(std::size_t row);
  static int64_t GetFileSizeSymLink(const std::string& AFileName);
  void FillInSizes();
  void FillOutSizes();
  static int GetMP3BitrateForFFMPEG(int index);
  static std::string SizeString(int64_t bytes);

  int SelectedBitrate() const { return selectedBitrate_; }
  // The bit-rate box's change: re-estimates, recolours, updates the totals,
  // resets progress and repaints. Returns true when the one-time VBR notice
  // (kVbrNoticeText) is due now; DontShowVBRWarning is then set. An index
  // outside 0..23 selects the default choice 7.
  bool cboBitrateChange(int index);
  bool DontShowVBRWarning = false;

  // ---- output planning -----------------------------------------------
  void FillOutPath();
  std::string MakeRelativePath(const std::string& source) const;
  // Uses the injected clock (default: now) and the default locale.
  std::string OutputNameWithTimeDate(const std::string& inputpath, const std::string& outputpath) const;
  void PathComboBoxWork(const std::string& text);
  static bool IsDirAccessible(const std::string& folder);

  const TOutputOptions& OutputOptions() const { return output_; }
  bool rbSaveTo() const { return !output_.saveToSource; }
  bool rbSaveToSource() const { return output_.saveToSource; }
  bool chkRelative() const { return output_.keepTree; }
  const std::string& OutputPathText() const { return output_.folder; }
  const std::vector<std::string>& OutputPathHistory() const { return history_.Entries(); }

  // The handlers of the output-location group. The radio handlers take the
  // button's new checked state; whichever reports last, the state ends as
  // the newly selected choice.
  void rbSaveToChange(bool checked);
  void rbSaveToSourceChange(bool checked);
  void chkRelativeChange(bool checked);
  // The box lost the focus with text in it: history, then re-plan.
  void cboOutputPathExit(const std::string& text);
  // A key was released in the box: Return (13) commits as leaving does.
  void cboOutputPathKeyUp(int key, const std::string& text);
  // Typing changes only the text; nothing is re-planned until it is committed.
  void SetOutputPathText(const std::string& text) { output_.folder = text; }
  void btnDestClick();

  // ---- colours, counters, totals ---------------------------------------
  TColorClass ColorItem(std::size_t row) const { return ColorItemOf(files, row); }
  TColorCounts ColorItems();
  TMeters UpdateMeters();
  void ShowFilesCount();
  const TMeters& Meters() const { return meters_; }
  const TColorCounts& Counts() const { return counts_; }

  // ---- batch interplay ----------------------------------------------------
  // The batch sets this while its tasks run, so the rows never change under
  // them: adding, removing, clearing and a new rate choice are refused;
  // drops are kept in arrival order and applied together, as one drop with
  // one refresh, when the flag goes back to false; a change of the output
  // options is recorded and the paths are planned again at that moment.
  void SetBatchRunning(bool running);
  bool BatchRunning() const { return batchRunning_; }
  std::size_t PendingDropCount() const { return pendingDrops_.size(); }

  // Tests inject a fixed time for OutputNameWithTimeDate.
  void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

 private:
  void RunRefreshSequence();
  // Runs one listing; false when the cancel check stopped it, in which case
  // the list is put back as it was when the outermost listing began.
  template <typename TWork>
  bool Listing(TWork&& work);
  void ThrowIfCancelled() const;
  TDropResult ApplyDrop(const std::vector<std::string>& paths);
  TDropResult ApplyDropListed(const std::vector<std::string>& paths);
  int64_t AppendFolder(const std::string& folder, bool& walkFailed);
  void Replan();

  IMediaFrontEnd* frontEnd_;
  IMediaFrontEnd defaultFrontEnd_;
  int selectedBitrate_ = 7;
  TOutputOptions output_;
  TOutputPathHistory history_;
  TMeters meters_;
  TColorCounts counts_;
  bool batchRunning_ = false;
  std::vector<std::vector<std::string>> pendingDrops_;
  bool replanPending_ = false;
  std::function<QDateTime()> clock_;
  std::function<bool()> cancel_;
  bool listing_ = false;
  bool reset_open_ = false;  // between the view's BeginListReset and EndListReset
};

}  // namespace brim
