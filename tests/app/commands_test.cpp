// The commands as a user gives them: a batch started and watched from the
// window, Cancel, closing during a batch, Delete and right clicks on the grid,
// drops, the VBR notice, "Open Output Location" and the About box. Every
// command goes through what a user touches: a click, a key, a menu entry.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

#include <atomic>
#include <fstream>
#include <thread>

#include "batch/batch_view.h"

#include "app/about_box.h"
#include "app/product.h"
#include "engine/ffmpeg_check.h"
#include "media/file_list_model.h"
#include "app/open_url.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

using namespace std::chrono_literals;

QAction* MenuAction(QMenu* menu, const char* name) {
  for (QAction* a : menu->actions())
    if (a->objectName() == name) return a;
  return nullptr;
}

// What the controls show at one moment.
struct TControlState {
  std::string button, fileMenu, popupMenu, picture;
  bool listCommands = false, bitrate = false, radios = false, folderBox = false, dest = false, relative = false,
       about = false, openOutput = false;
  bool operator==(const TControlState&) const = default;
};

void PrintTo(const TControlState& s, std::ostream* os) {
  *os << "{" << s.button << "/" << s.fileMenu << "/" << s.popupMenu << " picture " << s.picture << " list "
      << s.listCommands << " bitrate " << s.bitrate << " radios " << s.radios << " folder " << s.folderBox
      << " dest " << s.dest << " relative " << s.relative << " about " << s.about << " open " << s.openOutput << "}";
}

TControlState ReadControls(const TParts& w) {
  TControlState s;
  s.button = Text(w.btnStart->text());
  s.fileMenu = Shown(MenuAction(w.menuFile, "mnuStart")->text());
  s.popupMenu = Shown(MenuAction(w.PopupMenu1, "mnuStart")->text());
  s.picture = PictureOf(w.btnStart);
  s.listCommands = w.btnAddFiles->isEnabled() || w.btnAddFolder->isEnabled() || w.btnRemove->isEnabled() ||
                   w.btnClear->isEnabled() || w.Action("mnuAddFiles")->isEnabled() ||
                   w.Action("pmnuRemove")->isEnabled();
  s.bitrate = w.cboBitrate->isEnabled();
  s.radios = w.rbSaveTo->isEnabled() || w.rbSaveToSource->isEnabled();
  s.folderBox = w.cboOutputPath->isEnabled();
  s.dest = w.btnDest->isEnabled();
  s.relative = w.chkRelative->isEnabled();
  s.about = w.Action("mnuAbout")->isEnabled();
  s.openOutput = w.Action("pmnuOpenOutput")->isEnabled();
  return s;
}

class WindowCommands : public TWindowTest {
 protected:
  std::vector<std::string> Sources(int count, double seconds) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i)
      paths.push_back(rig.Tone(src / ("song " + std::to_string(i) + ".mp3"), seconds, i).string());
    return paths;
  }
  int Rows() const { return ui.grid->model()->rowCount(); }
  void Drop(const std::vector<std::string>& paths) {
    ASSERT_TRUE(DropPaths(w, paths));
    w->Media().WaitForListing();  // listed in the background (during a batch: kept, nothing to wait for)
  }
};

