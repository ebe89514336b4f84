// The window tests' main: one QApplication for the process, offscreen unless
// the caller chose another platform. The offscreen screen is made 1400 x 900
// at 96 dpi (its own default is 800 x 600), a common laptop's size, so the
// window opens at its design size as it does on a desktop. English comes
// with its plural forms, as the program loads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>

#include "app/window_language.h"

int main(int argc, char** argv) {
  QTemporaryFile screens(QDir::tempPath() + "/brimtavel-screens-XXXXXX.json");
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if ((platform.isEmpty() || platform == "offscreen") && screens.open()) {
    screens.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1400, "height": 900,)"
                  R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
  }
  QApplication app(argc, argv);
  // The window speaks English as the program shows it: with its plural forms.
  brim::InstallEnglishPluralForms(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
