// A row of widgets, left to right at their preferred sizes, that continues on
// a further line where the row is too narrow for all of them (a large font,
// a long translation), rather than cutting the last ones off. Each line is as
// high as its highest widget; lines are centred on that height.
#pragma once

#include <QLayout>
#include <QList>

namespace brim {

class TFlowRowLayout final : public QLayout {
  Q_OBJECT
 public:
  // spacing: between two widgets on a line; lineSpacing: between lines.
  TFlowRowLayout(QWidget* parent, int spacing, int lineSpacing);
  ~TFlowRowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // One line: the width of all the widgets side by side.
  QSize sizeHint() const override;
  // The widest widget alone.
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Lays the items out in rect (or only measures, when !apply); the height used.
  int Flow(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int spacing_;
  int line_spacing_;
};

}  // namespace brim
