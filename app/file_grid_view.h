// The file grid: whole rows, read-only, a fixed row height, the hidden "Dest
// file" column, and the "File" column taking what the others leave. Rows are
// selected whole, several at once with Shift and Ctrl; Tab and Shift+Tab
// leave the grid rather than walking its cells. A press of any mouse button
// acts on the row under the pointer (below the last row: the last row).
// A click on a sortable heading sorts the view, and a second click on it
// turns the order round. Shift+F10 and the Menu key open the row menu at the
// current row, which is framed while the grid has the focus.
//
// Rows here are the grid's own (its model's); the window maps them to the
// list's rows.
#pragma once

#include <QTableView>

#include <vector>

namespace brim {

class TFileGridView final : public QTableView {
  Q_OBJECT
 public:
  explicit TFileGridView(QWidget* parent);

  // Room for the columns beside "File" and for a "File" column of some 30
  // characters: at a large font the window opens wide enough for them.
  QSize sizeHint() const override;

  // Also gives the columns their first widths and hides "Dest file".
  void setModel(QAbstractItemModel* model) override;

  // The selected rows, top to bottom.
  std::vector<int> SelectedRows() const;
  // The row the user is on: the current row when it is selected, else the
  // first selected row, or -1.
  int CurrentRow() const;
  // How many whole rows the grid shows at once.
  int VisibleRowCount() const;
  void SetTopRow(int row);
  // During a batch the grid follows the running rows (FollowRow) until the
  // user scrolls it, so that any row can be looked at during a long run; it
  // follows them again once the user scrolls back to the end of the list, as
  // a terminal follows its output. A batch begins by following.
  void StartFollowing();
  // SetTopRow while following; otherwise nothing.
  void FollowRow(int row);
  bool Following() const { return following_; }
  // Selects row alone, makes it current and scrolls it into view.
  void SelectAndShow(int row);
  // The "File" column takes the client width the other columns leave (at
  // least 100).
  void FitFileColumn();
  // Sorts the view by a sortable column in order, as a click on its heading
  // does; nothing for a column that does not sort.
  void SortBy(int column, Qt::SortOrder order);
  // Where the row menu opens from the keyboard (viewport coordinates): on
  // the current row, else at the top of the list.
  QPoint RowMenuPoint() const;

 signals:
  // The client area changed its width or height.
  void ClientResized();

 protected:
  bool viewportEvent(QEvent* event) override;
  // Shift+F10 and the Menu key ask for the row menu (customContextMenuRequested
  // at RowMenuPoint), as a right click does.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The focus is drawn around the whole current row (or the list, when no
  // row is current) in the palette's highlight, whatever the style shows.
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The focus and selection a screen reader is told of, in the numbering of
  // the grid's accessible table (shown columns only).
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitRowHeight();
  // Gives the columns the widths their headings and the widest size text
  // need at the view's font (first: their first widths).
  void FitColumnsToFont(bool first);
  // What a size cell of the widest text needs, its symbol included.
  int SizeCellWidth() const;
  void HeadingClicked(int column);
  // The scroll position moved: by the user unless the grid is moving itself.
  void ScrollMoved(int value);

  bool following_ = true;
  bool moving_itself_ = false;
};

}  // namespace brim
