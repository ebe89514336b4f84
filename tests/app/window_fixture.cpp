/*
 * Drives the real window for the tests and stands in for the user. A rig opens the window on a
 * settings file of its own and closes it, the parts are looked up by object name, and helpers send
 * mouse, key, menu and drop events to them. Modal boxes, awaited conditions and held batches are
 * served by timers on the GUI thread, so they work only while an event loop runs, be it a dialog's
 * own or that of a wait. Conversion workers meet the GUI thread in the batch hold alone, through a
 * state under a mutex.
 */
#include "window_fixture.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QDropEvent>
#include <QUrl>
#include <QMimeData>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <fstream>
#include <mutex>

#include "media/file_list_model.h"

namespace brim::test {

// A test blocked in a dialog's own event loop can't answer it, but that loop still fires this
// timer. Message boxes are recorded and accepted; another dialog is rejected and leaves no text.
TModalAnswerer::TModalAnswerer() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    // While paused, the dialog stays up and unrecorded; the first tick after the pause takes it.
    if (!modal || paused) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      texts_.push_back(box->text().toStdString());
      if (onModal) onModal(box);
      box->accept();
      return;
    }
    if (onModal) onModal(modal);
    // A modal widget that is no QDialog stays open, so onModal is called for it again at the next
    // tick.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  timer_.start();
}

TModalAnswerer::~TModalAnswerer() { timer_.stop(); }

TWhen::TWhen(std::function<bool()> condition, std::function<void()> action) {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this, condition = std::move(condition), action = std::move(action)] {
    if (fired_ || !condition()) return;
    // Marked as fired and stopped before the action, so the condition is not asked again once it
    // has held.
    fired_ = true;
    timer_.stop();
    action();
  });
  timer_.start();
}

// Shared by the hold and the watch it installs, so a worker still in the watch keeps it alive
// after the hold is gone. The mutex guards released and held; options are set before the watch is
// and only read afterwards.
struct TBatchHold::TState {
  std::mutex mu;
  std::condition_variable cv;
  bool released = false;
  int held = 0;  // conversions waiting now
  TOptions options;
};

TBatchHold::TBatchHold(TfrmBrimtavel& window, std::function<void()> action, TOptions options)
    : state_(std::make_shared<TState>()), window_(&window) {
  // The watch is read by the workers without a lock: set only between batches.
  EXPECT_FALSE(window.BatchRunning()) << "a batch hold is made before its batch starts";
  state_->options = std::move(options);
  // Runs on the worker that reports progress. With options.at 50, a report of 49 passes and one of
  // 50 waits; once released, all pass. The holds callback is called with the mutex locked, so it
  // must not call Release.
  window.Scheduler().SetProgressWatch([state = state_](std::size_t row, int percent) {
    std::unique_lock lock(state->mu);
    if (state->released || percent < state->options.at) return;
    if (state->options.holds && !state->options.holds(row)) return;
    ++state->held;
    // The wait gives up the mutex, so the timer can read held and further workers can join the
    // wait.
    state->cv.wait(lock, [&] { return state->released; });
    --state->held;
  });
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this, action = std::move(action)] {
    {
      // The lock ends with this block, before ready and action run: Release takes the same mutex,
      // which can't be locked twice by one thread.
      std::lock_guard lock(state_->mu);
      if (state_->released || state_->held == 0) return;
    }
    if (state_->options.ready && !state_->options.ready()) return;
    timer_.stop();
    fired_ = true;
    // The action runs while at least one conversion is still waiting, unless it releases them
    // itself; the second Release then changes nothing.
    action();
    Release();
  });
  timer_.start();
}

TBatchHold::~TBatchHold() {
  timer_.stop();
  // Frees the workers even if the action never ran; otherwise they would wait for good.
  Release();
  // A batch that has ended has no worker left in the watch; one still
  // running keeps it (it holds nothing now) rather than racing a worker.
  if (window_ && !window_->BatchRunning()) window_->Scheduler().SetProgressWatch({});
}

void TBatchHold::Release() {
  {
    std::lock_guard lock(state_->mu);
    state_->released = true;
  }
  // Several workers may be waiting, so all are woken.
  state_->cv.notify_all();
}