TEST_F(WindowCommands, BatchLocksTheControlsAndStartBecomesCancel) {
  Drop(Sources(2, 2.0));
  ASSERT_EQ(Rows(), 2);
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  ASSERT_TRUE(ui.rbSaveToSource->isChecked());

  TControlState during;
  std::string statusDuring;
  TBatchHold hold(*w, [&] {
    during = ReadControls(ui);
    statusDuring = Text(ui.lblProgress->text());
  });
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(hold.Fired());

  // During the batch only Start (now Cancel) works; afterwards everything
  // again, but beside the sources the folder box, "..." and the tree option
  // stay off.
  TControlState running{"Cancel", "Cancel", "Cancel", "stop"};
  EXPECT_EQ(during, running);
  EXPECT_NE(statusDuring.find("completed"), std::string::npos) << statusDuring;
  TControlState idle{"Start", "Start", "Start", "play"};
  idle.listCommands = idle.bitrate = idle.radios = idle.about = idle.openOutput = true;
  EXPECT_EQ(ReadControls(ui), idle);
  // The status bar says what the batch did.
  EXPECT_EQ(Text(ui.lblProgress->text()).rfind("2 converted \u2014 ", 0), 0u) << Text(ui.lblProgress->text());
  EXPECT_NE(Text(ui.lblProgress->text()).find("% saved)"), std::string::npos);
  EXPECT_EQ(Text(w->windowTitle()), "Brimtavel");

  EXPECT_EQ(FilesIn(src, ".lite.mp3").size(), 2u);
  EXPECT_EQ(Cell(ui.grid, 0, 3).toString(), "100%");
  EXPECT_EQ(Cell(ui.grid, 1, 4).toInt(), 100);

  // A new rate choice clears the progress cells.
  ChooseByKeys(ui.cboBitrate, 3);
  for (int row = 0; row < 2; ++row) {
    EXPECT_FALSE(Cell(ui.grid, row, 3).isValid());
    EXPECT_FALSE(Cell(ui.grid, row, 4).isValid());
  }
}

// A conversion that fails marks its row, counts it as failed (not as a
// corrupted file), and its tool tip says why, naming the file.
TEST_F(WindowCommands, AFailedRowSaysWhyInItsToolTip) {
  const auto sources = Sources(1, 1.0);
  Drop(sources);
  const fs::path out = rig.dir / "out";
  fs::create_directories(out);
  WriteAll(out / "ResizedFiles", {'x'});  // the copied tree cannot be made under it
  TypeFolder(ui.cboOutputPath, out.string());
  QTest::mouseClick(ui.chkRelative, Qt::LeftButton);
  ASSERT_TRUE(ui.chkRelative->isChecked());

  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));

  EXPECT_EQ(Cell(ui.grid, 0, 2).toString(), "Error resizing file.");
  EXPECT_EQ(ui.grid->model()->index(0, 0).data(TFileListModel::kClassRole).toInt(), kClassNotValid);
  EXPECT_EQ(Text(ui.lblNotValid->text()), "1 failed file");
  const std::string tip = Text(ui.grid->model()->index(0, 2).data(Qt::ToolTipRole).toString());
  EXPECT_NE(tip.find(sources[0]), std::string::npos) << tip;
  EXPECT_EQ(FilesIn(out, ".mp3"), std::vector<std::string>{});

  // The next batch starts without the old reason (and converts the row).
  fs::remove(out / "ResizedFiles");
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  EXPECT_EQ(ui.grid->model()->index(0, 2).data(Qt::ToolTipRole).toString(), QString());
  EXPECT_EQ(FilesIn(out, ".lite.mp3").size(), 1u);
}

TEST_F(WindowCommands, CancelStopsTheBatchAndLeavesNoFile) {
  Drop(Sources(3, 20.0));
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  TBatchHold hold(*w, [&] { QTest::mouseClick(ui.btnStart, Qt::LeftButton); }, {.at = 5});
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(hold.Fired());
  EXPECT_EQ(FilesIn(src, ".lite.mp3"), std::vector<std::string>{});
  EXPECT_EQ(FilesIn(src, "").size(), 3u);  // the sources, and nothing half-made
  EXPECT_FALSE(w->BatchRunning());
  EXPECT_EQ(Text(ui.btnStart->text()), "Start");
}

// File > Exit during a batch: the conversions stop, the settings are saved,
// the window closes once the last worker has ended, and no new file is left,
// neither under its name nor as the hidden unfinished one
// (".NAME.lite.mp3.<hex>.brimtavel-part").
TEST_F(WindowCommands, ClosingDuringABatchStopsItSavesAndCompletes) {
  const auto sources = Sources(3, 20.0);
  Drop(sources);
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  answerer.onModal = [](QWidget* box) {
    for (auto* button : box->findChildren<QPushButton*>())
      if (button->text() == "&Stop and quit") button->click();
  };
  TBatchHold hold(*w, [&] { ui.Action("mnuExit")->trigger(); }, {.at = 5});
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(hold.Fired());
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"Stop converting and quit?"});
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->BatchRunning());
  EXPECT_FALSE(w->BatchRunning());
  EXPECT_EQ(FilesIn(src, ".lite.mp3"), std::vector<std::string>{});
  EXPECT_EQ(FilesIn(src, ".brimtavel-part"), std::vector<std::string>{});
  EXPECT_EQ(FilesIn(src, ""), std::vector<std::string>(sources.begin(), sources.end()));
  EXPECT_NE(rig.IniText().find("SaveToSource=1"), std::string::npos);
  rig.window.reset();  // the window goes without waiting for anything
}

