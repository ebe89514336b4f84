#include "app/counter_row.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/class_symbol.h"
#include "app/flow_row_layout.h"
#include "app/legible_colour.h"

#include "app/window_texts.h"
#include "media/file_list_model.h"

namespace brim {

namespace {

// Changes only the text role in a copy of the palette, so the label's other colours stay. The top
// byte of the colour is its alpha: 0xFF008000 is opaque, while 0x00008000 would leave the text
// invisible.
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

TCounterLabel::TCounterLabel(const QString& text, QRgb colour, TColorClass colourClass, const char* name,
                             QWidget* parent)
    : QLabel(text, parent), colour_(QColor::fromRgba(colour)), class_(colourClass) {
  setObjectName(name);
  FollowPalette();
  FollowFont();
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void TCounterLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  emit Clicked();
}

void TCounterLabel::FollowPalette() {
  // What lies behind the label is the window's background.
  const QColor legible = LegibleOn(colour_, palette().color(QPalette::Window), kSmallTextContrast);
  if (palette().color(QPalette::WindowText) != legible) Colour(this, legible.rgba());
}

void TCounterLabel::FollowFont() {
  const int height = fontMetrics().height();
  setContentsMargins(ClassSymbolWidth(height) + ClassSymbolGap(height), 0, 0, 0);
}

void TCounterLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The desktop's palette or font changed (setting the colour here comes
  // back once more, and then finds it legible).
  if (event->type() == QEvent::PaletteChange) FollowPalette();
  if (event->type() == QEvent::FontChange) FollowFont();
}

void TCounterLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (text().trimmed().isEmpty()) return;  // a counter with nothing to count keeps only its place
  QPainter painter(this);
  const QRect text = contentsRect();
  const int height = fontMetrics().height();
  const QRectF box(0, text.center().y() - height / 2.0 + 0.5, ClassSymbolWidth(height), height);
  PaintClassSymbol(&painter, box, class_, palette().color(QPalette::WindowText));
}

TCounterRow::TCounterRow(QWidget* parent) : QWidget(parent) {
  setObjectName("CounterRow");
  lbl_header_ = new QLabel(tr("Files:"), this);
  lbl_header_->setObjectName("lblHeader");
  lbl_header_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  lbl_green_ = new TCounterLabel("0", 0xFF008000, kClassGreen, "lblGreen", this);
  lbl_yellow_ = new TCounterLabel("0", 0xFFEA6100, kClassYellow, "lblYellow", this);
  lbl_red_ = new TCounterLabel("0", 0xFFFF0000, kClassRed, "lblRed", this);
  lbl_not_valid_ = new TCounterLabel(QString(14, ' '), 0xFFDC143C, kClassNotValid, "lblNotValid", this);

  // One line, 5 points between the labels; where the line is too narrow
  // for all of them (a large font, a long translation), the last ones go
  // on to a second line rather than being cut off.
  auto* row = new TFlowRowLayout(this, 5, 2);
  row->addWidget(lbl_header_);
  const std::pair<TCounterLabel*, TColorClass> counters[] = {
      {lbl_green_, kClassGreen}, {lbl_yellow_, kClassYellow}, {lbl_red_, kClassRed}, {lbl_not_valid_, kClassNotValid}};
  for (const auto& [label, colourClass] : counters) {
    row->addWidget(label);
    label->setToolTip(CounterToolTip(colourClass));
    connect(label, &TCounterLabel::Clicked, this, [this, c = colourClass] { emit CounterClicked(c); });
  }
  NameCounters();
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize TCounterRow::minimumSizeHint() const {
  // The counters ask for the room of one line (sizeHint) but hold the window
  // only as wide as the widest of them: where it is narrower they take
  // further lines.
  return layout()->minimumSize();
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
