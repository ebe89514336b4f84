// The grid, the counters and the size bars as the user sees them: cell texts,
// tints, progress cells, the "File" column width, and the bars and counters
// for known sizes.
#include <QGroupBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QLabel>
#include <QTableView>

#include "app/file_grid_delegate.h"
#include "app/file_grid_model.h"
#include "app/size_bar.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

struct TRow {
  std::string type;
  int64_t oldSize;
  int64_t newSize;
  std::string progress = "-1";
};

// Puts rows of known sizes into the window's list as a refresh would, so the
// figures of the examples can be shown without files of those sizes.
void ShowRows(TfrmBrimtavel& w, const std::vector<TRow>& rows) {
  AllMediaInfo& files = w.Media().files;
  w.BeginListReset();
  files.Clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    files.InPath.push_back("/music/row" + std::to_string(i) + ".mp3");
    files.InSize.push_back(std::to_string(rows[i].oldSize));
    files.InLen.push_back("100");
    files.InType.push_back(rows[i].type);
    files.OutPath.push_back(rows[i].type == "Not valid" ? "Not valid" : "/out/row" + std::to_string(i) + ".lite.mp3");
    files.OutSize.push_back(std::to_string(rows[i].newSize));
    files.OutProgress.push_back(rows[i].progress);
  }
  w.EndListReset(rows.size());
  w.UpdateMeters();
  w.ShowFilesCount();
  w.SetGridColumnSize();
  QApplication::processEvents();  // the view lays out the new rows
}

// The colour a row's tint gives a cell away from its text, against the
// view's base colour.
QColor PixelInRow(TfrmBrimtavel& w, int row, int column) {
  QTableView* grid = w.Grid1;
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
};

TEST_F(WindowGrid, CellsTintsAndProgressShowTheList) {
  ShowRows(*w, {{"mp3", 5100000, 5000000, "45"},  // yellow: within 4 percent
                {"mp3", 5300000, 5000000},        // green
                {"mp3", 5000000, 5000001},        // red
                {"Not valid", 1234, 0},
                {"Error resizing file.", 5300000, 5000000, "100"}});
  EXPECT_EQ(w->Grid1->model()->rowCount(), 5);

  EXPECT_EQ(w->Grid1GetValue(0, 0).toString(), "/music/row0.mp3");
  EXPECT_EQ(w->Grid1GetValue(1, 0).toString(), "/out/row0.lite.mp3");
  EXPECT_EQ(w->Grid1GetValue(2, 0).toString(), "4.9 Mb | 4.8 Mb");
  EXPECT_EQ(w->Grid1GetValue(3, 0).toString(), "45%");
  EXPECT_EQ(w->Grid1GetValue(4, 0).toInt(), 45);
  EXPECT_FALSE(w->Grid1GetValue(3, 1).isValid());  // "-1": empty cells
  EXPECT_FALSE(w->Grid1GetValue(4, 1).isValid());
  EXPECT_EQ(w->Grid1GetValue(2, 3).toString(), "Not valid");
  EXPECT_EQ(w->Grid1GetValue(2, 4).toString(), "Error resizing file.");
  EXPECT_TRUE(w->Grid1->isColumnHidden(1));
  EXPECT_EQ(w->Grid1->model()->headerData(2, Qt::Horizontal).toString(), "Old | New size");

  const TColorClass expected[] = {kClassYellow, kClassGreen, kClassRed, kClassNotValid, kClassNotValid};
  const QColor base = w->Grid1->palette().color(QPalette::Base);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(w->ColorItem(row), expected[row]) << row;
    // Column 2 of every row, and the empty "%" cell of row 1: the tint lies
    // under every cell of the row.
    EXPECT_TRUE(Near(PixelInRow(*w, row, 2), Blend(ClassTint(expected[row]), base)))
        << row << " " << Text(PixelInRow(*w, row, 2).name());
  }
  EXPECT_TRUE(Near(PixelInRow(*w, 1, 3), Blend(ClassTint(kClassGreen), base)));

  // The bar of row 0 is drawn at 45 of 100: its left part differs from the
  // tint, its right end shows the tint.
  const QRect bar = w->Grid1->visualRect(w->Grid1->model()->index(0, 4));
  const QImage image = w->Grid1->viewport()->grab().toImage();
  EXPECT_FALSE(Near(image.pixelColor(bar.left() + bar.width() / 5, bar.center().y()),
                    Blend(ClassTint(kClassYellow), base)));
  EXPECT_TRUE(Near(image.pixelColor(bar.right() - 1, bar.top() + 1), Blend(ClassTint(kClassYellow), base)));

  EXPECT_EQ(Text(w->lblHeader->text()), "5 files total:");
  EXPECT_EQ(Text(w->lblGreen->text()), "1 files");
  EXPECT_EQ(Text(w->lblYellow->text()), "1 files");
  EXPECT_EQ(Text(w->lblRed->text()), "1 files");
  EXPECT_EQ(Text(w->lblNotValid->text()), "2 corrupted files");
}

TEST_F(WindowGrid, SmallSizesFollowTheExactRule) {
  ShowRows(*w, {{"mp3", 99, 99}, {"mp3", 100, 99}, {"MP3", 10, 10}});
  EXPECT_EQ(w->ColorItem(0), kClassYellow);
  EXPECT_EQ(w->ColorItem(1), kClassGreen);
  EXPECT_EQ(w->ColorItem(2), kClassYellow);  // the type is compared without case
}

