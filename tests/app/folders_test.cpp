// Folders as a Linux user expects them: where the dialogs open and what they
// remember, "~" and relative folders typed into the box, folders that differ
// only in letter case, when the box commits, and the window's size and place
// between runs.
#include <QFileDialog>
#include <QScreen>

#include "app/prompts.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

// A home folder of the test's own, with no desktop user-folder settings, so
// that the Music folder is $HOME/Music.
struct THomeScope {
  explicit THomeScope(const fs::path& root)
      : home(root / "home"), config(root / "xdg"), homeVar("HOME", home.string()),
        configVar("XDG_CONFIG_HOME", config.string()) {
    fs::create_directories(home);
    fs::create_directories(config);
  }
  fs::path home, config;
  TEnvScope homeVar, configVar;
};

// Answers the next file dialog: records the folder it opened in, then chooses
// pick in it (nothing: cancels).
class TFileDialogAnswer {
 public:
  TFileDialogAnswer(TModalAnswerer& answerer, std::string pick) : answerer_(answerer), pick_(std::move(pick)) {
    answerer_.paused = true;
    when_ = std::make_unique<TWhen>([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
                                    [this] {
                                      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                                      openedIn = Text(dialog->directory().absolutePath());
                                      title = Text(dialog->windowTitle());
                                      answerer_.paused = false;
                                      if (pick_.empty()) return dialog->reject();
                                      dialog->selectFile(QString::fromStdString(pick_));
                                      static_cast<QDialog*>(dialog)->accept();  // public there
                                    });
  }
  ~TFileDialogAnswer() { answerer_.paused = false; }
  std::string openedIn, title;

 private:
  TModalAnswerer& answerer_;
  std::string pick_;
  std::unique_ptr<TWhen> when_;
};

TEST(DialogStartFolder, RememberedElseMusicElseHome) {
  TTempDir dir;
  const THomeScope home(dir.path());
  const fs::path remembered = dir / "remembered";
  fs::create_directories(remembered);
  const std::string h = home.home.string();
  const std::string music = (home.home / "Music").string();

  EXPECT_EQ(AddDialogStartFolder(""), h);  // no Music folder yet
  EXPECT_EQ(AddDialogStartFolder(remembered.string()), remembered.string());
  fs::create_directories(music);
  EXPECT_EQ(AddDialogStartFolder(""), music);
  EXPECT_EQ(AddDialogStartFolder((dir / "gone").string()), music);  // a remembered folder since removed

  // The output chooser: the folder shown when it exists, else home.
  EXPECT_EQ(OutputChooserStartFolder(remembered.string()), remembered.string());
  EXPECT_EQ(OutputChooserStartFolder("~/Music"), music);
  EXPECT_EQ(OutputChooserStartFolder((dir / "not yet").string()), h);
  EXPECT_EQ(OutputChooserStartFolder(""), h);
  EXPECT_EQ(OutputChooserStartFolder("Music"), h);  // relative: nothing of the user's
}

class WindowFolders : public ::testing::Test {
 protected:
  TWindowRig rig;
  THomeScope home{rig.dir.path()};
  TModalAnswerer answerer;
  fs::path src = rig.dir / "src";
};

// Each add dialog opens where its last choice was made, also after a restart.
TEST_F(WindowFolders, AddDialogsRememberTheirFoldersAcrossRuns) {
  const std::string tone = rig.Tone(src / "a.mp3").string();
  const fs::path albums = rig.dir / "albums";
  rig.Tone(albums / "x" / "b.mp3");
  {
    const TParts ui(rig.Open());
    {
      TFileDialogAnswer answer(answerer, tone);
      QTest::mouseClick(ui.btnAddFiles, Qt::LeftButton);
      EXPECT_EQ(answer.openedIn, home.home.string());
    }
    {
      TFileDialogAnswer answer(answerer, albums.string());
      QTest::mouseClick(ui.btnAddFolder, Qt::LeftButton);
      EXPECT_EQ(answer.openedIn, home.home.string());
    }
    rig.window->Media().WaitForListing();
    EXPECT_EQ(ui.grid->model()->rowCount(), 2);
    rig.Close();
  }
  EXPECT_NE(rig.IniText().find("[Folders]\nAddFiles=" + src.string() + "\nAddFolder=" + albums.string() + "\n"),
            std::string::npos)
      << rig.IniText();

  const TParts again(rig.Open());
  {
    TFileDialogAnswer answer(answerer, "");
    QTest::mouseClick(again.btnAddFiles, Qt::LeftButton);
    EXPECT_EQ(answer.openedIn, src.string());
  }
  {
    TFileDialogAnswer answer(answerer, "");
    QTest::mouseClick(again.btnAddFolder, Qt::LeftButton);
    EXPECT_EQ(answer.openedIn, albums.string());
  }
}

// "..." opens at the folder shown when it is there; Start with no folder asks
// for one, from the home folder.
// Start on an empty list asks for files; the window lists them in the
// background and the batch starts once they are listed, without Start
// waiting for them.
TEST_F(WindowFolders, StartOnAnEmptyListConvertsTheChosenFilesOnceListed) {
  const TParts ui(rig.Open());
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  const fs::path tone = rig.Tone(src / "a.mp3");
  {
    TFileDialogAnswer answer(answerer, tone.string());
    QTest::mouseClick(ui.btnStart, Qt::LeftButton);
    EXPECT_EQ(answer.title, "Add Files");
  }
  EXPECT_TRUE(WaitFor([&] { return fs::exists(src / "a.lite.mp3") && !rig.window->BatchRunning(); }));
  EXPECT_EQ(ui.grid->model()->rowCount(), 1);
  EXPECT_EQ(rig.window->Scheduler().LastTotals().converted, 1);
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{});
}