// A box the user opens during a batch runs an event loop of its own; the
// conversions' hand-overs to the main thread are served there too, so they
// go on while the box is open.
TEST_F(WindowCommands, ConversionsGoOnWhileAModalBoxIsOpen) {
  Drop(Sources(1, 30.0));
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  int atOpen = -1, atClose = -1;
  TBatchHold hold(
      *w,
      [&] {
        QMessageBox box(QMessageBox::Information, "test", "a box of the user's", QMessageBox::Ok, w);
        atOpen = Progress(*w, 0);
        QElapsedTimer open;
        open.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
          if (Progress(*w, 0) >= atOpen + 10 || open.elapsed() > 30000) box.accept();
        });
        poll.start(10);
        answerer.paused = true;
        hold.Release();  // the conversion goes on from here, with the box open
        box.exec();
        answerer.paused = false;
        atClose = Progress(*w, 0);
        if (w->BatchRunning()) QTest::mouseClick(ui.btnStart, Qt::LeftButton);  // Cancel: the rest is not needed
      },
      {.at = 2});
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(hold.Fired());
  EXPECT_GE(atClose, atOpen + 10) << "progress stalled while the box was open";
}

// An unexpected error inside the tag code, on a worker, reaches the user as a
// message box raised by the main thread. The worker only hands its row's
// result over: it never waits for the box, so it is done before the box is
// shown.
TEST_F(WindowCommands, TagCodeErrorsFromAWorkerBecomeAMessageBox) {
  std::atomic<bool> done{false};
  TRowResult result;
  result.outcome = TRowOutcome::Failed;
  result.alert = "the tag could not be read: out of memory";
  std::thread worker([&] {
    // As a batch's row does: the result goes to the main thread, which runs
    // the call while the test serves events below.
    QMetaObject::invokeMethod(w, [&] { w->RowFinished(0, result); }, Qt::QueuedConnection);
    done = true;
  });
  worker.join();
  EXPECT_TRUE(done.load());
  // The box comes once the main thread serves its events (here, not after
  // the test, when no one would answer it).
  EXPECT_TRUE(WaitFor([&] { return !answerer.Texts().empty(); }, std::chrono::seconds(10)));
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"the tag could not be read: out of memory"});
}

TEST_F(WindowCommands, ListCommandsWaitWhileABatchRuns) {
  const auto first = Sources(2, 8.0);
  Drop(first);
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  const std::string late = rig.Tone(rig.dir / "late" / "late.mp3", 1.0, 5).string();
  int rowsAfterDelete = -1, rowsAfterDrop = -1;
  TBatchHold hold(*w, [&] {
    ClickRow(ui.grid, 1);
    QTest::keyClick(ui.grid, Qt::Key_Delete);
    rowsAfterDelete = Rows();
    Drop({late});
    rowsAfterDrop = Rows();
    QTest::mouseClick(ui.btnStart, Qt::LeftButton);  // Cancel
  });
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(hold.Fired());
  EXPECT_EQ(rowsAfterDelete, 2);
  EXPECT_EQ(rowsAfterDrop, 2);
  w->Media().WaitForListing();
  ASSERT_EQ(Rows(), 3);  // the drop is listed once the batch is over
  EXPECT_EQ(Cell(ui.grid, 2, 0).toString(), QString::fromStdString(late));

  // Idle, Delete removes the selected row.
  ClickRow(ui.grid, 0);
  QTest::keyClick(ui.grid, Qt::Key_Delete);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Text(ui.lblHeader->text()), "2 files total:");
}

