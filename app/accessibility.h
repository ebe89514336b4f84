// What assistive technology (a screen reader through AT-SPI) reads of the
// window. Qt's own interfaces list every child widget, shown or not, and its
// table lists every column of the model, the hidden "Dest file" among them,
// and the row headings the grid never shows. The interfaces installed here
// read the window as a sighted user sees it: containers list only their
// shown children, and the file grid is a table of its shown columns under
// their headings, one row per file.
#pragma once

#include <QAccessibleWidget>
#include <QString>

#include <map>
#include <utility>
#include <vector>

class QTableView;

namespace brim {

// Names control for a screen reader through a label that is not shown.
// Qt on Linux reads a list box by the choice it shows (as GTK does) and
// takes its name from the label whose buddy it is: the setting's name, where
// the eye reads it from the group's title instead.
void NameByLabel(QWidget* control, const QString& name);

// Installs the interfaces for the window's containers and its grid (once per
// process; later calls do nothing).
void InstallAccessibleInterfaces();

// The grid as a table: the headings of the shown columns (in the order they
// are shown) and a cell per row and shown column. Children are numbered
// headings first, then the cells row by row.
class TGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TGridAccessible(QTableView* view);
  ~TGridAccessible() override;

  void* interface_cast(QAccessible::InterfaceType type) override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  // The current row's cell while the grid has the focus.
  QAccessibleInterface* focusChild() const override;

  // The child number of a row's cell (a model row and column), -1 for a
  // hidden column.
  int ChildIndex(int row, int column) const;
  // The shown columns (the model's numbers) in the order they are shown.
  std::vector<int> ShownColumns() const;
  // The cell of a row that has the focus when column is current: that
  // column, or the first shown one when it is hidden.
  int FocusColumn(int column) const;
  QTableView* View() const;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int) const override { return {}; }
  int columnCount() const override;
  int rowCount() const override;
  int selectedCellCount() const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override;
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override;
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

 private:
  // A heading (row -1) or a cell, made when first asked for and kept until
  // the rows or columns change.
  QAccessibleInterface* Cell(int row, int column) const;
  void Forget() const;

  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

}  // namespace brim
