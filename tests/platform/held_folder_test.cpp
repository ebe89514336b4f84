#include "platform/held_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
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
  TResult<THeldFolder> opened = THeldFolder::Open((dir / "out").string());
  ASSERT_TRUE(opened.Ok()) << opened.Status().Text();
  const THeldFolder out = std::move(opened).Value();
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
  TResult<THeldFolder> opened = THeldFolder::Open((dir / "out").string());
  ASSERT_TRUE(opened.Ok()) << opened.Status().Text();
  const THeldFolder out = std::move(opened).Value();

  const TResult<THeldFolder> made = out.Beneath("a/b/c", true, "shown");
  ASSERT_TRUE(made.Ok()) << made.Status().Text();
  EXPECT_TRUE(fs::is_directory(dir / "out" / "a" / "b" / "c"));
  EXPECT_EQ(made.Value().Shown(), "shown/");
  const TResult<THeldFolder> missing = out.Beneath("d/e", false, "");  // not made unless asked
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Status().Errno(), ENOENT);
  EXPECT_FALSE(fs::exists(dir / "out" / "d"));

  const struct {
    const char* relative;
  } refused[] = {{"absolute/x"}, {"inside/up/x"}, {"../elsewhere"}, {"a/../../elsewhere"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.relative);
    const TResult<THeldFolder> refused = out.Beneath(c.relative, true, "");
    EXPECT_FALSE(refused.Ok());
    const int err = refused.Status().Errno();
    EXPECT_TRUE(err == EXDEV || err == ELOOP) << err;
  }
  EXPECT_TRUE(Empty(dir / "elsewhere"));

  const TResult<THeldFolder> through = out.Beneath("sibling/x", true, "");
  ASSERT_TRUE(through.Ok()) << through.Status().Text();
  EXPECT_TRUE(fs::is_directory(dir / "out" / "inside" / "x"));
}

// A folder that cannot be opened says which one and why, in the words a
// row's failure shows, and keeps the errno for callers that tell causes apart.
TEST(HeldFolder, FailuresNameTheFolderAndKeepTheErrno) {
  TTempDir dir;
  fs::create_directories(dir / "out");
  std::ofstream(dir / "file") << "x";
  std::ofstream(dir / "out" / "plain") << "x";
  TResult<THeldFolder> opened = THeldFolder::Open((dir / "out").string());
  ASSERT_TRUE(opened.Ok()) << opened.Status().Text();
  const THeldFolder out = std::move(opened).Value();
  const THeldFolder closed;
  const std::string missing = (dir / "missing").string(), file = (dir / "file").string();
  const struct {
    const char* what;
    TResult<THeldFolder> result;
    std::string shown;
    int err;
  } cases[] = {
      {"open a missing folder", THeldFolder::Open(missing), missing, ENOENT},
      {"open a file", THeldFolder::Open(file), file, ENOTDIR},
      {"beneath: a missing name", out.Beneath("a/none", false, "the shown/a/none"), "the shown/a/none", ENOENT},
      {"beneath: a file on the way", out.Beneath("plain/x", true, "the shown/plain/x"), "the shown/plain/x", ENOTDIR},
      {"beneath a folder never opened", closed.Beneath("a", true, "a/"), "a/", EBADF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.result.Ok());
    EXPECT_EQ(c.result.Status().Code(), TStatusCode::Failed);
    EXPECT_EQ(c.result.Status().Errno(), c.err);
    EXPECT_EQ(c.result.Status().Text(), "cannot open the folder '" + c.shown + "': " + std::strerror(c.err));
  }
}

}  // namespace
}  // namespace brim::test
