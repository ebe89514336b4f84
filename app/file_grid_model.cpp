/*
 * Presents the controller's file lists to a Qt view as a read-only table. Cell values are not kept
 * here: they are read from media_.files whenever the view asks, with a check of each list's
 * length, as it may be shorter than rows_. The model's own state is the row count and the reasons
 * shown as tool tips. A change in the number of rows must come as a Begin and End pair; the other
 * notifications only make the view read cells again.
 */
#include "app/file_grid_model.h"

#include <charconv>
#include <mutex>

#include "media/path_text.h"

namespace brim {

namespace {

QString FromPath(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Indexed by column number, so the order here must follow the clmn constants.
const char* const kHeaders[TFileGridModel::kColumnCount] = {"File", "Dest file", "Old | New size", "%",
                                                            "Progress"};

}  // namespace

TFileGridModel::TFileGridModel(TMediaController& media, QObject* parent)
    : QAbstractTableModel(parent), media_(media) {}

// A valid parent means a cell, and cells of a table have no children, hence 0.
int TFileGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TFileGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

Qt::ItemFlags TFileGridModel::flags(const QModelIndex& index) const {
  // Read-only: the cells show the list, they are never edited.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant TFileGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= kColumnCount) return {};
  return QString::fromLatin1(kHeaders[section]);
}

QVariant TFileGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      // The bar column shows no text; the delegate draws the bar from the value.
      if (index.column() == clmnProgress) return {};
      return CellValue(index.column(), index.row());
    case Qt::EditRole: return CellValue(index.column(), index.row());
    case kClassRole: return static_cast<int>(RowClass(index.row()));
    case Qt::TextAlignmentRole:
      if (index.column() == clmnPercent) return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole: {
      const auto row = static_cast<std::size_t>(index.row());
      // A reason takes precedence over the path and shows on every column of its row.
      if (row < reasons_.size() && !reasons_[row].empty()) return FromPath(reasons_[row]);
      if (index.column() == clmnFile) return CellValue(clmnFile, index.row());
      return {};
    }
    default: return {};
  }
}

// Returns a copy, since the lock is released on return and a reference could then be read while
// the text changes. A row past the end of the list counts as having no progress.
std::string TFileGridModel::ProgressText(std::size_t row) const {
  std::lock_guard lock(media_.CritSection_Progress);
  const auto& progress = media_.files.OutProgress;
  return row < progress.size() ? progress[row] : std::string(kNoProgress);
}

QVariant TFileGridModel::CellValue(int column, int row) const {
  if (row < 0 || row >= rows_) return {};
  const auto r = static_cast<std::size_t>(row);
  const AllMediaInfo& files = media_.files;
  switch (column) {
    case clmnFile: return r < files.InPath.size() ? FromPath(files.InPath[r]) : QVariant();
    case clmnNewFile: return r < files.OutPath.size() ? FromPath(files.OutPath[r]) : QVariant();
    case clmnSize:
      if (r >= files.InType.size() || r >= files.InSize.size() || r >= files.OutSize.size()) return {};
      return FromPath(SizeCellText(files, r));
    case clmnPercent: {
      const std::string text = ProgressText(r);
      if (text == kNoProgress) return {};
      return FromPath(text + "%");
    }
    case clmnProgress: {
      const std::string text = ProgressText(r);
      if (text == kNoProgress) return {};
      int value = 0;
      // Reads the leading digits, so "42" gives 42; a text without any leaves the 0 set above.
      std::from_chars(text.data(), text.data() + text.size(), value);
      return value;
    }
    default: return {};
  }
}

// Rows that the lists do not fully cover are classed as not valid, so ColorItemOf is never asked
// about a missing entry.
TColorClass TFileGridModel::RowClass(int row) const {
  if (row < 0 || row >= rows_) return kClassNotValid;
  const auto r = static_cast<std::size_t>(row);
  const AllMediaInfo& files = media_.files;
  if (r >= files.InType.size() || r >= files.InSize.size() || r >= files.OutSize.size()) return kClassNotValid;
  return ColorItemOf(files, r);
}

// The list of reasons grows only as far as needed: a first reason for row 4 makes five entries,
// the first four empty, which data() treats as no reason. No change signal is sent from here.
void TFileGridModel::SetRowReason(std::size_t row, const std::string& reason) {
  if (row >= static_cast<std::size_t>(rows_)) return;
  if (reasons_.size() <= row) reasons_.resize(row + 1);
  reasons_[row] = reason;
}

void TFileGridModel::ClearReasons() { reasons_.clear(); }

void TFileGridModel::BeginListReset() { beginResetModel(); }

void TFileGridModel::EndListReset(std::size_t rows) {
  // The count changes inside the reset, because views ask for it again as soon as endResetModel
  // runs.
  rows_ = static_cast<int>(rows);
  reasons_.clear();  // the rows may have moved
  endResetModel();
}

void TFileGridModel::BeginRemoveRow(std::size_t row) {
  const int r = static_cast<int>(row);
  beginRemoveRows(QModelIndex(), r, r);
  // Later reasons move up with their rows: when row 2 goes, the reason of row 3 becomes that of
  // row 2. rows_ keeps the old count until EndRemoveRow.
  if (row < reasons_.size()) reasons_.erase(reasons_.begin() + static_cast<std::ptrdiff_t>(row));
}

void TFileGridModel::EndRemoveRow() {
  // Must come before endRemoveRows, whose listeners expect the new count.
  --rows_;
  endRemoveRows();
}

void TFileGridModel::AllRowsChanged() {
  // With no rows the last index would be at row -1, which is invalid.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kColumnCount - 1));
}

void TFileGridModel::RowChanged(std::size_t row) {
  const int r = static_cast<int>(row);
  if (r < rows_) emit dataChanged(index(r, 0), index(r, kColumnCount - 1));
}

void TFileGridModel::RowProgressChanged(std::size_t row) {
  const int r = static_cast<int>(row);
  // Limited to the progress columns, so frequent updates do not make the view fetch the whole row
  // again.
  if (r < rows_) emit dataChanged(index(r, clmnPercent), index(r, clmnProgress));
}

}  // namespace brim
