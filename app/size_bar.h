// One of the "Total Size" bars: a rectangle with a one-point outline and a
// vertical three-stop gradient, either from the bottom edge up or from the
// top edge down. A new-size bar carries its class's symbol at its start, so
// its class is not told by its colour alone.
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

#include "media/colour_class.h"

namespace brim {

struct TBarGradient {
  QRgb start;        // at offset 0
  QRgb middle;
  double middle_at;   // offset of the middle stop
  QRgb end;          // at offset 1
  bool bottom_up;     // offset 0 at the bottom edge (true) or the top edge (false)
};

// The four bars' gradients.
extern const TBarGradient kOldSizeGradient;
extern const TBarGradient kNewYellowGradient;
extern const TBarGradient kNewGreenGradient;
extern const TBarGradient kNewRedGradient;

class TSizeBar final : public QWidget {
  Q_OBJECT
 public:
  TSizeBar(const TBarGradient& gradient, QWidget* parent);

  const TBarGradient& Gradient() const { return gradient_; }
  void SetSymbol(TColorClass colourClass) { symbol_ = colourClass; }
  // Black or white, whichever stands out more on every colour of the fill.
  QColor SymbolColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBarGradient gradient_;
  std::optional<TColorClass> symbol_;
};

}  // namespace brim
