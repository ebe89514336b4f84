// The built window ended from outside: a termination signal ends it as its
// close does (the batch cancelled, unfinished files removed, settings saved)
// with the status 128 + the signal's number, and a display that goes away in
// the middle of a batch ends it promptly, with a failure status and no
// unfinished file left behind.
#include <algorithm>

#include "support/id3v2_fixtures.h"
#include "window_fixture.h"
#include "x_server_rig.h"

namespace brim::test {
namespace {

using namespace std::chrono_literals;

// Whether the process has its own handler for signal (its handlers are set
// up and the signal will no longer end it outright).
bool Catches(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

// An unfinished file with data in it: a conversion is under way.
bool Converting(const fs::path& folder) {
  for (const auto& hidden : FilesIn(folder, ".brimtavel-part"))
    if (std::error_code ec; fs::file_size(hidden, ec) > 64 * 1024) return true;
  return false;
}

std::vector<std::string> AppEnvironment(const TWindowRig& rig, const std::string& platform) {
  std::vector<std::string> env = CleanEnvironment();
  env.push_back("XDG_CONFIG_HOME=" + (rig.dir / "config").string());
  env.push_back("QT_QPA_PLATFORM=" + platform);
  return env;
}

// The window of app on x, once mapped, and a click on its Start button.
::testing::AssertionResult ClickStart(const TXServer& x, TChild& app, const fs::path& log) {
  std::string window;
  std::map<std::string, int> geometry;
  Poll(
      [&] {
        if (!app.Running()) return true;
        const auto found =
            x.Tool({"search", "--onlyvisible", "--pid", std::to_string(app.Pid()), "--name", "^Brimtavel$"});
        for (const auto& id : NonEmptyLines(found.value_or("")))
          if (geometry = Geometry(x, id); geometry["WIDTH"] == 990) window = id;
        return !window.empty();
      },
      120s);
  if (window.empty()) return ::testing::AssertionFailure() << "no window (" << app.HowItEnded() << "): " << ReadText(log);
  const int menuBar = geometry["HEIGHT"] - 556;
  if (!Poll([&] { return !app.Running() || StartCommandReady(x, geometry); }, 120s) || !app.Running())
    return ::testing::AssertionFailure() << "Start never became ready (" << app.HowItEnded() << "): " << ReadText(log);
  if (!x.Tool({"mousemove", "--window", window, "436", std::to_string(menuBar + 39), "click", "1"}))
    return ::testing::AssertionFailure() << "xdotool could not click Start";
  return ::testing::AssertionSuccess();
}

// The visible windows of app on x: its main window, and any box it has open.
std::vector<std::string> VisibleWindows(const TXServer& x, TChild& app) {
  return NonEmptyLines(x.Tool({"search", "--onlyvisible", "--pid", std::to_string(app.Pid())}).value_or(""));
}

class WindowSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (Debian package xdotool)";
  }
};

// Mid-batch SIGTERM: a short row finished before it keeps its complete new
// file with its tags; the rows under way are cancelled and their unfinished
// files removed; the settings are written; the status is 143.
TEST_F(WindowSignals, TerminateMidBatchEndsAsClosingDoesWithStatus143) {
  TWindowRig rig;
  const fs::path music = rig.dir / "music", log = rig.dir / "brimtavel.log";
  const fs::path tagged = music / "a short.mp3";
  fs::create_directories(music);
  ASSERT_EQ(RunProgram({"ffmpeg", "-loglevel", "error", "-i", CachedTone(2.0, 0).string(), "-c", "copy", "-metadata",
                        "title=Signal Song", "-id3v2_version", "3", tagged.string()}),
            0);
  const fs::path longOne = rig.Tone(music / "b long.mp3", 150.0, 1), longTwo = rig.Tone(music / "c long.mp3", 150.0, 2);
  rig.WriteIni("[Settings]\nSaveToSource=1\n\n");

  TXServer x(rig.dir / "xvfb.log");
  ASSERT_TRUE(x.Ready()) << ReadText(rig.dir / "xvfb.log");
  std::vector<std::string> env = AppEnvironment(rig, "xcb");
  env.push_back("DISPLAY=" + x.Display());
  TChild app;
  ASSERT_TRUE(app.Start({BRIM_APP_PATH, tagged.string(), longOne.string(), longTwo.string()}, env, log));
  ASSERT_TRUE(ClickStart(x, app, log));

  const fs::path shortDone = music / "a short.lite.mp3";
  ASSERT_TRUE(Poll([&] { return (fs::exists(shortDone) && Converting(music)) || !app.Running(); }, 120s));
  ASSERT_TRUE(app.Running()) << app.HowItEnded() << ": " << ReadText(log);
  ::kill(app.Pid(), SIGTERM);
  ASSERT_TRUE(app.WaitExit(60s)) << ReadText(log);
  EXPECT_EQ(app.HowItEnded(), "exit status 143") << ReadText(log);

  EXPECT_EQ(FilesIn(music, ".brimtavel-part"), std::vector<std::string>{});
  EXPECT_EQ(FilesIn(music, ".lite.mp3"), std::vector<std::string>{shortDone.string()});
  std::string probe;
  ASSERT_EQ(RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration:format_tags=title", "-of",
                        "default=noprint_wrappers=1", shortDone.string()},
                       &probe),
            0);
  EXPECT_NE(probe.find("TAG:title=Signal Song"), std::string::npos) << probe;
  const auto duration = probe.find("duration=");
  ASSERT_NE(duration, std::string::npos) << probe;
  EXPECT_NEAR(std::atof(probe.c_str() + duration + 9), 2.0, 0.2) << probe;
  EXPECT_NE(rig.IniText().find("Bitrate="), std::string::npos) << rig.IniText();
}

