// Shared by the window tests: a real window on the offscreen platform with its
// settings file in a temporary folder, its parts found by their object names
// as a user finds them by their texts, the user's gestures (typing a folder,
// choosing a rate with the keys, a right click, a menu entry), an answerer
// for the message boxes it raises, and generated MP3 files.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "support/media_rows.h"
#include "support/test_support.h"

namespace brim::test {

namespace fs = std::filesystem;

// Closes every modal box that opens while it lives (with its default button,
// or OK), and keeps the texts it saw.
class TModalAnswerer {
 public:
  TModalAnswerer();
  ~TModalAnswerer();
  const std::vector<std::string>& Texts() const { return texts_; }
  // Called with each box before it is closed (for tests that act on it).
  std::function<void(QWidget*)> onModal;
  // While paused, boxes stay open (a test that opens one of its own).
  bool paused = false;

 private:
  QTimer timer_;
  std::vector<std::string> texts_;
};

// Runs action once, on the main thread, as soon as condition holds; polled by
// a timer, so it also fires inside the batch's wait. (To act while a batch
// runs, TBatchHold.)
class TWhen {
 public:
  TWhen(std::function<bool()> condition, std::function<void()> action);
  bool Fired() const { return fired_; }

 private:
  QTimer timer_;
  bool fired_ = false;
};

// Holds the conversions of a window's batch at their first published percent
// of at least `at`, until action has run on the main thread: the action
// happens while the batch runs, however fast the machine converts. By
// default every row is held and the action runs as soon as one is; holds
// picks the rows to hold (called on the workers), ready asks for more
// before the action runs (rows that are to end first). Every held
// conversion goes on once the action has run, when Release is called (the
// action may call it), or when the holder goes - after a failed assertion
// too; from then on the watch holds nothing. Made while no batch runs; the
// window must not go while a conversion is held (its end waits for them).
class TBatchHold {
 public:
  struct TOptions {
    int at = 1;
    std::function<bool(std::size_t row)> holds = {};
    std::function<bool()> ready = {};
  };
  TBatchHold(TfrmBrimtavel& window, std::function<void()> action, TOptions options);
  TBatchHold(TfrmBrimtavel& window, std::function<void()> action)
      : TBatchHold(window, std::move(action), TOptions{}) {}
  ~TBatchHold();
  TBatchHold(const TBatchHold&) = delete;
  TBatchHold& operator=(const TBatchHold&) = delete;

  bool Fired() const { return fired_; }
  void Release();

 private:
  struct TState;  // shared with the watch, which may outlive this holder
  std::shared_ptr<TState> state_;
  QPointer<TfrmBrimtavel> window_;
  QTimer timer_;
  bool fired_ = false;
};

struct TWindowRig {
  TTempDir dir;
  fs::path ini = dir / "config" / "Brimtavel" / "Brimtavel.ini";
  std::unique_ptr<TfrmBrimtavel> window;

  // Starts a window (with the options' library list, this rig's settings file).
  TfrmBrimtavel& Open(TStartOptions options = {});
  // Closes it as the user does (the close request runs) and destroys it.
  void Close();

  // A copy of a generated tone (length in seconds, pitch number) at path.
  fs::path Tone(const fs::path& path, double seconds = 1.0, int pitch = 0);
  // A file that is no MPEG audio, named like one.
  fs::path NotMp3(const fs::path& path);

  // The settings file's contents as UTF-8 (after its FF FE).
  std::string IniText() const;
  void WriteIni(const std::string& utf8) const;
};

// Finds a part of the window by its object name; a missing part fails the
// test that asked for it.
template <class T>
T* Part(QObject& window, const char* name) {
  T* found = window.findChild<T*>(QString::fromLatin1(name));
  if (!found) ADD_FAILURE() << "the window has no " << name;
  return found;
}

// The parts of a window the tests look at and use.
struct TParts {
  explicit TParts(QWidget& window);
  QAction* Action(const char* name) const { return Part<QAction>(*window, name); }

  QWidget* window;
  QToolButton *btnAddFiles, *btnAddFolder, *btnRemove, *btnClear, *btnStart;
  QMenu *menuFile, *PopupMenu1;
  QLabel *lblHeader, *lblGreen, *lblYellow, *lblRed, *lblNotValid;
  QTableView* grid;
  QGroupBox *grpOutputLocation, *grpFormat, *grpTotalSize;
  QRadioButton *rbSaveToSource, *rbSaveTo;
  QComboBox* cboOutputPath;
  QPushButton* btnDest;
  QCheckBox* chkRelative;
  QComboBox* cboBitrate;
  QCheckBox* chkJointStereo;
  QLabel *lblOldSize, *lblNewSize;
  QWidget *PanelOldSize, *PanelNewYellow, *PanelNewGreen, *PanelNewRed;
  QWidget* StatusBar1;
  QLabel *lblStatus, *lblProgress;
  QProgressBar* ProgressBar1;
};

// What a cell holds (a text, or the progress as a number), as the view reads it.
QVariant Cell(QTableView* grid, int row, int column);
int SelectedRow(QTableView* grid);
// A left click on a row.
void ClickRow(QTableView* grid, int row);
// A right click as the windowing system delivers it: the press, then the
// request for the context menu, then the release.
void RightClick(QWidget* widget, QPoint pos);
// Clicks an entry of a menu that is open (or opening).
void ChooseFromMenu(QMenu* menu, QAction* action);
// Replaces the folder box's text by typing, then presses Return if asked.
void TypeFolder(QComboBox* box, const std::string& text, bool pressReturn = true);
// Chooses an entry of a list box with the keys: Home, then Down as often as
// needed. Every entry on the way is chosen for a moment, as a user's keys do.
void ChooseByKeys(QComboBox* box, int index);
// "play" or "stop" when the button shows that picture of the Start command.
std::string PictureOf(QAbstractButton* button);

// Waits (serving events) until condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(60));

std::string Text(const QString& text);
// A control's text as the user reads it: without the "&" that marks its
// mnemonic ("&&" is a plain "&").
std::string Shown(const QString& text);

// The files below folder (recursively) whose names end so, sorted.
std::vector<std::string> FilesIn(const fs::path& folder, const std::string& ending);
// A row's progress as the core holds it (-1: none).
int Progress(TfrmBrimtavel& w, std::size_t row);
// Drops the paths on target as a file manager does (drag enter, then drop);
// false when the drag was refused.
bool DropPaths(QWidget* target, const std::vector<std::string>& paths);
// Serves the window's events until no batch runs (Start returns at once and
// the batch ends on its own); false when it still runs after a minute.
bool WaitForBatchEnd(TfrmBrimtavel& w);

// A row of known sizes for a file that need not be there.
struct TFakeRow {
  std::string path;
  TRowType type = TRowType::Mp3;  // NotValid: no MP3 audio; ResizeError: its conversion failed
  int64_t oldSize = 10000;
  int64_t new_size = 5000;  // the estimate shown
  int progress = -1;
};
// Lists the rows in place of what the window lists, through the core's
// operations: the files are "looked at" by a stand-in that knows their
// sizes, and their estimates and states are set as a batch sets them.
void ListFakeRows(TfrmBrimtavel& w, const std::vector<TFakeRow>& rows);

// A test with one window open, modal boxes answered, its parts found, and a
// folder for its sources.
class TWindowTest : public ::testing::Test {
 protected:
  TWindowRig rig;
  TModalAnswerer answerer;
  TfrmBrimtavel* w = &rig.Open();
  TParts ui{*w};
  fs::path src = rig.dir / "src";
};

}  // namespace brim::test
