// The built executable on a real X server (Xvfb), started with a folder on its
// command line as a file manager starts it, then used with the mouse and the
// keyboard through xdotool as a person would: Start on the tool bar converts
// the listed rows, and File > Exit ends the program. No window manager runs,
// so the window is found by its title and size and clicked at its own
// coordinates.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "window_fixture.h"
#include "x_server_rig.h"

extern char** environ;

namespace brim::test {
namespace {

using namespace std::chrono_literals;

fs::path LiteBeside(const fs::path& source) {
  return source.parent_path() / (source.stem().string() + ".lite.mp3");
}

TEST(WindowOnXServer, OpensAFolderConvertsItsRowsAndExitsFromTheFileMenu) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (Debian package xdotool)";

  TWindowRig rig;
  const fs::path music = rig.dir / "music";
  const std::vector<fs::path> sources = {rig.Tone(music / "one.mp3", 2.0, 0),
                                         rig.Tone(music / "Side B" / "two tone.mp3", 3.0, 1),
                                         rig.Tone(music / "Side B" / "deeper" / "three.mp3", 1.0, 2)};
  const fs::path broken = rig.NotMp3(music / "broken.mp3");
  rig.WriteIni("[Settings]\nSaveToSource=1\n\n");

  const fs::path xlog = rig.dir / "xvfb.log", applog = rig.dir / "brimtavel.log";
  TXServer x(xlog);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start: " << ReadText(xlog);

  std::vector<std::string> env = CleanEnvironment();
  env.push_back("DISPLAY=" + x.Display());
  env.push_back("XDG_CONFIG_HOME=" + (rig.dir / "config").string());
  env.push_back("QT_QPA_PLATFORM=xcb");
  TChild app;
  ASSERT_TRUE(app.Start({BRIM_APP_PATH, music.string()}, env, applog)) << BRIM_APP_PATH;

  // The main window: the mapped window of our process titled "Brimtavel"
  // whose client area is 990 wide (a message box would have the same title).
  std::string window;
  std::map<std::string, int> geometry;
  ASSERT_TRUE(Poll(
      [&] {
        if (!app.Running()) return true;
        const auto found =
            x.Tool({"search", "--onlyvisible", "--pid", std::to_string(app.Pid()), "--name", "^Brimtavel$"});
        for (const auto& id : NonEmptyLines(found.value_or(""))) {
          geometry = Geometry(x, id);
          if (geometry["WIDTH"] == 990) window = id;
        }
        return !window.empty();
      },
      120s))
      << "no window appeared; " << ReadText(applog);
  ASSERT_FALSE(window.empty()) << "brimtavel ended before showing its window (" << app.HowItEnded()
                               << "): " << ReadText(applog);
  // The menu bar sits above the 556 high client area.
  const int menuBar = geometry["HEIGHT"] - 556;
  ASSERT_GT(menuBar, 0) << "window height " << geometry["HEIGHT"];
  ASSERT_LT(menuBar, 60) << "window height " << geometry["HEIGHT"];

  // Start (the tool-bar button at 391, 3, 90 x 73 in the client area), once
  // the rows from the command line are listed.
  ASSERT_TRUE(Poll([&] { return !app.Running() || StartCommandReady(x, geometry); }, 120s) && app.Running())
      << "Start never became ready (" << app.HowItEnded() << "): " << ReadText(applog);
  const std::string startX = std::to_string(391 + 45), startY = std::to_string(menuBar + 3 + 36);
  ASSERT_TRUE(x.Tool({"mousemove", "--window", window, startX, startY, "click", "1"}));

  // Every valid row gets its new file beside its source; the caption goes
  // back to "Brimtavel" only when the whole batch has ended.
  const bool converted = Poll(
      [&] {
        for (const auto& s : sources)
          if (!fs::exists(LiteBeside(s))) return false;
        return Title(x, window) == "Brimtavel";
      },
      300s);
  ASSERT_TRUE(converted) << "title \"" << Title(x, window) << "\"; " << ReadText(applog);
  EXPECT_FALSE(fs::exists(LiteBeside(broken)));  // a "Not valid" row is skipped

