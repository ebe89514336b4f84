// The window's close: asking while a batch runs, then cancelling it; the
// window goes once the batch has ended.
#include "app/main_window.h"
#include "app/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/about_box.h"
#include "app/counter_row.h"
#include "app/file_grid_delegate.h"
#include "app/file_grid_view.h"
#include "app/file_sort_model.h"
#include "app/main_layout.h"
#include "app/open_url.h"
#include "app/output_location_group.h"
#include "app/product.h"
#include "app/desktop_notification.h"
#include "app/prompts.h"
#include "app/size_meters.h"
#include "app/window_settings.h"
#include "media/colour_class.h"
#include "media/file_list_model.h"
#include "media/path_text.h"
#include "platform/path_split.h"
#include "mp3meta/mp3_error.h"
#include "platform/app_paths.h"
#include "platform/file_ops.h"

namespace brim {

bool TfrmBrimtavel::FormCloseQuery() {
  quitting_ = true;
  // A listing stops at once (what it found is in the list, nothing is lost),
  // and drops and option changes held back for the end of the batch die
  // with the window: nothing is listed or planned after it has closed.
  media_->DropDeferred();
  cboOutputPathExit();  // a folder typed but not confirmed is kept
  if (BatchRunning()) scheduler_->StopConv();
  SaveSettings();
  return true;
}

void TfrmBrimtavel::closeEvent(QCloseEvent* event) {
  if (!quitting_) {
    // A batch runs: the question is asked without a loop of its own (the
    // conversions and their progress go on meanwhile) and its answer closes
    // the window again. A close that arrives while it is open is its.
    if (ask_on_close_ && BatchRunning()) {
      AskBeforeQuitting();
      return event->ignore();
    }
    FormCloseQuery();
  }
  // The conversions stop within a packet and remove their unfinished files;
  // the end of the batch closes the window again (BatchEnded).
  if (BatchRunning()) return event->ignore();
  event->accept();
}

void TfrmBrimtavel::AskBeforeQuitting() {
  if (close_question_) return;
  auto* box = new QMessageBox(QMessageBox::Question, kCaption, tr("Stop converting and quit?"), QMessageBox::NoButton, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton* stop = box->addButton(tr("&Stop and quit"), QMessageBox::DestructiveRole);
  QPushButton* keep = box->addButton(tr("&Keep converting"), QMessageBox::RejectRole);
  box->setDefaultButton(keep);
  box->setEscapeButton(keep);
  close_question_ = box;
  connect(box, &QDialog::finished, this, [this, box, stop] {
    if (close_question_ != box) return;  // answered already
    close_question_ = nullptr;
    // A close that must not ask (a termination signal) answers it too.
    if (box->clickedButton() == stop || !ask_on_close_) {
      FormCloseQuery();
      close();
    }
  });
  box->open();
}

void TfrmBrimtavel::CloseWithoutAsking() {
  ask_on_close_ = false;
  if (close_question_) {
    close_question_->reject();  // its answer goes on and quits
    return;
  }
  close();
}

}  // namespace brim
