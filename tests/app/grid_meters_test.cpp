// The grid, the counters and the size bars as the user sees them: cell texts,
// tints, progress cells, the "File" column width, the bar shown for a total's
// class, and how the window's parts follow its edges. Which class a row or a
// total falls in, and the bars' lengths, are the core's and tested there.
#include <QGroupBox>
#include <QHeaderView>
#include <QLocale>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QWheelEvent>

#include "app/file_grid_delegate.h"
#include "media/file_list_model.h"
#include "media/size_string.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

struct TRow {
  std::string type;
  int64_t oldSize;
  int64_t new_size;
  std::string progress = "-1";
};

// Lists rows of known sizes, so the figures can be shown without files of
// those sizes.
void ShowRows(TfrmBrimtavel& w, const std::vector<TRow>& rows) {
  std::vector<TFakeRow> fake;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TRowType type = rows[i].type == "mp3"         ? TRowType::Mp3
                          : rows[i].type == "Not valid" ? TRowType::NotValid
                                                        : TRowType::ResizeError;
    fake.push_back({"/music/row" + std::to_string(i) + ".mp3", type, rows[i].oldSize, rows[i].new_size,
                    std::stoi(rows[i].progress)});
  }
  ListFakeRows(w, fake);
  w.SetGridColumnSize();
  QApplication::processEvents();  // the view lays out the new rows
}

// The colour a row's tint gives a cell away from its text, against the
// view's base colour.
QColor PixelInRow(QTableView* grid, int row, int column) {
  const QRect cell = grid->visualRect(grid->model()->index(row, column));
  const QImage image = grid->viewport()->grab().toImage();
  return image.pixelColor(cell.right() - 3, cell.center().y());
}

QColor Blend(QColor tint, QColor base) {
  const double a = tint.alphaF();
  return QColor::fromRgbF(tint.redF() * a + base.redF() * (1 - a), tint.greenF() * a + base.greenF() * (1 - a),
                          tint.blueF() * a + base.blueF() * (1 - a));
}

bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
         std::abs(a.blue() - b.blue()) <= 3;
}

class WindowGrid : public ::testing::Test {
 protected:
  TWindowRig rig;
  TfrmBrimtavel* w = &rig.Open();
  TParts ui{*w};

  int FileColumnRule() const {
    return std::max(100, ui.grid->viewport()->width() - ui.grid->columnWidth(2) - ui.grid->columnWidth(3) -
                             ui.grid->columnWidth(4) - 5);
  }
};

TEST_F(WindowGrid, CellsTintsAndProgressShowTheList) {
  w->Media().SetOutputLayout(TOutputLayout::InFolder);
  ASSERT_TRUE(w->Media().CommitOutputFolder("/out").accepted);
  ShowRows(*w, {{"mp3", 5100000, 5000000, "45"},  // yellow: within 4 percent
                {"mp3", 5300000, 5000000},        // green
                {"mp3", 5000000, 5000001},        // red
                {"Not valid", 1234, 0},
                {"Error resizing file.", 5300000, 5000000, "100"}});
  QTableView* grid = ui.grid;
  EXPECT_EQ(grid->model()->rowCount(), 5);

  EXPECT_EQ(Cell(grid, 0, 0).toString(), "/music/row0.mp3");
  EXPECT_EQ(Cell(grid, 0, 1).toString(), "/out/row0.lite.mp3");
  EXPECT_EQ(Cell(grid, 0, 2).toString(), "4.9 Mb | 4.8 Mb");
  EXPECT_EQ(Cell(grid, 0, 3).toString(), "45%");
  EXPECT_EQ(Cell(grid, 0, 4).toInt(), 45);
  EXPECT_FALSE(Cell(grid, 1, 3).isValid());  // "-1": empty cells
  EXPECT_FALSE(Cell(grid, 1, 4).isValid());
  EXPECT_EQ(Cell(grid, 3, 2).toString(), "Not valid");
  EXPECT_EQ(Cell(grid, 4, 2).toString(), "Error resizing file.");
  EXPECT_TRUE(grid->isColumnHidden(1));
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Old | New size");

  const TColorClass expected[] = {kClassYellow, kClassGreen, kClassRed, kClassNotValid, kClassNotValid};
  const QColor base = grid->palette().color(QPalette::Base);
  for (int row = 0; row < 5; ++row) {
    // Column 2 of every row, and the empty "%" cell of row 1: the tint lies
    // under every cell of the row.
    EXPECT_TRUE(Near(PixelInRow(grid, row, 2), Blend(ClassTint(expected[row]), base)))
        << row << " " << Text(PixelInRow(grid, row, 2).name());
  }
  EXPECT_TRUE(Near(PixelInRow(grid, 1, 3), Blend(ClassTint(kClassGreen), base)));

  // The bar of row 0 is drawn at 45 of 100: its left part differs from the
  // tint, its right end shows the tint.
  const QRect bar = grid->visualRect(grid->model()->index(0, 4));
  const QImage image = grid->viewport()->grab().toImage();
  EXPECT_FALSE(Near(image.pixelColor(bar.left() + bar.width() / 5, bar.center().y()),
                    Blend(ClassTint(kClassYellow), base)));
  EXPECT_TRUE(Near(image.pixelColor(bar.right() - 1, bar.top() + 1), Blend(ClassTint(kClassYellow), base)));

  EXPECT_EQ(Text(ui.lblHeader->text()), "5 files total:");
  EXPECT_EQ(Text(ui.lblGreen->text()), "1 file");
  EXPECT_EQ(Text(ui.lblYellow->text()), "1 file");
  EXPECT_EQ(Text(ui.lblRed->text()), "1 file");
  // The "Not valid" row is corrupted; the "Error resizing file." one failed.
  EXPECT_EQ(Text(ui.lblNotValid->text()), "1 corrupted file, 1 failed file");
}

