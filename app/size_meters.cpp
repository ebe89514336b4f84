#include "app/size_meters.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/size_bar.h"

namespace brim {

namespace {

constexpr int kBarHeight = 25;

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The space a bar grows in; the bars on it are placed by their lengths, not
// by a layout.
QWidget* Track(QWidget* parent) {
  auto* track = new QWidget(parent);
  track->setFixedHeight(kBarHeight);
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

TSizeMeters::TSizeMeters(QWidget* parent) : QGroupBox("Total Size", parent) {
  setObjectName("grpTotalSize");
  lbl_old_size_ = new QLabel("Old: ", this);
  lbl_old_size_->setObjectName("lblOldSize");
  lbl_new_size_ = new QLabel("New: ", this);
  lbl_new_size_->setObjectName("lblNewSize");
  QWidget* oldTrack = Track(this);
  QWidget* newTrack = Track(this);
  PanelOldSize_ = Bar(kOldSizeGradient, "PanelOldSize", oldTrack, kMetersDefaultSize);
  PanelNewYellow_ = Bar(kNewYellowGradient, "PanelNewYellow", newTrack, kMetersDefaultSize);
  PanelNewGreen_ = Bar(kNewGreenGradient, "PanelNewGreen", newTrack, kMetersDefaultSize - 4);
  PanelNewGreen_->hide();
  PanelNewRed_ = Bar(kNewRedGradient, "PanelNewRed", newTrack, kMetersDefaultSize - 4);
  PanelNewRed_->hide();
  PanelNewYellow_->SetSymbol(kClassYellow);
  PanelNewGreen_->SetSymbol(kClassGreen);
  PanelNewRed_->SetSymbol(kClassRed);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(19, 8, 17, 12);
  column->setSpacing(6);
  column->addWidget(lbl_old_size_);
  column->addWidget(oldTrack);
  column->addSpacing(12);
  column->addWidget(lbl_new_size_);
  column->addWidget(newTrack);
}

void TSizeMeters::Show(const TMeters& meters) {
  lbl_old_size_->setText(Q(meters.old_text));
  lbl_new_size_->setText(Q(meters.new_text));
  PanelOldSize_->resize(meters.old_bar_width, kBarHeight);
  TSizeBar* shown =
      meters.bar == kClassGreen ? PanelNewGreen_ : meters.bar == kClassRed ? PanelNewRed_ : PanelNewYellow_;
  for (TSizeBar* bar : {PanelNewYellow_, PanelNewGreen_, PanelNewRed_}) bar->setVisible(bar == shown);
  shown->resize(meters.new_bar_width, kBarHeight);
}

}  // namespace brim
