// --out as a command takes a folder: a relative one from the current folder
// (the window refuses relative folders; a command has a current folder the
// user chose by standing in it).
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

TEST(CliOutFolder, ARelativeOutIsTakenFromTheCurrentFolder) {
  TTempDir dir;
  fs::copy_file(CachedTone(1.0, 0), dir / "a.mp3");
  std::string output;
  const std::string command = "cd '" + dir.path().string() + "' && '" + BRIM_CLI_PATH + "' plan --out out a.mp3";
  ASSERT_EQ(RunProgram({"sh", "-c", command}, &output), 0) << output;
  EXPECT_EQ(output.rfind((dir / "out" / "a.lite.mp3").string() + "\t", 0), 0u) << output;
}

}  // namespace
}  // namespace brim::test
