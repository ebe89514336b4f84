/*
 * Turns the rows of a list kept elsewhere into cells for Qt views. A request enters at data, which
 * checks the index and passes it by role to the helpers for text, raw value or colour class; these
 * read the referenced list afresh. The list's size and rows_ can differ while a change is under
 * way, so readers check a row against the list itself. Begin and End calls must come in pairs
 * around a change of the row set, and the change signals name only rows that views already know.
 */
#include "media/file_list_model.h"

#include <algorithm>

#include "media/output_naming.h"
#include "media/path_text.h"

namespace brim {

namespace {

// Bytes that are not valid UTF-8 come out as replacement characters, so the resulting text may not
// lead back to the same file.
QString FromPath(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Indexed by section number, so the order must match TColumn.
const char* const kHeaders[TFileListModel::kColumnCount] = {"File", "Dest file", "Old | New size", "%",
                                                            "Progress"};

}  // namespace

// The rows must outlive the model, which keeps only a reference. Rows already in the list stay
// unseen until EndReset or EndAppendRows raises rows_ from 0.
TFileListModel::TFileListModel(const TMediaRows& rows, QObject* parent) : QAbstractTableModel(parent), list_(rows) {}

// A valid parent is a cell, and cells have no children in a flat table.
int TFileListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TFileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

Qt::ItemFlags TFileListModel::flags(const QModelIndex& index) const {
  // Read-only: the cells show the list, they are never edited.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= kColumnCount) return {};
  return QString::fromLatin1(kHeaders[section]);
}

QVariant TFileListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const auto row = static_cast<std::size_t>(index.row());
  // checkIndex goes by rows_, which still has its old value if the list shrinks before the closing
  // End call.
  if (row >= list_.size()) return {};
  const TMediaRow& r = list_[row];
  switch (role) {
    case Qt::DisplayRole: return DisplayValue(index.column(), row);
    case kValueRole: return RawValue(index.column(), row);
    case kClassRole: return static_cast<int>(RowClass(index.row()));
    case kNewSizeRole:
      if (index.column() != clmnSize) return {};
      return static_cast<qint64>(r.new_size);
    case Qt::AccessibleDescriptionRole: return ClassText(RowClass(index.row()));
    case Qt::AccessibleTextRole:
      if (index.column() != clmnProgress) return {};
      return SpokenProgress(row);
    case Qt::TextAlignmentRole:
      if (index.column() == clmnPercent) return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
      // A failed row without a reason falls through, so its file column still shows the path.
      if (r.state == TRowState::Failed && !r.reason.empty()) return FromPath(r.reason);
      if (r.state == TRowState::NameTooLong) return FromPath(NewNameProblem(r.source, r.new_path));
      if (index.column() == clmnFile) return DisplayValue(clmnFile, row);
      return {};
    default: return {};
  }
}

QVariant TFileListModel::DisplayValue(int column, std::size_t row) const {
  if (row >= list_.size()) return {};
  const TMediaRow& r = list_[row];
  switch (column) {
    case clmnFile: return FromPath(r.source);
    case clmnNewFile: return FromPath(NewPathText(r));
    case clmnSize: return FromPath(SizeCellText(r));
    case clmnPercent: {
      // A row done before or copied unchanged has no bar, but words; a failed
      // one keeps none of the progress it had made when it failed.
      if (r.state == TRowState::DoneBefore || r.state == TRowState::Copied || r.state == TRowState::Failed) return {};
      const int progress = r.progress.Get();
      if (progress < 0) return {};
      return QString::number(progress) + QLatin1Char('%');
    }
    case clmnProgress:
      // A bar for a conversion (drawn from the value); words for a row that
      // was not converted in this batch.
      switch (r.state) {
        case TRowState::DoneBefore: return QStringLiteral("Done before");
        case TRowState::SkippedLarger: return QStringLiteral("Skipped: not smaller");
        case TRowState::NameTooLong: return QStringLiteral("Name too long");
        case TRowState::OtherRun: return QStringLiteral("In another run");
        case TRowState::Copied: return QStringLiteral("Copied unchanged");
        default: return {};
      }
    default: return {};
  }
}

// Numbers stay numbers so that they sort by value: as text "10%" would come before "9%".
QVariant TFileListModel::RawValue(int column, std::size_t row) const {
  if (row >= list_.size()) return {};
  const TMediaRow& r = list_[row];
  switch (column) {
    case clmnFile:
    case clmnNewFile: return DisplayValue(column, row);
    case clmnSize: return static_cast<qint64>(r.size);
    case clmnPercent:
    case clmnProgress:
      // No bar: a row done before or copied says so; a failed one's reason is
      // its tool tip.
      if (r.state == TRowState::DoneBefore || r.state == TRowState::Copied || r.state == TRowState::Failed) return -1;
      return r.progress.Get();
    default: return {};
  }
}

QString TFileListModel::ClassText(TColorClass colourClass) {
  switch (colourClass) {
    case kClassGreen: return tr("clearly smaller");
    case kClassYellow: return tr("about as large");
    case kClassRed: return tr("larger");
    case kClassNotValid: return tr("Not valid");
  }
  // Reached only by a value outside the cases above, which gets an empty text.
  return {};
}

QString TFileListModel::SpokenProgress(std::size_t row) const {
  // "clearly smaller", "larger, 40%", "about as large, Done before": the
  // class, then what the cell shows, which the bar alone does not say.
  const QString classText = ClassText(RowClass(static_cast<int>(row)));
  QString shown = DisplayValue(clmnProgress, row).toString();
  // Words win over the number: a SkippedLarger row at 100 is spoken with "Skipped: not smaller",
  // not "100%". A failed row has neither, which leaves the class alone.
  if (shown.isEmpty()) shown = DisplayValue(clmnPercent, row).toString();
  // One arg call fills both places in a single pass, so a percent sign in the inserted text is not
  // taken for a place marker.
  return shown.isEmpty() ? classText : tr("%1, %2").arg(classText, shown);
}

TColorClass TFileListModel::RowClass(int row) const {
  if (row < 0 || row >= rows_) return kClassNotValid;
  const auto r = static_cast<std::size_t>(row);
  if (r >= list_.size()) return kClassNotValid;
  return ColorItemOf(list_[r]);
}

void TFileListModel::BeginReset() { beginResetModel(); }

void TFileListModel::EndReset(std::size_t rows) {
  // Set before endResetModel, because views ask for the row count while that call runs.
  rows_ = static_cast<int>(rows);
  endResetModel();
}

void TFileListModel::BeginRemoveRow(std::size_t row) {
  const int r = static_cast<int>(row);
  beginRemoveRows(QModelIndex(), r, r);
}

void TFileListModel::EndRemoveRow() {
  --rows_;
  endRemoveRows();
}

void TFileListModel::BeginAppendRows(std::size_t count) {
  appending_ = static_cast<int>(count);
  // The last row is inclusive: with 5 rows and a count of 3 this announces 5 to 7. A count of 0
  // would give a range that ends before it starts.
  beginInsertRows(QModelIndex(), rows_, rows_ + appending_ - 1);
}

void TFileListModel::EndAppendRows() {
  rows_ += appending_;
  appending_ = 0;
  endInsertRows();
}

void TFileListModel::AllRowsChanged() {
  // An empty table has no cell to name, and index would return invalid corners.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kColumnCount - 1));
}

void TFileListModel::RowChanged(std::size_t row) {
  const int r = static_cast<int>(row);
  // A row of the list that views have not been told of yet is passed over; EndAppendRows brings it
  // in.
  if (r < rows_) emit dataChanged(index(r, 0), index(r, kColumnCount - 1));
}

void TFileListModel::RowsChanged(std::size_t first, std::size_t last) {
  // Both ends are inclusive and last is cut to the known rows: with 4 rows, 2 to 9 becomes 2 to 3,
  // while 5 to 9 becomes 5 to 3 and emits nothing.
  const int from = static_cast<int>(first), to = std::min(static_cast<int>(last), rows_ - 1);
  if (from <= to) emit dataChanged(index(from, 0), index(to, kColumnCount - 1));
}

void TFileListModel::ProgressChanged(std::size_t row) {
  const int r = static_cast<int>(row);
  // The two columns are neighbours, so one range covers both and the rest of the row is not
  // repainted.
  if (r < rows_) emit dataChanged(index(r, clmnPercent), index(r, clmnProgress));
}

}  // namespace brim
