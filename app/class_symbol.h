// The symbol of a colour class, so that a class is told by its shape as well
// as by its tint (for eyes that cannot tell red from green, and in a
// greyscale picture): a triangle pointing down for a file that gets clearly
// smaller, an equals sign for one that stays about as large, a triangle
// pointing up for one that gets larger, and a cross for one that is not
// valid. Drawn as shapes rather than characters, so no font can lack them.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include "media/colour_class.h"

class QPainter;

namespace brim {

// The symbol's width beside text of a font of that height, and the gap after it.
int ClassSymbolWidth(int fontHeight);
int ClassSymbolGap(int fontHeight);

// Paints the symbol of colourClass in colour, centred in box (as large as
// the box's smaller side allows).
void PaintClassSymbol(QPainter* painter, const QRectF& box, TColorClass colourClass, const QColor& colour);

// The class in words, as the symbol says it: "Clearly smaller", ...
QString ClassInWords(TColorClass colourClass);

}  // namespace brim
