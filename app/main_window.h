// The main window. It shows the media list and its totals, holds the user's
// choices, and turns clicks, keys and drops into calls of the core: the media
// controller decides what the list holds, plans and estimates, the batch
// scheduler converts. The window keeps no rules of its own; it translates
// between Qt and the core and remembers the settings between runs.
//
// This file holds the window itself: its commands (one action each, shared
// by the menus and the tool bar), the handlers they call, the close sequence
// and drops. Its parts live in files of their own: the layout
// (main_layout.*), the counter row, the output-location group, the size
// meters, the grid view, the settings file and the prompts.
//
// Everything here runs on the main thread. Workers reach it only through the
// dispatcher, whose requests any running event loop serves.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_scheduler.h"
#include "batch/batch_view.h"
#include "engine/ffmpeg_check.h"
#include "media/media_controller.h"
#include "platform/qt_dispatcher.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;
class QMessageBox;
class QPushButton;
class QToolButton;

namespace brim {

class TCounterRow;
class TFileGridDelegate;
class TFileListModel;
class TFileGridView;
class TFileSortModel;
class TOutputLocationGroup;
class TPrompts;
class TSizeMeters;
class TStatusRow;
struct TWindowSettings;

// What a window is started with. The defaults are those of the installed
// application; tests and benchmarks put their own in.
struct TStartOptions {
  // What start-up checks the loaded FFmpeg for; empty:
  // RequiredFFmpegComponents().
  std::vector<TFFmpegComponent> required_components;
  // The settings file; empty: GetIniPath() of the platform layer.
  std::string ini_path;
};

class TfrmBrimtavel final : public QMainWindow, public IUserPrompts, public IListView, public IBatchView {
  Q_OBJECT
 public:
  explicit TfrmBrimtavel(TStartOptions options = {}, QWidget* parent = nullptr);
  ~TfrmBrimtavel() override;  // FormDestroy

  // False when start-up found a required library missing: the window must
  // not be offered for use, and the application ends.
  bool Started() const { return started_; }

  // Paths given on the command line or dropped: listed as a drop lists them.
  void AddPaths(const std::vector<std::string>& paths);

  // ---- the objects the window owns ---------------------------------------
  TMediaController& Media() { return *media_; }
  TBatchScheduler& Scheduler() { return *scheduler_; }
  bool BatchRunning() const;

  // ---- start-up, settings, shutdown ------------------------------------
  void SetUpWindow();
  std::string GetIniPath() const;
  void LoadSettings();
  void SaveSettings();
  // The close request: stops a listing, drops what was held back for the
  // end of the batch, commits the folder box, cancels a running batch and
  // saves the settings. Never refuses; the window closes once the batch has
  // ended.
  bool FormCloseQuery();
  void FormResize();
  // A request to end that must not ask (a termination signal): the window
  // closes as the user's close does once answered "Stop and quit". A
  // question already open is answered so.
  void CloseWithoutAsking();

  // ---- commands ---------------------------------------------------------
  void btnAddFilesClick();
  void btnAddFolderClick();
  void btnRemoveClick();
  void btnClearClick();
  void btnStartClick();
  void btnDestClick();
  void rbSaveToChange(bool checked);
  void rbSaveToSourceChange(bool checked);
  void chkRelativeChange(bool checked);
  void chkTreeBelowAddedChange(bool checked);
  // The folder layout the tree options choose ("Save new files to:").
  TOutputLayout FolderLayoutChosen() const;
  void cboOutputPathExit();
  void cboOutputPathKeyUp(int key);
  void cboBitrateChange(int index);
  // "Fit into…": asks for a size or the free space of the output folder;
  // the rate the core finds is chosen in the rate box as the user's choice
  // is, and the fit's line goes to the status bar.
  void btnFitClick();
  void pmnuOpenOutputClick();
  void OpenURL(const std::string& text);
  void mnuExitClick();
  void mnuAboutClick();
  // A click on a colour counter: selects the next row of that class after the
  // selected one in the grid's order (wrapping), and scrolls it into view.
  void SelectItemsInList(int colourClass);
  // Idle (true) or running a batch (false): the Start command reads "Start"
  // or "Cancel" (also while listing) and the list commands are unlocked or
  // locked.
  void EnableControls(bool enabled);
  void SetGridColumnSize();
  // The list row the user is on in the grid (the current selected row), -1
  // when none is selected.
  int SelectedRow() const;
  // Every selected row, as the list's rows.
  std::vector<std::size_t> SelectedRows() const;

