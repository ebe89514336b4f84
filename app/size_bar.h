// One of the "Total Size" bars: a rectangle with a one-point outline and a
// vertical three-stop gradient, either from the bottom edge up or from the
// top edge down.
#pragma once

#include <QColor>
#include <QWidget>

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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBarGradient gradient_;
};

}  // namespace brim
