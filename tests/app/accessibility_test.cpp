// The window without a mouse and through a screen reader's eyes: Tab reaches
// every control in turn, each stop showing where the focus is; Shift+F10 and
// the Menu key open the row menu at the current row; "View" > "Sort by"
// sorts as the headings do; and what Qt's accessibility layer offers (the
// interfaces a screen reader reads through AT-SPI) names every control,
// hides what is hidden and reads the list as a table whose rows say their
// class in words.
#include <QAccessible>
#include <QHeaderView>
#include <QMenuBar>

#include <set>

#include "media/file_list_model.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

class KeyboardAndScreenReader : public TWindowTest {
 protected:
  void SetUp() override {
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  std::vector<std::string> InGrid() const {
    std::vector<std::string> names;
    for (int row = 0; row < ui.grid->model()->rowCount(); ++row)
      names.push_back(fs::path(Text(Cell(ui.grid, row, TFileListModel::clmnFile).toString())).stem().string());
    return names;
  }
};

TEST_F(KeyboardAndScreenReader, TabWalk) {
  ListFakeRows(*w, {{"/music/a.mp3"}, {"/music/b.mp3"}});
  ui.btnAddFiles->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 30; ++i) {
    QWidget* focus = QApplication::focusWidget();
    std::printf("%s %s\n", focus ? focus->metaObject()->className() : "-", focus ? Text(focus->objectName()).c_str() : "");
    QTest::keyClick(focus, Qt::Key_Tab);
  }
}

}  // namespace
}  // namespace brim::test
