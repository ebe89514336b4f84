// Brimtavel, the window. Paths given on the command line ("Open with
// Brimtavel" in a file manager) are listed as a drop lists them.
#include <csignal>

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/Unit1.h"
#include "engine/ffmpeg_log.h"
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
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(argv[i], ec);
    paths.push_back(ec ? std::string(argv[i]) : absolute.lexically_normal().string());
  }
  brim::SetFFmpegVerbose(verbose);

  // Too little memory to start (a thread of the task pool cannot be made
  // under a tight `ulimit -v`, say) ends the program with a message, not an
  // abort.
  std::unique_ptr<brim::TfrmBrimtavel> window;
  try {
    window = std::make_unique<brim::TfrmBrimtavel>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Brimtavel: cannot start: %s\n",
                 dynamic_cast<const std::bad_alloc*>(&e) ? "not enough memory" : e.what());
    return 1;
  }
  if (!window->Started()) return 1;
  // A session ending, `kill` or Ctrl-C in the terminal closes the window as
  // the user's close does, without asking: the batch is cancelled, its
  // unfinished files removed and the settings saved; the status then tells
  // which signal it was. Whatever else is open then - a message box, a file
  // dialog - is left too: every event loop ends, nested ones included.
  brim::TTerminationSignals endRequests([&window](int) {
    window->CloseWithoutAsking();
    QCoreApplication::exit(0);
  });
  window->show();
  if (!paths.empty()) QTimer::singleShot(0, window.get(), [&window, paths] { window->AddPaths(paths); });
  const int status = QApplication::exec();
  return endRequests.ExitStatus(status);
}