// The other three, on an idle window (no display needed): each ends it with
// 128 + its number, and the settings are written.
TEST(WindowSignalStatus, EachTerminationSignalEndsTheWindowWith128PlusItsNumber) {
  for (const int signal : {SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(::strsignal(signal));
    TWindowRig rig;
    TChild app;
    const fs::path log = rig.dir / "brimtavel.log";
    ASSERT_TRUE(app.Start({BRIM_APP_PATH}, AppEnvironment(rig, "offscreen"), log));
    ASSERT_TRUE(Poll([&] { return !app.Running() || Catches(app.Pid(), signal); }, 60s));
    ASSERT_TRUE(app.Running()) << app.HowItEnded() << ": " << ReadText(log);
    ::kill(app.Pid(), signal);
    ASSERT_TRUE(app.WaitExit(60s));
    EXPECT_EQ(app.HowItEnded(), "exit status " + std::to_string(128 + signal)) << ReadText(log);
    EXPECT_NE(rig.IniText().find("Bitrate="), std::string::npos);
  }
}

// The X server killed mid-batch, three times: the window ends by itself
// within a generous bound (bench/lost_display.sh measures the real figure),
// with a failure status, and no unfinished file is left.
TEST_F(WindowSignals, ALostDisplayMidBatchEndsTheWindowAndLeavesNoHiddenFile) {
  TWindowRig rig;
  const fs::path music = rig.dir / "music", log = rig.dir / "brimtavel.log";
  rig.WriteIni("[Settings]\nSaveToSource=1\n\n");
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    fs::remove_all(music);
    const fs::path one = rig.Tone(music / "one.mp3", 150.0, 0), two = rig.Tone(music / "two.mp3", 150.0, 1);
    auto x = std::make_unique<TXServer>(rig.dir / "xvfb.log");
    ASSERT_TRUE(x->Ready()) << ReadText(rig.dir / "xvfb.log");
    std::vector<std::string> env = AppEnvironment(rig, "xcb");
    env.push_back("DISPLAY=" + x->Display());
    TChild app;
    ASSERT_TRUE(app.Start({BRIM_APP_PATH, one.string(), two.string()}, env, log));
    ASSERT_TRUE(ClickStart(*x, app, log));
    ASSERT_TRUE(Poll([&] { return Converting(music) || !app.Running(); }, 120s));
    ASSERT_TRUE(app.Running()) << app.HowItEnded() << ": " << ReadText(log);

    x.reset();  // kills the X server
    const bool ended = app.WaitExit(20s);
    EXPECT_TRUE(ended) << "still running 20 s after its display went";
    if (!ended) app.Stop();
    EXPECT_TRUE(app.Exited() && app.ExitCode() != 0) << app.HowItEnded();
    EXPECT_EQ(FilesIn(music, ".brimtavel-part"), std::vector<std::string>{});
  }
}

