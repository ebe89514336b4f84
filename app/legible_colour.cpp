#include "app/legible_colour.h"

#include <algorithm>
#include <cmath>

namespace brim {

namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleOn(const QColor& wanted, const QColor& background, double ratio) {
  QColor colour = wanted.toRgb();
  colour.setAlpha(255);
  if (ContrastRatio(colour, background) >= ratio) return colour;
  // Towards black on a light background, towards white on a dark one: the
  // side with the more room. Lightness is searched by halves, so the colour
  // moves no further than it has to.
  const bool darken = RelativeLuminance(background) > 0.18;
  const float hue = std::max(0.0f, colour.hslHueF()), saturation = colour.hslSaturationF();
  float from = colour.lightnessF(), to = darken ? 0.0f : 1.0f;
  const auto at = [&](float lightness) { return QColor::fromHslF(hue, saturation, lightness).toRgb(); };
  if (ContrastRatio(at(to), background) < ratio) return at(to);  // as far as it goes
  for (int step = 0; step < 16; ++step) {
    const float middle = (from + to) / 2;
    if (ContrastRatio(at(middle), background) >= ratio)
      to = middle;
    else
      from = middle;
  }
  return at(to);
}

QColor Blend(const QColor& over, const QColor& under) {
  const QColor a = over.toRgb(), b = under.toRgb();
  const double alpha = a.alphaF();
  return QColor::fromRgbF(static_cast<float>(a.redF() * alpha + b.redF() * (1 - alpha)),
                          static_cast<float>(a.greenF() * alpha + b.greenF() * (1 - alpha)),
                          static_cast<float>(a.blueF() * alpha + b.blueF() * (1 - alpha)));
}

}  // namespace brim
