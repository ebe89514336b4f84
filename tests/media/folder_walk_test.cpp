#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <set>

#include "media/folder_walk.h"
#include "media/path_text.h"
#include "support/as_nobody.h"
#include "media_test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& p) { WriteAll(p, {'x'}); }

// What a depth-first walk in listing order must give, worked out with the
// standard library's directory iterator (readdir underneath) - not sorted.
// The folders in closed are the ones the walking user cannot read: they are
// expected among the skipped ones, in walk order, and nothing under them.
void ExpectedWalk(const fs::path& folder, const std::string& shown, TFolderWalkResult& out,
                  const std::set<fs::path>& closed = {}) {
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (closed.count(e.path())) {
      out.skipped_folders.push_back({shown + "/" + name, std::strerror(EACCES)});
    } else if (e.is_directory()) {
      ExpectedWalk(e.path(), shown + "/" + name, out, closed);
    } else if (MatchesMp3Mask(name) && !IsResultName(name)) {
      out.files.push_back(shown + "/" + name);
    }
  }
}

std::vector<std::string> ExpectedFiles(const fs::path& folder) {
  TFolderWalkResult expected;
  ExpectedWalk(folder, folder.string(), expected);
  return expected.files;
}

// A walk's result as text, to compare a child's walk with the expected one.
std::string Describe(const TFolderWalkResult& walk) {
  std::string text = walk.ok ? "ok\n" : "failed: " + walk.error + "\n";
  for (const auto& f : walk.files) text += "file " + f + "\n";
  for (const auto& s : walk.skipped_folders) text += "skipped " + s.folder + " (" + s.reason + ")\n";
  return text;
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
  EXPECT_EQ(walk.files, ExpectedFiles(music));
  EXPECT_EQ(walk.files.size(), 43u);
  EXPECT_EQ(std::count(walk.files.begin(), walk.files.end(), (music / "sub" / "y.Mp3").string()), 1);
  auto sorted = walk.files;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_NE(walk.files, sorted) << "listing order happened to be sorted; the test proves less";
}

// The streaming walk hands over the same files in the same order, each as
// soon as its folder has been read - before the walk goes on into the next
// folder - and collects none; a folder that cannot be walked hands over
// nothing; the cancel check ends it as it ends the collecting walk.
TEST(FolderWalk, StreamingWalkHandsOverTheSameFilesAsItGoes) {
  TTempDir tmp;
  const fs::path music = tmp / "Music";
  for (const char* f : {"a.mp3", "one/b.mp3", "one/two/c.MP3", "one/two/c.lite.mp3", "three/d.mp3", "three/e.txt"}) {
    fs::create_directories((music / f).parent_path());
    Touch(music / f);
  }
  std::vector<std::string> streamed;
  std::vector<std::size_t> walkedWhenFound;  // folders entered so far, at each file
  std::size_t entries = 0;
  const auto walk = WalkMp3Folder(
      music.string(), [&](std::string path) { streamed.push_back(std::move(path)); walkedWhenFound.push_back(entries); },
      [&] {
        ++entries;
        return false;
      });
  ASSERT_TRUE(walk.ok) << walk.error;
  EXPECT_TRUE(walk.files.empty());
  EXPECT_EQ(streamed, WalkMp3Folder(music.string()).files);
  EXPECT_EQ(streamed.size(), 4u);
  // The first file came before the last entries were read.
  ASSERT_FALSE(walkedWhenFound.empty());
  EXPECT_LT(walkedWhenFound.front(), entries);

  bool called = false;
  const auto gone = WalkMp3Folder((tmp / "vanished").string(), [&](std::string) { called = true; }, {});
  EXPECT_FALSE(gone.ok);
  EXPECT_FALSE(called);

  int asked = 0;
  std::vector<std::string> beforeStop;
  const auto stopped = WalkMp3Folder(
      music.string(), [&](std::string path) { beforeStop.push_back(std::move(path)); }, [&] { return ++asked > 3; });
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_LT(beforeStop.size(), streamed.size());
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

// This program's own results are never taken by a walk, whatever the case
// of ".lite.mp3"; a name that merely contains "lite" is an ordinary source,
// and a folder named like a result is walked as any folder.
TEST(FolderWalk, ResultNamesInAnyCaseAreLeftOut) {
  const struct {
    const char* name;
    bool result;  // IsResultName
    bool taken;   // by the walk
  } cases[] = {
      {"a.lite.mp3", true, false},     {"b.LITE.MP3", true, false},    {"c.Lite.Mp3", true, false},
      {".lite.mp3", true, false},      {"d.mp3", false, true},         {"lite.mp3", false, true},
      {"e-lite.mp3", false, true},     {"f.lite.mp3.mp3", false, true}, {"g.litemp3.mp3", false, true},
      {"h.lite.mp4", false, false},    {"i.lite..mp3", false, true},
  };
  TTempDir tmp;
  std::vector<std::string> wanted;
  for (const auto& c : cases) {
    Touch(tmp / c.name);
    EXPECT_EQ(IsResultName(c.name), c.result) << c.name;
    if (c.taken) wanted.push_back((tmp / c.name).string());
  }
  fs::create_directories(tmp / "j.LITE.mp3");
  Touch(tmp / "j.LITE.mp3" / "k.mp3");
  wanted.push_back((tmp / "j.LITE.mp3" / "k.mp3").string());

  const auto walk = WalkMp3Folder(tmp.path().string());
  ASSERT_TRUE(walk.ok) << walk.error;
  std::vector<std::string> got = walk.files;
  std::sort(got.begin(), got.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(got, wanted);
  EXPECT_EQ(walk.files, ExpectedFiles(tmp.path()));
}

// Only the folder the walk was asked for must be readable: when it is gone
// the walk fails and hands back nothing.
TEST(FolderWalk, AFolderThatIsGoneFailsTheWalk) {
  TTempDir tmp;
  const auto gone = WalkMp3Folder((tmp / "vanished").string());
  EXPECT_FALSE(gone.ok);
  EXPECT_NE(gone.error.find("vanished"), std::string::npos) << gone.error;
  EXPECT_TRUE(gone.files.empty());
}

// A subfolder whose path is too long to open (for every user, root too),
// met after files were already taken: it is named with its reason and the
// rest of the tree, before and after it, is walked.
TEST(FolderWalk, ASubfolderTooDeepToOpenIsSkippedAndTheRestWalked) {
  TTempDir tmp;
  Touch(tmp / "early.mp3");
  MakeTooDeepChain(tmp.path());
  fs::create_directories(tmp / "zz");
  Touch(tmp / "zz" / "late.mp3");
  const auto deep = WalkMp3Folder(tmp.path().string());
  ASSERT_TRUE(deep.ok) << deep.error;
  std::vector<std::string> got = deep.files;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{(tmp / "early.mp3").string(), (tmp / "zz" / "late.mp3").string()}));
  ASSERT_EQ(deep.skipped_folders.size(), 1u);
  EXPECT_EQ(deep.skipped_folders[0].reason, std::strerror(ENAMETOOLONG));
  EXPECT_EQ(deep.skipped_folders[0].folder.rfind(tmp.path().string() + "/ddd", 0), 0u) << deep.skipped_folders[0].folder;
  EXPECT_GT(deep.skipped_folders[0].folder.size(), static_cast<std::size_t>(PATH_MAX - 260));
  RemoveTooDeepChain(tmp.path());
}

