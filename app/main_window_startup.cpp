// The window's start-up: the libraries it needs, its first state, and its
// settings, read, applied and written back.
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
#include "app/window_texts.h"
#include "media/colour_class.h"
#include "media/file_list_model.h"
#include "media/path_text.h"
#include "platform/path_split.h"
#include "platform/app_paths.h"
#include "platform/file_ops.h"

namespace brim {

void TfrmBrimtavel::CheckRequiredLibraries() {
  // FFmpeg's libraries are linked (without one the loader stops us before
  // main); what can still be missing is a component inside them. One box
  // names every missing one, then the application ends.
  const std::vector<TFFmpegComponent> missing = MissingFFmpegComponents(
      options_.required_components.empty() ? RequiredFFmpegComponents() : options_.required_components);
  if (!missing.empty()) prompts_->Error(S(TWindowTexts::MissingFFmpeg(missing)));
  started_ = missing.empty();
}

void TfrmBrimtavel::SetUpWindow() {
  // The current folder stays the one the user started us in: relative paths
  // on the command line mean what they say, and nothing lands next to the
  // executable.
  CheckRequiredLibraries();
  if (!started_) return;

  // The media list and the task list exist, empty, from the window's birth;
  // FFmpeg 5 registers its formats, codecs and filters itself.
  {
    const QSignalBlocker quiet(cbo_bitrate_);
    cbo_bitrate_->clear();
    cbo_bitrate_->addItems(TWindowTexts::RateChoices());
    cbo_bitrate_->setCurrentIndex(-1);  // no choice yet: the settings make the first
  }

  LoadSettings();

  chk_joint_stereo_->hide();
}

void TfrmBrimtavel::ShowAlert(const std::string& message) {
  if (message.empty()) return;
  // Only posted: a box opened from inside the batch's handling of a row's end
  // would hold up the ends of the other rows behind it. Once the window is
  // closing, no box holds the close up: the text goes to standard error.
  QMetaObject::invokeMethod(
      this,
      [this, message] {
        if (quitting_)
          std::fprintf(stderr, "Brimtavel: %s\n", message.c_str());
        else
          prompts_->Error(message);
      },
      Qt::QueuedConnection);
}

std::string TfrmBrimtavel::GetIniPath() const {
  return options_.ini_path.empty() ? brim::GetIniPath() : options_.ini_path;
}

void TfrmBrimtavel::LoadSettings() { ApplySettings(LoadWindowSettings(GetIniPath())); }

void TfrmBrimtavel::ApplySettings(const TWindowSettings& settings) {
  media_->RestoreOutputFolderHistory(settings.output_paths);
  media_->DontShowVBRWarning = settings.dont_show_vbr_warning;
  cbo_bitrate_->setCurrentIndex(settings.bitrate);
  output_->ApplySaved(settings.save_to_source, settings.relative_path, settings.skip_converted);
  output_->ApplySavedDeviceChoices(settings.tree_below_added, settings.original_names);
  scheduler_->SetSkipConverted(settings.skip_converted);
  chk_joint_stereo_->setChecked(settings.joint_stereo);
  prompts_->RememberFolders(settings.add_files_folder, settings.add_folder_folder);
  if (settings.place.known) {
    saved_place_ = QRect(settings.place.left, settings.place.top, settings.place.width, settings.place.height);
    saved_maximized_ = settings.place.maximized;
  }
}

void TfrmBrimtavel::PlaceWindow() {
  PlaceOnScreen(this);
  if (!saved_place_) return;
  RestoreOnScreen(this, *saved_place_);
  if (saved_maximized_) setWindowState(windowState() | Qt::WindowMaximized);
}

TWindowSettings TfrmBrimtavel::CurrentSettings() const {
  TWindowSettings settings;
  settings.bitrate = cbo_bitrate_->currentIndex();
  settings.output_paths = media_->OutputFolderHistory();
  settings.save_to_source = output_->SaveToSource();
  settings.joint_stereo = chk_joint_stereo_->isChecked();
  settings.relative_path = output_->Relative();
  settings.tree_below_added = output_->TreeBelowAdded();
  settings.original_names = output_->OriginalNames();
  settings.skip_converted = output_->SkipConverted();
  settings.dont_show_vbr_warning = media_->DontShowVBRWarning;
  settings.add_files_folder = prompts_->AddFilesFolder();
  settings.add_folder_folder = prompts_->AddFolderFolder();
  // The frame's top-left and the client's size, as RestoreOnScreen takes
  // them; a maximized window keeps the place it goes back to.
  const bool maximized = isMaximized();
  const QRect client = maximized ? normalGeometry() : geometry();
  const QPoint frameOffset = maximized ? QPoint() : geometry().topLeft() - pos();
  settings.place = {true, client.left() - frameOffset.x(), client.top() - frameOffset.y(), client.width(),
                    client.height(), maximized};
  return settings;
}

// A settings file that is left as it is (not ours, read-only, too large) is
// not worth a box at every close: one line on standard error, once.
void TfrmBrimtavel::SaveSettings() {
  std::string why;
  if (SaveWindowSettings(CurrentSettings(), GetIniPath(), &why) || why.empty() || settings_not_saved_told_) return;
  settings_not_saved_told_ = true;
  std::fprintf(stderr, "Brimtavel: the settings were not saved: %s\n", why.c_str());
}

}  // namespace brim