TfrmBrimtavel& TWindowRig::Open(TStartOptions options) {
  options.ini_path = ini.string();
  // The new window is built before the old one is destroyed, and the old one gets no close. Call
  // Close first if the new window is to read what the old one saves.
  window = std::make_unique<TfrmBrimtavel>(options);
  if (window->Started()) {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  return *window;
}

void TWindowRig::Close() {
  if (!window) return;
  // Destroying a widget doesn't run its closeEvent handler, so the close must come first. A second
  // call finds no window and does nothing.
  window->close();
  window.reset();
}

fs::path TWindowRig::Tone(const fs::path& path, double seconds, int pitch) {
  fs::create_directories(path.parent_path());
  // Tests get a copy, so whatever they do to it leaves the cached tone as it was.
  fs::copy_file(CachedTone(seconds, pitch), path, fs::copy_options::overwrite_existing);
  return path;
}

fs::path TWindowRig::NotMp3(const fs::path& path) {
  fs::create_directories(path.parent_path());
  // An MPEG frame header begins with the byte 0xFF, which a run of 'x' never contains.
  WriteAll(path, std::vector<unsigned char>(2000, 'x'));
  return path;
}

std::string TWindowRig::IniText() const {
  const std::vector<unsigned char> bytes = ReadAll(ini);
  // The first two bytes are skipped as the byte order mark without being checked. Six bytes, FF FE
  // 5B 00 53 00, give (6 - 2) / 2 = 2 units, "[S"; an odd last byte is dropped.
  if (bytes.size() < 2) return {};
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                                          static_cast<qsizetype>((bytes.size() - 2) / 2));
  return text.toStdString();
}

void TWindowRig::WriteIni(const std::string& utf8) const {
  fs::create_directories(ini.parent_path());
  const QString text = QString::fromStdString(utf8);
  std::vector<unsigned char> bytes{0xFF, 0xFE};
  for (const QChar c : text) {
    // UTF-16 with the low byte first, as the mark FF FE says: 'B' (U+0042) becomes 42 00. A
    // character beyond U+FFFF is written as its two surrogates.
    bytes.push_back(static_cast<unsigned char>(c.unicode() & 0xFF));
    bytes.push_back(static_cast<unsigned char>(c.unicode() >> 8));
  }
  WriteAll(ini, bytes);
}

// The condition is asked before the clock, so one that already holds returns at once, and one that
// comes true during the last wait still counts. qWait handles events, so the window goes on
// working meanwhile.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeout.count()) return false;
    QTest::qWait(5);
  }
  return true;
}

std::string Text(const QString& text) { return text.toStdString(); }

// Drops the mnemonic marks as a button or menu does: "&Add" gives "Add", "A && B" gives "A & B". A
// lone '&' at the end stays.
std::string Shown(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return Text(shown);
}

// The pointers belong to the window, so a window opened anew needs a new TParts.
TParts::TParts(QWidget& w)
    : window(&w),
      btnAddFiles(Part<QToolButton>(w, "btnAddFiles")),
      btnAddFolder(Part<QToolButton>(w, "btnAddFolder")),
      btnRemove(Part<QToolButton>(w, "btnRemove")),
      btnClear(Part<QToolButton>(w, "btnClear")),
      btnStart(Part<QToolButton>(w, "btnStart")),
      menuFile(Part<QMenu>(w, "menuFile")),
      PopupMenu1(Part<QMenu>(w, "PopupMenu1")),
      lblHeader(Part<QLabel>(w, "lblHeader")),
      lblGreen(Part<QLabel>(w, "lblGreen")),
      lblYellow(Part<QLabel>(w, "lblYellow")),
      lblRed(Part<QLabel>(w, "lblRed")),
      lblNotValid(Part<QLabel>(w, "lblNotValid")),
      grid(Part<QTableView>(w, "Grid1")),
      grpOutputLocation(Part<QGroupBox>(w, "grpOutputLocation")),
      grpFormat(Part<QGroupBox>(w, "grpFormat")),
      grpTotalSize(Part<QGroupBox>(w, "grpTotalSize")),
      rbSaveToSource(Part<QRadioButton>(w, "rbSaveToSource")),
      rbSaveTo(Part<QRadioButton>(w, "rbSaveTo")),
      cboOutputPath(Part<QComboBox>(w, "cboOutputPath")),
      btnDest(Part<QPushButton>(w, "btnDest")),
      chkRelative(Part<QCheckBox>(w, "chkRelative")),
      cboBitrate(Part<QComboBox>(w, "cboBitrate")),
      chkJointStereo(Part<QCheckBox>(w, "chkJointStereo")),
      lblOldSize(Part<QLabel>(w, "lblOldSize")),
      lblNewSize(Part<QLabel>(w, "lblNewSize")),
      PanelOldSize(Part<QWidget>(w, "PanelOldSize")),
      PanelNewYellow(Part<QWidget>(w, "PanelNewYellow")),
      PanelNewGreen(Part<QWidget>(w, "PanelNewGreen")),
      PanelNewRed(Part<QWidget>(w, "PanelNewRed")),
      StatusBar1(Part<QWidget>(w, "StatusBar1")),
      lblStatus(Part<QLabel>(w, "lblStatus")),
      lblProgress(Part<QLabel>(w, "lblProgress")),
      ProgressBar1(Part<QProgressBar>(w, "ProgressBar1")) {}

QVariant Cell(QTableView* grid, int row, int column) {
  // The bar column has no text: its value is the progress (none below 0).
  const QModelIndex cell = grid->model()->index(row, column);
  if (column != TFileListModel::clmnProgress) return cell.data(Qt::DisplayRole);
  const QVariant progress = cell.data(TFileListModel::kValueRole);
  return progress.toInt() < 0 ? QVariant() : progress;
}

