#include "app/counter_row.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace brim {

namespace {

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void Colour(QLabel* label, QRgb colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  label->setPalette(palette);
}

// What each counter counts, in the class rule's words (media/colour_class.h:
// yellow is a saving of at most about 4 % of the new size), and what a click
// on it does.
QString CounterToolTip(TColorClass colourClass) {
  const char* counts = "";
  switch (colourClass) {
    case kClassGreen: counts = "Files that will get smaller by more than about 4 %"; break;
    case kClassYellow: counts = "Files that will stay about the same size (at most about 4 % smaller)"; break;
    case kClassRed: counts = "Files that would get larger at the chosen rate"; break;
    case kClassNotValid:
      counts = "Files that are not valid MP3 audio and will not be converted, and files whose conversion failed";
      break;
  }
  return QString::fromUtf8(counts) + QStringLiteral(" \u2014 click to select the next one");
}

}  // namespace

TCounterLabel::TCounterLabel(const QString& text, QRgb colour, const char* name, QWidget* parent)
    : QLabel(text, parent) {
  setObjectName(name);
  Colour(this, colour);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void TCounterLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  emit Clicked();
}

TCounterRow::TCounterRow(QWidget* parent) : QWidget(parent) {
  setObjectName("CounterRow");
  lblHeader_ = new QLabel("Files:", this);
  lblHeader_->setObjectName("lblHeader");
  Colour(lblHeader_, 0xFF000000);
  lblHeader_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  lblGreen_ = new TCounterLabel("0", 0xFF008000, "lblGreen", this);
  lblYellow_ = new TCounterLabel("0", 0xFFEA6100, "lblYellow", this);
  lblRed_ = new TCounterLabel("0", 0xFFFF0000, "lblRed", this);
  lblNotValid_ = new TCounterLabel(QString(14, ' '), 0xFFDC143C, "lblNotValid", this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(lblHeader_);
  const std::pair<TCounterLabel*, TColorClass> counters[] = {
      {lblGreen_, kClassGreen}, {lblYellow_, kClassYellow}, {lblRed_, kClassRed}, {lblNotValid_, kClassNotValid}};
  for (const auto& [label, colourClass] : counters) {
    row->addSpacing(5);
    row->addWidget(label);
    label->setToolTip(CounterToolTip(colourClass));
    connect(label, &TCounterLabel::Clicked, this, [this, c = colourClass] { emit CounterClicked(c); });
  }
  row->addStretch(1);
}

void TCounterRow::ShowFilesCount(const std::string& headerText) { lblHeader_->setText(Q(headerText)); }

void TCounterRow::ShowColorCounters(const TColorCounterTexts& texts) {
  lblYellow_->setText(Q(texts.yellow));
  lblGreen_->setText(Q(texts.green));
  lblRed_->setText(Q(texts.red));
  lblNotValid_->setText(Q(texts.notValid));
}

}  // namespace brim