TEST_F(WindowCommands, RightClickSelectsTheRowUnderThePointer) {
  const auto paths = Sources(4, 1.0);
  Drop(paths);
  ClickRow(ui.grid, 0);
  const QRect third = ui.grid->visualRect(ui.grid->model()->index(2, 0));
  RightClick(ui.grid->viewport(), third.center());
  EXPECT_EQ(SelectedRow(ui.grid), 2);
  ChooseFromMenu(ui.PopupMenu1, ui.Action("pmnuRemove"));  // "Remove Selected File"
  ASSERT_EQ(Rows(), 3);
  std::vector<std::string> left;
  for (int row = 0; row < 3; ++row) left.push_back(Text(Cell(ui.grid, row, 0).toString()));
  EXPECT_EQ(left, (std::vector<std::string>{paths[0], paths[1], paths[3]}));

  // Below the last row: the last row.
  RightClick(ui.grid->viewport(), QPoint(20, ui.grid->viewport()->height() - 5));
  EXPECT_EQ(SelectedRow(ui.grid), 2);
  ui.PopupMenu1->close();
}

TEST_F(WindowCommands, VbrNoticeIsShownOnce) {
  ChooseByKeys(ui.cboBitrate, 14);  // "VBR Quality 0, Highest Quality"
  EXPECT_EQ(answerer.Texts().size(), 1u);
  ChooseByKeys(ui.cboBitrate, 19);
  ChooseByKeys(ui.cboBitrate, 2);
  ChooseByKeys(ui.cboBitrate, 23);
  EXPECT_EQ(answerer.Texts().size(), 1u);
}

TEST_F(WindowCommands, CounterClicksWalkThroughTheRowsOfTheirClass) {
  Drop({rig.Tone(src / "a.mp3").string(), rig.NotMp3(src / "b.mp3").string(), rig.Tone(src / "c.mp3").string(),
        rig.NotMp3(src / "d.mp3").string()});
  ASSERT_EQ(Text(ui.lblNotValid->text()), "2 corrupted files");
  std::vector<int> selected;
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(ui.lblNotValid, Qt::LeftButton);
    selected.push_back(SelectedRow(ui.grid));
  }
  EXPECT_EQ(selected, (std::vector<int>{1, 3, 1}));
}

// A recorder stands in for xdg-open: it writes its argument count and its
// arguments, one per line.
class OpenOutputLocation : public WindowCommands {
 protected:
  fs::path log = rig.dir / "opened.txt";
  void SetUp() override {
    const fs::path recorder = rig.dir / "recorder.sh";
    std::ofstream(recorder) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } >> '" << log.string()
                            << "'\n";
    fs::permissions(recorder, fs::perms::owner_all);
    SetDesktopOpener(recorder.string());
  }
  void TearDown() override { SetDesktopOpener(""); }
  // What the recorders wrote; call once they have ended (AllOpenersEnded).
  std::string Opened() {
    EXPECT_TRUE(fs::exists(log)) << "no opener was started";
    const auto bytes = ReadAll(log);
    return std::string(bytes.begin(), bytes.end());
  }
  // Runs a command of the window, then waits until every opener it started
  // has ended, its lines written. Each opener inherits the writing end of a
  // pipe, as every program the window starts inherits what is not closed on
  // exec; the reading end sees its end once the last holder has exited. The
  // window starts the opener before its command returns, so once the command
  // has returned and our own writing end is closed, the end of the pipe means
  // that no opener runs any more, and a log that is not there means that
  // none was started.
  void AllOpenersEnded(const std::function<void()>& command) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, 0), 0);
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    command();
    ::close(ends[1]);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
      pollfd p{ends[0], POLLIN, 0};
      char byte;
      if (::poll(&p, 1, 100) > 0) ended = ::read(ends[0], &byte, 1) <= 0;
    }
    ::close(ends[0]);
    ASSERT_TRUE(ended) << "an opener did not end";
  }
  // "Open Output Location" from the context menu, opened where the user
  // right-clicks: on the grid (which selects the row under the pointer) or on
  // "Add Folder" (which selects nothing); returns once the opener it started,
  // if any, has ended.
  void OpenOutputFrom(QWidget* where, QPoint pos, const TParts* window = nullptr) {
    const TParts& parts = window ? *window : ui;
    AllOpenersEnded([&] {
      RightClick(where, pos);
      ChooseFromMenu(parts.PopupMenu1, parts.Action("pmnuOpenOutput"));
    });
  }
};