// A termination signal while a box is open (the About box, its own loop
// running): the box goes with the window, and the status is 143.
TEST_F(WindowSignals, TerminateWhileABoxIsOpenEndsTheWindow) {
  TWindowRig rig;
  const fs::path log = rig.dir / "brimtavel.log";
  TXServer x(rig.dir / "xvfb.log");
  ASSERT_TRUE(x.Ready()) << ReadText(rig.dir / "xvfb.log");
  std::vector<std::string> env = AppEnvironment(rig, "xcb");
  env.push_back("DISPLAY=" + x.Display());
  TChild app;
  ASSERT_TRUE(app.Start({BRIM_APP_PATH}, env, log));
  std::vector<std::string> windows;
  ASSERT_TRUE(Poll([&] { return !(windows = VisibleWindows(x, app)).empty() || !app.Running(); }, 120s));
  ASSERT_EQ(windows.size(), 1u) << app.HowItEnded() << ": " << ReadText(log);
  ASSERT_TRUE(x.Tool({"windowfocus", "--sync", windows[0]}));
  ASSERT_TRUE(x.Tool({"key", "F1"}));
  ASSERT_TRUE(Poll([&] { return VisibleWindows(x, app).size() > 1 || !app.Running(); }, 60s));
  ASSERT_TRUE(app.Running()) << app.HowItEnded() << ": " << ReadText(log);

  ::kill(app.Pid(), SIGTERM);
  ASSERT_TRUE(app.WaitExit(60s)) << "still running a minute after SIGTERM: " << ReadText(log);
  EXPECT_EQ(app.HowItEnded(), "exit status 143") << ReadText(log);
  EXPECT_NE(rig.IniText().find("Bitrate="), std::string::npos);
}

// argv run under an address-space limit of kib KiB.
std::vector<std::string> Limited(long long kib, const std::vector<std::string>& argv) {
  std::vector<std::string> limited = {"/usr/bin/prlimit", "--as=" + std::to_string(kib * 1024), "--"};
  limited.insert(limited.end(), argv.begin(), argv.end());
  return limited;
}

// The window app shows, once it does ("" when it ended first).
std::string WindowOf(const TXServer& x, TChild& app) {
  std::string window;
  Poll(
      [&] {
        const auto found = VisibleWindows(x, app);
        if (!found.empty()) window = found[0];
        return !window.empty() || !app.Running();
      },
      120s);
  return window;
}

// The limits (KiB) to run the window under: the largest at which it does not
// open and the smallest at which it does (found by halving, to 4 MiB), limits
// up to 400 MiB above that (room for the cover's conversion), and those of
// the report this guards against. What the window needs to open grows with
// the machine's cores (each worker thread has its stack's worth of address
// space), so the figures are found, not written down.
std::vector<long long> WindowLimits(const std::function<bool(long long)>& opens) {
  std::vector<long long> limits = {400000, 450000, 500000, 600000};
  long long low = 64 * 1024, high = 4096 * 1024;
  if (!opens(high)) return limits;
  while (high - low > 4 * 1024) {
    const long long mid = low + (high - low) / 2;
    (opens(mid) ? high : low) = mid;
  }
  for (const long long above : {0, 50, 100, 200, 400}) limits.push_back(high + above * 1024);
  limits.push_back(low);
  std::sort(limits.begin(), limits.end());
  limits.erase(std::unique(limits.begin(), limits.end()), limits.end());
  return limits;
}