  // File > Exit: a click on "File" opens the menu, Up selects its last entry
  // (Exit) and Return chooses it.
  ASSERT_TRUE(x.Tool({"mousemove", "--window", window, "18", std::to_string(menuBar / 2), "click", "1"}));
  ASSERT_TRUE(Poll(
      [&] {
        const auto visible = x.Tool({"search", "--onlyvisible", "--pid", std::to_string(app.Pid())});
        for (const auto& id : NonEmptyLines(visible.value_or("")))
          if (id != window) return true;  // the menu's own window
        return !app.Running();
      },
      60s))
      << "the File menu did not open";
  ASSERT_TRUE(x.Tool({"key", "--delay", "100", "Up", "Return"}));

  ASSERT_TRUE(app.WaitExit(120s)) << "brimtavel did not end after File > Exit; " << ReadText(applog);
  EXPECT_TRUE(app.Exited() && app.ExitCode() == 0) << app.HowItEnded() << "; " << ReadText(applog);

  // The settings were written back: the choice read at start-up is kept and
  // the keys the window writes itself were added.
  const std::string ini = rig.IniText();
  EXPECT_NE(ini.find("SaveToSource=1\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Bitrate=7\n"), std::string::npos) << ini;

  // The new files are complete conversions at the lower rate (a close during
  // the batch would have removed unfinished ones).
  for (const auto& s : sources) {
    ASSERT_TRUE(fs::exists(LiteBeside(s))) << LiteBeside(s);
    const auto new_size = fs::file_size(LiteBeside(s)), oldSize = fs::file_size(s);
    EXPECT_GT(new_size, oldSize / 3) << LiteBeside(s);
    EXPECT_LT(new_size, oldSize * 2 / 3) << LiteBeside(s);
  }
}

// A 1400 x 900 screen at the scale factors of common high-density desktops:
// the window opens wholly inside the screen, shrunk to fit when its design
// size is larger; at scale 1 it has its design width.
TEST(WindowOnXServer, OpensInsideASmallScreenAtEveryScale) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (Debian package xdotool)";
  TWindowRig rig;
  const fs::path xlog = rig.dir / "xvfb.log", applog = rig.dir / "brimtavel.log";
  TXServer x(xlog, "1400x900x24");
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start: " << ReadText(xlog);

  for (const char* scale : {"1", "1.5", "2"}) {
    SCOPED_TRACE(std::string("QT_SCALE_FACTOR=") + scale);
    std::vector<std::string> env = CleanEnvironment();
    env.push_back("DISPLAY=" + x.Display());
    env.push_back("XDG_CONFIG_HOME=" + (rig.dir / "config").string());
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back(std::string("QT_SCALE_FACTOR=") + scale);
    TChild app;
    ASSERT_TRUE(app.Start({BRIM_APP_PATH}, env, applog)) << BRIM_APP_PATH;

    std::map<std::string, int> geometry;
    ASSERT_TRUE(Poll(
        [&] {
          if (!app.Running()) return true;
          const auto found =
              x.Tool({"search", "--onlyvisible", "--pid", std::to_string(app.Pid()), "--name", "^Brimtavel$"});
          const auto ids = NonEmptyLines(found.value_or(""));
          if (ids.empty()) return false;
          geometry = Geometry(x, ids.front());
          return geometry["WIDTH"] > 0;
        },
        120s))
        << "no window appeared; " << ReadText(applog);
    ASSERT_TRUE(app.Running()) << app.HowItEnded() << ": " << ReadText(applog);
    const int left = geometry["X"], top = geometry["Y"], width = geometry["WIDTH"], height = geometry["HEIGHT"];
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(left + width, 1400) << left << "+" << width;
    EXPECT_LE(top + height, 900) << top << "+" << height;
    if (std::string(scale) == "1") {
      EXPECT_EQ(width, 990);
    } else {
      // 990 logical points are more than the screen's 1400 pixels at scale 2;
      // the window took most of the screen rather than a corner of it.
      EXPECT_GT(width, 1400 / 2) << width;
      EXPECT_GT(height, 900 / 2) << height;
    }
    app.Stop();
  }
}

}  // namespace
}  // namespace brim::test
