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

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_front_end.h"
#include "batch/batch_scheduler.h"
#include "media/media_controller.h"
#include "platform/qt_dispatcher.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;
class QTimer;
class QToolButton;

namespace brim {

class TCounterRow;
class TFileGridDelegate;
class TFileGridModel;
class TFileGridView;
class TOutputLocationGroup;
class TPrompts;
class TSizeMeters;
class TStatusRow;
struct TWindowSettings;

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

class TfrmBrimtavel final : public QMainWindow, public IBatchFrontEnd {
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
  void CreateFunctions();
  std::string GetIniPath() const;
  void LoadSettings();
  void SaveSettings();
  // The close request: commits the folder box, stops the monitor and a
  // running batch, saves the settings and serves events until the last
  // conversion has ended. Never refuses.
  bool FormCloseQuery();
  void FormResize();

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
  // Delete (46) with no batch running removes the selected row. Returns
  // whether the key was used.
  bool Grid1KeyDown(int key);
  // A click on a colour counter: selects the next row of that class after the
  // selected one (wrapping), and scrolls it into view.
  void SelectItemsInList(int colourClass);

  // ---- what the core asks of the window (IBatchFrontEnd) ---------------
  std::optional<std::vector<std::string>> OpenFilesDialog(const std::string& filter) override;
  std::optional<std::string> ChooseFolder(const std::string& prompt) override;
  void BeginListReset() override;
  void EndListReset(std::size_t rows) override;
  void BeginRemoveRow(std::size_t row) override;
  void EndRemoveRow() override;
  void AllRowsChanged() override;
  void RowChanged(std::size_t row) override;
  void RowProgressChanged(std::size_t row) override;
  int SelectedRow() const override;
  void SetGridColumnSize() override;
  void ShowColorCounters(const TColorCounts& counts, const TColorCounterTexts& texts) override;
  void ShowFilesCount(const std::string& headerText) override;
  void ShowMeters(const TMeters& meters) override;
  void ShowOutputPath(const std::string& text, const std::vector<std::string>& history) override;
  void EnableOutputFolderControls(bool enabled) override;
  void ReportWalkError(const std::string& message) override;
  void ShowWarning(const std::string& text) override;
  void SetStatusText(const std::string& text) override;
  void SetCaption(const std::string& text) override;
  void SetProgressBar(int value) override;
  int VisibleRowCount() const override;
  void SetTopRow(int row) override;
  void PlayAlertSound() override;
  void EnableControls(bool enabled) override;
  void SetStartButtonStaysPressed(bool pressed) override;
  void ProcessEvents() override;
  bool WaitsInEventLoop() const override { return true; }
  void WaitForEvents(std::chrono::milliseconds timeout) override;
  void RowFinished(int row, const TRowResult& result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildActions();
  void BuildMenus();
  void BuildFormat();
  void ConnectParts();
  void CheckRequiredLibraries();
  void ApplySettings(const TWindowSettings& settings);
  TWindowSettings CurrentSettings() const;

  // The pictures of the Start command when idle and during a batch.
  static QIcon imgStart();
  static QIcon imgStop();

  TStartOptions options_;
  bool started_ = false;
  bool closing_ = false;
  bool closed_ = false;

  std::unique_ptr<TQtDispatcher> dispatcher_;
  std::unique_ptr<TMediaController> media_;
  std::unique_ptr<TBatchScheduler> scheduler_;
  std::unique_ptr<TPrompts> prompts_;
  TFileGridModel* model_ = nullptr;
  TFileGridDelegate* delegate_ = nullptr;
  QTimer* waitLimit_ = nullptr;  // bounds one sleep of the batch's wait

  // One action per command, shared by the "File" menu, the tool bar and the
  // context menu, so their states and texts never disagree. The context menu
  // has two of its own: "Remove Selected File" and "Open Output Location".
  QAction* mnuAddFiles_ = nullptr;
  QAction* mnuAddFolder_ = nullptr;
  QAction* mnuRemove_ = nullptr;
  QAction* mnuClear_ = nullptr;
  QAction* mnuStart_ = nullptr;
  QAction* mnuExit_ = nullptr;
  QAction* mnuAbout_ = nullptr;
  QAction* pmnuRemove_ = nullptr;
  QAction* pmnuOpenOutput_ = nullptr;
  QMenu* PopupMenu1_ = nullptr;

  QToolButton* btnStart_ = nullptr;
  TCounterRow* counters_ = nullptr;
  TFileGridView* grid_ = nullptr;
  TOutputLocationGroup* output_ = nullptr;
  QGroupBox* grpFormat_ = nullptr;
  QComboBox* cboBitrate_ = nullptr;
  QCheckBox* chkJointStereo_ = nullptr;
  TSizeMeters* meters_ = nullptr;
  TStatusRow* status_ = nullptr;
};

}  // namespace brim