TEST_F(OpenOutputLocation, FolderWithSpaceAndQuoteArrivesIntact) {
  const fs::path out = rig.dir / "it's my \"out\" folder";
  fs::create_directories(out);
  TypeFolder(ui.cboOutputPath, out.string());
  OpenOutputFrom(ui.grid->viewport(), QPoint(20, 20));  // no rows, nothing selected: the output folder
  EXPECT_EQ(Opened(), "1\n" + out.string() + "/\n");
}

TEST_F(OpenOutputLocation, SelectedRowOpensTheFolderOfItsNewFile) {
  Drop(Sources(1, 1.0));
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  OpenOutputFrom(ui.btnAddFolder, QPoint(10, 10));  // nothing selected, beside the sources: no folder
  ASSERT_TRUE(WaitFor([&] { return !answerer.Texts().empty(); }, std::chrono::seconds(5)));
  EXPECT_EQ(answerer.Texts().back(), "Select a file to open the folder its new file goes to.");
  EXPECT_FALSE(fs::exists(log));
  const QRect row = ui.grid->visualRect(ui.grid->model()->index(0, 0));
  OpenOutputFrom(ui.grid->viewport(), row.center());
  EXPECT_EQ(Opened(), "1\n" + src.string() + "/\n");
}

// A folder that is not there yet opens the nearest one above it that is; an
// output folder not chosen yet says so instead of doing nothing.
TEST_F(OpenOutputLocation, AFolderNotThereYetOpensTheNearestExistingOne) {
  TypeFolder(ui.cboOutputPath, (rig.dir / "new" / "deeper").string());
  OpenOutputFrom(ui.grid->viewport(), QPoint(20, 20));
  EXPECT_EQ(Opened(), "1\n" + rig.dir.path().string() + "/\n");
  fs::remove(log);

  TWindowRig fresh;
  const TParts empty(fresh.Open());
  OpenOutputFrom(empty.grid->viewport(), QPoint(20, 20), &empty);
  ASSERT_TRUE(WaitFor([&] { return !answerer.Texts().empty(); }, std::chrono::seconds(5)));
  EXPECT_EQ(answerer.Texts().back(), "No output folder has been chosen yet.");
  EXPECT_FALSE(fs::exists(log));
}

// A folder the box refused is not where the new files go: "Open Output
// Location" opens the folder last taken, for a row and for no row alike.
TEST_F(OpenOutputLocation, ARefusedFolderIsNotOpened) {
  const fs::path out = rig.dir / "out";
  fs::create_directories(out);
  TypeFolder(ui.cboOutputPath, out.string());
  TypeFolder(ui.cboOutputPath, "relout");  // refused, and the box keeps it
  ASSERT_EQ(answerer.Texts().size(), 1u);
  Drop(Sources(1, 1.0));
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(NewPathText(w->Media().Row(0)), out.string() + "/song 0.lite.mp3");
  OpenOutputFrom(ui.btnAddFolder, QPoint(10, 10));  // no row selected: the output folder
  EXPECT_EQ(Opened(), "1\n" + out.string() + "/\n");
  fs::remove(log);
  const QRect row = ui.grid->visualRect(ui.grid->model()->index(0, 0));
  OpenOutputFrom(ui.grid->viewport(), row.center());
  EXPECT_EQ(Opened(), "1\n" + out.string() + "/\n");
}

