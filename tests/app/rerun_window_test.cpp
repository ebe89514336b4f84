// The window run again: files that would grow are asked about, what an
// earlier run finished is kept unless the user unticks "Skip files converted
// before", and the status bar says what happened.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QtTest/QTest>

#include "media/file_list_model.h"
#include "media/size_string.h"
#include "support/audio_fixtures.h"
#include "window_fixture.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace brim::test {
namespace {

// Clicks the button of a question box whose text is text.
void ClickButton(QWidget* modal, const QString& text) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box) return;
  for (QAbstractButton* button : box->buttons())
    if (button->text() == text) return button->click();
}

TEST(WindowRerun, AsksAboutLargerFilesKeepsWhatIsDoneAndSaysWhatHappened) {
  TWindowRig rig;
  TModalAnswerer answerer;
  answerer.onModal = [](QWidget* modal) { ClickButton(modal, "&Skip Them"); };
  TfrmBrimtavel* w = &rig.Open();
  TParts ui{*w};
  auto* skip = Part<QCheckBox>(*w, "chkSkipConverted");
  ASSERT_TRUE(skip);
  EXPECT_TRUE(skip->isChecked());  // on by default
  EXPECT_EQ(Shown(skip->text()), "Skip files converted before");

  // A 32 kbps mono file grows at the default 96 kbps; the other shrinks.
  const fs::path src = rig.dir / "src";
  fs::create_directories(src);
  TToneSpec low;
  low.seconds = 2.0;
  low.channels = 1;
  low.bitrate = "32k";
  ASSERT_TRUE(MakeToneMp3(src / "a small.mp3", low));
  rig.Tone(src / "b song.mp3", 2.0);
  w->AddPaths({(src / "a small.mp3").string(), (src / "b song.mp3").string()});
  w->Media().WaitForListing();
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);

  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_EQ(answerer.Texts().size(), 1u);
  EXPECT_EQ(answerer.Texts()[0], "1 file would not get smaller at the chosen rate.");
  EXPECT_FALSE(fs::exists(src / "a small.lite.mp3"));
  ASSERT_TRUE(fs::is_regular_file(src / "b song.lite.mp3"));
  EXPECT_EQ(ui.grid->model()->index(0, TFileListModel::clmnProgress).data().toString(), "Skipped: not smaller");
  EXPECT_EQ(Text(ui.lblProgress->text()).rfind("1 converted, 1 skipped as not smaller \u2014 ", 0), 0u)
      << Text(ui.lblProgress->text());
  // The new total is the file written; the skipped row adds nothing.
  EXPECT_EQ(Text(ui.lblNewSize->text()),
            "New: " + SizeString(static_cast<int64_t>(fs::file_size(src / "b song.lite.mp3"))));

  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  EXPECT_EQ(answerer.Texts().size(), 2u);  // asked again about the file that would grow
  EXPECT_EQ(ui.grid->model()->index(1, TFileListModel::clmnProgress).data().toString(), "Done before");
  EXPECT_EQ(Text(ui.lblProgress->text()).rfind("0 converted, 1 done before, 1 skipped as not smaller \u2014 ", 0), 0u)
      << Text(ui.lblProgress->text());
  int newFiles = 0;  // no time-stamped copy
  for (const auto& e : fs::directory_iterator(src)) newFiles += e.path().string().ends_with(".lite.mp3");
  EXPECT_EQ(newFiles, 1);

  // Unticked, the choice is kept for the next start.
  QTest::mouseClick(skip, Qt::LeftButton);
  EXPECT_FALSE(skip->isChecked());
  rig.Close();
  EXPECT_NE(rig.IniText().find("SkipConverted=0\n"), std::string::npos) << rig.IniText();
  TfrmBrimtavel* again = &rig.Open();
  EXPECT_FALSE(Part<QCheckBox>(*again, "chkSkipConverted")->isChecked());
}

