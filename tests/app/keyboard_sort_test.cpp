// The window by keyboard and in order: the standard keys of the commands, the
// grid walked and trimmed with the keys alone, mnemonics and the keys shown in
// tool tips, and the grid sorted by a click on a heading while the list (and
// the batch, which converts it) keeps its own order.
#include <QHeaderView>
#include <QMenuBar>
#include <QTableView>

#include <algorithm>
#include <map>
#include <set>

#include "media/file_list_model.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

struct TListed {
  std::string name;
  int64_t oldSize = 10000;
  int64_t new_size = 5000;
  std::string type = "mp3";
};

// Lists rows of known names and sizes, so an order can be checked without
// files of those sizes.
void ListRows(TfrmBrimtavel& w, const std::vector<TListed>& rows) {
  std::vector<TFakeRow> fake;
  for (const TListed& row : rows)
    fake.push_back({"/music/" + row.name + ".mp3", row.type == "mp3" ? TRowType::Mp3 : TRowType::NotValid,
                    row.oldSize, row.new_size});
  ListFakeRows(w, fake);
}

class KeyboardAndOrder : public TWindowTest {
 protected:
  void SetUp() override {
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }

  // The list's paths, in the core's order.
  std::vector<std::string> Listed() const { return Sources(w->Media()); }
  // The paths as the grid shows them, top to bottom.
  std::vector<std::string> InGrid() const {
    std::vector<std::string> paths;
    for (int row = 0; row < ui.grid->model()->rowCount(); ++row)
      paths.push_back(Text(Cell(ui.grid, row, TFileListModel::clmnFile).toString()));
    return paths;
  }
  std::vector<int> SelectedGridRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : ui.grid->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  // A key as the user presses it: to the widget with the focus.
  void Press(int key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "nothing has the focus";
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
  }
  void ClickHeading(int column) {
    QHeaderView* header = ui.grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }
  std::string Path(const std::string& name) const { return "/music/" + name + ".mp3"; }
};

TEST_F(KeyboardAndOrder, GridIsWalkedAndTrimmedByKeyboard) {
  ListRows(*w, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
  ui.grid->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Down);  // onto the first row
  Press(Qt::Key_Down);
  EXPECT_EQ(SelectedGridRows(), (std::vector<int>{1}));
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(SelectedGridRows(), (std::vector<int>{1, 2, 3}));

  Press(Qt::Key_Delete);  // the three go at once, and only they
  EXPECT_EQ(Listed(), (std::vector<std::string>{Path("a"), Path("e")}));
  EXPECT_EQ(Text(ui.lblHeader->text()), "2 files total:");

  // Tab leaves the grid for the next control at once; Shift+Tab comes back.
  Press(Qt::Key_Tab);
  QWidget* next = QApplication::focusWidget();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, ui.grid);
  EXPECT_TRUE(w->isAncestorOf(next));
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), ui.grid);

  // Ctrl and Shift clicks pick rows apart; the context menu's entry removes
  // them all, and a right click on a selected row keeps the selection.
  ListRows(*w, {{"a"}, {"b"}, {"c"}, {"d"}});
  ClickRow(ui.grid, 0);
  QTest::mouseClick(ui.grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    ui.grid->visualRect(ui.grid->model()->index(2, 0)).center());
  EXPECT_EQ(SelectedGridRows(), (std::vector<int>{0, 2}));
  RightClick(ui.grid->viewport(), ui.grid->visualRect(ui.grid->model()->index(2, 0)).center());
  ChooseFromMenu(ui.PopupMenu1, ui.Action("pmnuRemove"));
  EXPECT_EQ(Listed(), (std::vector<std::string>{Path("b"), Path("d")}));
}

TEST_F(KeyboardAndOrder, DeleteIsTheGridsAndRemovesOnce) {
  ListRows(*w, {{"a"}, {"b"}, {"c"}});
  ClickRow(ui.grid, 1);
  // Typed into the folder box, Delete edits the text and leaves the list.
  TypeFolder(ui.cboOutputPath, "/tmp/xy", false);
  QTest::keyClick(ui.cboOutputPath, Qt::Key_Home);
  QTest::keyClick(ui.cboOutputPath, Qt::Key_Right);
  Press(Qt::Key_Delete);
  // (still a full path: leaving the box commits it, and a relative one would be refused)
  EXPECT_EQ(Text(ui.cboOutputPath->currentText()), "/mp/xy");
  EXPECT_EQ(Listed().size(), 3u);
  // In the grid, one press removes one selected row, not two.
  ui.grid->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Delete);
  EXPECT_EQ(Listed(), (std::vector<std::string>{Path("a"), Path("c")}));
}

