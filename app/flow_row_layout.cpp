/*
 * Fills lines greedily with items at their preferred sizes, starting a new line when the next item
 * would pass the right edge. Measuring and placing share Flow, so heightForWidth and setGeometry
 * break the lines at the same items for the same width. Empty items, such as those of hidden
 * widgets, take neither width nor spacing. The layout owns its items until takeAt hands one out.
 */
#include "app/flow_row_layout.h"

#include <QWidget>

#include <algorithm>

namespace brim {

TFlowRowLayout::TFlowRowLayout(QWidget* parent, int spacing, int lineSpacing)
    : QLayout(parent), spacing_(spacing), line_spacing_(lineSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

// takeAt(0) gives null once the list is empty, which ends the loop. Deleting a widget's item
// leaves the widget itself alive.
TFlowRowLayout::~TFlowRowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TFlowRowLayout::addItem(QLayoutItem* item) { items_.append(item); }
int TFlowRowLayout::count() const { return static_cast<int>(items_.size()); }
QLayoutItem* TFlowRowLayout::itemAt(int index) const { return items_.value(index); }
QLayoutItem* TFlowRowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int TFlowRowLayout::heightForWidth(int width) const { return Flow(QRect(0, 0, width, 0), false); }

QSize TFlowRowLayout::sizeHint() const {
  int width = 0, height = 0, shown = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    width += item->sizeHint().width() + (shown++ > 0 ? spacing_ : 0);
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return QSize(width, height).grownBy(m);
}

QSize TFlowRowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty()) size = size.expandedTo(item->sizeHint());
  return size.grownBy(contentsMargins());
}

void TFlowRowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Flow(rect, true);
}

// With no margins, width 200, spacing 6 and line spacing 4, items of 80x24, 50x20 and 100x24 give
// 80, then 136, then 242, which is too wide: the third starts a line at 28, and the height is 52.
// The second sits 2 lower, centred.
int TFlowRowLayout::Flow(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  // The items of one line, placed once its height is known.
  QList<QLayoutItem*> line;
  int top = area.top(), lineWidth = 0, lineHeight = 0;
  const auto place = [&] {
    if (apply) {
      int x = area.left();
      for (QLayoutItem* item : line) {
        const QSize size = item->sizeHint();
        item->setGeometry(QRect(QPoint(x, top + (lineHeight - size.height()) / 2), size));
        x += size.width() + spacing_;
      }
    }
    top += lineHeight + line_spacing_;
    line.clear();
    lineWidth = lineHeight = 0;
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize size = item->sizeHint();
    const int needed = line.isEmpty() ? size.width() : lineWidth + spacing_ + size.width();
    // A line is never broken while empty, so an item wider than the area gets a line to itself and
    // sticks out.
    if (!line.isEmpty() && needed > area.width()) place();
    lineWidth = line.isEmpty() ? size.width() : lineWidth + spacing_ + size.width();
    lineHeight = std::max(lineHeight, size.height());
    line.append(item);
  }
  if (!line.isEmpty()) place();
  // Takes off the spacing that place added after the last line; the clamp keeps a layout with
  // nothing shown from going below zero.
  return std::max(0, top - line_spacing_ - area.top()) + contentsMargins().top() + contentsMargins().bottom();
}

}  // namespace brim
