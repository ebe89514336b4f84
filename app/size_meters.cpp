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
  lblOldSize_ = new QLabel("Old: ", this);
  lblOldSize_->setObjectName("lblOldSize");
  lblNewSize_ = new QLabel("New: ", this);
  lblNewSize_->setObjectName("lblNewSize");
  QWidget* oldTrack = Track(this);
  QWidget* newTrack = Track(this);
  PanelOldSize_ = Bar(kOldSizeGradient, "PanelOldSize", oldTrack, kMetersDefaultSize);
  PanelNewYellow_ = Bar(kNewYellowGradient, "PanelNewYellow", newTrack, kMetersDefaultSize);
  PanelNewGreen_ = Bar(kNewGreenGradient, "PanelNewGreen", newTrack, kMetersDefaultSize - 4);
  PanelNewGreen_->hide();
  PanelNewRed_ = Bar(kNewRedGradient, "PanelNewRed", newTrack, kMetersDefaultSize - 4);
  PanelNewRed_->hide();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(19, 8, 17, 12);
  column->setSpacing(6);
  column->addWidget(lblOldSize_);
  column->addWidget(oldTrack);
  column->addSpacing(12);
  column->addWidget(lblNewSize_);
  column->addWidget(newTrack);
}

void TSizeMeters::Show(const TMeters& meters) {
  lblOldSize_->setText(Q(meters.oldText));
  lblNewSize_->setText(Q(meters.newText));
  PanelOldSize_->resize(meters.oldBarWidth, kBarHeight);
  TSizeBar* shown =
      meters.bar == kClassGreen ? PanelNewGreen_ : meters.bar == kClassRed ? PanelNewRed_ : PanelNewYellow_;
  for (TSizeBar* bar : {PanelNewYellow_, PanelNewGreen_, PanelNewRed_}) bar->setVisible(bar == shown);
  shown->resize(meters.newBarWidth, kBarHeight);
}

}  // namespace brim
