// Splitting paths into folder and file name, and the hidden names built from
// the two parts.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_ops.h"
#include "platform/path_split.h"

namespace brim {
namespace {

TEST(PathSplit, FolderAndNameMeetAtTheLastSlash) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
    const char* to_open;
  } cases[] = {
      {"/m/a.mp3", "/m/", "a.mp3", "/m"},
      {"/m/dir.mp3/noext", "/m/dir.mp3/", "noext", "/m/dir.mp3"},
      {"a.mp3", "", "a.mp3", "."},           // no folder at all
      {"/a.mp3", "/", "a.mp3", "/"},         // a name in the root
      {"/", "/", "", "/"},
      {"", "", "", "."},
      {"out/", "out/", "", "out"},           // a folder given with its slash
      {"a//b", "a//", "b", "a/"},            // only the last slash splits
      {"x/../y.ini", "x/../", "y.ini", "x/.."},  // nothing is resolved
      {"/M\xC3\xBCsik/\xE6\x97\xA5.mp3", "/M\xC3\xBCsik/", "\xE6\x97\xA5.mp3", "/M\xC3\xBCsik"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
    EXPECT_EQ(std::string(FolderPart(c.path)) + std::string(FileNamePart(c.path)), c.path) << c.path;
    EXPECT_EQ(FolderToOpen(c.path), c.to_open) << c.path;
  }
}

// Walking up from a folder, as "Open Output Location" does to find one that
// exists: each step drops one name, trailing "/" or not, and ends after "/".
TEST(PathSplit, ParentFolderWalksUpToTheRoot) {
  const struct {
    const char* folder;
    const char* parent;
  } cases[] = {
      {"/a/b/c/", "/a/b/"}, {"/a/b/c", "/a/b/"}, {"/a//", "/"}, {"/a", "/"},
      {"/", ""},            {"", ""},            {"out/", ""}, {"x/y", "x/"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParentFolder(c.folder), c.parent) << c.folder;
}

TEST(PathSplit, HiddenSiblingNameStaysInTheFolderAndWithinTheNameLimit) {
  const std::string long_name(300, 'a');
  // 130 two-byte letters; the room left (243 bytes) ends inside one.
  std::string umlauts;
  for (int i = 0; i < 130; ++i) umlauts += "\xC3\xBC";
  const struct {
    std::string path;
    std::string suffix;
    std::string expected;
  } cases[] = {
      {"/m/a.mp3", ".tagnew-XXXXXX", "/m/.a.mp3.tagnew-XXXXXX"},
      {"a.ini", ".new", ".a.ini.new"},
      {"/a.mp3", ".x", "/.a.mp3.x"},
      {"/m/" + long_name, ".new-123456", "/m/." + std::string(243, 'a') + ".new-123456"},
      {"/m/" + umlauts, ".part012345", "/m/." + umlauts.substr(0, 242) + ".part012345"},
  };
  for (const auto& c : cases) {
    const std::string name = HiddenSiblingName(c.path, c.suffix);
    EXPECT_EQ(name, c.expected) << c.path;
    EXPECT_LE(FileNamePart(name).size(), 255u) << c.path;
  }
}

}  // namespace
}  // namespace brim
