// The file list and its output plan, driven by the window and by
// brimtavel-cli alike. Everything about the list happens here: which files
// are taken, duplicates, inspection, estimates, colour classes, output paths.
// A front end calls the operations below, asks the user through IUserPrompts
// when an operation needs an answer, and shows the list through the table
// model (Model()) and IListView.
//
// All methods run on the main thread, except SetRowProgress, which a
// conversion's worker may call. Listing runs on a thread of its own
// (TListingJob), which walks and inspects; the rows it finds are added here,
// on the main thread, as its batches arrive.
#pragma once

#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/bitrate_table.h"
#include "media/colour_class.h"
#include "media/device_copy_check.h"
#include "media/file_scan.h"
#include "media/file_list_model.h"
#include "media/list_view.h"
#include "media/listing_job.h"
#include "media/media_info.h"
#include "media/name_rules.h"
#include "media/output_naming.h"
#include "media/size_fit.h"
#include "media/user_prompts.h"

namespace brim {

inline constexpr const char* kVbrNoticeText =
    "In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. "
    "The output file size is quite unpredictable, the new file size shown is only an approximation.";

// Where the new files go.
enum class TOutputLayout {
  BesideSources,        // each beside its source
  InFolder,             // all in the output folder
  InFolderKeepingTree,  // in the output folder, under ResizedFiles/<the source's folder path>
  // In the output folder, under the source's path below the folder it was
  // added under (a file named on its own at the top): a copy for a device.
  InFolderKeepingTreeBelowAdded,
};

// Whether a layout uses the output folder (its box, "..." and the tree check box).
inline bool UsesOutputFolder(TOutputLayout layout) { return layout != TOutputLayout::BesideSources; }
// Whether a layout makes folders below the output folder.
inline bool KeepsFolderTree(TOutputLayout layout) {
  return layout == TOutputLayout::InFolderKeepingTree || layout == TOutputLayout::InFolderKeepingTreeBelowAdded;
}

struct TAddResult {
  int64_t count = 0;                 // files listed by this call (before duplicates)
  std::vector<std::string> ignored;  // paths that are neither ".mp3" names nor folders
  bool walk_failed = false;           // a folder could not be walked at all (reported)
  // Subfolders the walks went past because they could not be read, in walk
  // order; the rest of their trees is listed. Reported once for the whole
  // call through IUserPrompts::ShowSkippedFolders.
  std::vector<TSkippedFolder> skipped_folders;
  bool deferred = false;             // kept until the running batch ends
  // Listed in the background (ListInBackground): this call only started the
  // listing, or queued it behind the one that runs; the rest of this result
  // is empty, and what the listing met is reported when it ends.
  bool background = false;
  // The cancel check or CancelListing stopped it: the files inspected before
  // stay listed (count says how many), nothing more is.
  bool cancelled = false;
};

// What committing a typed output folder did.
struct TFolderCommit {
  bool accepted = true;
  std::string warning;  // when refused: why, and what to type instead
};

class TMediaController {
 public:
  TMediaController(IUserPrompts& prompts, IListView& view);
  // Stops a listing that runs; nothing of it is reported.
  ~TMediaController();
  TMediaController(const TMediaController&) = delete;
  TMediaController& operator=(const TMediaController&) = delete;

  // Asked again and again while a listing works (walking folders, scanning
  // files, which can take minutes for a large tree or a large file), on the
  // listing's own thread. When it answers true the listing stops at once;
  // the files inspected before stay listed (the result says cancelled).
  void SetCancelCheck(std::function<bool()> check) { cancel_ = std::move(check); }

  // How a listed file is looked at: InspectMpegFile, unless another is put
  // in (a test's files that are not there); empty puts it back.
  using TFileInspector = std::function<TMpegScan(const std::string& path, const std::function<bool()>& cancelled)>;
  void SetFileInspector(TFileInspector inspector) { inspector_ = std::move(inspector); }

