#include "app/file_grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "media/file_list_model.h"
#include "media/colour_class.h"

namespace brim {

namespace {

// The row height and the columns' widths at the default font; a larger font
// gets what its texts need.
constexpr int kRowHeight = 23;
constexpr int kSizeColumn = 115, kPercentColumn = 39, kProgressColumn = 100, kFirstFileColumn = 100;

}  // namespace

TFileGridView::TFileGridView(QWidget* parent) : QTableView(parent) {
  setObjectName("Grid1");
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setTextElideMode(Qt::ElideMiddle);
  setShowGrid(false);  // the delegate draws the horizontal row lines
  setContextMenuPolicy(Qt::CustomContextMenu);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  const QFontMetrics metrics = fontMetrics();
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(std::max(kRowHeight, metrics.height() + 8));
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(true);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TFileGridView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  if (!model) return;
  // A column is at least as wide as its heading (or, for "%", as "100%").
  const QFontMetrics metrics = horizontalHeader()->fontMetrics();
  const auto fit = [&](int column, int width, const QString& widest, int padding = 16) {
    setColumnWidth(column, std::max(width, metrics.horizontalAdvance(widest) + padding));
  };
  const auto heading = [&](int column) { return model->headerData(column, Qt::Horizontal).toString(); };
  fit(TFileListModel::clmnFile, kFirstFileColumn, heading(TFileListModel::clmnFile));
  fit(TFileListModel::clmnNewFile, kFirstFileColumn, heading(TFileListModel::clmnNewFile));
  fit(TFileListModel::clmnSize, kSizeColumn, heading(TFileListModel::clmnSize));
  fit(TFileListModel::clmnPercent, kPercentColumn, "100%", 8);
  fit(TFileListModel::clmnProgress, kProgressColumn, heading(TFileListModel::clmnProgress));
  setColumnHidden(TFileListModel::clmnNewFile, true);
}

int TFileGridView::SelectedRow() const {
  if (!selectionModel()) return -1;
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

int TFileGridView::VisibleRowCount() const { return viewport()->height() / verticalHeader()->defaultSectionSize(); }

void TFileGridView::SetTopRow(int row) {
  if (!model() || row < 0 || row >= model()->rowCount()) return;
  scrollTo(model()->index(row, TFileListModel::clmnFile), QAbstractItemView::PositionAtTop);
}

void TFileGridView::SelectAndShow(int row) {
  selectRow(row);
  scrollTo(model()->index(row, TFileListModel::clmnFile), QAbstractItemView::EnsureVisible);
}

void TFileGridView::FitFileColumn() {
  if (!model()) return;
  setColumnWidth(TFileListModel::clmnFile,
                 FileColumnWidth(viewport()->width(), columnWidth(TFileListModel::clmnSize),
                                 columnWidth(TFileListModel::clmnPercent), columnWidth(TFileListModel::clmnProgress)));
}

void TFileGridView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) emit DeletePressed();
  QTableView::keyPressEvent(event);  // the grid's usual handling follows
}

bool TFileGridView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    const bool handled = QTableView::viewportEvent(event);
    emit ClientResized();
    return handled;
  }
  if (event->type() == QEvent::MouseButtonPress && model()) {
    const int rows = model()->rowCount();
    if (rows == 0) return true;
    const int y = static_cast<QMouseEvent*>(event)->position().toPoint().y();
    int row = rowAt(y);
    if (row < 0) row = y < 0 ? 0 : rows - 1;  // below the last row: the last row
    setFocus(Qt::MouseFocusReason);
    selectRow(row);
    return true;  // selected here; the press does nothing more
  }
  return QTableView::viewportEvent(event);
}

}  // namespace brim
