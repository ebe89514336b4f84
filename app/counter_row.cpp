#include "app/counter_row.h"

#include <QHBoxLayout>
#include <QMouseEvent>

#include "media/file_list_model.h"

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
  lbl_header_ = new QLabel("Files:", this);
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

void TCounterRow::ShowFilesCount(const std::string& headerText) { lbl_header_->setText(Q(headerText)); }

void TCounterRow::ShowColorCounters(const TColorCounterTexts& texts) {
  lbl_yellow_->setText(Q(texts.yellow));
  lbl_green_->setText(Q(texts.green));
  lbl_red_->setText(Q(texts.red));
  lbl_not_valid_->setText(Q(texts.not_valid));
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
