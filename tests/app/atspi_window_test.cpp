// The built executable on a real X server as a screen reader user meets it:
// a session bus of the test's own, on which the accessibility bus and its
// registry (at-spi2-registryd) are started as a desktop starts them, Qt's
// AT-SPI bridge turned on, and the window's tree read over AT-SPI by
// atspi_tree.py (pyatspi, as Orca reads it). Every control a user can work
// is named, nothing hidden is read, and the list is a table of the shown
// columns whose rows give their file and their class in words.
#include <map>
#include <set>
#include <sstream>

#include "window_fixture.h"
#include "x_server_rig.h"

namespace brim::test {
namespace {

using namespace std::chrono_literals;

struct TNode {
  std::string role, name, description;
  bool showing = false;
  std::string labels;  // the names of what labels it, joined by "|"
};

struct TTree {
  std::vector<TNode> nodes;
  std::vector<std::string> headings;
  std::map<std::pair<int, int>, std::pair<std::string, std::string>> cells;  // (row, column): name, description

  bool Has(const std::string& role, const std::string& name) const {
    for (const TNode& node : nodes)
      if (node.role == role && node.name == name) return true;
    return false;
  }
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

TTree ParseTree(const std::string& text) {
  TTree tree;
  for (const std::string& line : NonEmptyLines(text)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() == 6 && f[0] == "node") tree.nodes.push_back({f[1], f[2], f[3], f[4] == "1", f[5]});
    if (f.size() == 3 && f[0] == "heading") tree.headings.push_back(f[2]);
    if (f.size() == 5 && f[0] == "cell") tree.cells[{std::atoi(f[1].c_str()), std::atoi(f[2].c_str())}] = {f[3], f[4]};
  }
  return tree;
}

bool PythonHasPyatspi() { return RunProgram({"/usr/bin/python3", "-c", "import pyatspi"}) == 0; }

TEST(WindowOverAtSpi, EveryControlIsNamedNothingHiddenIsReadAndTheListIsATable) {
  if (!OnPath("Xvfb")) FAIL() << "Xvfb is not installed (Debian package xvfb)";
  if (!OnPath("dbus-daemon")) FAIL() << "dbus-daemon is not installed (Debian package dbus-daemon)";
  if (::access("/usr/libexec/at-spi-bus-launcher", X_OK) != 0 || ::access("/usr/libexec/at-spi2-registryd", X_OK) != 0)
    FAIL() << "the AT-SPI bus and registry are not installed (Debian package at-spi2-core)";
  if (!PythonHasPyatspi()) FAIL() << "pyatspi is not installed (Debian package python3-pyatspi)";

  TWindowRig rig;
  const fs::path music = rig.dir / "music";
  const std::set<std::string> sources = {rig.Tone(music / "one.mp3", 1.0, 0).string(),
                                         rig.Tone(music / "two.mp3", 1.0, 1).string()};
  const std::string broken = rig.NotMp3(music / "broken.mp3").string();
  const fs::path xlog = rig.dir / "xvfb.log", buslog = rig.dir / "bus.log", applog = rig.dir / "brimtavel.log";
  TXServer x(xlog);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start: " << ReadText(xlog);

  // The session bus starts the accessibility bus (at-spi-bus-launcher) when
  // the window asks for it, and that bus starts the registry, as on a desktop.
  // Neither the desktop's session bus nor its accessibility bus, if the test
  // runs on one: everything on this X server's own.
  std::vector<std::string> env;
  for (const std::string& entry : CleanEnvironment())
    if (entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0 && entry.rfind("AT_SPI_BUS_ADDRESS=", 0) != 0)
      env.push_back(entry);
  env.push_back("DISPLAY=" + x.Display());
  TChild bus;
  ASSERT_TRUE(bus.Start({"/usr/bin/env", "dbus-daemon", "--session", "--nofork", "--print-address=1"}, env, buslog,
                        /*pipeOut=*/true));
  const std::string address = bus.ReadLine(60s).value_or("");
  ASSERT_FALSE(address.empty()) << "dbus-daemon did not start: " << ReadText(buslog);
  env.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);

  std::vector<std::string> appEnv = env;
  appEnv.push_back("XDG_CONFIG_HOME=" + (rig.dir / "config").string());
  appEnv.push_back("QT_QPA_PLATFORM=xcb");
  appEnv.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
  TChild app;
  ASSERT_TRUE(app.Start({BRIM_APP_PATH, music.string()}, appEnv, applog)) << BRIM_APP_PATH;

  // The reader waits (polling the tree) until the window's table holds the
  // three listed files, then reads it once.
  const std::string script = (fs::path(__FILE__).parent_path() / "atspi_tree.py").string();
  std::vector<std::string> reader = {"/usr/bin/env"};
  for (const std::string& entry : env)
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0) reader.push_back(entry);
  reader.insert(reader.end(), {"/usr/bin/python3", script, std::to_string(app.Pid()), "3", "120"});
  std::string out;
  ASSERT_EQ(RunProgram(reader, &out), 0) << out << "\n" << ReadText(applog);
  const TTree tree = ParseTree(out);
  ASSERT_FALSE(tree.nodes.empty()) << out;

  // Every control a user works is named; and what the window does not show
  // is not read (closed menus and lists are reached by opening them).
  const std::set<std::string> controls = {"push button", "toggle button", "radio button", "check box",
                                          "combo box",   "menu item",     "text",         "table"};
  const std::set<std::string> opened = {"menu item", "popup menu", "menu", "separator", "list", "list item"};
  for (const TNode& node : tree.nodes) {
    if (controls.count(node.role)) EXPECT_FALSE(node.name.empty()) << "an unnamed " << node.role;
    if (!opened.count(node.role)) EXPECT_TRUE(node.showing) << "hidden but read: " << node.role << " " << node.name;
  }
  EXPECT_FALSE(tree.Has("check box", "Joint stereo (if available)"));
  // A list box is read by the choice it shows and named by its labels: the
  // rate box says what it sets, not only its group's title.
  std::vector<std::string> boxLabels;
  for (const TNode& node : tree.nodes)
    if (node.role == "combo box") boxLabels.push_back(node.labels);
  EXPECT_EQ(boxLabels, (std::vector<std::string>{"Output folder|Output Location", "Rate|Output MP3 Format"}));
  EXPECT_TRUE(tree.Has("push button", "Choose the output folder"));
  EXPECT_TRUE(tree.Has("text", "Output folder"));
  EXPECT_TRUE(tree.Has("progress bar", "Progress"));
  EXPECT_TRUE(tree.Has("label", "Not valid: 1 corrupted file")) << out;

  // The list: its shown headings, a row per file with its class in words.
  EXPECT_EQ(tree.headings, (std::vector<std::string>{"File", "Old | New size", "%", "Progress"}));
  const std::set<std::string> classes = {"clearly smaller", "about as large", "larger", "Not valid"};
  std::set<std::string> files;
  for (int row = 0; row < 3; ++row) {
    ASSERT_TRUE(tree.cells.count({row, 3})) << out;
    const std::string file = tree.cells.at({row, 0}).first;
    const auto& [progress, classText] = tree.cells.at({row, 3});
    files.insert(file);
    EXPECT_TRUE(classes.count(classText)) << file << ": " << classText;
    EXPECT_EQ(progress, classText) << file;  // before a batch the progress cell says the class
    if (file == broken) EXPECT_EQ(classText, "Not valid");
  }
  std::set<std::string> expected = sources;
  expected.insert(broken);
  EXPECT_EQ(files, expected);

  app.Stop();
}

}  // namespace
}  // namespace brim::test
