#include "app/file_grid_view.h"

#include <QAccessible>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyleOptionViewItem>

#include <algorithm>

#include "app/accessibility.h"
#include "app/class_symbol.h"
#include "app/file_sort_model.h"
#include "media/colour_class.h"
#include "media/file_list_model.h"

namespace brim {

namespace {

// The row height and the columns' widths at the default font; a larger font
// gets what its texts need.
constexpr int kRowHeight = 23;
constexpr int kSizeColumn = 115, kPercentColumn = 39, kProgressColumn = 100, kFirstFileColumn = 100;

// The widest size cell of a list of files below 1000 Mb each: every digit is
// as wide as "8" in the usual fonts, or narrower.
constexpr const char* kWidestSizeText = "888.8 Mb | 888.8 Mb";

}  // namespace

TFileGridView::TFileGridView(QWidget* parent) : QTableView(parent) {
  setObjectName("Grid1");
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Cells are never edited, so walking them with Tab serves nothing and would
  // trap the keyboard in the grid.
  setTabKeyNavigation(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideMiddle);
  setShowGrid(false);  // the delegate draws the horizontal row lines
  setContextMenuPolicy(Qt::CustomContextMenu);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  FitRowHeight();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(true);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // No indicator until the user sorts: the list starts in its own order.
  header->setSortIndicatorShown(false);
  connect(header, &QHeaderView::sectionClicked, this, &TFileGridView::HeadingClicked);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TFileGridView::ScrollMoved);
}

void TFileGridView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  if (!model) return;
  FitColumnsToFont(/*first=*/true);
  setColumnHidden(TFileListModel::clmnNewFile, true);
}

void TFileGridView::FitRowHeight() {
  verticalHeader()->setDefaultSectionSize(std::max(kRowHeight, fontMetrics().height() + 8));
}

int TFileGridView::SizeCellWidth() const {
  // As the delegate lays the cell out: the class's symbol, then the text.
  QStyleOptionViewItem cell;
  cell.initFrom(this);
  cell.font = font();
  cell.fontMetrics = fontMetrics();
  cell.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
  cell.decorationSize = QSize(ClassSymbolWidth(cell.fontMetrics.height()), cell.fontMetrics.height());
  cell.decorationPosition = QStyleOptionViewItem::Left;
  cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  cell.text = QString::fromLatin1(kWidestSizeText);
  return style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), this).width() + 2;
}

void TFileGridView::FitColumnsToFont(bool first) {
  QAbstractItemModel* shown = model();
  if (!shown) return;
  // A column is at least as wide as its heading (or, for "%", as "100%"; for
  // the sizes, as their widest cell). A column that is wide enough already
  // keeps the width the user gave it.
  const QFontMetrics metrics = horizontalHeader()->fontMetrics();
  const auto fit = [&](int column, int width, int needed) {
    const int wanted = std::max(width, needed);
    if (first || columnWidth(column) < wanted) setColumnWidth(column, wanted);
  };
  const auto heading = [&](int column) {
    return metrics.horizontalAdvance(shown->headerData(column, Qt::Horizontal).toString()) + 16;
  };
  fit(TFileListModel::clmnFile, kFirstFileColumn, heading(TFileListModel::clmnFile));
  fit(TFileListModel::clmnNewFile, kFirstFileColumn, heading(TFileListModel::clmnNewFile));
  fit(TFileListModel::clmnSize, kSizeColumn, std::max(heading(TFileListModel::clmnSize), SizeCellWidth()));
  fit(TFileListModel::clmnPercent, kPercentColumn, metrics.horizontalAdvance("100%") + 8);
  fit(TFileListModel::clmnProgress, kProgressColumn, heading(TFileListModel::clmnProgress));
}

void TFileGridView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  // The desktop's font or style changed while the window is open.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    FitRowHeight();
    FitColumnsToFont(/*first=*/false);
    FitFileColumn();
  }
}

QSize TFileGridView::sizeHint() const {
  QSize hint = QTableView::sizeHint();
  if (!model()) return hint;
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + 5;
  for (const int column : {TFileListModel::clmnSize, TFileListModel::clmnPercent, TFileListModel::clmnProgress})
    width += columnWidth(column);
  width += std::max(kFirstFileColumn, 30 * fontMetrics().averageCharWidth());
  hint.setWidth(width);
  return hint;
}

