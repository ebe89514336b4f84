#include "window_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>

#include <fstream>

namespace brim::test {

TModalAnswerer::TModalAnswerer() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || paused) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      texts_.push_back(box->text().toStdString());
      if (onModal) onModal(box);
      box->accept();
      return;
    }
    if (onModal) onModal(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  timer_.start();
}

TModalAnswerer::~TModalAnswerer() { timer_.stop(); }

TWhen::TWhen(std::function<bool()> condition, std::function<void()> action) {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this, condition = std::move(condition), action = std::move(action)] {
    if (fired_ || !condition()) return;
    fired_ = true;
    timer_.stop();
    action();
  });
  timer_.start();
}

TfrmBrimtavel& TWindowRig::Open(TStartOptions options) {
  options.iniPath = ini.string();
  options.enterExecutableFolder = false;
  window = std::make_unique<TfrmBrimtavel>(options);
  if (window->Started()) {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  return *window;
}

void TWindowRig::Close() {
  if (!window) return;
  window->close();
  window.reset();
}

fs::path TWindowRig::Tone(const fs::path& path, double seconds, int pitch) {
  fs::create_directories(path.parent_path());
  fs::copy_file(CachedTone(seconds, pitch), path, fs::copy_options::overwrite_existing);
  return path;
}

fs::path TWindowRig::NotMp3(const fs::path& path) {
  fs::create_directories(path.parent_path());
  WriteAll(path, std::vector<unsigned char>(2000, 'x'));
  return path;
}

std::string TWindowRig::IniText() const {
  const std::vector<unsigned char> bytes = ReadAll(ini);
  if (bytes.size() < 2) return {};
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                                          static_cast<qsizetype>((bytes.size() - 2) / 2));
  return text.toStdString();
}

void TWindowRig::WriteIni(const std::string& utf8) const {
  fs::create_directories(ini.parent_path());
  const QString text = QString::fromStdString(utf8);
  std::vector<unsigned char> bytes{0xFF, 0xFE};
  for (const QChar c : text) {
    bytes.push_back(static_cast<unsigned char>(c.unicode() & 0xFF));
    bytes.push_back(static_cast<unsigned char>(c.unicode() >> 8));
  }
  WriteAll(ini, bytes);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeout.count()) return false;
    QTest::qWait(5);
  }
  return true;
}

std::string Text(const QString& text) { return text.toStdString(); }

}  // namespace brim::test