  // ---- listing ------------------------------------------------------------
  // By default an addition returns once its listing has ended, serving its
  // own main-thread loop meanwhile (the command line, tests). A window lists
  // in the background instead: every addition returns at once, the rows
  // appear as the listing's batches reach mainThread's loop, the view hears
  // of the progress (IListView::ShowListing), and what the listing met
  // (folders that could not be walked or read) is reported at its end. An
  // addition made while a listing runs is listed after it.
  void ListInBackground(TMainThreadDispatcher& mainThread);
  // How often the listing hands its files over (tests make it small).
  void SetListingPace(TListingPace pace) { pace_ = pace; }
  // A listing runs or waits to run.
  bool IsListing() const { return job_ != nullptr; }
  // Files handed over since the listing (with those queued behind it) began.
  int64_t ListedSoFar() const { return listed_so_far_; }
  // Stops the listing that runs and forgets the ones queued behind it; the
  // files it had inspected are listed, then it ends as a cancelled listing
  // does. Nothing when no listing runs.
  void CancelListing();
  // Serves the main thread until no listing runs or waits; returns the result
  // of the last listing that ended (empty when none did).
  TAddResult WaitForListing();
  // Called on the main thread each time the last listing that ran or waited
  // has ended (after its reports), with what it did; empty: none.
  void SetListingEndedHook(std::function<void(const TAddResult&)> hook) { listing_ended_ = std::move(hook); }

  // ---- the list --------------------------------------------------------
  // The rows, read-only: they change through the operations below only.
  const TMediaRows& Rows() const { return rows_; }
  std::size_t RowCount() const { return rows_.size(); }
  const TMediaRow& Row(std::size_t row) const { return rows_[row]; }
  const std::vector<std::string>& bitrates;  // the 24 choice texts

  // Any thread: a row's progress (-1: none). The view learns of it through
  // ShowRowProgress, on the main thread.
  void SetRowProgress(std::size_t row, int percent) {
    if (row < rows_.size()) rows_[row].progress.Set(percent);
  }
  void ShowRowProgress(std::size_t row) { model_.ProgressChanged(row); }

  // The rows as a table model for any view.
  TFileListModel& Model() { return model_; }

  // ---- operations --------------------------------------------------------
  // While a batch runs the rows never change under its tasks: additions are
  // kept and applied together when it ends (deferred), and removing,
  // clearing and a new rate are refused. While a listing runs, removing and
  // a new rate apply to the rows listed so far (rows still to come are
  // estimated and planned as they arrive), and clearing stops the listing.

  // Asks for files and lists them. False when the user cancelled, while a
  // batch runs, or when the listing was cancelled.
  bool AddFilesFromDialog();
  // Asks for a folder and lists every "*.mp3" under it.
  TAddResult AddFolderFromDialog();
  // Lists every "*.mp3" under folder, with all its subfolders, except the
  // files this program writes ("*.lite.mp3", see IsResultName). A folder that
  // cannot be walked is reported and adds nothing; a subfolder that cannot be
  // read is passed over and reported, and the rest is listed.
  TAddResult AddFolder(const std::string& folder);
  // Files and folders as a drop gives them: ".mp3" names are listed as they
  // are (a "*.lite.mp3" named on its own too), folders are walked as
  // AddFolder walks them, anything else is ignored. Rows are added in the
  // order found; a path listed already (or twice) keeps its first row.
  TAddResult AddPaths(const std::vector<std::string>& paths);
  // Removes the given rows (any order, duplicates ignored); other rows keep
  // their values. False while a batch runs.
  bool RemoveRows(std::vector<std::size_t> rows);
  // Empties the list, stopping a listing first. False while a batch runs.
  bool ClearList();

  // Chooses one of the 24 rates (an index outside 0..23 chooses the
  // default): re-estimates, recolours, updates the totals and resets
  // progress. Returns true when the one-time VBR notice (kVbrNoticeText) is
  // due now; DontShowVBRWarning is then set. Nothing changes while a batch runs.
  bool SetRate(int index);
  int Rate() const { return selected_bitrate_; }
  bool DontShowVBRWarning = false;

