// The window for the keyboard and for screen readers: the "View" menu's
// sorts, and the names of the controls whose text does not say what they are.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>

#include "app/accessibility.h"
#include "app/file_grid_view.h"
#include "app/file_sort_model.h"
#include "app/main_layout.h"
#include "app/main_window.h"
#include "media/file_list_model.h"

namespace brim {

void TfrmBrimtavel::BuildViewMenu() {
  // Between "File" and "About", as desktops order their menus.
  QMenu* menuView = new QMenu(tr("&View"), this);
  menuView->setObjectName("menuView");
  const QList<QAction*> menus = menuBar()->actions();
  menuBar()->insertMenu(menus.size() > 1 ? menus[1] : nullptr, menuView);
  QMenu* sortBy = menuView->addMenu(tr("&Sort by"));
  sortBy->setObjectName("menuSortBy");

  // The entries of the headings a click sorts by: the heading's own text.
  auto* columns = new QActionGroup(this);
  const struct {
    int column;
    QString text;
    const char* name;
  } entries[] = {{TFileListModel::clmnFile, tr("&File"), "mnuSortByFile"},
                 {TFileListModel::clmnSize, tr("&Old | New size"), "mnuSortBySize"},
                 {TFileListModel::clmnProgress, tr("&Progress (by class)"), "mnuSortByClass"}};
  for (const auto& entry : entries) {
    QAction* action = sortBy->addAction(entry.text);
    action->setObjectName(entry.name);
    action->setCheckable(true);
    columns->addAction(action);
    sort_columns_.emplace_back(action, entry.column);
    connect(action, &QAction::triggered, this, [this, column = entry.column] {
      grid_->SortBy(column, sort_descending_->isChecked() ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
  }
  sortBy->addSeparator();
  auto* orders = new QActionGroup(this);
  sort_ascending_ = sortBy->addAction(tr("&Ascending"));
  sort_ascending_->setObjectName("mnuSortAscending");
  sort_descending_ = sortBy->addAction(tr("&Descending"));
  sort_descending_->setObjectName("mnuSortDescending");
  for (QAction* order : {sort_ascending_, sort_descending_}) {
    order->setCheckable(true);
    orders->addAction(order);
    // A new order sorts the column already chosen; before any, it is kept
    // for the first column chosen.
    connect(order, &QAction::triggered, this, [this] {
      const QHeaderView* header = grid_->horizontalHeader();
      if (!header->isSortIndicatorShown()) return;
      grid_->SortBy(header->sortIndicatorSection(),
                    sort_descending_->isChecked() ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
  }
  sort_ascending_->setChecked(true);
  connect(grid_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &TfrmBrimtavel::ShowSortInViewMenu);
}

void TfrmBrimtavel::ShowSortInViewMenu() {
  const QHeaderView* header = grid_->horizontalHeader();
  const bool sorted = header->isSortIndicatorShown();
  for (const auto& [action, column] : sort_columns_)
    action->setChecked(sorted && header->sortIndicatorSection() == column);
  if (!sorted) return;
  (header->sortIndicatorOrder() == Qt::DescendingOrder ? sort_descending_ : sort_ascending_)->setChecked(true);
}

void TfrmBrimtavel::NameControls() {
  // The rate box would be read by the rate it shows, the list and the bar
  // by nothing at all.
  cbo_bitrate_->setAccessibleName(tr("Rate"));
  NameByLabel(cbo_bitrate_, tr("Rate"));
  grid_->setAccessibleName(tr("Files"));
  if (auto* progress = status_->findChild<QProgressBar*>("ProgressBar1")) progress->setAccessibleName(tr("Progress"));
}

}  // namespace brim
