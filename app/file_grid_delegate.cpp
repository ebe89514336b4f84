#include "app/file_grid_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionProgressBar>
#include <QToolTip>

#include <algorithm>

#include "app/class_symbol.h"
#include "app/legible_colour.h"
#include "media/file_list_model.h"

namespace brim {

QColor ClassTint(TColorClass colourClass) {
  switch (colourClass) {
    case kClassGreen: return QColor::fromRgba(0x3282FF72);
    case kClassYellow: return QColor::fromRgba(0x32FFF68F);
    case kClassRed: return QColor::fromRgba(0x32FF8F8F);
    case kClassNotValid: return QColor::fromRgba(0x96FF4646);
  }
  return QColor(Qt::transparent);
}

QColor ClassTintOn(TColorClass colourClass, const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base), text = palette.color(QPalette::Text);
  QColor tint = ClassTint(colourClass);
  // A fainter tint still tells the class; an illegible text tells nothing.
  for (int alpha = tint.alpha(); alpha > 0; alpha -= 8) {
    tint.setAlpha(alpha);
    const QColor painted = Blend(tint, base);
    if (ContrastRatio(painted, text) >= kTextContrast) return painted;
  }
  return base;
}

namespace {

TColorClass ClassOf(const QModelIndex& index) {
  return static_cast<TColorClass>(index.data(TFileListModel::kClassRole).toInt());
}

// The symbol as the size cell's picture, in the colour of the text beside
// it, unselected and selected, sharp at the screen's pixel ratio.
QIcon SymbolIcon(TColorClass colourClass, const QStyleOptionViewItem& option) {
  const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : qApp->devicePixelRatio();
  QIcon icon;
  const std::pair<QIcon::Mode, QPalette::ColorRole> modes[] = {{QIcon::Normal, QPalette::Text},
                                                               {QIcon::Selected, QPalette::HighlightedText}};
  for (const auto& [mode, role] : modes) {
    QPixmap pixmap(option.decorationSize * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintClassSymbol(&painter, QRectF(QPointF(), QSizeF(option.decorationSize)), colourClass,
                     option.palette.color(role));
    painter.end();
    icon.addPixmap(pixmap, mode);
  }
  return icon;
}

}  // namespace

void TFileGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (index.column() != TFileListModel::clmnSize) return;
  const int height = option->fontMetrics.height();
  option->features |= QStyleOptionViewItem::HasDecoration;
  option->decorationSize = QSize(ClassSymbolWidth(height), height);
  option->decorationPosition = QStyleOptionViewItem::Left;
  option->decorationAlignment = Qt::AlignCenter;
  option->icon = SymbolIcon(ClassOf(index), *option);
}

bool TFileGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip && index.column() == TFileListModel::clmnSize) {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QStyle* style = view->style();
    const QRect symbol = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &cell, view);
    if (symbol.contains(event->pos())) {
      QToolTip::showText(event->globalPos(), ClassInWords(ClassOf(index)), view, symbol);
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void TFileGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // The class is worked out afresh for every cell: nothing is cached, so the
  // tint always matches the row's current sizes and type.
  painter->fillRect(option.rect, ClassTintOn(ClassOf(index), option.palette));

  if (index.column() != TFileListModel::clmnProgress) {
    QStyledItemDelegate::paint(painter, option, index);
    DrawRowLine(painter, option);
    return;
  }

  // The bar column: the usual cell (selection, focus) without text, then the bar.
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  cell.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

  const int progress = index.data(TFileListModel::kValueRole).toInt();
  if (progress < 0) {  // no progress to show; a row that was not converted says why
    if (index.data(Qt::DisplayRole).isValid()) QStyledItemDelegate::paint(painter, option, index);
    DrawRowLine(painter, option);
    return;
  }
  QStyleOptionProgressBar bar;
  bar.rect = option.rect.adjusted(2, 3, -2, -3);
  bar.state = option.state | QStyle::State_Horizontal;
  bar.direction = option.direction;
  bar.fontMetrics = option.fontMetrics;
  bar.minimum = 0;
  bar.maximum = 100;
  // A file with more frames than its header promised passes 100: the bar stays full.
  bar.progress = std::clamp(progress, 0, 100);
  bar.textVisible = false;
  style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
  DrawRowLine(painter, option);
}

void TFileGridDelegate::DrawRowLine(QPainter* painter, const QStyleOptionViewItem& option) {
  // Rows are set apart by horizontal lines only; columns by the header.
  painter->save();
  painter->setPen(option.palette.color(QPalette::Midlight));
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  painter->restore();
}

}  // namespace brim
