#include "platform/held_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "support/test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

bool Empty(const fs::path& folder) { return fs::is_empty(folder); }

// A folder renamed and replaced by a link to another one while it is held:
// what is written through the held folder lands in the renamed folder, never
// where the link leads.
TEST(HeldFolder, StepsFollowTheFolderNotItsPath) {
  TTempDir dir;
  fs::create_directories(dir / "out");
  fs::create_directories(dir / "elsewhere");
  int err = 0;
  const THeldFolder out = THeldFolder::Open((dir / "out").string(), err);
  ASSERT_TRUE(out.IsOpen()) << err;
  EXPECT_EQ(out.Shown(), (dir / "out").string() + "/");

  fs::rename(dir / "out", dir / "moved");
  fs::create_directory_symlink(dir / "elsewhere", dir / "out");

  std::ofstream(out.PathOf("a.part")) << "bytes";
  EXPECT_TRUE(out.Taken("a.part"));
  EXPECT_EQ(out.RenameNoReplace("a.part", "a.lite.mp3"), 0);
  std::ofstream(out.PathOf("b")) << "b";
  EXPECT_EQ(out.RenameNoReplace("b", "a.lite.mp3"), EEXIST);  // never over a file
  EXPECT_EQ(out.Rename("b", "a.lite.mp3"), 0);                // unless asked to
  EXPECT_EQ(ReadAll(dir / "moved" / "a.lite.mp3"), (std::vector<unsigned char>{'b'}));
  std::ofstream(out.PathOf("c")) << "c";
  EXPECT_EQ(out.Remove("c"), 0);
  EXPECT_EQ(out.Remove("c"), ENOENT);
  EXPECT_TRUE(Empty(dir / "elsewhere"));
  EXPECT_EQ(out.ShownText("cannot write '" + out.PathOf("x") + "'"),
            "cannot write '" + (dir / "out").string() + "/x'");
}

// Folders beneath a held one are made and opened one name at a time; a link
// that leads out of the folder it is in is refused, one that stays inside is
// followed, and nothing is made where a refused link leads.
TEST(HeldFolder, BeneathNeverLeavesTheFolder) {
  TTempDir dir;
  fs::create_directories(dir / "out" / "inside");
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", dir / "out" / "absolute");
  fs::create_directory_symlink("../../elsewhere", dir / "out" / "inside" / "up");
  fs::create_directory_symlink("inside", dir / "out" / "sibling");
  int err = 0;
  const THeldFolder out = THeldFolder::Open((dir / "out").string(), err);
  ASSERT_TRUE(out.IsOpen());

  const THeldFolder made = out.Beneath("a/b/c", true, "shown", err);
  ASSERT_TRUE(made.IsOpen()) << err;
  EXPECT_TRUE(fs::is_directory(dir / "out" / "a" / "b" / "c"));
  EXPECT_EQ(made.Shown(), "shown/");
  EXPECT_FALSE(out.Beneath("d/e", false, "", err).IsOpen());  // not made unless asked
  EXPECT_EQ(err, ENOENT);
  EXPECT_FALSE(fs::exists(dir / "out" / "d"));

  const struct {
    const char* relative;
  } refused[] = {{"absolute/x"}, {"inside/up/x"}, {"../elsewhere"}, {"a/../../elsewhere"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.relative);
    EXPECT_FALSE(out.Beneath(c.relative, true, "", err).IsOpen());
    EXPECT_TRUE(err == EXDEV || err == ELOOP) << err;
  }
  EXPECT_TRUE(Empty(dir / "elsewhere"));

  const THeldFolder through = out.Beneath("sibling/x", true, "", err);
  ASSERT_TRUE(through.IsOpen()) << err;
  EXPECT_TRUE(fs::is_directory(dir / "out" / "inside" / "x"));
}

}  // namespace
}  // namespace brim::test
