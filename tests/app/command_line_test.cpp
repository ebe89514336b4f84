// The window's command line: --help and --version answer on standard output
// and end, without opening a window, so they work without any display too.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/test_support.h"

namespace brim::test {
namespace {

TEST(WindowCommandLine, HelpAndVersionAnswerWithoutAWindow) {
  // No display of any kind: a window could not even start here.
  TSpawnOptions noDisplay;
  noDisplay.env = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"};
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_APP_PATH, "--version"}, &out, noDisplay), 0) << out;
  EXPECT_EQ(out, "brimtavel " + ProjectVersion() + "\n");

  for (const std::string help : {"--help", "-h"}) {
    out.clear();
    EXPECT_EQ(RunProgram({BRIM_APP_PATH, help}, &out, noDisplay), 0) << out;
    EXPECT_TRUE(out.starts_with("usage: brimtavel [--verbose] [FILE_OR_FOLDER...]\n")) << out;
    for (const std::string option : {"\n  --verbose ", "\n  --help ", "\n  --version "})
      EXPECT_NE(out.find(option), std::string::npos) << option << "\n" << out;
  }
  // Among paths as well.
  out.clear();
  EXPECT_EQ(RunProgram({BRIM_APP_PATH, "/some/folder", "--help"}, &out, noDisplay), 0) << out;
  EXPECT_TRUE(out.starts_with("usage: brimtavel ")) << out;
}

}  // namespace
}  // namespace brim::test