TEST_F(KeyboardAndOrder, StandardKeysOpenTheirBoxes) {
  struct TCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::string title;
  };
  const TCase cases[] = {
      {Qt::Key_O, Qt::ControlModifier, "Add Files"},
      {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier,
       "Select a folder (files in all subdirectories will be included as well)."},
      {Qt::Key_F1, {}, "About Brimtavel"},
  };
  for (const TCase& c : cases) {
    std::string opened;
    answerer.onModal = [&](QWidget* modal) { opened = Text(modal->windowTitle()); };
    QApplication::setActiveWindow(w);  // back from the box before
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ui.grid->setFocus(Qt::TabFocusReason);
    Press(c.key, c.modifiers);
    WaitFor([&] { return !opened.empty(); }, std::chrono::seconds(10));
    EXPECT_EQ(opened, c.title);
  }
}

TEST_F(KeyboardAndOrder, CtrlQClosesAndKeepsTheSettings) {
  ListRows(*w, {{"a"}});
  TypeFolder(ui.cboOutputPath, (rig.dir / "typed").string(), false);
  Press(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return !w->isVisible(); }, std::chrono::seconds(10)));
  EXPECT_NE(rig.IniText().find((rig.dir / "typed").string()), std::string::npos) << rig.IniText();
}

TEST_F(KeyboardAndOrder, MnemonicsAreUniqueAndKeysShowInToolTips) {
  // Each scope's mnemonics: the window's (menu titles, buttons, check boxes,
  // radio buttons, group titles) and each menu's own.
  const auto check = [](const std::vector<QString>& texts, const std::string& scope) {
    std::set<QKeySequence> seen;
    for (const QString& text : texts) {
      const QKeySequence key = QKeySequence::mnemonic(text);
      EXPECT_FALSE(key.isEmpty()) << scope << ": \"" << Text(text) << "\" has no mnemonic";
      EXPECT_TRUE(seen.insert(key).second || key.isEmpty())
          << scope << ": \"" << Text(text) << "\" repeats " << Text(key.toString());
    }
  };
  std::vector<QString> window;
  for (QAction* menu : w->menuBar()->actions()) window.push_back(menu->text());
  for (QAbstractButton* button : w->findChildren<QAbstractButton*>())
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) window.push_back(button->text());
  for (QGroupBox* group : {ui.grpOutputLocation, ui.grpFormat}) window.push_back(group->title());
  check(window, "window");
  for (QMenu* menu : {ui.menuFile, ui.PopupMenu1}) {
    std::vector<QString> entries;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) entries.push_back(action->text());
    check(entries, Text(menu->objectName()));
  }

  // The tool bar names its keys; the menus show them beside the entries.
  const std::pair<QToolButton*, std::string> tips[] = {{ui.btnAddFiles, "Add Files (Ctrl+O)"},
                                                       {ui.btnAddFolder, "Add Folder (Ctrl+Shift+O)"},
                                                       {ui.btnRemove, "Remove File (Del)"},
                                                       {ui.btnClear, "Clear List"},
                                                       {ui.btnStart, "Start (Ctrl+Return)"}};
  for (const auto& [button, tip] : tips) EXPECT_EQ(Text(button->toolTip()), tip);
  EXPECT_EQ(ui.Action("mnuExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(ui.Action("mnuAbout")->shortcut(), QKeySequence(Qt::Key_F1));
  // A label the user reads is unchanged by its mnemonic.
  EXPECT_EQ(Shown(ui.rbSaveTo->text()), "Save new files to: ");
  EXPECT_EQ(Text(ui.btnAddFiles->text()), "Add Files");
}

TEST_F(KeyboardAndOrder, CountersSayWhatTheyCountAndWhatAClickDoes) {
  std::set<std::string> tips;
  for (QLabel* counter : {ui.lblGreen, ui.lblYellow, ui.lblRed, ui.lblNotValid}) {
    const std::string tip = Text(counter->toolTip());
    EXPECT_NE(tip.find("click to select the next one"), std::string::npos) << Text(counter->objectName()) << ": " << tip;
    tips.insert(tip);
  }
  EXPECT_EQ(tips.size(), 4u);  // each says what it alone counts
}

TEST_F(KeyboardAndOrder, CtrlReturnStartsAndEscapeCancelsOnlyARunningBatch) {
  std::vector<std::string> sources;
  for (int i = 0; i < 3; ++i) sources.push_back(rig.Tone(src / ("song " + std::to_string(i) + ".mp3"), 8.0, i).string());
  w->AddPaths(sources);
  w->Media().WaitForListing();
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  ui.grid->setFocus(Qt::TabFocusReason);

  Press(Qt::Key_Escape);  // idle: nothing to stop, nothing starts
  QApplication::processEvents();
  EXPECT_FALSE(w->BatchRunning());
  EXPECT_EQ(Text(ui.btnStart->text()), "Start");

  bool ranWhenEscaped = false;
  std::string tipDuring;
  TBatchHold hold(*w, [&] {
    ranWhenEscaped = w->BatchRunning();
    tipDuring = Text(ui.btnStart->toolTip());
    Press(Qt::Key_Escape);
  });
  Press(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(hold.Fired()) << "Ctrl+Return started no batch";
  EXPECT_TRUE(ranWhenEscaped);
  EXPECT_EQ(tipDuring, "Cancel (Esc)");
  EXPECT_FALSE(w->BatchRunning());
  EXPECT_NE(Text(ui.lblProgress->text()).find("cancelled"), std::string::npos) << Text(ui.lblProgress->text());
  EXPECT_EQ(Text(ui.btnStart->toolTip()), "Start (Ctrl+Return)");
}

TEST_F(KeyboardAndOrder, HeadingsSortTheViewBothWaysAndTheListKeepsItsOrder) {
  // Names where code-point order, digit-by-digit order and case differ from
  // a reader's; sizes whose texts sort otherwise than their numbers ("10 KB"
  // before "9 KB"), two of them alike in old size; every class once.
  const std::vector<TListed> rows = {
      {"zeta", 9 * 1024, 9 * 1024},          // yellow
      {"long_10", 10 * 1024, 5 * 1024},      // green
      {"\xC3\x89mile", 1024, 2048},          // red
      {"long_1", 10 * 1024, 4 * 1024},       // green
      {"long_2", 900, 900, "Not valid"},  // not valid
  };
  ListRows(*w, rows);
  const std::vector<std::string> listOrder = Listed();
  EXPECT_EQ(InGrid(), listOrder);  // no order until the user asks
  EXPECT_FALSE(ui.grid->horizontalHeader()->isSortIndicatorShown());

  const auto paths = [&](const std::vector<int>& order) {
    std::vector<std::string> p;
    for (int i : order) p.push_back(Path(rows[static_cast<std::size_t>(i)].name));
    return p;
  };
  const auto reversed = [](std::vector<std::string> p) {
    std::reverse(p.begin(), p.end());
    return p;
  };
  // The list rows in an order given by a key (ties in list order).
  const auto byKey = [&](auto key) {
    std::vector<int> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return paths(order);
  };

  // By name in a reader's order: accents with their letter, numbers whole.
  ClickHeading(TFileListModel::clmnFile);
  EXPECT_EQ(InGrid(), paths({2, 3, 4, 1, 0}));
  ClickHeading(TFileListModel::clmnFile);
  EXPECT_EQ(InGrid(), reversed(paths({2, 3, 4, 1, 0})));
  EXPECT_TRUE(ui.grid->horizontalHeader()->isSortIndicatorShown());

  // By the old size as a number, equal old sizes by the new size.
  ClickHeading(TFileListModel::clmnSize);
  const auto bySize = byKey([&](int i) { return std::pair(rows[i].oldSize, rows[i].new_size); });
  EXPECT_EQ(InGrid(), bySize);
  ClickHeading(TFileListModel::clmnSize);
  EXPECT_EQ(InGrid(), reversed(bySize));

  // The bar column groups the rows by class.
  ClickHeading(TFileListModel::clmnProgress);
  const auto byClass = byKey([&](int i) { return static_cast<int>(w->Media().ColorItem(static_cast<std::size_t>(i))); });
  EXPECT_EQ(InGrid(), byClass);
  ClickHeading(TFileListModel::clmnPercent);  // "%" does not sort
  EXPECT_EQ(InGrid(), byClass);
  EXPECT_EQ(ui.grid->horizontalHeader()->sortIndicatorSection(), TFileListModel::clmnProgress);

  EXPECT_EQ(Listed(), listOrder);  // the core's list never moved

  // What the window does with "the selected row" follows the view: the
  // counter walks down the grid, and Delete removes the row seen selected.
  ClickHeading(TFileListModel::clmnFile);  // Émile, long_1, long_2, long_10, zeta
  QTest::mouseClick(ui.lblGreen, Qt::LeftButton);
  EXPECT_EQ(Text(Cell(ui.grid, SelectedRow(ui.grid), 0).toString()), Path("long_1"));
  QTest::mouseClick(ui.lblGreen, Qt::LeftButton);
  EXPECT_EQ(Text(Cell(ui.grid, SelectedRow(ui.grid), 0).toString()), Path("long_10"));
  ui.grid->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Delete);
  EXPECT_EQ(Listed(), (std::vector<std::string>{Path("zeta"), Path("\xC3\x89mile"), Path("long_1"), Path("long_2")}));
}

TEST_F(KeyboardAndOrder, SortedViewTakesNewRowsInPlaceAndShowsEachRowsOwnProgress) {
  // Sources of different lengths, listed in an order that is not the sorted one.
  const std::vector<std::pair<std::string, double>> made = {
      {"long_10", 1.0}, {"zeta", 8.0}, {"long_1", 8.0}, {"\xC3\x89mile", 1.0}, {"long_2", 8.0}};
  std::vector<std::string> first, later;
  for (std::size_t i = 0; i < made.size(); ++i) {
    const std::string path = rig.Tone(src / (made[i].first + ".mp3"), made[i].second, static_cast<int>(i)).string();
    (i < 3 ? first : later).push_back(path);
  }
  w->AddPaths(first);
  w->Media().WaitForListing();
  ClickHeading(TFileListModel::clmnFile);
  w->AddPaths(later);  // land in their sorted places
  w->Media().WaitForListing();
  const auto in = [&](const std::string& name) { return (src / (name + ".mp3")).string(); };
  EXPECT_EQ(InGrid(), (std::vector<std::string>{in("\xC3\x89mile"), in("long_1"), in("long_2"), in("long_10"), in("zeta")}));
  std::vector<std::string> listOrder = first;
  listOrder.insert(listOrder.end(), later.begin(), later.end());
  ASSERT_EQ(Listed(), listOrder);

  // A batch while sorted: the list keeps its order; the two short files end
  // while a long one is under way, then Escape stops the rest, so the rows'
  // progress differs from row to row. (One long row is held: the others may
  // take the workers the short ones need.)
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  const auto row = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(listOrder.begin(), listOrder.end(), in(name)) - listOrder.begin());
  };
  const std::size_t held = row("zeta");
  TBatchHold hold(*w, [&] { QTest::keyClick(ui.grid, Qt::Key_Escape); },
                  {.holds = [held](std::size_t r) { return r == held; },
                   .ready = [&] { return Progress(*w, row("long_10")) >= 100 && Progress(*w, row("\xC3\x89mile")) >= 100; }});
  ui.grid->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(hold.Fired());
  EXPECT_EQ(Listed(), listOrder);
  EXPECT_EQ(InGrid(), (std::vector<std::string>{in("\xC3\x89mile"), in("long_1"), in("long_2"), in("long_10"), in("zeta")}));
  std::set<int> values;
  for (int viewRow = 0; viewRow < ui.grid->model()->rowCount(); ++viewRow) {
    const std::string path = Text(Cell(ui.grid, viewRow, TFileListModel::clmnFile).toString());
    const int shown = ui.grid->model()->index(viewRow, TFileListModel::clmnProgress).data(TFileListModel::kValueRole).toInt();
    EXPECT_EQ(shown, Progress(*w, row(fs::path(path).stem().string()))) << path;
    values.insert(shown);
  }
  EXPECT_GE(values.size(), 2u);  // a row shown with another row's progress would be caught
}

}  // namespace
}  // namespace brim::test
