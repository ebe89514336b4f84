// The format group: the rate list and what choosing a rate does.
#include "app/main_window.h"
#include "app/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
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
#include "app/fit_dialog.h"
#include "app/main_layout.h"
#include "app/open_url.h"
#include "app/output_location_group.h"
#include "app/product.h"
#include "app/desktop_notification.h"
#include "app/prompts.h"
#include "app/size_meters.h"
#include "app/window_settings.h"
#include "app/window_texts.h"
#include "media/colour_class.h"
#include "media/file_list_model.h"
#include "media/path_text.h"
#include "platform/path_split.h"
#include "mp3meta/mp3_error.h"
#include "platform/app_paths.h"
#include "platform/file_ops.h"

namespace brim {

void TfrmBrimtavel::BuildFormat() {
  // Its mnemonic takes the keyboard to the rate box.
  grp_format_ = new QGroupBox(tr("Output &MP3 Format"), centralWidget());
  grp_format_->setObjectName("grpFormat");
  cbo_bitrate_ = new QComboBox(grp_format_);
  cbo_bitrate_->setObjectName("cboBitrate");
  // Fifteen of the 24 rates at a time. Fusion and other styles that open the
  // list as a menu over the box ignore the count unless the popup is a plain
  // list.
  cbo_bitrate_->setMaxVisibleItems(15);
  cbo_bitrate_->setStyleSheet("QComboBox { combobox-popup: 0; }");
  chk_joint_stereo_ = new QCheckBox(tr("&Joint stereo (if available)"), grp_format_);
  chk_joint_stereo_->setObjectName("chkJointStereo");
  // "Fit into…" beside the rate it chooses: right under the rate box, so
  // that the box keeps the width its longest choice needs; Tab reaches it.
  btn_fit_ = new QPushButton(tr("Fit into…"), grp_format_);
  btn_fit_->setObjectName("btnFit");
  btn_fit_->setToolTip(tr("Choose the highest constant rate at which the new files fit into a size"));
  // At large fonts some styles hint less than the text and its margins need.
  btn_fit_->setMinimumWidth(btn_fit_->fontMetrics().horizontalAdvance(btn_fit_->text()) +
                            2 * btn_fit_->style()->pixelMetric(QStyle::PM_ButtonMargin) + 2);
  connect(btn_fit_, &QPushButton::clicked, this, &TfrmBrimtavel::btnFitClick);
  auto* option_row = new QHBoxLayout;
  option_row->setSpacing(6);
  option_row->addWidget(chk_joint_stereo_);
  option_row->addStretch(1);
  option_row->addWidget(btn_fit_);
  auto* column = new QVBoxLayout(grp_format_);
  column->setContentsMargins(18, 8, 16, 10);
  column->setSpacing(8);
  column->addWidget(cbo_bitrate_);
  column->addLayout(option_row);
}

void TfrmBrimtavel::btnFitClick() {
  // The free space is the folder's the box shows: a typed one is taken first.
  if (!CommitFolderBox()) return;
  auto* dialog = new TFitDialog(this, [this](const TFitTarget& target) {
    TFitRules rules;
    rules.skip_converted = scheduler_->SkipConverted();
    return media_->FitNewFiles(target, rules);
  });
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    const TFitResult& fit = dialog->Result();
    if (BatchRunning()) return;  // a batch started meanwhile keeps its rate
    cbo_bitrate_->setCurrentIndex(fit.choice);
    status_->SetProgressText(TWindowTexts::FitResult(fit));
  });
  dialog->open();
}

}  // namespace brim