// As a user who may not read some subfolders (one not listable at all, one
// shut completely, one inside another): every other file is taken in walk
// order, and each closed folder is named once with the system's reason.
// When the walked folder itself is closed, the walk fails as before.
TEST(FolderWalk, UnreadableSubfoldersAreSkippedAndNamedTheRestIsWalked) {
  TTempDir tmp;
  OpenToAll(tmp.path());
  const fs::path music = tmp / "Music";
  for (const char* f : {"a.mp3", "open/b.mp3", "open/shut/c.mp3", "open/shut/inner/d.mp3", "open/after.mp3",
                        "noread/e.mp3", "z/f.mp3", "z/g.lite.mp3"}) {
    fs::create_directories((music / f).parent_path());
    Touch(music / f);
  }
  fs::permissions(music / "open" / "shut", fs::perms::none);
  // Searchable but not listable: opening it fails, though its files could be
  // reached by name.
  fs::permissions(music / "noread", fs::perms::owner_write | fs::perms::owner_exec | fs::perms::others_exec);

  TFolderWalkResult expected;
  ExpectedWalk(music, music.string(), expected, {music / "open" / "shut", music / "noread"});
  ASSERT_EQ(expected.files.size(), 4u);
  ASSERT_EQ(expected.skipped_folders.size(), 2u);
  const TChildReport walked = ReportAsNobody([&] { return Describe(WalkMp3Folder(music.string())); });
  EXPECT_EQ(walked.status, 0);
  EXPECT_EQ(walked.text, Describe(expected));

  const std::string shut = (music / "open" / "shut").string();
  TFolderWalkResult closed;
  closed.ok = false;
  closed.error = "cannot read the folder '" + shut + "': " + std::strerror(EACCES);
  const TChildReport top = ReportAsNobody([&] { return Describe(WalkMp3Folder(shut)); });
  EXPECT_EQ(top.status, 0);
  EXPECT_EQ(top.text, Describe(closed));
}

// The window's one message for the folders a listing skipped: every folder
// with its reason up to ten, then how many more, so it stays readable.
TEST(FolderWalk, SkippedFoldersTextNamesTenAndCountsTheRest) {
  auto folders = [](int n) {
    std::vector<TSkippedFolder> skipped;
    for (int i = 0; i < n; ++i)
      skipped.push_back({"/m/f" + std::to_string(i), i == 0 ? "No such file or directory" : "Permission denied"});
    return skipped;
  };
  EXPECT_EQ(SkippedFoldersText(folders(1)),
            "One folder could not be read and was skipped; everything else was added.\n\n"
            "'/m/f0': No such file or directory");
  std::string ten =
      "10 folders could not be read and were skipped; everything else was added.\n\n'/m/f0': No such file or directory";
  for (int i = 1; i < 10; ++i) ten += "\n'/m/f" + std::to_string(i) + "': Permission denied";
  EXPECT_EQ(SkippedFoldersText(folders(10)), ten);
  const std::string many = SkippedFoldersText(folders(25));
  EXPECT_EQ(many.substr(0, 3), "25 ");
  EXPECT_NE(many.find("'/m/f9': Permission denied\n... and 15 more."), std::string::npos) << many;
  EXPECT_EQ(many.find("/m/f10"), std::string::npos) << many;
}

}  // namespace
}  // namespace brim::test
