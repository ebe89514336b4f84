// The file grid: whole rows, read-only, a fixed row height, the hidden "Dest
// file" column, and the "File" column taking what the others leave. A press
// of any mouse button selects the row under the pointer (below the last row:
// the last row) and does nothing more; Delete is reported to the window,
// which knows whether a row may go now.
#pragma once

#include <QTableView>

namespace brim {

class TFileGridView final : public QTableView {
  Q_OBJECT
 public:
  explicit TFileGridView(QWidget* parent);

  // Also gives the columns their first widths and hides "Dest file".
  void setModel(QAbstractItemModel* model) override;

  // The row selected, or -1.
  int SelectedRow() const;
  // How many whole rows the grid shows at once.
  int VisibleRowCount() const;
  void SetTopRow(int row);
  // Selects row and scrolls it into view.
  void SelectAndShow(int row);
  // The "File" column takes the client width the other columns leave (at
  // least 100).
  void FitFileColumn();

 signals:
  void DeletePressed();
  // The client area changed its width or height.
  void ClientResized();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
};

}  // namespace brim
