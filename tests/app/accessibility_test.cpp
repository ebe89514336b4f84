// The window without a mouse and through a screen reader's eyes: Tab reaches
// every control in turn with no stop where keys do nothing; Shift+F10 and the
// Menu key open the row menu at the current row; "View" > "Sort by" sorts as
// the headings do; and the interfaces a screen reader reads (through AT-SPI
// on the desktop) name every control, leave out what is hidden and read the
// list as a table of its shown columns whose rows say their class in words.
#include <QAccessible>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>

#include <algorithm>
#include <functional>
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
  // The files' names as the grid shows them, top to bottom.
  std::vector<std::string> InGrid() const {
    std::vector<std::string> names;
    for (int row = 0; row < ui.grid->model()->rowCount(); ++row)
      names.push_back(fs::path(Text(Cell(ui.grid, row, TFileListModel::clmnFile).toString())).stem().string());
    return names;
  }
  static std::string Name(QAccessibleInterface* iface) { return iface ? Text(iface->text(QAccessible::Name)) : ""; }
  static std::string Name(QObject* object) { return Name(QAccessible::queryAccessibleInterface(object)); }
  // Every interface below root, depth first, as a screen reader walks them.
  static void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
    if (!root) return;
    visit(root);
    for (int i = 0; i < root->childCount(); ++i) Walk(root->child(i), visit);
  }
};

TEST_F(KeyboardAndScreenReader, TabReachesEveryControlOnceAndShiftTabWalksBack) {
  ListFakeRows(*w, {{"/music/a.mp3"}, {"/music/b.mp3"}});
  const std::vector<std::string> expected = {
      "btnAddFiles", "btnAddFolder", "btnRemove",         "btnClear",         "btnStart",
      "Grid1",       "rbSaveTo",     "cboOutputPath",     "btnDest",          "chkRelative",
      "chkTreeBelowAdded", "chkOriginalNames", "chkSkipConverted", "cboBitrate", "btnFit"};
  const auto walk = [&](Qt::KeyboardModifiers modifiers) {
    ui.btnAddFiles->setFocus(Qt::TabFocusReason);
    std::vector<std::string> stops;
    for (std::size_t i = 0; i <= expected.size(); ++i) {
      QWidget* focus = QApplication::focusWidget();
      if (!focus) break;
      stops.push_back(Text(focus->objectName()));
      QTest::keyClick(focus, Qt::Key_Tab, modifiers);
    }
    return stops;
  };
  // Round once and back to the start: every stop is a control that takes keys.
  std::vector<std::string> forward = expected;
  forward.push_back(expected.front());
  EXPECT_EQ(walk({}), forward);
  std::vector<std::string> backward(expected.rbegin(), expected.rend() - 1);
  backward.insert(backward.begin(), expected.front());
  backward.push_back(expected.front());
  EXPECT_EQ(walk(Qt::ShiftModifier), backward);
}

TEST_F(KeyboardAndScreenReader, FocusIsDrawnAroundTheListsCurrentRowAndTheToolBarsButton) {
  ListFakeRows(*w, {{"/music/a.mp3"}, {"/music/b.mp3"}, {"/music/c.mp3"}});
  ui.grid->setFocus(Qt::TabFocusReason);
  QTest::keyClick(ui.grid, Qt::Key_Down);
  QTest::keyClick(ui.grid, Qt::Key_Down, Qt::ControlModifier);  // current: b, selected: a
  const QColor highlight = ui.grid->palette().color(QPalette::Highlight);
  const auto framed = [&](int row) {
    const QImage shot = ui.grid->viewport()->grab().toImage();
    const QRect at = ui.grid->visualRect(ui.grid->model()->index(row, TFileListModel::clmnSize));
    const qreal scale = shot.devicePixelRatio();
    const auto pixel = [&](int x, int y) { return shot.pixelColor(int(x * scale), int(y * scale)); };
    return pixel(at.center().x(), at.top()) == highlight && pixel(at.center().x(), at.bottom()) == highlight;
  };
  EXPECT_TRUE(framed(1));
  EXPECT_FALSE(framed(2));
  ui.btnDest->setFocus(Qt::TabFocusReason);  // elsewhere: the list shows no focus
  EXPECT_FALSE(framed(1));

  // A tool-bar button, which the style leaves flat, is framed while it has
  // the focus.
  const auto buttonFramed = [&](QToolButton* button) {
    const QImage shot = button->grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    return shot.pixelColor(int(1 * scale), int(button->height() / 2 * scale)) == highlight;
  };
  for (QToolButton* button : {ui.btnAddFiles, ui.btnStart}) {
    SCOPED_TRACE(Text(button->objectName()));
    EXPECT_FALSE(buttonFramed(button));
    button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(buttonFramed(button));
  }
}

