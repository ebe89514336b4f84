#include "app/file_sort_model.h"

#include <QLocale>

#include "app/qt_text.h"
#include "app/window_texts.h"
#include "media/file_list_model.h"

namespace brim {

namespace {

// The user's collation, with numbers compared as numbers ("long_2" before
// "long_10"). A session with no language set runs in the C locale, whose
// collation is plain code-point order (accented names after "z", numbers
// digit by digit); such a user still gets a human order, English's.
QCollator UserCollator() {
  QLocale locale;
  if (locale.language() == QLocale::C) locale = QLocale(QLocale::English);
  QCollator collator(locale);
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

// Three-way comparison of two values of one kind.
template <class T>
int Compare(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

TFileSortModel::TFileSortModel(QObject* parent) : QSortFilterProxyModel(parent), collator_(UserCollator()) {
  // New rows take their sorted place, and a row whose key changes moves.
  setDynamicSortFilter(true);
}

QVariant TFileSortModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < TFileListModel::kColumnCount)
    return TWindowTexts::ColumnHeading(section);
  return QSortFilterProxyModel::headerData(section, orientation, role);
}

QVariant TFileSortModel::data(const QModelIndex& index, int role) const {
  QVariant shown = QSortFilterProxyModel::data(index, role);
  if (role != Qt::DisplayRole || !rows_) return shown;
  const int row = ListRow(index.row());
  if (row < 0 || static_cast<std::size_t>(row) >= rows_->size()) return shown;
  const TMediaRow& r = (*rows_)[static_cast<std::size_t>(row)];
  switch (index.column()) {
    case TFileListModel::clmnNewFile:
      return r.new_path.empty() ? TWindowTexts::RowType(TRowType::NotValid) : shown;
    case TFileListModel::clmnSize: return TWindowTexts::SizeCell(r);
    case TFileListModel::clmnProgress:
      // Words where the core has words (it decides when a row has them).
      return shown.toString().isEmpty() ? shown : QVariant(TWindowTexts::StateWords(r.state));
    default: return shown;
  }
}

bool TFileSortModel::Sortable(int column) {
  return column == TFileListModel::clmnFile || column == TFileListModel::clmnSize ||
         column == TFileListModel::clmnProgress;
}

int TFileSortModel::ListRow(int viewRow) const {
  if (viewRow < 0 || viewRow >= rowCount()) return -1;
  return mapToSource(index(viewRow, 0)).row();
}

int TFileSortModel::ViewRow(int listRow) const {
  if (!sourceModel() || listRow < 0 || listRow >= sourceModel()->rowCount()) return -1;
  return mapFromSource(sourceModel()->index(listRow, 0)).row();
}

bool TFileSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto value = [](const QModelIndex& at, int role) { return at.data(role); };
  int order = 0;
  switch (left.column()) {
    case TFileListModel::clmnFile:
      order = collator_.compare(value(left, TFileListModel::kValueRole).toString(),
                                value(right, TFileListModel::kValueRole).toString());
      break;
    case TFileListModel::clmnSize:
      // By the old size, which the user knows; rows of one old size by the
      // new size, which says which of them the chosen rate makes smaller.
      order = Compare(value(left, TFileListModel::kValueRole).toLongLong(),
                      value(right, TFileListModel::kValueRole).toLongLong());
      if (order == 0)
        order = Compare(value(left, TFileListModel::kNewSizeRole).toLongLong(),
                        value(right, TFileListModel::kNewSizeRole).toLongLong());
      break;
    case TFileListModel::clmnProgress:
      // The class has no column of its own: it tints the whole row. Progress
      // is no order to keep while every row of a batch moves on, so this
      // heading groups the rows by class instead (green, yellow, red, not
      // valid), which is what the bar column ends up telling anyway.
      order = Compare(value(left, TFileListModel::kClassRole).toInt(), value(right, TFileListModel::kClassRole).toInt());
      break;
    default: break;
  }
  if (order != 0) return order < 0;
  // Equal keys keep the list's order, in both directions (the base class asks
  // lessThan(right, left) for a descending sort). The order is then total, so
  // a row whose cells change without a change of its key (progress while
  // sorted by name or class) stays where it is.
  return sortOrder() == Qt::AscendingOrder ? left.row() < right.row() : left.row() > right.row();
}

}  // namespace brim