// One new-size bar is shown, the one of the totals' class, at the length the
// core gave; the old-size bar too.
TEST_F(WindowGrid, TheBarOfTheTotalsClassIsShown) {
  const std::pair<TRow, QWidget*> cases[] = {
      {{"mp3", 10000000, 5000000}, ui.PanelNewGreen},
      {{"mp3", 10000000, 9700000}, ui.PanelNewYellow},
      {{"mp3", 10000000, 12000000}, ui.PanelNewRed},
  };
  for (const auto& [row, shown] : cases) {
    ShowRows(*w, {row});
    const TMeters& meters = w->Media().Summary().meters;
    for (QWidget* bar : {ui.PanelNewYellow, ui.PanelNewGreen, ui.PanelNewRed})
      EXPECT_EQ(bar->isVisible(), bar == shown) << Text(bar->objectName()) << " for " << row.new_size;
    EXPECT_EQ(shown->width(), meters.new_bar_width) << row.new_size;
    EXPECT_EQ(ui.PanelOldSize->width(), meters.old_bar_width) << row.new_size;
    EXPECT_EQ(Text(ui.lblNewSize->text()), meters.new_text);
  }
  // The red case shortens the old bar: both lengths really reach the bars.
  EXPECT_LT(ui.PanelOldSize->width(), kMetersDefaultSize);

  ShowRows(*w, {{"Not valid", 3000, 0}, {"Not valid", 2000, 0}});
  EXPECT_TRUE(ui.PanelNewYellow->isVisible());
  EXPECT_EQ(Text(ui.lblOldSize->text()), "Old: " + SizeString(5000));
  EXPECT_EQ(Text(ui.lblNewSize->text()), "New: 0 b");
}

TEST_F(WindowGrid, FileColumnTakesWhatTheOtherColumnsLeave) {
  ShowRows(*w, {{"mp3", 1000, 500}});
  EXPECT_EQ(ui.grid->columnWidth(0), FileColumnRule());
  EXPECT_GT(ui.grid->columnWidth(0), 300);

  w->resize(w->width() + 200, w->height());
  QApplication::processEvents();
  EXPECT_EQ(ui.grid->columnWidth(0), FileColumnRule());

  // The user widens a column, then makes the window as narrow as it goes.
  ui.grid->horizontalHeader()->resizeSection(2, 400);
  w->resize(w->minimumSizeHint().width(), w->height());
  QApplication::processEvents();
  EXPECT_EQ(ui.grid->columnWidth(0), 100);
}