TEST_F(WindowGrid, TotalsAndBars) {
  const struct {
    int64_t oldTotal, newTotal;
    TSizeBar* TfrmBrimtavel::*shown;
    int oldWidth, newWidth;
  } cases[] = {
      {10000000, 5000000, &TfrmBrimtavel::PanelNewGreen, 242, 121},
      {10000000, 9700000, &TfrmBrimtavel::PanelNewYellow, 242, 242},
      {10000000, 12000000, &TfrmBrimtavel::PanelNewRed, 201, 242},
      {0, 0, &TfrmBrimtavel::PanelNewYellow, 242, 242},
  };
  for (const auto& c : cases) {
    ShowRows(*w, {{"mp3", c.oldTotal, c.newTotal}});
    TSizeBar* shown = w->*c.shown;
    EXPECT_TRUE(shown->isVisible()) << c.newTotal;
    for (TSizeBar* bar : {w->PanelNewYellow, w->PanelNewGreen, w->PanelNewRed}) {
      if (bar != shown) {
        EXPECT_FALSE(bar->isVisible()) << c.newTotal;
      }
    }
    EXPECT_EQ(w->PanelOldSize->width(), c.oldWidth) << c.newTotal;
    EXPECT_EQ(shown->width(), c.newWidth) << c.newTotal;
  }
  ShowRows(*w, {{"Not valid", 3000, 0}, {"Not valid", 2000, 0}});
  EXPECT_TRUE(w->PanelNewYellow->isVisible());
  EXPECT_EQ(Text(w->lblOldSize->text()), "Old: " + TMediaController::SizeString(5000));
  EXPECT_EQ(Text(w->lblNewSize->text()), "New: 0 b");
}

TEST_F(WindowGrid, FileColumnTakesWhatTheOtherColumnsLeave) {
  ShowRows(*w, {{"mp3", 1000, 500}});
  const auto expected = [&] {
    return std::max(100, w->Grid1->viewport()->width() - 115 - 39 - 100 - 5);
  };
  EXPECT_EQ(w->Grid1->columnWidth(0), expected());
  EXPECT_GT(w->Grid1->columnWidth(0), 300);

  w->resize(w->width() + 200, w->height());
  QApplication::processEvents();
  EXPECT_EQ(w->Grid1->columnWidth(0), expected());

  w->resize(w->minimumSizeHint().width(), w->height());  // as narrow as it goes
  QApplication::processEvents();
  w->Grid1->setColumnWidth(2, 400);  // the user widens a column
  w->SetGridColumnSize();
  EXPECT_EQ(w->Grid1->columnWidth(0), 100);
}

// The grid grows with the window; the option groups keep to the top right,
// the status bar to the bottom, and nothing overlaps at any size.
TEST_F(WindowGrid, ControlsFollowTheWindowsEdges) {
  QWidget* client = w->centralWidget();
  const auto check = [&] {
    const int width = client->width(), height = client->height();
    EXPECT_EQ(w->Grid1->geometry(), QRect(10, 105, width - 309, height - 147));
    for (QGroupBox* group : {w->grpOutputLocation, w->grpFormat, w->grpTotalSize}) {
      EXPECT_EQ(width - group->geometry().right() - 1, 11) << Text(group->objectName());
      EXPECT_GT(group->x(), w->Grid1->geometry().right());
    }
    EXPECT_EQ(w->StatusBar1->geometry(), QRect(0, height - 22, width, 22));
    EXPECT_EQ(w->ProgressBar1->geometry(), QRect(447, 3, width - 469, 18));
    EXPECT_LT(w->Grid1->geometry().bottom(), w->StatusBar1->y());
  };
  EXPECT_EQ(client->size(), QSize(990, 556));
  check();
  w->resize(w->width() + 200, w->height() + 100);
  QApplication::processEvents();
  EXPECT_EQ(client->size(), QSize(1190, 656));
  check();
}

TEST_F(WindowGrid, RowsAreReadOnlyAndSelectedWhole) {
  ShowRows(*w, {{"mp3", 1000, 500}, {"mp3", 1000, 500}});
  const QModelIndex cell = w->Grid1->model()->index(1, 2);
  EXPECT_FALSE(w->Grid1->model()->flags(cell) & Qt::ItemIsEditable);
  QTest::mouseClick(w->Grid1->viewport(), Qt::LeftButton, {}, w->Grid1->visualRect(cell).center());
  EXPECT_EQ(w->SelectedRow(), 1);
  EXPECT_TRUE(w->Grid1->selectionModel()->isRowSelected(1));
  QTest::keyClick(w->Grid1, Qt::Key_F2);
  EXPECT_EQ(QApplication::focusWidget(), w->Grid1);  // no editor opened
}

// Ten thousand rows cost only what is in view: a repaint reads the rows shown.
TEST_F(WindowGrid, ManyRowsScroll) {
  std::vector<TRow> rows(10000, TRow{"mp3", 5300000, 5000000});
  ShowRows(*w, rows);
  w->SetTopRow(9000);
  const QModelIndex top = w->Grid1->indexAt(QPoint(5, 5));
  EXPECT_EQ(top.row(), 9000);
  EXPECT_EQ(Text(w->lblHeader->text()), "10000 files total:");
}

}  // namespace
}  // namespace brim::test