TEST_F(KeyboardAndScreenReader, ShiftF10AndTheMenuKeyOpenTheRowMenuAtTheCurrentRow) {
  struct TCase {
    const char* what;
    std::function<void()> ask;
  };
  const TCase cases[] = {
      {"Shift+F10", [&] { QTest::keyClick(ui.grid, Qt::Key_F10, Qt::ShiftModifier); }},
      {"the Menu key", [&] { QTest::keyClick(ui.grid, Qt::Key_Menu); }},
      // X11 turns the Menu key into the desktop's own request, at the pointer.
      {"the desktop's keyboard request",
       [&] {
         QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), ui.grid->mapToGlobal(QPoint(1, 1)));
         QApplication::sendEvent(ui.grid, &request);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ListFakeRows(*w, {{"/music/a.mp3"}, {"/music/b.mp3"}, {"/music/c.mp3"}});
    ui.grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui.grid, Qt::Key_Down);
    QTest::keyClick(ui.grid, Qt::Key_Down);  // b, the second row
    c.ask();
    ASSERT_TRUE(WaitFor([&] { return ui.PopupMenu1->isVisible(); }, std::chrono::seconds(5))) << "no menu opened";
    const QRect row = ui.grid->visualRect(ui.grid->model()->index(1, TFileListModel::clmnFile));
    const QRect rowOnScreen(ui.grid->viewport()->mapToGlobal(row.topLeft()), row.size());
    EXPECT_LE(std::abs(ui.PopupMenu1->pos().y() - rowOnScreen.bottom()), row.height())
        << "menu at " << ui.PopupMenu1->pos().y() << ", row at " << rowOnScreen.top();
    // It is the row menu, acting on the row the keys chose.
    ChooseFromMenu(ui.PopupMenu1, ui.Action("pmnuRemove"));
    EXPECT_EQ(Sources(w->Media()), (std::vector<std::string>{"/music/a.mp3", "/music/c.mp3"}));
  }
}

