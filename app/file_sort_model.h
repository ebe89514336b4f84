// The grid's order. Until the user clicks a sortable heading the grid shows
// the list's own order; after that, the order of that column. The sorting
// lives only here, between the core's table model and the grid: the core and
// the batch (which converts in list order) never see it, and every row number
// that crosses between the window and the core goes through ListRow/ViewRow.
#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

#include "media/media_info.h"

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

  // The rows the list's model shows: with them, the headings and the cells
  // the core words (sizes, types, the progress column's words) are worded
  // here, in the user's language and locale. Without, the core's texts.
  void SetRows(const TMediaRows* rows) { rows_ = rows; }

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  QCollator collator_;
  const TMediaRows* rows_ = nullptr;
};

}  // namespace brim
