#include "app/counter_row.h"

#include <QHBoxLayout>
#include <QMouseEvent>

#include "app/window_texts.h"
#include "media/file_list_model.h"

namespace brim {

namespace {

void Colour(QLabel* label, QRgb colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  label->setPalette(palette);
}

// What each counter counts, in the class rule's words (media/colour_class.h:
// yellow is a saving of at most about 4 % of the new size), and what a click
// on it does.
QString CounterToolTip(TColorClass colourClass) {
  QString counts;
  switch (colourClass) {
    case kClassGreen: counts = TCounterRow::tr("Files that will get smaller by more than about 4 %"); break;
    case kClassYellow:
      counts = TCounterRow::tr("Files that will stay about the same size (at most about 4 % smaller)");
      break;
    case kClassRed: counts = TCounterRow::tr("Files that would get larger at the chosen rate"); break;
    case kClassNotValid:
      counts = TCounterRow::tr(
          "Files that are not valid MP3 audio and will not be converted, and files whose conversion failed");
      break;
  }
  return TCounterRow::tr("%1 \u2014 click to select the next one").arg(counts);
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
  lbl_header_ = new QLabel(tr("Files:"), this);
  lbl_header_->setObjectName("lblHeader");
  Colour(lbl_header_, 0xFF000000);
  lbl_header_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  lbl_green_ = new TCounterLabel("0", 0xFF008000, "lblGreen", this);
  lbl_yellow_ = new TCounterLabel("0", 0xFFEA6100, "lblYellow", this);
  lbl_red_ = new TCounterLabel("0", 0xFFFF0000, "lblRed", this);
  lbl_not_valid_ = new TCounterLabel(QString(14, ' '), 0xFFDC143C, "lblNotValid", this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(lbl_header_);
  const std::pair<TCounterLabel*, TColorClass> counters[] = {
      {lbl_green_, kClassGreen}, {lbl_yellow_, kClassYellow}, {lbl_red_, kClassRed}, {lbl_not_valid_, kClassNotValid}};
  for (const auto& [label, colourClass] : counters) {
    row->addSpacing(5);
    row->addWidget(label);
    label->setToolTip(CounterToolTip(colourClass));
    connect(label, &TCounterLabel::Clicked, this, [this, c = colourClass] { emit CounterClicked(c); });
  }
  row->addStretch(1);
  NameCounters();
}

void TCounterRow::ShowFilesCount(const QString& headerText) { lbl_header_->setText(headerText); }

void TCounterRow::ShowColorCounters(const TColorCounts& counts) {
  lbl_yellow_->setText(TWindowTexts::ClassCounter(counts.yellow));
  lbl_green_->setText(TWindowTexts::ClassCounter(counts.green));
  lbl_red_->setText(TWindowTexts::ClassCounter(counts.red));
  lbl_not_valid_->setText(TWindowTexts::NotValidCounter(counts));
  NameCounters();
}

void TCounterRow::NameCounters() {
  // The colour that tells the counters apart is not read: each says its
  // class in words before its count ("clearly smaller: 3 files").
  const std::pair<TCounterLabel*, TColorClass> counters[] = {
      {lbl_green_, kClassGreen}, {lbl_yellow_, kClassYellow}, {lbl_red_, kClassRed}, {lbl_not_valid_, kClassNotValid}};
  for (const auto& [label, colourClass] : counters) {
    const QString count = label->text().trimmed();
    const QString shown = count.isEmpty() ? tr("none") : count;
    label->setAccessibleName(tr("%1: %2").arg(TFileListModel::ClassText(colourClass), shown));
  }
}

}  // namespace brim
