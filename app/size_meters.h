// "Total Size": the old and new totals as texts and as bars. The bars' widths
// come from the core (in points of a full bar of kMetersDefaultSize); the new
// total has three bars on one track, of which the one of the total's class is
// shown.
#pragma once

#include <QGroupBox>

#include "media/colour_class.h"

class QGridLayout;
class QLabel;

namespace brim {

class TSizeBar;

class TSizeMeters final : public QGroupBox {
  Q_OBJECT
 public:
  explicit TSizeMeters(QWidget* parent);

  void Show(const TMeters& meters);
  // The old and the new total side by side rather than one above the other
  // (where the group lies below the grid, in a window too short for it
  // beside the grid).
  void SetSideBySide(bool sideBySide);
  bool SideBySide() const { return side_by_side_; }

 private:
  QGridLayout* grid_;
  QWidget* old_track_;
  QWidget* new_track_;
  bool side_by_side_ = false;
  QLabel* lbl_old_size_;
  QLabel* lbl_new_size_;
  TSizeBar* PanelOldSize_;
  TSizeBar* PanelNewYellow_;
  TSizeBar* PanelNewGreen_;
  TSizeBar* PanelNewRed_;
};

}  // namespace brim
