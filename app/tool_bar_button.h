// A tool-bar button that shows the keyboard focus. Raised only under the
// pointer, the style draws no frame at all for it, so a button reached with
// Tab looked like every other.
#pragma once

#include <QToolButton>

namespace brim {

class TToolBarButton final : public QToolButton {
  Q_OBJECT
 public:
  explicit TToolBarButton(QWidget* parent) : QToolButton(parent) {}

 protected:
  // The button as the style draws it, and a rounded frame in the palette's
  // highlight inside its edge while it has the focus.
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace brim
