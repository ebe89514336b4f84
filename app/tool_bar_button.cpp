/*
 * Lets the style paint first and then draws the focus frame, so that the style's painting cannot
 * cover it.
 */
#include "app/tool_bar_button.h"

#include <QPainter>

namespace brim {

void TToolBarButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}

}  // namespace brim