// A source with a 50 MiB cover converted in the window under address-space
// limits (what `ulimit -v` sets): the new file arrives with the whole tag,
// cover byte for byte, or there is none and no message box about it (the row
// says why); a window too short of memory to start says so and ends with
// status 1; a termination signal afterwards ends the window with 143.
TEST_F(WindowSignals, UnderAMemoryLimitTheCoverArrivesWholeOrNotAtAll) {
  TWindowRig rig;
  const fs::path music = rig.dir / "music", log = rig.dir / "brimtavel.log";
  fs::create_directories(music);
  const TBytes frames = Cat({Frame(3, "TIT2", TextBody("Big Cover")),
                             Frame(3, "APIC", Cat({TBytes{0}, Text(std::string("image/jpeg")), TBytes{0, 3, 0},
                                                   FakeAudio(50 * 1024 * 1024, 3)}))});
  const fs::path source = music / "cover.mp3", converted = music / "cover.lite.mp3";
  WriteAll(source, Cat({Tag(3, 0, frames, 2048), ReadAll(CachedTone(2.0, 0))}));
  rig.WriteIni("[Settings]\nSaveToSource=1\nSkipConverted=0\n\n");
  TXServer x(rig.dir / "xvfb.log");
  ASSERT_TRUE(x.Ready()) << ReadText(rig.dir / "xvfb.log");
  std::vector<std::string> env = AppEnvironment(rig, "xcb");
  env.push_back("DISPLAY=" + x.Display());

  const std::vector<std::string> argv = {BRIM_APP_PATH, source.string()};
  const std::vector<long long> limits = WindowLimits([&](long long kib) {
    TChild app;
    return app.Start(Limited(kib, argv), env, log) && !WindowOf(x, app).empty();
  });
  for (const long long kib : limits) {
    SCOPED_TRACE("limit " + std::to_string(kib) + " KiB");
    fs::remove(converted);
    fs::remove(log);
    TChild app;
    ASSERT_TRUE(app.Start(Limited(kib, argv), env, log));
    const std::string window = WindowOf(x, app);
    if (window.empty()) {
      ASSERT_TRUE(app.WaitExit(60s));
      EXPECT_EQ(app.HowItEnded(), "exit status 1") << ReadText(log);
      EXPECT_NE(ReadText(log).find("Brimtavel: cannot start: "), std::string::npos) << ReadText(log);
      continue;
    }
    ASSERT_TRUE(ClickStart(x, app, log));
    // The caption shows the batch's percentage while it runs. A cover that
    // cannot be read fails its row before any audio is converted, so such a
    // batch may come and go between two looks: a caption that stays idle
    // for a while after the click, with nothing unfinished on the disk, is
    // such a batch that has ended.
    bool started = false, ended = false, boxed = false;
    const auto clicked = std::chrono::steady_clock::now();
    Poll(
        [&] {
          const std::string title = Title(x, window);
          started = started || title.find("% - Brimtavel") != std::string::npos;
          ended = (started && title == "Brimtavel") ||
                  (!started && title == "Brimtavel" && std::chrono::steady_clock::now() - clicked > 15s &&
                   FilesIn(music, ".brimtavel-part").empty());
          boxed = VisibleWindows(x, app).size() > 1;
          return ended || boxed || !app.Running();
        },
        120s);
    EXPECT_FALSE(boxed) << "a message box opened: " << ReadText(log);
    EXPECT_TRUE(ended || boxed) << app.HowItEnded() << ": " << ReadText(log);
    ::kill(app.Pid(), SIGTERM);
    ASSERT_TRUE(app.WaitExit(60s)) << "still running a minute after SIGTERM: " << ReadText(log);
    EXPECT_EQ(app.HowItEnded(), "exit status 143") << ReadText(log);

    EXPECT_EQ(FilesIn(music, ".brimtavel-part"), std::vector<std::string>{});
    if (fs::exists(converted)) {
      const TBytes bytes = ReadAll(converted);
      ASSERT_GT(bytes.size(), 10 + frames.size());
      EXPECT_TRUE(std::equal(frames.begin(), frames.end(), bytes.begin() + 10)) << "the tag is not whole";
    }
  }
}

}  // namespace
}  // namespace brim::test
