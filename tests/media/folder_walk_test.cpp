#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "media/folder_walk.h"
#include "media/path_text.h"
#include "media_test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& p) { WriteAll(p, {'x'}); }

// What a depth-first walk in listing order must give, worked out with the
// standard library's directory iterator (readdir underneath) - not sorted.
void ExpectedWalk(const fs::path& folder, const std::string& shown, std::vector<std::string>& out) {
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_directory()) {
      ExpectedWalk(e.path(), shown + "/" + name, out);
    } else if (MatchesMp3Mask(name)) {
      out.push_back(shown + "/" + name);
    }
  }
}

TEST(FolderWalk, TakesMp3FilesDepthFirstInListingOrder) {
  TTempDir tmp;
  const fs::path music = tmp / "Music";
  fs::create_directories(music / "sub");
  Touch(music / "x.mp3");
  Touch(music / "sub" / "y.Mp3");
  Touch(music / "sub" / "notes.txt");
  // Enough names that listing order and sorted order differ on any file system.
  for (int i = 0; i < 40; ++i) Touch(music / ("t" + std::to_string(i * 7919 % 97) + ".MP3"));
  fs::create_directories(music / "sub" / "deeper");
  Touch(music / "sub" / "deeper" / "z.mp3");

  const auto walk = WalkMp3Folder(music.string());
  ASSERT_TRUE(walk.ok) << walk.error;
  std::vector<std::string> expected;
  ExpectedWalk(music, music.string(), expected);
  EXPECT_EQ(walk.files, expected);
  EXPECT_EQ(walk.files.size(), 43u);
  EXPECT_EQ(std::count(walk.files.begin(), walk.files.end(), (music / "sub" / "y.Mp3").string()), 1);
  auto sorted = walk.files;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_NE(walk.files, sorted) << "listing order happened to be sorted; the test proves less";
}

TEST(FolderWalk, DotNamesAreWalkedAndFoldersAreNeverListed) {
  TTempDir tmp;
  fs::create_directories(tmp / ".hidden");
  Touch(tmp / ".hidden" / "a.mp3");
  Touch(tmp / ".b.mp3");
  fs::create_directories(tmp / "album.mp3");  // a folder named like a file: entered, not listed
  Touch(tmp / "album.mp3" / "c.mp3");
  const auto walk = WalkMp3Folder(tmp.path().string() + "/");  // trailing "/" is not doubled
  ASSERT_TRUE(walk.ok) << walk.error;
  std::vector<std::string> got = walk.files;
  std::sort(got.begin(), got.end());
  const std::string root = tmp.path().string();
  EXPECT_EQ(got, (std::vector<std::string>{root + "/.b.mp3", root + "/.hidden/a.mp3", root + "/album.mp3/c.mp3"}));
}

TEST(FolderWalk, LinkLoopEndsAndEachFileIsListedOnce) {
  TTempDir tmp;
  fs::create_directories(tmp / "a" / "b");
  Touch(tmp / "a" / "one.mp3");
  Touch(tmp / "a" / "b" / "two.mp3");
  fs::create_directory_symlink("../..", tmp / "a" / "b" / "up");  // back to the root
  fs::create_directory_symlink(".", tmp / "a" / "self");
  const auto walk = WalkMp3Folder(tmp.path().string());
  ASSERT_TRUE(walk.ok) << walk.error;
  EXPECT_EQ(walk.files.size(), 2u);
}

TEST(FolderWalk, LinkedFilesAndFoldersOutsideTheTreeAreFollowed) {
  TTempDir tmp;
  fs::create_directories(tmp / "elsewhere");
  Touch(tmp / "elsewhere" / "far.mp3");
  fs::create_directories(tmp / "root");
  fs::create_directory_symlink(tmp / "elsewhere", tmp / "root" / "link");
  fs::create_symlink(tmp / "elsewhere" / "far.mp3", tmp / "root" / "alias.mp3");
  const auto walk = WalkMp3Folder((tmp / "root").string());
  ASSERT_TRUE(walk.ok) << walk.error;
  std::vector<std::string> got = walk.files;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{(tmp / "root" / "alias.mp3").string(),
                                           (tmp / "root" / "link" / "far.mp3").string()}));
}

TEST(FolderWalk, ErrorsFailTheWholeWalk) {
  TTempDir tmp;
  const auto gone = WalkMp3Folder((tmp / "vanished").string());
  EXPECT_FALSE(gone.ok);
  EXPECT_NE(gone.error.find("vanished"), std::string::npos) << gone.error;

  // A subfolder whose path is too long to open, found after files were
  // already taken: the walk reports it and hands back nothing.
  Touch(tmp / "early.mp3");
  MakeTooDeepChain(tmp.path());
  const auto deep = WalkMp3Folder(tmp.path().string());
  EXPECT_FALSE(deep.ok);
  EXPECT_TRUE(deep.files.empty());
  EXPECT_FALSE(deep.error.empty());

  RemoveTooDeepChain(tmp.path());
}

}  // namespace
}  // namespace brim::test