  // ---- what the core asks of the window ----------------------------------
  // IUserPrompts
  std::optional<std::vector<std::string>> ChooseFiles() override;
  std::optional<std::string> ChooseFolder(TFolderChoice purpose) override;
  void ShowError(const std::string& text) override;
  TLargerFilesAnswer AskAboutLargerFiles(int count) override;
  TEarlierResultsAnswer AskAboutEarlierResults(int count, const std::string& earlier_rate,
                                               const std::string& chosenRate) override;
  TSpaceAnswer AskAboutSpace(const TSpaceNeed& need) override;
  void ShowSkippedFolders(const std::vector<TSkippedFolder>& skipped) override;
  // IListView
  void ShowSummary(const TListSummary& summary) override;
  void ShowFilesCount(const std::string& text) override;
  void ShowOutputFolder(const std::string& text, const std::vector<std::string>& history) override;
  // "Listing… N files" in the status bar while a listing runs; afterwards
  // the text it replaced. The Start command reads "Cancel" meanwhile.
  void ShowListing(bool running, int64_t found) override;
  // IBatchView
  void ShowRunning(bool running) override;
  void ShowStatus(const std::string& text) override;
  void ShowCaption(const std::string& text) override;
  void ShowOverallProgress(int percent) override;
  void ShowTimeLeft(const std::string& text) override;
  // The same, from the core's values: worded and numbered in the user's
  // language and locale.
  void ShowOverallStatus(int32_t percent, int32_t complete, int32_t rows) override;
  void ShowIdle() override;
  void ShowSecondsLeft(long seconds) override;
  int VisibleRowCount() const override;
  void SetTopRow(int row) override;
  void RowProgressed(int row) override;
  void RowFinished(int row, const TRowResult& result) override;
  void BatchEnded(const TBatchTotals& totals, const std::string& summary) override;
  // An unexpected error of the tag code met by a row (TRowResult::alert), in
  // a message box raised once the main thread serves its events; nothing for
  // an empty text.
  void ShowAlert(const std::string& message);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildActions();
  void BuildMenus();
  // "View" > "Sort by": the grid's sorts from the keyboard, checked as the
  // headings show them.
  void BuildViewMenu();
  void ShowSortInViewMenu();
  // The names a screen reader gives the controls whose text does not say
  // what they are (the rate box, the list, the progress bar).
  void NameControls();
  void BuildFormat();
  void ConnectParts();
  void CheckRequiredLibraries();
  // The Start command's text, picture and keys when idle or during a batch
  // or a listing.
  void ShowStartCommand(bool idle);
  // The folder box, "..." and the tree check box count only for the layouts
  // that use the output folder.
  void EnableOutputFolderControls();
  void ApplySettings(const TWindowSettings& settings);
  TWindowSettings CurrentSettings() const;
  // The user's close during a batch: "Stop converting and quit?", opened
  // beside the running batch; "Stop and quit" closes the window.
  void AskBeforeQuitting();
  // The process ends through exit() while the window lives (Qt does that
  // from inside an event loop when the display connection breaks): no loop
  // will run again: the batch is cancelled and its workers, which remove
  // their unfinished files, are given a moment to end.
  static void EndAtProcessExit();
  void AbandonBatch();
  // The first size and place: as the settings had them, inside the screen,
  // else the design size centred.
  void PlaceWindow();
  // Commits the folder box when the layout uses it; a folder the core refuses
  // is reported (not while closing) and the box gets the focus back. Returns
  // whether it was taken (always, when the box is not used).
  bool CommitFolderBox();
  // "Open Output Location" for a row of the list (-1: none): the folder its
  // new file goes to, else the output folder box's.
  void OpenOutputLocationOf(int row);
  // Opens the folder, or the nearest one above it that exists; says so when
  // there is none.
  void OpenNearestFolder(const std::string& folder);

  // The pictures of the Start command when idle and during a batch.
  static QIcon imgStart();
  static QIcon imgStop();

  TStartOptions options_;
  bool started_ = false;
  // The user has quit: the window goes once the batch has ended.
  bool quitting_ = false;
  bool ask_on_close_ = true;
  bool settings_not_saved_told_ = false;  // why the settings were not saved, told once
  QPointer<QMessageBox> close_question_;  // while it is open
  std::optional<QRect> saved_place_;  // from the settings, for PlaceWindow
  std::optional<QString> status_before_listing_;  // while a listing shows its count
  bool saved_maximized_ = false;

  std::unique_ptr<TQtDispatcher> dispatcher_;
  std::unique_ptr<TMediaController> media_;
  std::unique_ptr<TBatchScheduler> scheduler_;
  std::unique_ptr<TPrompts> prompts_;
  TFileListModel* model_ = nullptr;  // the core's, owned by media_
  TFileSortModel* sort_model_ = nullptr;  // the grid's order over model_
  TFileGridDelegate* delegate_ = nullptr;

  // One action per command, shared by the "File" menu, the tool bar and the
  // context menu, so their states and texts never disagree. The context menu
  // has two of its own: "Remove Selected File" and "Open Output Location".
  QAction* mnu_add_files_ = nullptr;
  QAction* mnu_add_folder_ = nullptr;
  QAction* mnu_remove_ = nullptr;
  QAction* mnu_clear_ = nullptr;
  QAction* mnu_start_ = nullptr;
  QAction* mnu_exit_ = nullptr;
  QAction* mnu_about_ = nullptr;
  QAction* pmnu_remove_ = nullptr;
  QAction* pmnu_open_output_ = nullptr;
  QMenu* PopupMenu1_ = nullptr;
  // "Sort by": one entry per sortable column, then the two orders.
  std::vector<std::pair<QAction*, int>> sort_columns_;
  QAction* sort_ascending_ = nullptr;
  QAction* sort_descending_ = nullptr;

  TCounterRow* counters_ = nullptr;
  TFileGridView* grid_ = nullptr;
  TOutputLocationGroup* output_ = nullptr;
  QGroupBox* grp_format_ = nullptr;
  QComboBox* cbo_bitrate_ = nullptr;
  QPushButton* btn_fit_ = nullptr;
  QCheckBox* chk_joint_stereo_ = nullptr;
  TSizeMeters* meters_ = nullptr;
  TStatusRow* status_ = nullptr;
};

}  // namespace brim