TEST_F(KeyboardAndScreenReader, ViewMenuSortsAsTheHeadingsDoAndShowsTheirSort) {
  ListFakeRows(*w, {{"/music/b.mp3", TRowType::Mp3, 300, 100},
                    {"/music/c.mp3", TRowType::Mp3, 100, 90},
                    {"/music/a.mp3", TRowType::Mp3, 200, 300}});
  QMenu* view = Part<QMenu>(*w, "menuView");
  ASSERT_TRUE(view);
  std::vector<std::string> titles;
  for (QAction* menu : w->menuBar()->actions()) titles.push_back(Shown(menu->text()));
  EXPECT_EQ(titles, (std::vector<std::string>{"File", "View", "About"}));

  struct TStep {
    const char* entry;
    std::vector<std::string> order;
    int column;
    Qt::SortOrder sortOrder;
  };
  const TStep steps[] = {
      {"mnuSortByFile", {"a", "b", "c"}, TFileListModel::clmnFile, Qt::AscendingOrder},
      {"mnuSortDescending", {"c", "b", "a"}, TFileListModel::clmnFile, Qt::DescendingOrder},
      {"mnuSortBySize", {"b", "a", "c"}, TFileListModel::clmnSize, Qt::DescendingOrder},
      {"mnuSortAscending", {"c", "a", "b"}, TFileListModel::clmnSize, Qt::AscendingOrder},
      // By class: green (b), yellow (c), red (a).
      {"mnuSortByClass", {"b", "c", "a"}, TFileListModel::clmnProgress, Qt::AscendingOrder},
  };
  QHeaderView* header = ui.grid->horizontalHeader();
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.entry);
    ui.Action(step.entry)->trigger();
    EXPECT_EQ(InGrid(), step.order);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), step.column);
    EXPECT_EQ(header->sortIndicatorOrder(), step.sortOrder);
  }

  // A click on a heading is shown in the menu: its column, its order.
  const auto clickHeading = [&](int column) {
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  };
  clickHeading(TFileListModel::clmnFile);
  EXPECT_TRUE(ui.Action("mnuSortByFile")->isChecked());
  EXPECT_FALSE(ui.Action("mnuSortByClass")->isChecked());
  EXPECT_TRUE(ui.Action("mnuSortAscending")->isChecked());
  clickHeading(TFileListModel::clmnFile);
  EXPECT_TRUE(ui.Action("mnuSortDescending")->isChecked());
  EXPECT_EQ(InGrid(), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(KeyboardAndScreenReader, EveryControlIsNamedAndNothingHiddenIsRead) {
  ListFakeRows(*w, {{"/music/a.mp3"}});
  const std::set<QAccessible::Role> controls = {QAccessible::PushButton, QAccessible::RadioButton,
                                                QAccessible::CheckBox,   QAccessible::ComboBox,
                                                QAccessible::EditableText, QAccessible::MenuItem,
                                                QAccessible::ProgressBar,  QAccessible::Table};
  std::set<QObject*> reached;
  Walk(QAccessible::queryAccessibleInterface(w), [&](QAccessibleInterface* iface) {
    reached.insert(iface->object());
    if (controls.count(iface->role()))
      EXPECT_FALSE(Name(iface).empty()) << "an unnamed control of role " << iface->role() << " ("
                                        << (iface->object() ? Text(iface->object()->objectName()) : "") << ")";
    // What the window shows of its own (not a closed menu or list) is shown.
    auto* widget = qobject_cast<QWidget*>(iface->object());
    if (widget && widget->window() == w)
      EXPECT_TRUE(widget->isVisible()) << Text(widget->objectName()) << " is hidden but read";
  });
  // (a green list shows the green bar of the three)
  for (const char* hidden : {"chkJointStereo", "PanelNewYellow", "PanelNewRed", "lblTimeLeft"})
    EXPECT_FALSE(reached.count(Part<QWidget>(*w, hidden))) << hidden;
  EXPECT_TRUE(reached.count(ui.btnDest) && reached.count(ui.cboBitrate) && reached.count(ui.grid));

  // Names that say what a control is for, where its text does not.
  EXPECT_EQ(Name(ui.btnDest), "Choose the output folder");
  EXPECT_EQ(Name(ui.cboOutputPath->lineEdit()), "Output folder");
  EXPECT_EQ(Name(ui.ProgressBar1), "Progress");
  QAccessibleValueInterface* progress = QAccessible::queryAccessibleInterface(ui.ProgressBar1)->valueInterface();
  ASSERT_TRUE(progress);  // the bar is read by its value
  ui.ProgressBar1->setValue(37);
  EXPECT_EQ(progress->currentValue().toInt(), 37);
  EXPECT_EQ(Text(ui.cboBitrate->accessibleName()), "Rate");
  // On Linux a list box is read by the choice it shows and named by its
  // labels, as GTK's are.
  const std::pair<QWidget*, std::string> boxes[] = {{ui.cboBitrate, "Rate"}, {ui.cboOutputPath, "Output folder"}};
  for (const auto& [box, name] : boxes) {
    std::vector<std::string> labels;
    for (const auto& [label, relation] : QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label))
      labels.push_back(Name(label));
    EXPECT_FALSE(labels.empty() || labels.front() != name) << name;
  }
  // The bars read as the totals they draw, the counters as their class.
  EXPECT_EQ(Name(ui.PanelOldSize), Text(ui.lblOldSize->text()));
  EXPECT_EQ(Name(ui.PanelNewGreen), Text(ui.lblNewSize->text()));
  EXPECT_EQ(Name(ui.lblGreen), "clearly smaller: " + Text(ui.lblGreen->text()));
  EXPECT_EQ(Name(ui.lblNotValid), "Not valid: none");

  // The box "Fit into…" opens names its controls too.
  answerer.paused = true;
  TypeFolder(ui.cboOutputPath, (rig.dir / "out").string());
  QTest::mouseClick(Part<QPushButton>(*w, "btnFit"), Qt::LeftButton);
  QDialog* fit = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (fit = w->findChild<QDialog*>("dlgFit")) && fit->isVisible(); },
                      std::chrono::seconds(10)));
  std::vector<std::string> named;
  Walk(QAccessible::queryAccessibleInterface(fit), [&](QAccessibleInterface* iface) {
    if (!controls.count(iface->role())) return;
    named.push_back(Name(iface));
    EXPECT_FALSE(named.back().empty()) << "an unnamed control of role " << iface->role() << " in the fit box";
  });
  EXPECT_NE(std::find(named.begin(), named.end(), "Size"), named.end());
  fit->reject();
}

