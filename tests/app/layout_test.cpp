// The window's layout at the default font and at a large one (13 pt): every
// text is shown whole, and the window opens inside the screen's available
// area. The placement at other scale factors is checked on a real X server
// (x11_startup_test.cpp).
#include <QAbstractButton>
#include <QHeaderView>
#include <QScreen>
#include <QSizeGrip>
#include <QAbstractItemView>
#include <QStyle>

#include "window_fixture.h"

namespace brim::test {
namespace {

// Sets the application's font while it lives; new widgets take it.
class TAppFont {
 public:
  explicit TAppFont(qreal points) : saved_(QApplication::font()) {
    QFont font = saved_;
    if (points > 0) font.setPointSizeF(points);
    QApplication::setFont(font);
  }
  ~TAppFont() { QApplication::setFont(saved_); }

 private:
  QFont saved_;
};

std::string Name(const QWidget* w) { return Text(w->objectName()) + " \"" + Text(w->property("text").toString()) + "\""; }

TEST(WindowLayout, EveryTextIsWholeAndTheWindowIsOnTheScreen) {
  for (const qreal points : {0.0, 13.0}) {  // 0: the default font
    SCOPED_TRACE(points);
    TAppFont font(points);
    TWindowRig rig;
    TModalAnswerer answerer;
    TfrmBrimtavel& w = rig.Open();
    const TParts ui(w);
    // Counters with texts of their longest kind.
    w.AddPaths({rig.Tone(rig.dir / "a.mp3").string(), rig.NotMp3(rig.dir / "b.mp3").string()});
    w.Media().WaitForListing();
    QApplication::processEvents();
    ASSERT_EQ(Text(ui.lblNotValid->text()), "1 corrupted file");

    int checked = 0;
    for (QLabel* label : w.findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
      EXPECT_GE(label->width(), label->sizeHint().width()) << Name(label);
      EXPECT_GE(label->height(), label->sizeHint().height()) << Name(label);
      ++checked;
    }
    for (QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
      if (!button->isVisible() || button->text().isEmpty()) continue;
      // A push button's hint holds a least width of the style's that a short
      // text like "..." does not need; its text and margins must fit.
      const int needed = qobject_cast<QPushButton*>(button)
                             ? button->fontMetrics().horizontalAdvance(button->text()) +
                                   2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin)
                             : button->sizeHint().width();
      EXPECT_GE(button->width(), needed) << Name(button);
      EXPECT_GE(button->height(), button->sizeHint().height()) << Name(button);
      ++checked;
    }
    for (QGroupBox* group : {ui.grpOutputLocation, ui.grpFormat, ui.grpTotalSize}) {
      EXPECT_GE(group->width(), group->minimumSizeHint().width()) << Name(group);
      const int title = group->fontMetrics().horizontalAdvance(group->title());
      EXPECT_GT(group->width(), title) << Name(group);
    }
    // Every shown column's heading fits its column.
    QHeaderView* header = ui.grid->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      const QString heading = ui.grid->model()->headerData(column, Qt::Horizontal).toString();
      EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(heading) + 8) << Text(heading);
    }
    EXPECT_GE(checked, 15);  // the tool bar, the counters, the options and the status bar were seen
    // A finished row's "100%" is drawn whole, with the cell's text margins.
    const int margin = ui.grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ui.grid) + 1;
    EXPECT_GE(ui.grid->columnWidth(3), ui.grid->fontMetrics().horizontalAdvance("100%") + 2 * margin);

    const QRect area = w.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(w.frameGeometry())) << area.width() << "x" << area.height();
  }
}

// One size grip, in the status bar's corner; the rate list opens with
// fifteen of its 24 entries in view.
TEST(WindowLayout, OneSizeGripAndFifteenRatesAtATime) {
  TWindowRig rig;
  TfrmBrimtavel& w = rig.Open();
  const TParts ui(w);
  EXPECT_EQ(w.findChildren<QSizeGrip*>().size(), 1);

  ASSERT_EQ(ui.cboBitrate->count(), 24);
  ui.cboBitrate->showPopup();
  QAbstractItemView* list = ui.cboBitrate->view();
  ASSERT_TRUE(list->isVisible());
  const int rows = list->viewport()->height() / list->sizeHintForRow(0);
  EXPECT_EQ(rows, 15) << list->viewport()->height() << " / " << list->sizeHintForRow(0);
  ui.cboBitrate->hidePopup();
}

}  // namespace
}  // namespace brim::test
