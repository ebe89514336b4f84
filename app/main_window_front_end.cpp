// What the core asks of the window and shows in it: its prompts, the list's
// selection and summary, and the batch's progress.
#include "app/main_window.h"

#include <QTimer>

#include "platform/terminal_bell.h"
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
#include <QLocale>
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
#include "app/window_texts.h"
#include "media/colour_class.h"
#include "media/file_list_model.h"
#include "media/path_text.h"
#include "platform/path_split.h"
#include "mp3meta/mp3_error.h"
#include "platform/app_paths.h"
#include "platform/file_ops.h"
#include "platform/terminal_bell.h"

namespace brim {


std::optional<std::vector<std::string>> TfrmBrimtavel::ChooseFiles() { return prompts_->OpenFiles(); }
std::optional<std::string> TfrmBrimtavel::ChooseFolder(TFolderChoice purpose) {
  return prompts_->ChooseFolder(purpose, S(output_->FolderText()));
}
void TfrmBrimtavel::ShowError(const std::string& text) { prompts_->Error(text); }
TLargerFilesAnswer TfrmBrimtavel::AskAboutLargerFiles(int count) { return prompts_->AskAboutLargerFiles(count); }
TEarlierResultsAnswer TfrmBrimtavel::AskAboutEarlierResults(int count, const std::string& earlier_rate,
                                                            const std::string& chosenRate) {
  // The rates as the rate list shows them; the core's own words for several
  // or a variable one, in the user's.
  QString earlier = Q(earlier_rate);
  if (earlier_rate == "other rates") earlier = tr("other rates");
  if (earlier_rate == "a VBR quality") earlier = tr("a VBR quality");
  const QString chosen = chosenRate.empty() ? QString() : TWindowTexts::RateChoices().value(media_->Rate(), Q(chosenRate));
  return prompts_->AskAboutEarlierResults(count, S(earlier), S(chosen));
}
TSpaceAnswer TfrmBrimtavel::AskAboutSpace(const TSpaceNeed& need) { return prompts_->AskAboutSpace(need); }
// One message names every folder the listing went past.
void TfrmBrimtavel::ShowSkippedFolders(const std::vector<TSkippedFolder>& skipped) {
  prompts_->Error(S(TWindowTexts::SkippedFolders(skipped)));
}

int TfrmBrimtavel::SelectedRow() const { return grid_ ? sort_model_->ListRow(grid_->CurrentRow()) : -1; }

std::vector<std::size_t> TfrmBrimtavel::SelectedRows() const {
  std::vector<std::size_t> rows;
  if (!grid_) return rows;
  for (const int viewRow : grid_->SelectedRows())
    if (const int row = sort_model_->ListRow(viewRow); row >= 0) rows.push_back(static_cast<std::size_t>(row));
  return rows;
}
void TfrmBrimtavel::SetGridColumnSize() { if (grid_) grid_->FitFileColumn(); }

void TfrmBrimtavel::ShowSummary(const TListSummary& summary) {
  counters_->ShowColorCounters(summary.counts);
  meters_->Show(summary.meters);
  // Every replan and every batch of listed files ends here, so the note on
  // the device choices follows the plan.
  output_->ShowDeviceChoicesRefusal(TWindowTexts::DeviceRefusal(media_->DeviceChoicesRefusalWhy()));
}

// The core counts the rows it has just shown; the window words the count.
void TfrmBrimtavel::ShowFilesCount(const std::string&) {
  counters_->ShowFilesCount(TWindowTexts::FilesCount(media_->RowCount()));
}

void TfrmBrimtavel::ShowOutputFolder(const std::string& text, const std::vector<std::string>& history) {
  output_->ShowOutputPath(text, history);
}

void TfrmBrimtavel::ShowListing(bool running, int64_t found) {
  if (running) {
    if (!status_before_listing_) status_before_listing_ = status_->ProgressText();
    status_->SetProgressText(TWindowTexts::Listing(found));
  } else if (status_before_listing_) {
    status_->SetProgressText(*status_before_listing_);
    status_before_listing_.reset();
  }
  ShowStartCommand(!running && !BatchRunning());
}

void TfrmBrimtavel::EnableOutputFolderControls() {
  output_->EnableFolderControls(UsesOutputFolder(media_->OutputLayout()));
}

void TfrmBrimtavel::ShowRunning(bool running) {
  if (running) grid_->StartFollowing();
  EnableControls(!running);
}
void TfrmBrimtavel::ShowStatus(const std::string& text) { status_->SetProgressText(Q(text)); }
void TfrmBrimtavel::ShowOverallStatus(int32_t percent, int32_t complete, int32_t rows) {
  status_->SetProgressText(TWindowTexts::OverallStatus(percent, complete, rows));
}
void TfrmBrimtavel::ShowIdle() { status_->SetProgressText(TWindowTexts::Idle()); }
void TfrmBrimtavel::ShowSecondsLeft(long seconds) { status_->SetTimeLeft(TWindowTexts::TimeLeft(seconds)); }
void TfrmBrimtavel::ShowCaption(const std::string& text) { setWindowTitle(Q(text)); }
void TfrmBrimtavel::ShowOverallProgress(int percent) { status_->SetProgress(percent); }
void TfrmBrimtavel::ShowTimeLeft(const std::string& text) { status_->SetTimeLeft(Q(text)); }
int TfrmBrimtavel::VisibleRowCount() const { return grid_->VisibleRowCount(); }
// The core names the list's row; the grid shows it where its order puts it.
void TfrmBrimtavel::SetTopRow(int row) { grid_->FollowRow(sort_model_->ViewRow(row)); }
void TfrmBrimtavel::BatchEnded(const TBatchTotals& totals, const std::string& /*summary: worded here*/) {
  // A stopped batch also rings the terminal's bell, for whoever started the
  // window from one.
  if (totals.stopped) RingTerminalBell();
  if (quitting_) {
    // The user has quit: no sound, no notice; the close goes on now.
    QTimer::singleShot(0, this, [this] { close(); });
    return;
  }
  const QString said = TWindowTexts::BatchSummary(totals);
  status_->SetProgressText(said);
  QApplication::beep();
  // A full disk is told once, in a box of its own once the batch has ended.
  if (totals.DiskFull()) {
    const QString text = TWindowTexts::DiskFull(totals.disk_full_folder, totals.disk_full_err,
                                                totals.disk_full_not_started);
    QTimer::singleShot(0, this, [this, text] { prompts_->Error(S(text)); });
  }
  // A user who went on with something else hears of the end from the desktop.
  if (!isActiveWindow()) NotifyDesktop(kCaption, S(said));
}
// The grid follows the list's model, which has already told it (through the
// sort model, which maps the row) of the new progress and of a failed row's
// type and reason.
void TfrmBrimtavel::RowProgressed(int) {}
void TfrmBrimtavel::RowFinished(int, const TRowResult& result) { ShowAlert(result.alert); }

}  // namespace brim
