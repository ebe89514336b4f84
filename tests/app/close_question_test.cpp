// Closing during a batch asks first; a close that must not ask (a
// termination signal) does not; and what the list held back for the end of
// the batch (a drop) dies with the window instead of being applied after it.
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "window_fixture.h"

namespace brim::test {
namespace {

QPushButton* ButtonOf(QWidget* box, const char* text) {
  for (auto* button : box->findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

class WindowCloseQuestion : public TWindowTest {
 protected:
  // Rows of the given lengths, new files beside them.
  void List(const std::vector<double>& seconds) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < seconds.size(); ++i)
      paths.push_back(rig.Tone(src / ("song " + std::to_string(i) + ".mp3"), seconds[i], static_cast<int>(i)).string());
    w->AddPaths(paths);
    w->Media().WaitForListing();
    QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  }
  void Drop(const std::string& path) { ASSERT_TRUE(DropPaths(w, {path})); }
};

TEST_F(WindowCloseQuestion, KeepConvertingLeavesTheBatchRunningAndTheWindowOpen) {
  List({6.0, 6.0});
  std::string defaultButton, escapeButton;
  answerer.onModal = [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box->defaultButton()) defaultButton = Text(box->defaultButton()->text());
    if (box->escapeButton()) escapeButton = Text(box->escapeButton()->text());
    EXPECT_NE(ButtonOf(box, "&Stop and quit"), nullptr);
    ButtonOf(box, "&Keep converting")->click();
  };
  TBatchHold hold(*w, [&] { ui.Action("mnuExit")->trigger(); });
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(hold.Fired());
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"Stop converting and quit?"});
  EXPECT_EQ(defaultButton, "&Keep converting");
  EXPECT_EQ(escapeButton, "&Keep converting");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(FilesIn(src, ".lite.mp3").size(), 2u);  // both rows were converted
  EXPECT_EQ(FilesIn(src, ".brimtavel-part"), std::vector<std::string>{});

  // Idle, the window closes without a question.
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(answerer.Texts().size(), 1u);
}

// What a termination signal does: the window ends as "Stop and quit" ends it,
// asking nothing - also when the question is already open.
TEST_F(WindowCloseQuestion, ClosingWithoutAskingStopsTheBatchAndAnswersAnOpenQuestion) {
  for (const bool questionOpen : {false, true}) {
    SCOPED_TRACE(questionOpen ? "while the question is open" : "with no question open");
    TWindowRig other;
    TfrmBrimtavel& win = other.Open();
    const TParts parts(win);
    const fs::path folder = other.dir / "src";
    win.AddPaths({other.Tone(folder / "a.mp3", 20.0, 0).string(), other.Tone(folder / "b.mp3", 20.0, 1).string()});
    win.Media().WaitForListing();
    QTest::mouseClick(parts.rbSaveToSource, Qt::LeftButton);
    const std::size_t textsBefore = answerer.Texts().size();
    answerer.onModal = [&](QWidget*) { win.CloseWithoutAsking(); };
    TBatchHold hold(
        win,
        [&] {
          if (questionOpen)
            parts.Action("mnuExit")->trigger();
          else
            win.CloseWithoutAsking();
        },
        {.at = 2});
    QTest::mouseClick(parts.btnStart, Qt::LeftButton);
    ASSERT_TRUE(WaitForBatchEnd(win));
    ASSERT_TRUE(hold.Fired());
    EXPECT_EQ(answerer.Texts().size() - textsBefore, questionOpen ? 1u : 0u);
    EXPECT_FALSE(win.isVisible());
    EXPECT_FALSE(win.BatchRunning());
    EXPECT_EQ(FilesIn(folder, ".lite.mp3"), std::vector<std::string>{});
    EXPECT_EQ(FilesIn(folder, ".brimtavel-part"), std::vector<std::string>{});
    EXPECT_NE(other.IniText().find("SaveToSource=1"), std::string::npos);
    answerer.onModal = nullptr;
  }
}

TEST_F(WindowCloseQuestion, ADropHeldBackDuringTheBatchIsDroppedWhenTheWindowCloses) {
  List({20.0, 20.0});
  const std::string late = rig.Tone(rig.dir / "late" / "late.mp3", 1.0, 5).string();
  answerer.onModal = [](QWidget* box) { ButtonOf(box, "&Stop and quit")->click(); };
  std::size_t heldBeforeClose = 0;
  TBatchHold hold(*w, [&] {
    Drop(late);
    w->AddPaths({(rig.dir / "late").string()});  // as the command line gives a folder
    heldBeforeClose = w->Media().PendingDropCount();
    ui.Action("mnuExit")->trigger();
  });
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(hold.Fired());
  EXPECT_EQ(heldBeforeClose, 2u);
  EXPECT_FALSE(w->isVisible());
  // The batch has ended and nothing it held back was listed after the close.
  EXPECT_FALSE(w->BatchRunning());
  EXPECT_EQ(ui.grid->model()->rowCount(), 2);
  EXPECT_EQ(w->Media().PendingDropCount(), 0u);
  // A drop that reaches a closed window is not taken either.
  Drop(late);
  EXPECT_EQ(w->Media().PendingDropCount(), 0u);
  EXPECT_EQ(ui.grid->model()->rowCount(), 2);
}

}  // namespace
}  // namespace brim::test