TEST_F(KeyboardAndScreenReader, ListIsReadAsATableOfItsShownColumnsWithEachRowsClass) {
  // One row of each class, and one under way.
  ListFakeRows(*w, {{"/music/smaller.mp3", TRowType::Mp3, 10000, 5000},
                    {"/music/same.mp3", TRowType::Mp3, 10000, 9900},
                    {"/music/larger.mp3", TRowType::Mp3, 10000, 12000},
                    {"/music/broken.mp3", TRowType::NotValid, 900, 900},
                    {"/music/running.mp3", TRowType::Mp3, 10000, 5000, 40}});
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(ui.grid);
  ASSERT_TRUE(iface);
  EXPECT_EQ(iface->role(), QAccessible::Table);
  QAccessibleTableInterface* table = iface->tableInterface();
  ASSERT_TRUE(table);
  // "Dest file" is hidden, and so are the row headings.
  std::vector<std::string> headings;
  for (int column = 0; column < table->columnCount(); ++column)
    headings.push_back(Text(table->columnDescription(column)));
  EXPECT_EQ(headings, (std::vector<std::string>{"File", "Old | New size", "%", "Progress"}));
  EXPECT_EQ(iface->childCount(), (5 + 1) * 4);
  EXPECT_EQ(Name(iface->child(1)), "Old | New size");

  struct TRowRead {
    std::string file, classText, progress;
  };
  const TRowRead expected[] = {{"/music/smaller.mp3", "clearly smaller", "clearly smaller"},
                               {"/music/same.mp3", "about as large", "about as large"},
                               {"/music/larger.mp3", "larger", "larger"},
                               {"/music/broken.mp3", "Not valid", "Not valid"},
                               {"/music/running.mp3", "clearly smaller", "clearly smaller, 40%"}};
  ASSERT_EQ(table->rowCount(), 5);
  ClickRow(ui.grid, 4);  // the focus is on the row's first cell
  EXPECT_EQ(Name(iface->focusChild()), "/music/running.mp3");
  for (int row = 0; row < 5; ++row) {
    const TRowRead& e = expected[row];
    SCOPED_TRACE(e.file);
    EXPECT_EQ(Name(table->cellAt(row, 0)), e.file);
    EXPECT_EQ(Name(table->cellAt(row, 3)), e.progress);
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(Text(table->cellAt(row, column)->text(QAccessible::Description)), e.classText);
    // Each cell knows its place and heading, as a reader announces them.
    QAccessibleTableCellInterface* cell = table->cellAt(row, 1)->tableCellInterface();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->rowIndex(), row);
    EXPECT_EQ(cell->columnIndex(), 1);
    ASSERT_EQ(cell->columnHeaderCells().size(), 1);
    EXPECT_EQ(Name(cell->columnHeaderCells().front()), "Old | New size");
  }

  // Rows that go are gone from the table too.
  ClickRow(ui.grid, 0);
  QTest::keyClick(ui.grid, Qt::Key_Delete);
  EXPECT_EQ(table->rowCount(), 4);
  EXPECT_EQ(Name(table->cellAt(0, 0)), "/music/same.mp3");
}

}  // namespace
}  // namespace brim::test
