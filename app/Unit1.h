// The main window. It shows the media list and its totals, holds the user's
// choices, and turns clicks, keys and drops into calls of the core: the media
// controller decides what the list holds, plans and estimates, the batch
// scheduler converts. The window keeps no rules of its own; it translates
// between Qt and the core and remembers the settings between runs.
//
// Everything here runs on the main thread. Workers reach it only through the
// dispatcher, whose requests any running event loop serves.
#pragma once

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_scheduler.h"
#include "batch/batch_view.h"
#include "media/media_controller.h"
#include "platform/qt_dispatcher.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class QToolButton;
class QStyleOptionViewItem;

namespace brim {

class TFileListModel;
class TFileGridDelegate;
class TSizeBar;

// What a window is started with. The defaults are those of the installed
// application; tests and benchmarks put their own in.
struct TStartOptions {
  // The libraries checked at start-up; empty: RequiredLibraries().
  std::vector<std::string> requiredLibraries;
  // The settings file; empty: GetIniPath() of the platform layer.
  std::string iniPath;
  // Make the executable's folder the current folder (off for tests, which
  // must not move their own process).
  bool enterExecutableFolder = true;
};

class TfrmBrimtavel final : public QMainWindow, public IUserPrompts, public IListView, public IBatchView {
  Q_OBJECT
 public:
  explicit TfrmBrimtavel(TStartOptions options = {}, QWidget* parent = nullptr);
  ~TfrmBrimtavel() override;  // FormDestroy

  // False when start-up found a required library missing: the window must
  // not be offered for use, and the application ends.
  bool Started() const { return started_; }

  // ---- start-up, settings, shutdown ------------------------------------
  void CreateFunctions();
  std::string GetIniPath() const;
  void LoadSettings();
  void SaveSettings();
  // The close request: commits the folder box, stops the monitor and a
  // running batch, saves the settings and serves events until the last
  // conversion has ended. Never refuses.
  bool FormCloseQuery();
  void FormResize();

  // ---- the grid ----------------------------------------------------------
  QVariant Grid1GetValue(int column, int row) const;
  void Grid1DrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  TColorClass ColorItem(int row) const;
  void SetGridColumnSize();
  // The selected row, -1 when none.
  int SelectedRow() const;
  // Delete (46) with no batch running removes the selected row. Returns
  // whether the key was used.
  bool Grid1KeyDown(int key);
  // Any button over the grid selects the row under the pointer (below the
  // last row: the last row).
  void Grid1MouseDown(Qt::MouseButton button, const QPoint& viewportPos);
  // A click on a colour counter: selects the next row of that class after the
  // selected one (wrapping), and scrolls it into view.
  void SelectItemsInList(int colourClass);

  // ---- counters and meters ----------------------------------------------
  int MetersDefaultSize = 0;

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
  void cboOutputPathExit();
  void cboOutputPathKeyUp(int key);
  void cboBitrateChange(int index);
  void pmnuOpenOutputClick();
  void OpenURL(const std::string& text);
  void mnuExitClick();
  void mnuAboutClick();
  // Idle (true) or running a batch (false): the Start command reads "Start"
  // or "Cancel" and the list commands are unlocked or locked.
  void EnableControls(bool enabled);
  // A modal warning box with one OK button.
  void ShowWarning(const std::string& text);

  // Paths given on the command line or dropped: listed as a drop lists them.
  void AddPaths(const std::vector<std::string>& paths);

  // ---- what the core asks of the window ----------------------------------
  // IUserPrompts
  std::optional<std::vector<std::string>> ChooseFiles() override;
  std::optional<std::string> ChooseFolder(TFolderChoice purpose) override;
  void ShowError(const std::string& text) override;
  // IListView
  void ShowSummary(const TListSummary& summary) override;
  void ShowOutputFolder(const std::string& text, const std::vector<std::string>& history) override;
  // IBatchView
  void ShowRunning(bool running) override;
  void ShowStatus(const std::string& text) override;
  void ShowCaption(const std::string& text) override;
  void ShowOverallProgress(int percent) override;
  int VisibleRowCount() const override;
  void SetTopRow(int row) override;
  void RowProgressed(int row) override;
  void RowFinished(int row, const TRowResult& result) override;
  void PlayAlertSound() override;