int SelectedRow(QTableView* grid) {
  // The selection's order need not be the grid's, so with several rows selected this may not be
  // the topmost.
  const QModelIndexList rows = grid->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void ClickRow(QTableView* grid, int row) {
  // visualRect is in the viewport's coordinates, hence the click on the viewport. The row must be
  // scrolled into view, or the point lies outside it.
  const QRect cell = grid->visualRect(grid->model()->index(row, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void RightClick(QWidget* widget, QPoint pos) {
  QTest::mousePress(widget, Qt::RightButton, {}, pos);
  // QTest's press makes no context menu event, so it is sent by hand. If the handler runs the menu
  // with exec, sendEvent returns only after the menu closes; the choice must then come from a
  // timer.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
  QApplication::sendEvent(widget, &menu);
  QTest::mouseRelease(widget, Qt::RightButton, {}, pos);
}

void ChooseFromMenu(QMenu* menu, QAction* action) {
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }, std::chrono::seconds(5))) << "the menu did not open";
  const QRect entry = menu->actionGeometry(action);
  ASSERT_TRUE(entry.isValid()) << Text(action->text()) << " is not in the menu";
  QTest::mouseMove(menu, entry.center());
  QTest::mouseClick(menu, Qt::LeftButton, {}, entry.center());
}

void TypeFolder(QComboBox* box, const std::string& text, bool pressReturn) {
  box->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // what was there is replaced
  QTest::keyClicks(box, QString::fromStdString(text));
  if (pressReturn) QTest::keyClick(box, Qt::Key_Return);
}

// Each Down selects the entry it reaches, so index 20 passes through 1 to 19 and sets off their
// change handling too.
void ChooseByKeys(QComboBox* box, int index) {
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClick(box, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(box->currentIndex(), index);
}

// QIcon has no comparison, so the icons are drawn at one size and their pixels compared.
std::string PictureOf(QAbstractButton* button) {
  const auto picture = [](const QIcon& icon) { return icon.pixmap(48, 48).toImage(); };
  const QImage shown = picture(button->icon());
  if (shown == picture(QIcon(":/icons/play.svg"))) return "play";
  if (shown == picture(QIcon(":/icons/stop.svg"))) return "stop";
  return "other";
}

std::vector<std::string> FilesIn(const fs::path& folder, const std::string& ending) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    // The size check keeps the subtraction from wrapping. "a.mp3" with ".mp3" compares from 5 - 4
    // = 1; case counts.
    if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      found.push_back(e.path().string());
  }
  // Directory iteration has no set order; sorting lets tests compare whole lists.
  std::sort(found.begin(), found.end());
  return found;
}

int Progress(TfrmBrimtavel& w, std::size_t row) { return w.Media().Row(row).progress.Get(); }

bool DropPaths(QWidget* target, const std::vector<std::string>& paths) {
  QMimeData mime;
  QList<QUrl> urls;
  for (const auto& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  // As in a real drag, a target that refuses the enter gets no drop. True means that the enter was
  // accepted, not that the drop was.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(target, &drop);
  return true;
}

bool WaitForBatchEnd(TfrmBrimtavel& w) {
  const bool ended = WaitFor([&w] { return !w.BatchRunning(); });
  QApplication::processEvents();  // what the end posted: a close the user asked for
  return ended;
}

void ListFakeRows(TfrmBrimtavel& w, const std::vector<TFakeRow>& rows) {
  TMediaController& media = w.Media();
  media.ClearList();
  std::map<std::string, const TFakeRow*> byPath;
  std::vector<std::string> paths;
  for (const TFakeRow& row : rows) {
    byPath[row.path] = &row;
    paths.push_back(row.path);
  }
  // The inspector answers from the table instead of reading files. It refers to the local byPath,
  // which points into rows, so the listing must end and the inspector be reset before this
  // function returns.
  media.SetFileInspector([&byPath](const std::string& path, const std::function<bool()>&) {
    const TFakeRow& row = *byPath.at(path);
    TMpegScan scan;
    scan.opened = true;
    scan.size = row.oldSize;
    scan.valid = row.type != TRowType::NotValid;
    scan.duration = scan.valid ? 100 : 0;
    return scan;
  });
  media.AddPaths(paths);
  media.WaitForListing();
  media.SetFileInspector({});
  for (std::size_t i = 0; i < media.RowCount(); ++i) {
    // Looked up by path, not by index, so the list may order its rows as it likes. Of two fake
    // rows with one path, the later one counts.
    const TFakeRow& row = *byPath.at(media.Row(i).source);
    // A failed row was listed as a valid file and is marked only now; a NotValid row keeps what
    // the scan gave it.
    if (row.type == TRowType::ResizeError) media.MarkRowFailed(i, "");
    if (row.type == TRowType::Mp3) media.MarkRowDone(i, TRowState::Planned, row.new_size);
    media.SetRowProgress(i, row.progress);
    media.ShowRowProgress(i);
  }
  QApplication::processEvents();  // the view lays out the new rows
}

}  // namespace brim::test