// The question about files that would grow has a third answer: "Copy
// Unchanged" puts the source's bytes under its new name, and the row, the new
// total and the status bar say so. Skip Them stays the default.
TEST(WindowRerun, CopyUnchangedPutsAFileThatWouldGrowUnderItsNewNameByteForByte) {
  TWindowRig rig;
  TModalAnswerer answerer;
  std::vector<std::string> buttons;
  std::string default_button;
  answerer.onModal = [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    for (QAbstractButton* button : box->buttons()) buttons.push_back(Shown(button->text()));
    if (box->defaultButton()) default_button = Shown(box->defaultButton()->text());
    ClickButton(modal, "Copy &Unchanged");
  };
  TfrmBrimtavel* w = &rig.Open();
  TParts ui{*w};
  const fs::path src = rig.dir / "src";
  fs::create_directories(src);
  TToneSpec low;
  low.seconds = 2.0;
  low.channels = 1;
  low.bitrate = "32k";
  ASSERT_TRUE(MakeToneMp3(src / "a small.mp3", low));
  rig.Tone(src / "b song.mp3", 2.0);
  w->AddPaths({(src / "a small.mp3").string(), (src / "b song.mp3").string()});
  w->Media().WaitForListing();
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);

  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_EQ(answerer.Texts(), std::vector<std::string>{"1 file would not get smaller at the chosen rate."});
  EXPECT_EQ(buttons, (std::vector<std::string>{"Convert Anyway", "Skip Them", "Copy Unchanged", "Cancel"}));
  EXPECT_EQ(default_button, "Skip Them");
  ASSERT_TRUE(fs::is_regular_file(src / "a small.lite.mp3"));
  EXPECT_EQ(ReadAll(src / "a small.lite.mp3"), ReadAll(src / "a small.mp3"));
  EXPECT_EQ(ui.grid->model()->index(0, TFileListModel::clmnProgress).data().toString(), "Copied unchanged");
  EXPECT_EQ(Text(ui.lblProgress->text()).rfind("1 converted, 1 copied \u2014 ", 0), 0u) << Text(ui.lblProgress->text());
  EXPECT_EQ(Text(ui.lblNewSize->text()),
            "New: " + SizeString(static_cast<int64_t>(fs::file_size(src / "a small.lite.mp3") +
                                                      fs::file_size(src / "b song.lite.mp3"))));
}

// As a new user would: a batch at 80 kbps, then 64 kbps chosen and Start.
// The window asks once; "Replace Them" leaves every file at 64 kbps under
// its old name and no other file; back at 80 kbps, "Keep Them" keeps them.
TEST(WindowRerun, FilesConvertedBeforeAtAnotherRateAreAskedAboutThenReplacedOrKept) {
  TWindowRig rig;
  TModalAnswerer answerer;
  QString answer;
  std::vector<std::string> buttons, informative;
  answerer.onModal = [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    buttons.clear();
    for (QAbstractButton* button : box->buttons()) buttons.push_back(Shown(button->text()));
    informative.push_back(Text(box->informativeText()));
    ClickButton(modal, answer);
  };
  TfrmBrimtavel* w = &rig.Open();
  TParts ui{*w};
  const fs::path src = rig.dir / "src";
  w->AddPaths({rig.Tone(src / "a.mp3", 2.0).string(), rig.Tone(src / "b.mp3", 2.0, 1).string()});
  w->Media().WaitForListing();
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  const int kbps80 = ui.cboBitrate->findText("80 kbps"), kbps64 = ui.cboBitrate->findText("64 kbps");
  ASSERT_GE(kbps80, 0);
  ASSERT_GE(kbps64, 0);
  ChooseByKeys(ui.cboBitrate, kbps80);
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(answerer.Texts().empty());
  const std::vector<std::string> names = FilesIn(src, ".lite.mp3");
  ASSERT_EQ(names.size(), 2u);
  for (const auto& name : names) ASSERT_EQ(AudioFrameKbps(name), 80) << name;

  ChooseByKeys(ui.cboBitrate, kbps64);
  answer = "&Replace Them";
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_EQ(answerer.Texts(), std::vector<std::string>{"2 files were converted before at 80 kbps."});
  EXPECT_EQ(buttons, (std::vector<std::string>{"Replace Them", "Keep Them", "Cancel"}));
  EXPECT_EQ(informative.back(), "Replace them with new files at 64 kbps, or keep them and convert the rest?");
  EXPECT_EQ(FilesIn(src, "").size(), 4u);  // the sources and their two new files, nothing else
  EXPECT_EQ(FilesIn(src, ".lite.mp3"), names);
  for (const auto& name : names) EXPECT_EQ(AudioFrameKbps(name), 64) << name;
  EXPECT_EQ(Text(ui.lblProgress->text()).rfind("2 converted \u2014 ", 0), 0u) << Text(ui.lblProgress->text());

  ChooseByKeys(ui.cboBitrate, kbps80);
  answer = "&Keep Them";
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_EQ(answerer.Texts().size(), 2u);
  EXPECT_EQ(answerer.Texts()[1], "2 files were converted before at 64 kbps.");
  EXPECT_EQ(FilesIn(src, ".lite.mp3"), names);
  for (const auto& name : names) EXPECT_EQ(AudioFrameKbps(name), 64) << name;
  EXPECT_EQ(ui.grid->model()->index(0, TFileListModel::clmnProgress).data().toString(), "Done before");
  EXPECT_EQ(Text(ui.lblProgress->text()).rfind("0 converted, 2 done before \u2014 ", 0), 0u)
      << Text(ui.lblProgress->text());
}

}  // namespace
}  // namespace brim::test

