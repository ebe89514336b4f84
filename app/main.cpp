// Brimtavel, the window. Paths given on the command line ("Open with
// Brimtavel" in a file manager) are listed as a drop lists them.
#include <csignal>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <string>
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

  // Relative paths are taken from where the user started us, before start-up
  // moves the current folder to the executable's.
  std::vector<std::string> paths;
  const QStringList arguments = QApplication::arguments();
  brim::SetFFmpegVerbose(arguments.contains("--verbose"));  // FFmpeg's stream dumps and information log
  for (qsizetype i = 1; i < arguments.size(); ++i)
    if (arguments[i] != "--verbose") paths.push_back(QFileInfo(arguments[i]).absoluteFilePath().toUtf8().toStdString());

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