std::vector<int> TFileGridView::SelectedRows() const {
  std::vector<int> rows;
  if (!selectionModel()) return rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

int TFileGridView::CurrentRow() const {
  if (!selectionModel()) return -1;
  const QModelIndex current = selectionModel()->currentIndex();
  if (current.isValid() && selectionModel()->isRowSelected(current.row())) return current.row();
  const std::vector<int> rows = SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

int TFileGridView::VisibleRowCount() const { return viewport()->height() / verticalHeader()->defaultSectionSize(); }

void TFileGridView::SetTopRow(int row) {
  if (!model() || row < 0 || row >= model()->rowCount()) return;
  moving_itself_ = true;
  scrollTo(model()->index(row, TFileListModel::clmnFile), QAbstractItemView::PositionAtTop);
  moving_itself_ = false;
}

void TFileGridView::StartFollowing() { following_ = true; }

void TFileGridView::FollowRow(int row) {
  if (following_) SetTopRow(row);
}

void TFileGridView::ScrollMoved(int value) {
  // Wheel, keys, the scroll bar, a row selected further down: the user looks
  // at something. At the end of the list (where a terminal's output would
  // be) following takes over again. A range that shrinks under the position
  // moves it to the end as well.
  if (!moving_itself_) following_ = value >= verticalScrollBar()->maximum();
}

void TFileGridView::SelectAndShow(int row) {
  if (!model() || row < 0 || row >= model()->rowCount()) return;
  const QModelIndex index = model()->index(row, TFileListModel::clmnFile);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TFileGridView::FitFileColumn() {
  if (!model()) return;
  setColumnWidth(TFileListModel::clmnFile,
                 FileColumnWidth(viewport()->width(), columnWidth(TFileListModel::clmnSize),
                                 columnWidth(TFileListModel::clmnPercent), columnWidth(TFileListModel::clmnProgress)));
}

void TFileGridView::HeadingClicked(int column) {
  auto* sorter = qobject_cast<QSortFilterProxyModel*>(model());
  if (!sorter) return;
  // The model's sort is the one truth: the header moves its indicator on
  // any click by itself.
  QHeaderView* header = horizontalHeader();
  const int sorted = sorter->sortColumn();
  if (!TFileSortModel::Sortable(column)) {
    if (sorted >= 0) header->setSortIndicator(sorted, sorter->sortOrder());
    return;
  }
  const Qt::SortOrder order =
      sorted == column && sorter->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  SortBy(column, order);
}

void TFileGridView::SortBy(int column, Qt::SortOrder order) {
  if (!TFileSortModel::Sortable(column) || !qobject_cast<QSortFilterProxyModel*>(model())) return;
  horizontalHeader()->setSortIndicatorShown(true);
  sortByColumn(column, order);  // sets the indicator and sorts the model
}

QPoint TFileGridView::RowMenuPoint() const {
  const QModelIndex current = selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
  if (!current.isValid()) return QPoint(viewport()->width() / 4, 0);
  const QRect row = visualRect(model()->index(current.row(), TFileListModel::clmnFile));
  const QPoint at(std::clamp(row.left() + row.height(), 0, viewport()->width() - 1),
                  std::clamp(row.bottom(), 0, viewport()->height() - 1));
  return at;
}

bool TFileGridView::event(QEvent* event) {
  // The desktop's own request from the keyboard (X11 turns the Menu key into
  // one) opens the menu at the row, not where the pointer happens to be.
  if (event->type() == QEvent::ContextMenu &&
      static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
    emit customContextMenuRequested(RowMenuPoint());
    event->accept();
    return true;
  }
  return QTableView::event(event);
}

void TFileGridView::keyPressEvent(QKeyEvent* event) {
  const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
  const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  if (menuKey || shiftF10) {
    emit customContextMenuRequested(RowMenuPoint());
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TFileGridView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(viewport());
  const QModelIndex current = selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
  QRect frame = viewport()->rect();
  if (current.isValid()) {
    const QRect row = visualRect(model()->index(current.row(), TFileListModel::clmnFile));
    frame = QRect(0, row.top(), viewport()->width(), row.height());
  }
  // A line in the highlight round the row's edge, and a dotted one in the
  // highlight's text colour inside it: one of the two stands out on the
  // selection's colour, on a tinted row and on a plain one.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
  painter.drawRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5));
  painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
  painter.drawRect(QRectF(frame).adjusted(2.5, 2.5, -2.5, -2.5));
}

void TFileGridView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();
}

void TFileGridView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

void TFileGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The table view's own event numbers the cells of every model column,
  // hidden or not; the accessible table counts only the shown ones.
  QAbstractItemView::currentChanged(current, previous);
  viewport()->update();  // the focus frame moves with the row
  if (!QAccessible::isActive() || !current.isValid()) return;
  auto* table = dynamic_cast<TGridAccessible*>(QAccessible::queryAccessibleInterface(this));
  if (!table) return;
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(table->ChildIndex(current.row(), table->FocusColumn(current.column())));
  QAccessible::updateAccessibility(&focus);
}

void TFileGridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  if (!QAccessible::isActive()) return;
  auto* table = dynamic_cast<TGridAccessible*>(QAccessible::queryAccessibleInterface(this));
  if (!table) return;
  const auto tell = [&](const QItemSelection& rows, QAccessible::Event type) {
    for (const QModelIndex& index : rows.indexes()) {
      const int child = table->ChildIndex(index.row(), index.column());
      if (child < 0) continue;
      QAccessibleEvent change(this, type);
      change.setChild(child);
      QAccessible::updateAccessibility(&change);
    }
  };
  tell(selected, QAccessible::SelectionAdd);
  tell(deselected, QAccessible::SelectionRemove);
}

bool TFileGridView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    const bool handled = QTableView::viewportEvent(event);
    emit ClientResized();
    return handled;
  }
  const bool button = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                      event->type() == QEvent::MouseButtonDblClick;
  if (button && model()) {
    const int rows = model()->rowCount();
    if (rows == 0) return true;
    // The press, and the release and double click that belong to it, act on
    // the row under the pointer, or the last row below it; the view's own
    // handling then does what a click with Shift, Ctrl or none does there,
    // and a right click on a selected row keeps the selection for the menu.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    int row = rowAt(at.y());
    if (row < 0) row = at.y() < 0 ? 0 : rows - 1;
    const int x = columnAt(at.x()) >= 0 ? at.x() : visualRect(model()->index(row, TFileListModel::clmnFile)).center().x();
    const QPoint onRow(x, visualRect(model()->index(row, TFileListModel::clmnFile)).center().y());
    QMouseEvent moved(mouse->type(), onRow, mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                      mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    if (event->type() == QEvent::MouseButtonPress) {
      setFocus(Qt::MouseFocusReason);
      mousePressEvent(&moved);
    } else if (event->type() == QEvent::MouseButtonRelease) mouseReleaseEvent(&moved);
    else mouseDoubleClickEvent(&moved);
    return true;
  }
  return QTableView::viewportEvent(event);
}

}  // namespace brim