  // ---- the objects the window owns ---------------------------------------
  TMediaController& Media() { return *media_; }
  TBatchScheduler& Scheduler() { return *scheduler_; }
  bool BatchRunning() const;

  // ---- controls (named as the commands and texts they carry) -------------
  QWidget* ToolBar1 = nullptr;
  QToolButton* btnAddFiles = nullptr;
  QToolButton* btnAddFolder = nullptr;
  QToolButton* btnRemove = nullptr;
  QToolButton* btnClear = nullptr;
  QToolButton* btnStart = nullptr;

  // One action per command, shared by the "File" menu, the tool bar and the
  // context menu, so their states and texts never disagree. The context menu
  // has two of its own: "Remove Selected File" and "Open Output Location".
  QAction* mnuAddFiles = nullptr;
  QAction* mnuAddFolder = nullptr;
  QAction* mnuRemove = nullptr;
  QAction* mnuClear = nullptr;
  QAction* mnuStart = nullptr;
  QAction* mnuExit = nullptr;
  QAction* mnuAbout = nullptr;
  QAction* pmnuRemove = nullptr;
  QAction* pmnuOpenOutput = nullptr;
  QMenu* menuFile = nullptr;
  QMenu* menuAbout = nullptr;
  QMenu* PopupMenu1 = nullptr;

  QWidget* CounterRow = nullptr;
  QLabel* lblHeader = nullptr;
  QLabel* lblGreen = nullptr;
  QLabel* lblYellow = nullptr;
  QLabel* lblRed = nullptr;
  QLabel* lblNotValid = nullptr;

  QTableView* Grid1 = nullptr;

  QGroupBox* grpOutputLocation = nullptr;
  QRadioButton* rbSaveToSource = nullptr;
  QRadioButton* rbSaveTo = nullptr;
  QComboBox* cboOutputPath = nullptr;
  QPushButton* btnDest = nullptr;
  QCheckBox* chkRelative = nullptr;

  QGroupBox* grpFormat = nullptr;
  QComboBox* cboBitrate = nullptr;
  QCheckBox* chkJointStereo = nullptr;

  QGroupBox* grpTotalSize = nullptr;
  QLabel* lblOldSize = nullptr;
  QLabel* lblNewSize = nullptr;
  TSizeBar* PanelOldSize = nullptr;
  TSizeBar* PanelNewYellow = nullptr;
  TSizeBar* PanelNewGreen = nullptr;
  TSizeBar* PanelNewRed = nullptr;

  QWidget* StatusBar1 = nullptr;
  QLabel* lblStatus = nullptr;
  QLabel* lblProgress = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

  // The pictures of the Start command when idle and during a batch.
  QIcon imgStart() const;
  QIcon imgStop() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildActions();
  void BuildToolBar(QWidget* client);
  void BuildCounterRow(QWidget* client);
  void BuildGrid(QWidget* client);
  void BuildOutputLocation(QWidget* client);
  void BuildFormat(QWidget* client);
  void BuildTotalSize(QWidget* client);
  void BuildStatusBar(QWidget* client);
  void BuildMenus();
  void PlaceAnchored();
  void CheckRequiredLibraries();
  // The folder box, "..." and the tree check box count only for the layouts
  // that use the output folder.
  void EnableOutputFolderControls();
  void ShowModalMessage(const QString& text, bool error);

  TStartOptions options_;
  bool started_ = false;
  bool closing_ = false;
  bool closed_ = false;

  std::unique_ptr<TQtDispatcher> dispatcher_;
  std::unique_ptr<TMediaController> media_;
  std::unique_ptr<TBatchScheduler> scheduler_;
  TFileListModel* model_ = nullptr;  // the core's, owned by media_
  TFileGridDelegate* delegate_ = nullptr;
  QWidget* client_ = nullptr;
};

}  // namespace brim