namespace brim::test {
namespace {

// A session bus of the test's own, and dbus-monitor writing every call to
// the notification service into a file. No notification service runs: the
// window must not wait for an answer.
class TPrivateBus {
 public:
  explicit TPrivateBus(const fs::path& log) {
    std::string out;
    if (RunProgram({"dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"}, &out) != 0) return;
    std::istringstream lines(out);
    std::string pid;
    std::getline(lines, address_);
    std::getline(lines, pid);
    daemon_ = std::atoi(pid.c_str());
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    monitor_ = SpawnProgram({"dbus-monitor", "--address", address_,
                             "type='method_call',interface='org.freedesktop.Notifications'"},
                            fd, -1);
    ::close(fd);
  }
  ~TPrivateBus() {
    if (monitor_ > 0) {
      ::kill(monitor_, SIGTERM);
      WaitForChild(monitor_);
    }
    if (daemon_ > 0) ::kill(daemon_, SIGTERM);
  }
  const std::string& Address() const { return address_; }

  // Waits until the monitor sees the calls it watches: a probe call to the
  // notification service, sent again until one shows in the log (a call sent
  // before the monitor subscribed is not seen, and nothing says when it has).
  bool WaitUntilWatching(const fs::path& log) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      RunProgram({"dbus-send", "--bus=" + address_, "--type=method_call", "--dest=org.freedesktop.Notifications",
                  "/org/freedesktop/Notifications", "org.freedesktop.Notifications.Probe"});
      const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
      while (std::chrono::steady_clock::now() < next) {
        if (LogHas(log, "member=Probe")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    return false;
  }

  static bool LogHas(const fs::path& log, const std::string& text) {
    const std::vector<unsigned char> bytes = ReadAll(log);
    return std::string(bytes.begin(), bytes.end()).find(text) != std::string::npos;
  }

 private:
  std::string address_;
  pid_t daemon_ = -1;
  pid_t monitor_ = -1;
};

TEST(WindowRerun, TheEndOfABatchReachesTheDesktopWhenTheWindowIsNotActive) {
  TWindowRig rig;
  TModalAnswerer answerer;
  const fs::path log = rig.dir / "monitor.log";
  TPrivateBus bus(log);
  ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
  ASSERT_TRUE(bus.WaitUntilWatching(log)) << "dbus-monitor never saw a call";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);

  TfrmBrimtavel* w = &rig.Open();
  TParts ui{*w};
  QWidget elsewhere;  // the user went on in another window
  elsewhere.show();
  QApplication::setActiveWindow(&elsewhere);
  ASSERT_FALSE(w->isActiveWindow());
  const fs::path src = rig.dir / "src";
  w->AddPaths({rig.Tone(src / "song.mp3", 2.0).string()});
  w->Media().WaitForListing();
  QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  const std::string summary = Text(ui.lblProgress->text());
  ASSERT_EQ(summary.rfind("1 converted \u2014 ", 0), 0u) << summary;

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!TPrivateBus::LogHas(log, summary) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  const std::vector<unsigned char> bytes = ReadAll(log);
  const std::string seen(bytes.begin(), bytes.end());
  EXPECT_NE(seen.find("member=Notify"), std::string::npos) << seen;
  EXPECT_NE(seen.find("string \"Brimtavel\""), std::string::npos) << seen;
  EXPECT_NE(seen.find(summary), std::string::npos) << seen;
}

}  // namespace
}  // namespace brim::test
