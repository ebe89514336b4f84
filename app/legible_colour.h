// Colours the window paints itself, made legible on whatever palette the
// desktop hands it (light, dark, high contrast): the contrast of two colours
// as the Web Content Accessibility Guidelines measure it, and the nearest
// colour to a wanted one that reaches a contrast on a background.
#pragma once

#include <QColor>

namespace brim {

// The contrast that body text needs (WCAG's level AA).
inline constexpr double kTextContrast = 4.5;
// What the colour of small text aims at, so that its thin anti-aliased
// strokes still reach kTextContrast on the screen.
inline constexpr double kSmallTextContrast = 5.0;

// WCAG's relative luminance: 0 for black, 1 for white.
double RelativeLuminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05): 1 for the same colour, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// wanted itself when it reaches ratio on background; else wanted made darker
// (on a light background) or lighter (on a dark one), its hue and saturation
// kept, just as far as it takes. Opaque.
QColor LegibleOn(const QColor& wanted, const QColor& background, double ratio = kTextContrast);

// over painted with alpha on under, as a painter blends them. Opaque.
QColor Blend(const QColor& over, const QColor& under);

}  // namespace brim
