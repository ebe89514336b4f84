// Shared by the window tests: a real window on the offscreen platform with its
// settings file in a temporary folder, an answerer for the message boxes it
// raises, and generated MP3 files.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "support/test_support.h"

namespace brim::test {

namespace fs = std::filesystem;

// Closes every modal box that opens while it lives (with its default button,
// or OK), and keeps the texts it saw.
class TModalAnswerer {
 public:
  TModalAnswerer();
  ~TModalAnswerer();
  const std::vector<std::string>& Texts() const { return texts_; }
  // Called with each box before it is closed (for tests that act on it).
  std::function<void(QWidget*)> onModal;
  // While paused, boxes stay open (a test that opens one of its own).
  bool paused = false;

 private:
  QTimer timer_;
  std::vector<std::string> texts_;
};

// Runs action once, on the main thread, as soon as condition holds; polled by
// a timer, so it also fires inside the batch's wait.
class TWhen {
 public:
  TWhen(std::function<bool()> condition, std::function<void()> action);
  bool Fired() const { return fired_; }

 private:
  QTimer timer_;
  bool fired_ = false;
};

struct TWindowRig {
  TTempDir dir;
  fs::path ini = dir / "config" / "Brimtavel" / "Brimtavel.ini";
  std::unique_ptr<TfrmBrimtavel> window;

  // Starts a window (with the options' library list, this rig's settings file).
  TfrmBrimtavel& Open(TStartOptions options = {});
  // Closes it as the user does (the close request runs) and destroys it.
  void Close();

  // A copy of a generated tone (length in seconds, pitch number) at path.
  fs::path Tone(const fs::path& path, double seconds = 1.0, int pitch = 0);
  // A file that is no MPEG audio, named like one.
  fs::path NotMp3(const fs::path& path);

  // The settings file's contents as UTF-8 (after its FF FE).
  std::string IniText() const;
  void WriteIni(const std::string& utf8) const;
};

// Waits (serving events) until condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(60));

std::string Text(const QString& text);

}  // namespace brim::test
