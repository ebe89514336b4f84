/*
 * Gives Qt the interfaces through which a screen reader sees panels, group boxes and the file grid
 * as they look on screen. InstallAccessibleInterfaces registers Factory, which Qt then asks for an
 * interface to a widget. The grid's interface makes its cells on demand in Cell, registers them
 * with Qt and keeps their ids in cells_. A cell stores just its view, row and model column, and
 * asks the view and the model anew at each call. Two column numberings meet here: the model's,
 * kept in the cells and in cells_, and the position among ShownColumns, which the table interface
 * speaks.
 */
#include "app/accessibility.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QTableView>

#include <algorithm>

namespace brim {

namespace {

// A text without the "&" that marks its mnemonic ("&&" is a plain "&").
QString WithoutMnemonic(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The character after an "&" is copied unseen, so "Save &to" gives "Save to" and "A && B"
    // gives "A & B". An "&" at the very end marks nothing and stays.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

// A container that lists only the children it shows: a hidden control is
// not there for a sighted user, so it is not there for a screen reader.
class TShownChildrenAccessible : public QAccessibleWidget {
 public:
  TShownChildrenAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  int childCount() const override { return static_cast<int>(Shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QAccessibleInterface*> shown = Shown();
    return index >= 0 && index < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(index)] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QAccessibleInterface*> shown = Shown();
    const auto at = std::find(shown.begin(), shown.end(), child);
    return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
  }

 private:
  // childCount, child and indexOfChild all number by this list, so they agree: with the second of
  // three children hidden, the third has index 1.
  std::vector<QAccessibleInterface*> Shown() const {
    std::vector<QAccessibleInterface*> shown;
    const int all = QAccessibleWidget::childCount();
    for (int i = 0; i < all; ++i) {
      QAccessibleInterface* child = QAccessibleWidget::child(i);
      if (!child) continue;
      const auto* childWidget = qobject_cast<const QWidget*>(child->object());
      // isHidden() is the child's own state. isVisible() would also drop the children of a window
      // that is not shown yet.
      if (childWidget && childWidget->isHidden()) continue;
      shown.push_back(child);
    }
    return shown;
  }
};

// A group box: a named group of the controls it shows.
class TGroupAccessible final : public TShownChildrenAccessible {
 public:
  explicit TGroupAccessible(QGroupBox* box) : TShownChildrenAccessible(box, QAccessible::Grouping) {}
  QString text(QAccessible::Text t) const override {
    // A name set on the widget itself wins; the title stands in only when that name is empty.
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty()) return own;
    return WithoutMnemonic(static_cast<QGroupBox*>(widget())->title());
  }
};

// A heading (row -1) or a cell of the grid.
class TGridCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  TGridCellAccessible(QTableView* view, int row, int column) : view_(view), row_(row), column_(column) {}