TEST_F(WindowFolders, OutputChooserOpensAtTheShownFolderElseHome) {
  const fs::path out = rig.dir / "out";
  fs::create_directories(out);
  const TParts ui(rig.Open());
  rig.window->AddPaths({rig.Tone(src / "a.mp3").string()});
  rig.window->Media().WaitForListing();
  {
    TFileDialogAnswer answer(answerer, "");
    QTest::mouseClick(ui.btnStart, Qt::LeftButton);  // no folder yet: the chooser asks
    EXPECT_EQ(answer.title, "Choose a folder for new files");
    EXPECT_EQ(answer.openedIn, home.home.string());
  }
  {
    TFileDialogAnswer answer(answerer, "");
    QTest::mouseClick(ui.btnDest, Qt::LeftButton);
    EXPECT_EQ(answer.openedIn, home.home.string());
  }
  TypeFolder(ui.cboOutputPath, out.string());
  {
    TFileDialogAnswer answer(answerer, "");
    QTest::mouseClick(ui.btnDest, Qt::LeftButton);
    EXPECT_EQ(answer.openedIn, out.string());
  }
  TypeFolder(ui.cboOutputPath, (out / "later").string());
  {
    TFileDialogAnswer answer(answerer, "");
    QTest::mouseClick(ui.btnDest, Qt::LeftButton);
    EXPECT_EQ(answer.openedIn, home.home.string());
  }
}

// "~/out" is the home folder's "out"; "out" is refused, says why, and the box
// keeps the text and the focus, and Start converts nothing.
TEST_F(WindowFolders, TypedFolderTakesTheHomeFolderAndRefusesARelativeOne) {
  const TParts ui(rig.Open());
  rig.window->AddPaths({rig.Tone(src / "a.mp3").string()});
  rig.window->Media().WaitForListing();
  TypeFolder(ui.cboOutputPath, "~/out");
  EXPECT_EQ(Text(ui.cboOutputPath->currentText()), home.home.string() + "/out/");
  EXPECT_TRUE(answerer.Texts().empty());

  const fs::path cwd = fs::current_path();
  const std::string refusal = "The output folder \"out\" is not a full path. Type a folder that starts with / or ~.";
  TypeFolder(ui.cboOutputPath, "out");
  ASSERT_EQ(answerer.Texts().size(), 1u);
  EXPECT_EQ(answerer.Texts()[0], refusal);
  EXPECT_EQ(Text(ui.cboOutputPath->currentText()), "out");
  EXPECT_EQ(ui.cboOutputPath->count(), 1);  // the history has only the home folder's "out"
  EXPECT_EQ(rig.window->focusWidget(), ui.cboOutputPath);  // where the keys go back to

  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*rig.window));
  ASSERT_EQ(answerer.Texts().size(), 2u);
  EXPECT_EQ(answerer.Texts()[1], refusal);
  EXPECT_FALSE(fs::exists(cwd / "out"));
  EXPECT_FALSE(fs::exists(home.home / "out"));

  // Leaving the box for another control is refused the same way. (A desktop
  // gives the window back its activation when a message box closes; the
  // offscreen platform does not.)
  QApplication::setActiveWindow(rig.window.get());
  TypeFolder(ui.cboOutputPath, "rel", /*pressReturn=*/false);
  ui.chkRelative->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(answerer.Texts().size(), 3u);
  EXPECT_EQ(answerer.Texts()[2], "The output folder \"rel\" is not a full path. Type a folder that starts with / or ~.");
  EXPECT_EQ(rig.window->focusWidget(), ui.cboOutputPath);
  EXPECT_EQ(rig.window->Media().OutputFolderHistory(), std::vector<std::string>{home.home.string() + "/out/"});
}

