// The grid's order. Until the user clicks a sortable heading the grid shows
// the list's own order; after that, the order of that column. The sorting
// lives only here, between the core's table model and the grid: the core and
// the batch (which converts in list order) never see it, and every row number
// that crosses between the window and the core goes through ListRow/ViewRow.
#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

namespace brim {

class TFileSortModel final : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit TFileSortModel(QObject* parent = nullptr);

  // Whether a click on the column's heading sorts it: "File" (by name),
  // "Old | New size" (by the sizes) and "Progress" (by class, see lessThan).
  // "%" does not: it changes all through a batch.
  static bool Sortable(int column);

  // The list's row shown at viewRow, and the view row showing listRow; -1
  // for a row that does not exist.
  int ListRow(int viewRow) const;
  int ViewRow(int listRow) const;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  QCollator collator_;
};

}  // namespace brim