  // The output plan. Changes during a batch are recorded and the paths are
  // planned again when it ends.
  void SetOutputLayout(TOutputLayout layout);
  TOutputLayout OutputLayout() const;
  // The new files keep their sources' own names (no ".lite"); only into an
  // output folder, never beside the sources.
  void SetOriginalNames(bool on);
  bool OriginalNames() const { return output_.original_names; }
  // Why the tree below the added folders and the original names, when
  // chosen, are not used now ("" when they are, or when neither is chosen):
  // the output folder is too near a place the list comes from (see
  // TDeviceCopyCheck). The rows are then planned as without them, into the
  // output folder with ".lite" names, and a source is never hit.
  const std::string& DeviceChoicesRefusal() const { return device_check_.Refusal(); }
  const TDeviceRefusal& DeviceChoicesRefusalWhy() const { return device_check_.Why(); }
  // The folder box's text as typed; nothing is planned until it is committed.
  void SetOutputFolderText(const std::string& text) { typed_folder_ = text; }
  const std::string& OutputFolderText() const { return typed_folder_; }
  // Commits a folder: a leading "~" is expanded (ExpandHomeFolder), it goes
  // to the top of the history (ending in "/"), the box shows that entry, and
  // the rows are planned again. A folder the box cannot take (a relative
  // one, "~name" of no known user) is refused with a warning
  // (OutputFolderRefusal) and changes nothing: the box keeps the text as
  // typed, while the output folder, the history and the plan stay as they
  // were.
  TFolderCommit CommitOutputFolder(const std::string& text);
  // Commits the box's text when it is not the output folder already (typed
  // but not yet committed); a refusal says why, as CommitOutputFolder does.
  TFolderCommit CommitTypedOutputFolder();
  // Asks for an output folder and commits it. False when the user cancelled.
  bool ChooseOutputFolder();
  // Puts stored folders into the history, the first on top, each as a typed
  // one is taken ("~" expanded); one the box would refuse is left out.
  // Plans nothing.
  void RestoreOutputFolderHistory(const std::vector<std::string>& folders);
  // The committed folder, which the rows are planned into.
  const std::string& OutputFolder() const { return output_.folder; }
  const std::vector<std::string>& OutputFolderHistory() const { return history_.Entries(); }
  const TOutputOptions& OutputOptions() const { return output_; }

  // ---- fitting into a size -------------------------------------------------
  // The highest constant rate at which the new files of the rows still to
  // convert (WillBeConverted) fit into target: a size, or the free space
  // where they go (FreeSpaceForNewFiles; each file then counted in whole
  // blocks of that file system, and with the margin a batch keeps free:
  // WithSpaceMargin). Reads no file and changes nothing: a front
  // end that takes the answer chooses the rate as the user would (SetRate).
  TFitResult FitNewFiles(const TFitTarget& target, TFitRules rules) const;

  // ---- rows in a batch -----------------------------------------------------
  // Starts every row afresh before a batch: its state, failure reason,
  // progress and class (a row that failed last time is an MP3 row again, with
  // its estimate). Nothing while a batch runs.
  void PrepareRowsForBatch();
  // Marks a row failed ("Error resizing file.") with its reason (its tool
  // tip) and recolours the counters.
  void MarkRowFailed(std::size_t row, const std::string& reason);
  // A row whose new file is there (converted now, or kept from an earlier
  // run): its new size becomes the file's real size.
  void MarkRowDone(std::size_t row, TRowState state, int64_t new_bytes);
  // A row left out of the batch because it would not have got smaller.
  void MarkRowSkipped(std::size_t row);
  // A row whose source is to be copied unchanged because it would not have
  // got smaller: its new size becomes its source's size, which the totals
  // and the space the batch needs count.
  void MarkRowToCopy(std::size_t row);
  // Whether the row's estimate says it would not get smaller (never for a
  // row that cannot get its new name: it is not converted anyway).
  bool WouldNotGetSmaller(std::size_t row) const;
  // Why the row's planned new name cannot be given (NewNameProblem); "" for
  // any row that is not in the state NameTooLong.
  std::string NameProblem(std::size_t row) const;

  // ---- the steps of a refresh ---------------------------------------------
  void FillOutSizes();
  void FillOutPath();
  void ResetProgress();
  std::string MakeRelativePath(const std::string& source) const;
  // Uses the injected clock (default: now) and the default locale.
  std::string OutputNameWithTimeDate(const std::string& inputpath, const std::string& outputpath) const;
  // The same name made to fit a folder of those rules (see TimeStampedStem).
  std::string OutputNameWithTimeDate(const std::string& inputpath, const std::string& outputpath,
                                     const TNameRules& rules) const;

  // ---- names the target takes -----------------------------------------------
  // What the folder of the row's new file takes, as its planned name was made
  // to fit: in the output folder, what trying it (or the nearest folder above
  // it that exists) found, each folder tried once; beside its source, the
  // source's folder took the source's name, so only the length counts.
  TNameRules NameRulesOf(std::size_t row);
  // Tries the output folder again (the write check before a batch, once the
  // folder exists) and plans the rows again when what it takes has changed.
  // True when a planned path changed.
  bool RecheckOutputNames();