// The grid grows with the window; the option groups keep to the top right,
// the status bar to the bottom, and nothing overlaps at any size.
TEST_F(WindowGrid, ControlsFollowTheWindowsEdges) {
  QWidget* client = w->centralWidget();
  const auto in = [&](QWidget* part) { return QRect(part->mapTo(client, QPoint(0, 0)), part->size()); };
  const auto check = [&] {
    const int width = client->width(), height = client->height();
    const QRect grid = in(ui.grid), status = in(ui.StatusBar1);
    EXPECT_EQ(grid.left(), 10);
    EXPECT_EQ(status, QRect(0, height - status.height(), width, status.height()));
    EXPECT_EQ(status.top() - grid.bottom() - 1, 20);  // the grid keeps its distance to the bottom
    int above = in(Part<QWidget>(*w, "ToolBar1")).bottom();
    for (QGroupBox* group : {ui.grpOutputLocation, ui.grpFormat, ui.grpTotalSize}) {
      const QRect box = in(group);
      EXPECT_EQ(width - box.right() - 1, 11) << Text(group->objectName());
      EXPECT_GT(box.left(), grid.right()) << Text(group->objectName());
      EXPECT_GT(box.top(), above) << Text(group->objectName());
      EXPECT_LT(box.bottom(), status.top()) << Text(group->objectName());
      above = box.bottom();
    }
    EXPECT_EQ(in(ui.ProgressBar1).right(), width - 23);  // beside the size grip
    EXPECT_GT(in(ui.ProgressBar1).left(), in(ui.lblProgress).right());
    return std::pair(grid.size(), in(ui.grpTotalSize).topLeft());
  };
  EXPECT_EQ(client->size(), QSize(990, 556));
  const auto [gridBefore, groupBefore] = check();
  w->resize(w->width() + 200, w->height() + 100);
  QApplication::processEvents();
  EXPECT_EQ(client->size(), QSize(1190, 656));
  const auto [gridAfter, groupAfter] = check();
  EXPECT_EQ(gridAfter, gridBefore + QSize(200, 100));
  EXPECT_EQ(groupAfter, groupBefore + QPoint(200, 0));
}

TEST_F(WindowGrid, RowsAreReadOnlyAndSelectedWhole) {
  ShowRows(*w, {{"mp3", 1000, 500}, {"mp3", 1000, 500}});
  const QModelIndex cell = ui.grid->model()->index(1, 2);
  EXPECT_FALSE(ui.grid->model()->flags(cell) & Qt::ItemIsEditable);
  QTest::mouseClick(ui.grid->viewport(), Qt::LeftButton, {}, ui.grid->visualRect(cell).center());
  EXPECT_EQ(SelectedRow(ui.grid), 1);
  EXPECT_TRUE(ui.grid->selectionModel()->isRowSelected(1));
  QTest::keyClick(ui.grid, Qt::Key_F2);
  EXPECT_EQ(QApplication::focusWidget(), ui.grid);  // no editor opened
}

// Ten thousand rows cost only what is in view: a repaint reads the rows shown.
TEST_F(WindowGrid, ManyRowsScroll) {
  std::vector<TRow> rows(10000, TRow{"mp3", 5300000, 5000000});
  ShowRows(*w, rows);
  w->SetTopRow(9000);  // as the batch's progress scrolls
  const QModelIndex top = ui.grid->indexAt(QPoint(5, 5));
  EXPECT_EQ(top.row(), 9000);
  EXPECT_EQ(Text(ui.lblHeader->text()), Text(QLocale().toString(10000)) + " files total:");  // the locale's separators
}

// The mouse wheel turned over the grid, notches up (negative: down).
void Wheel(QWidget* viewport, int notches) {
  const QPointF at(20, 20);
  QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
}

// During a batch the grid follows the running rows only until the user
// scrolls it, so that any row can be looked at during a long run; scrolled
// back to the end of the list it follows again, and a new batch begins by
// following.
TEST_F(WindowGrid, ScrollingDuringABatchStopsFollowingUntilBackAtTheEnd) {
  ShowRows(*w, std::vector<TRow>(1000, TRow{"mp3", 5300000, 5000000}));
  const auto top = [&] { return ui.grid->indexAt(QPoint(5, 5)).row(); };
  w->ShowRunning(true);
  w->SetTopRow(100);  // as the batch's progress follows the running rows
  ASSERT_EQ(top(), 100);

  Wheel(ui.grid->viewport(), 3);
  const int looked = top();
  EXPECT_LT(looked, 100);
  w->SetTopRow(150);
  EXPECT_EQ(top(), looked);  // stays where the user put it
  QTest::mouseClick(ui.grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  QTest::keyClick(ui.grid, Qt::Key_PageDown);
  const int paged = top();
  EXPECT_GT(paged, looked);
  w->SetTopRow(200);
  EXPECT_EQ(top(), paged);

  // Back at the end of the list: the running rows are followed again.
  QTest::keyClick(ui.grid, Qt::Key_End, Qt::ControlModifier);
  ASSERT_GT(top(), 900);
  w->SetTopRow(250);
  EXPECT_EQ(top(), 250);
  w->SetTopRow(300);
  EXPECT_EQ(top(), 300);

  // Scrolled away when the batch ends: the next one follows from its start.
  Wheel(ui.grid->viewport(), -2);
  w->ShowRunning(false);
  w->ShowRunning(true);
  w->SetTopRow(400);
  EXPECT_EQ(top(), 400);
  w->ShowRunning(false);
}

}  // namespace
}  // namespace brim::test
