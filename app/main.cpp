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
  window.show();
  if (!paths.empty()) QTimer::singleShot(0, &window, [&window, paths] { window.AddPaths(paths); });
  return QApplication::exec();
}
