// The file grid's model: one row per row of the media list, five columns
// ("File", the hidden "Dest file", "Old | New size", "%", "Progress"). It
// holds nothing of its own: every cell is read from the list when the view
// asks for it, so only the rows in view cost anything and a repaint always
// shows the list as it is.
#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <string>
#include <vector>

#include "media/colour_class.h"
#include "media/media_controller.h"

namespace brim {

class TFileGridModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum TColumn { clmnFile = 0, clmnNewFile = 1, clmnSize = 2, clmnPercent = 3, clmnProgress = 4 };
  static constexpr int kColumnCount = 5;
  // The row's colour class (an int, TColorClass) for the delegate's tint.
  static constexpr int kClassRole = Qt::UserRole + 1;

  explicit TFileGridModel(TMediaController& media, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The value of one cell: a text, the progress as an int for the bar, or
  // nothing (an empty cell: no progress to show, or a row out of range).
  QVariant CellValue(int column, int row) const;
  TColorClass RowClass(int row) const;

  // Why a row's conversion failed (shown as the row's tool tip); kept until
  // the rows change or the next batch starts.
  void SetRowReason(std::size_t row, const std::string& reason);
  void ClearReasons();

  // What the media list tells its view (see IMediaFrontEnd).
  void BeginListReset();
  void EndListReset(std::size_t rows);
  void BeginRemoveRow(std::size_t row);
  void EndRemoveRow();
  void AllRowsChanged();
  void RowChanged(std::size_t row);
  void RowProgressChanged(std::size_t row);

 private:
  // The progress text of a row, read under the progress lock.
  std::string ProgressText(std::size_t row) const;

  TMediaController& media_;  // not const: reading progress takes its lock
  int rows_ = 0;  // the row count the view knows; changes only at the End calls
  std::vector<std::string> reasons_;  // by row; empty where nothing failed
};

}  // namespace brim