  // A heading passes the row test even in an empty grid, since -1 < 0. view_ turns null when the
  // view is destroyed, which makes a leftover cell invalid.
  bool isValid() const override {
    return view_ && view_->model() && row_ < view_->model()->rowCount() && column_ < view_->model()->columnCount() &&
           !view_->isColumnHidden(column_);
  }
  // A cell has no QObject, so Qt cannot delete it along with one: it lives under the id registered
  // in Cell until Forget.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    QAbstractItemModel* model = view_->model();
    if (row_ < 0) return t == QAccessible::Name ? model->headerData(column_, Qt::Horizontal).toString() : QString();
    const QModelIndex index = model->index(row_, column_);
    if (t == QAccessible::Description) return index.data(Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name) return {};
    // The model may give a cell a spoken text of its own; without one the displayed text is read.
    const QString spoken = index.data(Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? index.data(Qt::DisplayRole).toString() : spoken;
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    if (row_ < 0) {
      QHeaderView* header = view_->horizontalHeader();
      const QRect section(header->sectionViewportPosition(column_), 0, header->sectionSize(column_), header->height());
      return QRect(header->viewport()->mapToGlobal(section.topLeft()), section.size());
    }
    const QRect cell = view_->visualRect(view_->model()->index(row_, column_));
    return QRect(view_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }

  QAccessible::State state() const override {
    QAccessible::State st;
    if (!isValid()) {
      st.invalid = true;
      return st;
    }
    const QRect shown = row_ < 0 ? view_->horizontalHeader()->rect() : view_->viewport()->rect();
    // A heading moves only sideways, so a strip one pixel high is enough to test whether it is in
    // view.
    const QRect at = row_ < 0 ? QRect(view_->horizontalHeader()->sectionViewportPosition(column_), 0,
                                      view_->horizontalHeader()->sectionSize(column_), 1)
                              : view_->visualRect(view_->model()->index(row_, column_));
    if (!at.intersects(shown)) st.invisible = st.offscreen = true;
    if (row_ < 0) return st;
    const QModelIndex index = view_->model()->index(row_, column_);
    QItemSelectionModel* selection = view_->selectionModel();
    st.selectable = st.focusable = true;
    st.extSelectable = st.multiSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
    if (selection && selection->isSelected(index)) st.selected = true;
    const QModelIndex current = selection ? selection->currentIndex() : QModelIndex();
    // Must agree with focusChild: when the current column is hidden, the first shown cell of the
    // row has the focus. Without a current index current.row() is -1, which matches no cell here,
    // as headings have returned above.
    if (current.row() == row_ && Grid() && Grid()->FocusColumn(current.column()) == column_ && view_->hasFocus())
      st.focused = true;
    return st;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  // QAccessibleTableCellInterface
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    TGridAccessible* grid = Grid();
    if (!grid || row_ < 0) return {};
    // Headings are the first children, so the remainder is the heading's child number: with 4
    // columns, row 2 at position 3 is child 15, and 15 % 4 = 3. The max keeps the divisor from
    // being 0 when every column is hidden.
    return {grid->child(grid->indexOfChild(this) % std::max<int>(1, grid->columnCount()))};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override {
    TGridAccessible* grid = Grid();
    if (!grid) return -1;
    const std::vector<int> shown = grid->ShownColumns();
    const auto at = std::find(shown.begin(), shown.end(), column_);
    return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
  }
  int rowIndex() const override { return row_; }
  bool isSelected() const override { return state().selected; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  // The cast holds only while the view's interface is the TGridAccessible that Factory makes;
  // cells are created nowhere but in its Cell.
  TGridAccessible* Grid() const { return static_cast<TGridAccessible*>(parent()); }

  QPointer<QTableView> view_;
  int row_, column_;
};

// Qt tries the class names of a widget from its own up through its base classes, so a null result
// leaves the choice to Qt or to a later name. The names must match the meta-object's, namespace
// included. A checkable group box is left to Qt, whose interface also offers its check state.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("brim::TFileGridView")) return new TGridAccessible(static_cast<QTableView*>(widget));
  if (className == QLatin1String("QGroupBox") && !static_cast<QGroupBox*>(widget)->isCheckable())
    return new TGroupAccessible(static_cast<QGroupBox*>(widget));
  // Plain panels (the tool bar, the rows and tracks of the groups, the status
  // bar): Qt's factory makes nothing more of a QWidget than this.
  if (className == QLatin1String("QWidget")) return new TShownChildrenAccessible(widget, QAccessible::Client);
  return nullptr;
}

}  // namespace

// Set control's parent and object name before the call: the parent comes to own the label, and
// "cboBitrate" yields the label name "cboBitrateName".
void NameByLabel(QWidget* control, const QString& name) {
  auto* label = new QLabel(name, control->parentWidget());
  label->setObjectName(control->objectName() + QStringLiteral("Name"));
  label->setBuddy(control);
  // Without an explicit hide the label would appear together with its parent.
  label->hide();
}

// Call this before a widget's interface is first asked for: Qt keeps the interface it has made, so
// a later factory does not replace it.
void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

// ---------------------------------------------------------------- the grid

TGridAccessible::TGridAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}

// Qt holds the cells by id alone, so they would outlive the grid if they were not deleted here.
TGridAccessible::~TGridAccessible() { Forget(); }

QTableView* TGridAccessible::View() const { return static_cast<QTableView*>(widget()); }

void* TGridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

std::vector<int> TGridAccessible::ShownColumns() const {
  std::vector<int> shown;
  QHeaderView* header = View()->horizontalHeader();
  if (!View()->model()) return shown;
  // Walking the visual positions keeps the order on screen: with model columns shown as 2, 0, 1
  // and column 0 hidden, the result is {2, 1}.
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (column >= 0 && !header->isSectionHidden(column)) shown.push_back(column);
  }
  return shown;
}

int TGridAccessible::FocusColumn(int column) const {
  const std::vector<int> shown = ShownColumns();
  if (std::find(shown.begin(), shown.end(), column) != shown.end()) return column;
  return shown.empty() ? -1 : shown.front();
}

int TGridAccessible::columnCount() const { return static_cast<int>(ShownColumns().size()); }
int TGridAccessible::rowCount() const { return View()->model() ? View()->model()->rowCount() : 0; }

// The extra row is the headings: 3 files in 4 shown columns make 16 children, although rowCount
// says 3.
int TGridAccessible::childCount() const { return (rowCount() + 1) * columnCount(); }