// With "Save new files to their original folders" the box is not used: a
// relative folder left in it (disabled now) is not refused when the box loses
// the focus by being disabled, stops no Start, and the new file goes beside
// its source without a word.
TEST_F(WindowFolders, ARelativeFolderLeftInTheUnusedBoxDoesNotStopStart) {
  const TParts ui(rig.Open());
  const fs::path tone = rig.Tone(src / "a.mp3");
  rig.window->AddPaths({tone.string()});
  rig.window->Media().WaitForListing();
  TypeFolder(ui.cboOutputPath, "rel", /*pressReturn=*/false);
  ui.rbSaveToSource->click();  // chosen from the keyboard: the box is left only as it is disabled
  ASSERT_FALSE(ui.cboOutputPath->isEnabled());
  ASSERT_EQ(Text(ui.cboOutputPath->currentText()), "rel");
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*rig.window));
  EXPECT_TRUE(answerer.Texts().empty()) << answerer.Texts().front();
  EXPECT_TRUE(fs::exists(src / "a.lite.mp3"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "rel"));
}

// A relative folder kept in the settings by an older version is not put
// first in the history (nor anywhere in it): the box shows the first full
// one, and the rows are planned there.
TEST_F(WindowFolders, AStoredRelativeFolderIsLeftOutOfTheHistory) {
  const fs::path out = rig.dir / "out";
  rig.WriteIni("[OutputPath]\nPath0=relout/\nPath1=" + out.string() + "/\nPath2=./x/\n\n");
  const TParts ui(rig.Open());
  EXPECT_EQ(Text(ui.cboOutputPath->currentText()), out.string() + "/");
  EXPECT_EQ(ui.cboOutputPath->count(), 1);
  EXPECT_EQ(rig.window->Media().OutputFolderHistory(), std::vector<std::string>{out.string() + "/"});
  rig.window->AddPaths({rig.Tone(src / "a.mp3").string()});
  rig.window->Media().WaitForListing();
  EXPECT_EQ(NewPathText(rig.window->Media().Row(0)), out.string() + "/a.lite.mp3");
  rig.Close();
  EXPECT_NE(rig.IniText().find("[OutputPath]\nPath0=" + out.string() + "/\n"), std::string::npos) << rig.IniText();
  EXPECT_EQ(rig.IniText().find("relout"), std::string::npos) << rig.IniText();
}

// /data/OUT typed with /data/out/ in the history is its own folder, and the
// new file goes there.
TEST_F(WindowFolders, AFolderDifferingOnlyInCaseGetsTheNewFiles) {
  const fs::path lower = rig.dir / "data" / "out";
  const fs::path upper = rig.dir / "data" / "OUT";
  rig.WriteIni("[OutputPath]\nPath0=" + lower.string() + "/\n\n");
  const TParts ui(rig.Open());
  rig.window->AddPaths({rig.Tone(src / "a.mp3").string()});
  rig.window->Media().WaitForListing();
  TypeFolder(ui.cboOutputPath, upper.string());
  EXPECT_EQ(Text(ui.cboOutputPath->currentText()), upper.string() + "/");
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*rig.window));
  EXPECT_TRUE(fs::exists(upper / "a.lite.mp3"));
  EXPECT_FALSE(fs::exists(lower / "a.lite.mp3"));
}

