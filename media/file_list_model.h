// The list as a table model: one row per listed file, five columns ("File",
// the hidden "Dest file", "Old | New size", "%", "Progress"). It holds
// nothing of its own: every cell is read from the list when a view asks, so
// only the rows in view cost anything and a repaint always shows the list as
// it is. The media controller owns it and tells it of every change.
//
// Display texts come under Qt::DisplayRole; the raw values (paths, the old
// size in bytes, the progress as a number) under kValueRole for sorting and
// drawing, the new size under kNewSizeRole, and the row's colour class under
// kClassRole. What a screen reader says of a cell: the class in words as
// every cell's Qt::AccessibleDescriptionRole, and the "Progress" cell speaks
// it first (Qt::AccessibleTextRole), since the tint that shows it is not read.
#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <string>
#include <vector>

#include "media/colour_class.h"
#include "media/media_info.h"

namespace brim {

class TFileListModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum TColumn { clmnFile = 0, clmnNewFile = 1, clmnSize = 2, clmnPercent = 3, clmnProgress = 4 };
  static constexpr int kColumnCount = 5;
  // The row's colour class (an int, TColorClass), for the tint.
  static constexpr int kClassRole = Qt::UserRole + 1;
  // The cell's raw value: a path (QString), the old size in bytes (qint64),
  // or the progress (int, -1 when none).
  static constexpr int kValueRole = Qt::UserRole + 2;
  // On the size column: the new size in bytes (the estimate, or the new
  // file's size after a batch), qint64; the second key when sorting by size.
  static constexpr int kNewSizeRole = Qt::UserRole + 3;

  explicit TFileListModel(const TMediaRows& rows, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  TColorClass RowClass(int row) const;
  // A class in words: "clearly smaller", "about as large", "larger",
  // "Not valid".
  static QString ClassText(TColorClass colourClass);

  // ---- the controller's side -------------------------------------------
  // Every change of the row set is bracketed. Between Begin and End the
  // model keeps its old row count and a view reads nothing; at End every
  // column is in step again.
  void BeginReset();
  void EndReset(std::size_t rows);
  void BeginRemoveRow(std::size_t row);
  void EndRemoveRow();
  // count rows added at the end (count > 0).
  void BeginAppendRows(std::size_t count);
  void EndAppendRows();
  // Cells changed without a change of the row set.
  void AllRowsChanged();
  void RowChanged(std::size_t row);
  void RowsChanged(std::size_t first, std::size_t last);
  void ProgressChanged(std::size_t row);
 private:
  QVariant DisplayValue(int column, std::size_t row) const;
  QVariant RawValue(int column, std::size_t row) const;
  QString SpokenProgress(std::size_t row) const;

  const TMediaRows& list_;
  int rows_ = 0;  // the row count views know; changes only at the End calls
  int appending_ = 0;  // between BeginAppendRows and EndAppendRows: how many
};

}  // namespace brim
