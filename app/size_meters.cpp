#include "app/size_meters.h"

#include <QGridLayout>
#include <QLabel>

#include "app/size_bar.h"
#include "app/window_texts.h"

namespace brim {

namespace {

constexpr int kBarHeight = 25;

// The space a bar grows in; the bars on it are placed by their lengths, not
// by a layout.
QWidget* Track(QWidget* parent) {
  auto* track = new QWidget(parent);
  track->setFixedHeight(kBarHeight);
  // Leaves room for a full bar, which the track would otherwise clip.
  track->setMinimumWidth(kMetersDefaultSize);
  return track;
}

TSizeBar* Bar(const TBarGradient& gradient, const char* name, QWidget* track, int width) {
  auto* bar = new TSizeBar(gradient, track);
  bar->setObjectName(name);
  bar->setGeometry(0, 0, width, kBarHeight);
  return bar;
}

}  // namespace

TSizeMeters::TSizeMeters(QWidget* parent) : QGroupBox(tr("Total Size"), parent) {
  setObjectName("grpTotalSize");
  lbl_old_size_ = new QLabel(tr("Old: "), this);
  lbl_old_size_->setObjectName("lblOldSize");
  lbl_new_size_ = new QLabel(tr("New: "), this);
  lbl_new_size_->setObjectName("lblNewSize");
  old_track_ = Track(this);
  new_track_ = Track(this);
  PanelOldSize_ = Bar(kOldSizeGradient, "PanelOldSize", old_track_, kMetersDefaultSize);
  PanelNewYellow_ = Bar(kNewYellowGradient, "PanelNewYellow", new_track_, kMetersDefaultSize);
  PanelNewGreen_ = Bar(kNewGreenGradient, "PanelNewGreen", new_track_, kMetersDefaultSize - 4);
  PanelNewGreen_->hide();
  PanelNewRed_ = Bar(kNewRedGradient, "PanelNewRed", new_track_, kMetersDefaultSize - 4);
  PanelNewRed_->hide();
  PanelNewYellow_->SetSymbol(kClassYellow);
  PanelNewGreen_->SetSymbol(kClassGreen);
  PanelNewRed_->SetSymbol(kClassRed);

  grid_ = new QGridLayout(this);
  grid_->setVerticalSpacing(6);
  SetSideBySide(false);
}

void TSizeMeters::SetSideBySide(bool sideBySide) {
  side_by_side_ = sideBySide;
  for (QWidget* part : {static_cast<QWidget*>(lbl_old_size_), old_track_, static_cast<QWidget*>(lbl_new_size_),
                        new_track_})
    grid_->removeWidget(part);
  // One above the other: old label, old bar, a gap (an empty row of 12 and
  // one spacing: 18 in all), new label, new bar.
  const int newRow = sideBySide ? 0 : 3, newColumn = sideBySide ? 1 : 0;
  grid_->addWidget(lbl_old_size_, 0, 0);
  grid_->addWidget(old_track_, 1, 0);
  grid_->addWidget(lbl_new_size_, newRow, newColumn);
  grid_->addWidget(new_track_, newRow + 1, newColumn);
  grid_->setRowMinimumHeight(2, sideBySide ? 0 : 12);
  // Side by side, below the grid, the two bars keep their lengths (the
  // core's points) and the margins give way, so that the group fits beside
  // an options column that long translations widen.
  if (sideBySide) {
    grid_->setContentsMargins(10, 8, 10, 12);
    grid_->setHorizontalSpacing(12);
  } else {
    grid_->setContentsMargins(19, 8, 17, 12);
    grid_->setHorizontalSpacing(24);
  }
}

void TSizeMeters::Show(const TMeters& meters) {
  lbl_old_size_->setText(TWindowTexts::OldTotal(meters.old_total));
  lbl_new_size_->setText(TWindowTexts::NewTotal(meters.new_total));
  PanelOldSize_->resize(meters.old_bar_width, kBarHeight);
  TSizeBar* shown =
      meters.bar == kClassGreen ? PanelNewGreen_ : meters.bar == kClassRed ? PanelNewRed_ : PanelNewYellow_;
  for (TSizeBar* bar : {PanelNewYellow_, PanelNewGreen_, PanelNewRed_}) bar->setVisible(bar == shown);
  shown->resize(meters.new_bar_width, kBarHeight);
  // A bar is read as the total it draws.
  PanelOldSize_->setAccessibleName(lbl_old_size_->text());
  shown->setAccessibleName(lbl_new_size_->text());
}

}  // namespace brim