// Switching to another window is no leaving: the half-typed folder stays out
// of the history until the user moves to another control or closes.
TEST_F(WindowFolders, TheBoxCommitsOnMovingToAnotherControlNotOnSwitchingWindows) {
  const TParts ui(rig.Open());
  TypeFolder(ui.cboOutputPath, "/half/typ", /*pressReturn=*/false);
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(WaitFor([&] { return other.isActiveWindow(); }, std::chrono::seconds(5)));
  EXPECT_EQ(ui.cboOutputPath->count(), 0);
  EXPECT_TRUE(rig.window->Media().OutputFolderHistory().empty());

  QApplication::setActiveWindow(rig.window.get());
  ASSERT_TRUE(WaitFor([&] { return ui.cboOutputPath->hasFocus(); }, std::chrono::seconds(5)));
  QTest::keyClicks(ui.cboOutputPath, "ed");
  ui.chkRelative->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(rig.window->Media().OutputFolderHistory(), std::vector<std::string>{"/half/typed/"});
}

QRect Area(QWidget& window) { return window.screen()->availableGeometry(); }

// Size and place come back at the next start.
TEST_F(WindowFolders, SizeAndPlaceComeBack) {
  QRect chosen;
  {
    TfrmBrimtavel& w = rig.Open();
    const QRect area = Area(w);
    const QSize size = w.minimumSizeHint().expandedTo(QSize(300, 200)) + QSize(7, 5);
    ASSERT_TRUE(size.width() < area.width() && size.height() < area.height()) << area.width() << "x" << area.height();
    w.resize(size);
    w.move(area.topLeft() + QPoint(3, 4));
    ASSERT_TRUE(WaitFor([&] { return w.geometry().size() == size; }, std::chrono::seconds(5)));
    chosen = QRect(w.pos(), w.size());  // the frame's place, the client's size
    rig.Close();
  }
  EXPECT_NE(rig.IniText().find("[Window]\nLeft=" + std::to_string(chosen.left()) + "\nTop=" +
                               std::to_string(chosen.top()) + "\nWidth=" + std::to_string(chosen.width()) +
                               "\nHeight=" + std::to_string(chosen.height()) + "\nMaximized=0\n"),
            std::string::npos)
      << rig.IniText();
  TfrmBrimtavel& again = rig.Open();
  EXPECT_EQ(again.pos(), chosen.topLeft());
  EXPECT_EQ(again.size(), chosen.size());
}

// A maximized window opens maximized, and keeps the place it goes back to.
TEST_F(WindowFolders, AMaximizedWindowOpensMaximized) {
  rig.WriteIni("[Window]\nLeft=20\nTop=30\nWidth=500\nHeight=400\nMaximized=1\n\n");
  TfrmBrimtavel& w = rig.Open();
  EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
  rig.Close();
  EXPECT_NE(rig.IniText().find("\nMaximized=1\n"), std::string::npos) << rig.IniText();
}

// A place saved on a screen that is no longer there (or larger than this
// one) opens the whole window on this screen, as near the saved place and as
// large as it allows.
TEST_F(WindowFolders, APlaceOffTheScreenOpensFullyOnIt) {
  QSize small;
  {
    TfrmBrimtavel& probe = rig.Open();
    small = probe.minimumSizeHint() + QSize(2, 2);
    rig.window.reset();
  }
  const struct {
    int left, top, width, height;
  } cases[] = {
      {5000, -300, small.width(), small.height()},  // right of and above the screen
      {-5000, 4000, small.width(), small.height()},  // left of and below it
      {5000, 40, 4000, 3000},                        // larger than it
  };
  for (const auto& c : cases) {
    rig.WriteIni("[Window]\nLeft=" + std::to_string(c.left) + "\nTop=" + std::to_string(c.top) + "\nWidth=" +
                 std::to_string(c.width) + "\nHeight=" + std::to_string(c.height) + "\nMaximized=0\n\n");
    TfrmBrimtavel& w = rig.Open();
    const QRect area = Area(w);
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << c.left << " " << frame.x() << "," << frame.y() << " " << frame.width()
                                      << "x" << frame.height();
    // Pushed to the edge nearest the saved place (give or take the frame,
    // which is only estimated before the window is shown).
    const int gap = c.left > 0 ? area.right() - frame.right() : frame.left() - area.left();
    EXPECT_GE(gap, 0) << c.left;
    EXPECT_LE(gap, 10) << c.left;
    if (c.width < area.width()) EXPECT_EQ(w.size(), QSize(c.width, c.height)) << c.left;
    rig.window.reset();
  }
}

}  // namespace
}  // namespace brim::test
