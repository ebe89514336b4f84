// The row above the grid: "N files total:" and the four coloured counters
// (green, yellow, red, not valid). A click on a counter asks for the next row
// of its class.
#pragma once

#include <QLabel>
#include <QWidget>

#include <string>

#include "media/colour_class.h"

namespace brim {

// One coloured counter, its class's symbol before its text; it reports its
// own clicks. Its colour is the class's, made as dark (or, on a dark
// background, as light) as legible small text needs.
class TCounterLabel final : public QLabel {
  Q_OBJECT
 public:
  TCounterLabel(const QString& text, QRgb colour, TColorClass colourClass, const char* name, QWidget* parent);

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FollowPalette();
  void FollowFont();

  QColor colour_;
  TColorClass class_;
};

class TCounterRow final : public QWidget {
  Q_OBJECT
 public:
  explicit TCounterRow(QWidget* parent);

  QSize minimumSizeHint() const override;

  void ShowFilesCount(const QString& headerText);
  // The four counters' texts, worded by the window (TWindowTexts).
  void ShowColorCounters(const TColorCounts& counts);

 signals:
  // colourClass: a TColorClass (kClassGreen, ...).
  void CounterClicked(int colourClass);

 private:
  void NameCounters();

  QLabel* lbl_header_;
  TCounterLabel* lbl_green_;
  TCounterLabel* lbl_yellow_;
  TCounterLabel* lbl_red_;
  TCounterLabel* lbl_not_valid_;
};

}  // namespace brim
