// Paints a grid cell: the tint of the row's colour class under the cell, then
// the cell as a view draws it anyway; the "Progress" column draws its value
// as a bar out of 100 instead of text. The size cell starts with the class's
// symbol (app/class_symbol.h), so the class is not told by colour alone.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include "media/colour_class.h"

class QPalette;

namespace brim {

// The translucent tint of a colour class (0x32 alpha; 0x96 for not valid).
QColor ClassTint(TColorClass colourClass);
// The tint as painted on the palette's base colour: ClassTint blended on it,
// made fainter where the palette's text would not stay legible on it. Opaque.
QColor ClassTintOn(TColorClass colourClass, const QPalette& palette);

class TFileGridDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Over the size cell's symbol: the class in words.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  static void DrawRowLine(QPainter* painter, const QStyleOptionViewItem& option);
};

}  // namespace brim
