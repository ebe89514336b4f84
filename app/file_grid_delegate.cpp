#include "app/file_grid_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionProgressBar>

#include <algorithm>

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

void TFileGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // The class is worked out afresh for every cell: nothing is cached, so the
  // tint always matches the row's current sizes and type.
  const auto colourClass = static_cast<TColorClass>(index.data(TFileListModel::kClassRole).toInt());
  painter->fillRect(option.rect, ClassTint(colourClass));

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