// Linux names are bytes: a folder named in Latin-1 reaches the opener with
// its bytes, not with a replacement character.
TEST_F(OpenOutputLocation, ALatin1FolderNameArrivesByteForByte) {
  const fs::path latin1 = rig.dir / std::string("caf\xe9");
  const fs::path tone = rig.Tone(latin1 / "a.mp3");
  w->AddPaths({tone.string()});
  w->Media().WaitForListing();
  ASSERT_EQ(Rows(), 1);
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  const QRect row = ui.grid->visualRect(ui.grid->model()->index(0, 0));
  OpenOutputFrom(ui.grid->viewport(), row.center());
  EXPECT_EQ(Opened(), "1\n" + latin1.string() + "/\n");
}

TEST(AboutBox, KeysAndTexts) {
  TfrmAbout about;
  EXPECT_EQ(Text(about.windowTitle()), "About Brimtavel");
  EXPECT_EQ(Text(about.lbl_product->text()), "Brimtavel for Linux v1.50");
  EXPECT_TRUE(about.lbl_product->font().bold());
  // The licence and the credits, each naming its licence, in the smaller font.
  struct TLine {
    QLabel* label;
    std::vector<std::string> words;
  } lines[] = {
      {about.lbl_licence, {"GNU General Public License, version 3 or later"}},
      {about.lbl_ffmpeg, {"FFmpeg", "LGPLv2.1 or later", "(the FFmpeg in use: " + FFmpegLicence() + ")"}},
      {about.lbl_lame, {"LAME", "LGPLv2 or later"}},
      {about.lbl_qt, {std::string("Qt ") + qVersion(), "LGPLv3"}},
  };
  for (const auto& line : lines) {
    const std::string text = Text(line.label->text());
    for (const auto& word : line.words) EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
    EXPECT_LT(line.label->font().pointSizeF(), about.font().pointSizeF()) << text;
  }
  EXPECT_EQ(Text(about.btn_mail->text()), MakerMailAddress());
  EXPECT_EQ(Text(about.btn_web->text()), MakerWebAddress());

  // Every text is shown whole: no label or button is narrower than its text
  // needs, and each lies inside the box without covering another.
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  const QRect box(QPoint(0, 0), about.size());
  std::vector<QWidget*> parts;
  for (QLabel* label : about.findChildren<QLabel*>()) parts.push_back(label);
  for (QPushButton* button : about.findChildren<QPushButton*>()) parts.push_back(button);
  for (QWidget* part : parts) {
    SCOPED_TRACE(Text(part->objectName()));
    EXPECT_GE(part->width(), part->sizeHint().width());
    EXPECT_GE(part->height(), std::min(part->sizeHint().height(), 22));
    EXPECT_TRUE(box.contains(part->geometry())) << Text(part->objectName());
    for (QWidget* other : parts) {
      if (other == part) continue;
      EXPECT_FALSE(part->geometry().intersects(other->geometry())) << Text(other->objectName());
    }
  }
  EXPECT_GE(about.width(), 497);  // never smaller than its classic size
  EXPECT_GE(about.height(), 216);
  about.hide();

  // Escape, released anywhere in the box, closes it with OK.
  QWidget* focusAtOpen = nullptr;
  QTimer::singleShot(0, &about, [&] {
    focusAtOpen = about.focusWidget();
    QTest::keyClick(about.lbl_ffmpeg, Qt::Key_Escape);
  });
  EXPECT_EQ(about.exec(), QDialog::Accepted);
  EXPECT_EQ(focusAtOpen, about.btn_ok);

  // Return right after opening presses OK, which has the focus.
  bool okPressed = false;
  QObject::connect(about.btn_ok, &QPushButton::clicked, [&] { okPressed = true; });
  QTimer::singleShot(0, &about, [&] { QTest::keyClick(about.focusWidget(), Qt::Key_Return); });
  EXPECT_EQ(about.exec(), QDialog::Accepted);
  EXPECT_TRUE(okPressed);
}

TEST_F(WindowCommands, AboutOpensFromItsMenuAsAModalBox) {
  std::string title;
  answerer.onModal = [&](QWidget* modal) { title = Text(modal->windowTitle()); };
  ui.Action("mnuAbout")->trigger();
  EXPECT_EQ(title, "About Brimtavel");
}

}  // namespace
}  // namespace brim::test
