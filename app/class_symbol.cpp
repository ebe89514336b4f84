/*
 * Draws the mark of a colour class and puts the class into words. Each class has its own shape, so
 * it can be told without the colour, which the caller chooses. ClassSymbolWidth and ClassSymbolGap
 * derive sizes from the font height; PaintClassSymbol fits the mark to whatever box it gets.
 */
#include "app/class_symbol.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace brim {

// Height 16 gives 9.6, rounded to 10; height 10 gives 6, raised to 7.
int ClassSymbolWidth(int fontHeight) { return std::max(7, static_cast<int>(std::lround(fontHeight * 0.6))); }

int ClassSymbolGap(int fontHeight) { return std::max(3, fontHeight / 4); }

void PaintClassSymbol(QPainter* painter, const QRectF& box, TColorClass colourClass, const QColor& colour) {
  // A square about the height of a capital letter, in the middle of box.
  const qreal side = std::min(box.width(), box.height() * 0.6);
  const QRectF s(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  // Paired with restore() below, so the caller's pen, brush and render hints survive.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  switch (colourClass) {
    case kClassGreen:  // smaller: points down
      path.moveTo(s.topLeft());
      path.lineTo(s.topRight());
      path.lineTo(s.center().x(), s.bottom());
      break;
    case kClassRed:  // larger: points up
      path.moveTo(s.bottomLeft());
      path.lineTo(s.bottomRight());
      path.lineTo(s.center().x(), s.top());
      break;
    case kClassYellow: {  // about as large: two equal bars
      // For a side of 10 the bars cover 1.2 to 3.8 and 6.2 to 8.8, leaving a gap of 2.4.
      const qreal bar = side * 0.26;
      path.addRect(s.left(), s.top() + side * 0.12, side, bar);
      path.addRect(s.left(), s.bottom() - side * 0.12 - bar, side, bar);
      break;
    }
    case kClassNotValid: {  // a cross
      // The path is filled without a pen, and bare lines have no area, so the strokes are first
      // turned into outlines.
      QPainterPathStroker stroker;
      stroker.setWidth(side * 0.24);
      stroker.setCapStyle(Qt::FlatCap);
      QPainterPath cross;
      cross.moveTo(s.topLeft());
      cross.lineTo(s.bottomRight());
      cross.moveTo(s.topRight());
      cross.lineTo(s.bottomLeft());
      path = stroker.createStroke(cross).simplified();
      break;
    }
  }
  path.closeSubpath();
  painter->setPen(Qt::NoPen);
  painter->setBrush(colour);
  painter->drawPath(path);
  painter->restore();
}

QString ClassInWords(TColorClass colourClass) {
  switch (colourClass) {
    case kClassGreen: return QCoreApplication::translate("brim::ClassSymbol", "Clearly smaller");
    case kClassYellow: return QCoreApplication::translate("brim::ClassSymbol", "About as large");
    case kClassRed: return QCoreApplication::translate("brim::ClassSymbol", "Larger");
    case kClassNotValid: return QCoreApplication::translate("brim::ClassSymbol", "Not valid");
  }
  return {};
}

}  // namespace brim
