// Paints a grid cell: the tint of the row's colour class under the cell, then
// the cell as a view draws it anyway; the "Progress" column draws its value
// as a bar out of 100 instead of text.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include "media/colour_class.h"

namespace brim {

// The translucent tint of a colour class (0x32 alpha; 0x96 for not valid).
QColor ClassTint(TColorClass colourClass);

class TFileGridDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  static void DrawRowLine(QPainter* painter, const QStyleOptionViewItem& option);
};

}  // namespace brim
