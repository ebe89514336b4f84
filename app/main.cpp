// Brimtavel, the window. Paths given on the command line ("Open with
// Brimtavel" in a file manager) are listed as a drop lists them.
#include <csignal>

#include <QApplication>
#include <QTimer>

#include <string>
#include <string_view>
#include <vector>

#include "app/Unit1.h"
#include "engine/ffmpeg_log.h"
#include "platform/file_ops.h"
#include "platform/termination_signals.h"

int main(int argc, char** argv) {
  // A file-size limit makes a write fail (the row fails and says so) instead
  // of ending the program with every other conversion.
  ::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Brimtavel");
  QApplication::setDesktopFileName("brimtavel");

  // Relative paths are taken from where the user started us. The names are
  // taken as the bytes they are (QApplication has removed its own options
  // from argv), so a name that is not UTF-8 still names its file.
  std::vector<std::string> paths;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--verbose") {
      verbose = true;  // FFmpeg's stream dumps and information log
      continue;
    }
    // A ".." is followed as the kernel follows it (after a link it leads to
    // the parent of the link's target).
    paths.push_back(brim::AbsolutePath(argv[i]));
  }
  brim::SetFFmpegVerbose(verbose);

  brim::TfrmBrimtavel window;
  if (!window.Started()) return 1;
  // A session ending, `kill` or Ctrl-C in the terminal closes the window as
  // the user's close does, without asking: the batch is cancelled, its
  // unfinished files removed and the settings saved; the status then tells
  // which signal it was.
  brim::TTerminationSignals endRequests([&window](int) { window.CloseWithoutAsking(); });
  window.show();
  if (!paths.empty()) QTimer::singleShot(0, &window, [&window, paths] { window.AddPaths(paths); });
  const int status = QApplication::exec();
  return endRequests.ExitStatus(status);
}