  // ---- colours, counters, totals ---------------------------------------
  TColorClass ColorItem(std::size_t row) const { return ColorItemOf(rows_[row]); }
  // Works the counters and totals out afresh and shows them; after a change
  // of the row set (rowsChanged) the files count as well.
  const TListSummary& UpdateSummary(bool rowsChanged = true);
  const TListSummary& Summary() const { return summary_; }

  // ---- batch interplay ----------------------------------------------------
  // The batch sets this while its tasks run (see the operations above); when
  // it goes back to false a recorded output change is planned and the kept
  // additions are listed, as one drop with one refresh.
  void SetBatchRunning(bool running);
  bool BatchRunning() const { return batch_running_; }
  std::size_t PendingDropCount() const { return pending_drops_.size(); }
  // Forgets the kept additions and the recorded output change, so the end of
  // the batch applies nothing, and drops a listing that runs without
  // reporting it (the front end that made them is closing).
  void DropDeferred();

  // Tests inject a fixed time for OutputNameWithTimeDate.
  void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

 private:
  // Starts a listing, or queues it behind the one that runs; waits for it
  // unless listing in the background.
  TAddResult List(TListingRequest request);
  TAddResult ListQueued();
  void StartNextListing();
  // A batch of the running listing: new rows at the end of the list, each
  // inspected, estimated and planned; paths listed already are left out.
  void AppendListed(std::vector<TListedFile>&& batch);
  // The end of the running listing: reports what it met, then starts the
  // next one queued.
  void FinishListing(TListingOutcome&& outcome);
  TMainThreadDispatcher& MainThread();
  // Puts every MP3 row still planned whose new name is too long for its
  // folder into the state NameTooLong, and such a row whose name now fits
  // back to Planned, so the list says so before anything is converted.
  void MarkRowsWithoutANewName();
  void ReportSkippedFolders(const TAddResult& result);
  void RemoveRow(std::size_t row);
  void Replan();
  // Plans every row's new path with PlanningOptions, as the device check
  // stands (FillOutPath looks at the rows again first).
  void PlanRows();
  // Looks at every row again for the device choices (when chosen), after the
  // output folder, the layout or the rows changed.
  void RecheckDeviceChoices();
  // The options the rows are planned with: output_, less the device choices
  // while they are refused.
  TOutputOptions PlanningOptions() const;
  void TakeIntoHistory(const std::string& text);
  // One pass of planning over many rows: the options it plans with, what the
  // output folder takes (looked up once for the pass), and beside the
  // sources the longest name of each source folder, asked once a folder.
  struct TPlanningPass {
    TOutputOptions options;
    TNameRules output_rules;
    std::map<std::string, long, std::less<>> name_max;
  };
  TPlanningPass StartPlanningPass();
  // The new path of a source by the output plan, every name below the output
  // folder (or the source's folder) made to fit what that folder takes.
  std::string PlanNewPath(const TMediaRow& row, TPlanningPass& pass);
  // What the output folder takes, tried once per folder (NameRulesOf).
  TNameRules OutputNameRules();

  IUserPrompts& prompts_;
  IListView& view_;
  TMediaRows rows_;
  TFileListModel model_;
  int selected_bitrate_ = kDefaultBitrateChoice;
  TOutputOptions output_;   // its folder is the committed one
  std::string typed_folder_;  // the box's text
  TOutputPathHistory history_;
  std::map<std::string, TNameRules> name_rules_;  // by the folder tried
  TDeviceCopyCheck device_check_;
  TListSummary summary_;
  bool batch_running_ = false;
  std::vector<std::vector<std::string>> pending_drops_;
  bool replan_pending_ = false;
  std::function<QDateTime()> clock_;
  std::function<bool()> cancel_;
  TFileInspector inspector_;
  // Listing: the main thread's loop its batches reach (own_loop_ unless a
  // window's), the job that runs, those queued behind it.
  std::unique_ptr<TLoopDispatcher> own_loop_;
  TMainThreadDispatcher* main_thread_ = nullptr;
  bool background_ = false;
  TListingPace pace_;
  std::unique_ptr<TListingJob> job_;
  std::deque<TListingRequest> queued_;
  int64_t listed_so_far_ = 0;
  TAddResult last_listing_;  // what the last listing that ended did
  std::function<void(const TAddResult&)> listing_ended_;
};

}  // namespace brim
