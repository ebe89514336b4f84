/*
 * Paints a bar in one pass: outline and gradient first, then the class symbol over them if one is
 * set and fits. The symbol's ink is worked out from the same three gradient colours, so a changed
 * gradient needs no separate ink setting.
 */
#include "app/size_bar.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

#include "app/class_symbol.h"
#include "app/legible_colour.h"

namespace brim {

// Colours are 0xAARRGGBB, all opaque here. The red gradient alone runs from the top edge down.
const TBarGradient kOldSizeGradient{0xFF64B9FF, 0xFF298BF6, 0.509316742420197, 0xFF76C2FF, true};
const TBarGradient kNewYellowGradient{0xFFFFF45E, 0xFFFFF60A, 0.503105580806732, 0xFFFFFF7E, true};
const TBarGradient kNewGreenGradient{0xFFA6FC78, 0xFF80F900, 0.506211161613464, 0xFFC1FF4C, true};
const TBarGradient kNewRedGradient{0xFFFC971A, 0xFFFD5D15, 0.509316742420197, 0xFFFF6A0F, false};

TSizeBar::TSizeBar(const TBarGradient& gradient, QWidget* parent) : QWidget(parent), gradient_(gradient) {}

void TSizeBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A one-point pen is centred on its path, so the half-point inset keeps the whole outline inside
  // the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal top = box.top(), bottom = box.bottom();
  QLinearGradient fill(0, gradient_.bottom_up ? bottom : top, 0, gradient_.bottom_up ? top : bottom);
  fill.setColorAt(0.0, QColor::fromRgba(gradient_.start));
  fill.setColorAt(gradient_.middle_at, QColor::fromRgba(gradient_.middle));
  fill.setColorAt(1.0, QColor::fromRgba(gradient_.end));
  painter.setPen(QPen(QColor::fromRgba(0xFF616161), 1.0));
  painter.setBrush(fill);
  painter.drawRect(box);
  if (!symbol_) return;
  // At the bar's start, as high as a capital letter of the bar's height; a
  // bar too short to hold it shows none.
  const int side = height() - 8, margin = 6;
  // At height 25 the side is 17, so the bar must be at least 17 + 12 = 29 wide; at 28 the symbol
  // is left out.
  if (side <= 0 || width() < side + 2 * margin) return;
  PaintClassSymbol(&painter, QRectF(margin, 4, side, side), *symbol_, SymbolColour());
}

QColor TSizeBar::SymbolColour() const {
  const auto least = [this](const QColor& ink) {
    return std::min({ContrastRatio(ink, QColor::fromRgba(gradient_.start)),
                     ContrastRatio(ink, QColor::fromRgba(gradient_.middle)),
                     ContrastRatio(ink, QColor::fromRgba(gradient_.end))});
  };
  // Each ink is judged by its worst contrast among the three stops; a tie goes to black.
  return least(Qt::black) >= least(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace brim
