// Making a path absolute without changing what it names: "." and doubled
// slashes go as text, ".." after a symbolic link goes where the kernel goes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/file_ops.h"
#include "support/test_support.h"

namespace brim {
namespace {

namespace fs = std::filesystem;

// The file a path leads to, as the kernel finds it.
std::pair<dev_t, ino_t> Identity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {0, 0};
  return {st.st_dev, st.st_ino};
}

// Goes into a folder for one test and back out of it.
class TCurrentFolder {
 public:
  explicit TCurrentFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
  ~TCurrentFolder() { fs::current_path(old_); }
  TCurrentFolder(const TCurrentFolder&) = delete;
  TCurrentFolder& operator=(const TCurrentFolder&) = delete;

 private:
  fs::path old_;
};

class AbsolutePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // root/music/{a.mp3, sub/, lnk -> ../elsewhere/deep, file.mp3}
    // root/elsewhere/{a.mp3, deep/b.mp3}
    fs::create_directories(root / "music" / "sub");
    fs::create_directories(root / "elsewhere" / "deep");
    test::WriteAll(root / "music" / "a.mp3", {1});
    test::WriteAll(root / "elsewhere" / "a.mp3", {2});
    test::WriteAll(root / "elsewhere" / "deep" / "b.mp3", {3});
    fs::create_directory_symlink("../elsewhere/deep", root / "music" / "lnk");
    fs::create_symlink("a.mp3", root / "music" / "file.mp3");
  }
  test::TTempDir dir;
  // The tree's own path as the kernel resolves it, so that it holds no link
  // whatever the temporary folder is.
  const fs::path root = fs::canonical(dir.path());
  const std::string r = root.string();
};

// Where no ".." follows a link, the result is the text tidied exactly as
// lexically_normal tidies it, and it names the same file.
TEST_F(AbsolutePathTest, WithoutALinkBeforeDotDotItTidiesTheText) {
  for (const std::string& path :
       {r + "/music/a.mp3", r + "//music/./a.mp3", r + "/music/sub/../a.mp3", r + "/music/sub/", r + "/music/sub/.",
        r + "/music/sub/..", r + "/music/sub/../sub/./", r + "/music/lnk/b.mp3", r + "/music/file.mp3",
        r + "/music/./lnk//b.mp3", std::string("/"), std::string("/.."), std::string("/../") + r.substr(1)}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(AbsolutePath(path), fs::path(path).lexically_normal().string());
    EXPECT_EQ(Identity(AbsolutePath(path)), Identity(path));
  }
}

// After a link, ".." is the parent of the link's target: the part before it
// is resolved as the kernel resolves it, and what follows is kept as text.
TEST_F(AbsolutePathTest, DotDotAfterALinkGoesWhereTheKernelGoes) {
  const struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {r + "/music/lnk/../a.mp3", r + "/elsewhere/a.mp3"},
      {r + "/music/lnk/./../a.mp3", r + "/elsewhere/a.mp3"},
      {r + "/music/lnk/../deep/../a.mp3", r + "/elsewhere/a.mp3"},
      {r + "/music/lnk/..", r + "/elsewhere/"},
      {r + "/music/lnk/../../music/file.mp3", r + "/music/file.mp3"},  // the file's own link stays
      {r + "/music/lnk/../../../" + root.filename().string() + "/music/a.mp3", r + "/music/a.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AbsolutePath(c.path), c.expected);
    EXPECT_NE(Identity(c.path), (std::pair<dev_t, ino_t>{0, 0}));
    EXPECT_EQ(Identity(AbsolutePath(c.path)), Identity(c.path));
  }
}

// A ".." the kernel could not follow (after a name that is missing or is no
// folder) is kept with what follows it: the path names nothing, as the
// kernel says, instead of some other file.
TEST_F(AbsolutePathTest, DotDotAfterWhatIsNoFolderIsKept) {
  EXPECT_EQ(AbsolutePath(r + "/music/gone/../a.mp3"), r + "/music/gone/../a.mp3");
  EXPECT_EQ(AbsolutePath(r + "/music/a.mp3/../a.mp3"), r + "/music/a.mp3/../a.mp3");
  EXPECT_EQ(AbsolutePath(r + "/music/gone/./../x/"), r + "/music/gone/../x/");
  EXPECT_EQ(Identity(AbsolutePath(r + "/music/gone/../a.mp3")), (std::pair<dev_t, ino_t>{0, 0}));
}

// A relative path is taken from the current folder, with the same rules.
TEST_F(AbsolutePathTest, RelativePathsStartAtTheCurrentFolder) {
  const TCurrentFolder inMusic(root / "music");
  EXPECT_EQ(AbsolutePath("a.mp3"), r + "/music/a.mp3");
  EXPECT_EQ(AbsolutePath("./sub/../a.mp3"), r + "/music/a.mp3");
  EXPECT_EQ(AbsolutePath("lnk/../a.mp3"), r + "/elsewhere/a.mp3");
  EXPECT_EQ(AbsolutePath("../elsewhere/a.mp3"), r + "/elsewhere/a.mp3");
  EXPECT_EQ(AbsolutePath("."), r + "/music/");
  EXPECT_EQ(AbsolutePath(""), "");
}

}  // namespace
}  // namespace brim