QAccessibleInterface* TGridAccessible::child(int index) const {
  const std::vector<int> shown = ShownColumns();
  if (index < 0 || shown.empty() || index >= childCount()) return nullptr;
  const int columns = static_cast<int>(shown.size());
  // With 4 shown columns, child 9 is row 9 / 4 - 1 = 1 at position 9 % 4 = 1; children 0 to 3 give
  // row -1, the headings. ChildIndex is the inverse and must change along with this.
  return Cell(index / columns - 1, shown[static_cast<std::size_t>(index % columns)]);
}

int TGridAccessible::ChildIndex(int row, int column) const {
  const std::vector<int> shown = ShownColumns();
  const auto at = std::find(shown.begin(), shown.end(), column);
  if (at == shown.end()) return -1;
  return (row + 1) * static_cast<int>(shown.size()) + static_cast<int>(at - shown.begin());
}

int TGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
  // Only cells already made through Cell can be found; the search runs over all of them.
  for (const auto& [at, cellId] : cells_)
    if (cellId == id) return ChildIndex(at.first, at.second);
  return -1;
}

QAccessibleInterface* TGridAccessible::focusChild() const {
  const QModelIndex current = View()->selectionModel() ? View()->selectionModel()->currentIndex() : QModelIndex();
  if (!View()->hasFocus() || !current.isValid()) return nullptr;
  const int column = FocusColumn(current.column());
  return column < 0 ? nullptr : Cell(current.row(), column);
}

// Takes the model's column number and checks no range; that is up to the callers. If Qt no longer
// knows the stored id, a new cell replaces the entry.
QAccessibleInterface* TGridAccessible::Cell(int row, int column) const {
  const auto key = std::pair(row, column);
  if (const auto found = cells_.find(key); found != cells_.end())
    if (QAccessibleInterface* cell = QAccessible::accessibleInterface(found->second)) return cell;
  auto* cell = new TGridCellAccessible(View(), row, column);
  cells_[key] = QAccessible::registerAccessibleInterface(cell);
  return cell;
}

// Deletes the cell objects themselves, so a pointer from child or cellAt must not be kept across
// this call.
void TGridAccessible::Forget() const {
  for (const auto& [at, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  cells_.clear();
}

// Cells are keyed by number, and after a row is removed the same number may stand for another
// file, so all are dropped whatever the change was.
void TGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) { Forget(); }

QAccessibleInterface* TGridAccessible::cellAt(int row, int column) const {
  const std::vector<int> shown = ShownColumns();
  // Here column is a position among the shown ones: with {2, 1} shown, 0 means model column 2. Row
  // -1 is refused; headings are reached through child.
  if (row < 0 || row >= rowCount() || column < 0 || column >= static_cast<int>(shown.size())) return nullptr;
  return Cell(row, shown[static_cast<std::size_t>(column)]);
}

QString TGridAccessible::columnDescription(int column) const {
  const std::vector<int> shown = ShownColumns();
  // Without a model no column counts as shown, so this also guards the model access below.
  if (column < 0 || column >= static_cast<int>(shown.size())) return {};
  return View()->model()->headerData(shown[static_cast<std::size_t>(column)], Qt::Horizontal).toString();
}

int TGridAccessible::selectedRowCount() const { return static_cast<int>(selectedRows().size()); }

QList<int> TGridAccessible::selectedRows() const {
  QList<int> rows;
  if (!View()->selectionModel()) return rows;
  for (const QModelIndex& index : View()->selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model promises no order, so the rows are sorted for the reader.
  std::sort(rows.begin(), rows.end());
  return rows;
}

int TGridAccessible::selectedCellCount() const { return selectedRowCount() * columnCount(); }

QList<QAccessibleInterface*> TGridAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  const std::vector<int> shown = ShownColumns();
  for (int row : selectedRows())
    for (int column : shown) cells.push_back(Cell(row, column));
  return cells;
}

bool TGridAccessible::isRowSelected(int row) const {
  return View()->selectionModel() && View()->selectionModel()->isRowSelected(row);
}

bool TGridAccessible::selectRow(int row) {
  if (!View()->model() || row < 0 || row >= rowCount()) return false;
  // Adds the row to the selection without clearing the others. Column 0 serves even when hidden,
  // because the Rows flag extends the selection over the whole row.
  View()->selectionModel()->select(View()->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  return true;
}

bool TGridAccessible::unselectRow(int row) {
  if (!View()->model() || row < 0 || row >= rowCount()) return false;
  View()->selectionModel()->select(View()->model()->index(row, 0),
                                   QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  return true;
}

}  // namespace brim
