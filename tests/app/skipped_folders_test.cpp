// A folder with subfolders the user cannot read, added to the window. Root
// reads every folder and the tests run as root on CI, so this test runs
// itself again as "nobody" in a child process with a filter: the child adds
// the folder as a drop or the command line does and checks the rows and the
// one message; the parent made the tree and checks that the child passed.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/as_nobody.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

constexpr const char* kTree = "BRIM_SKIP_TREE";
constexpr const char* kTestName = "WindowSkippedFolders.AFolderListsWhatCanBeReadAndNamesTheRestInOneMessage";

// In the child: the readable files are listed (the earlier result is not),
// and one box names both closed folders with the reason.
void AddTheTree(const fs::path& tree) {
  TWindowRig rig;
  TModalAnswerer answerer;
  const TParts ui(rig.Open());
  static_cast<TfrmBrimtavel*>(ui.window)->AddPaths({tree.string()});
  static_cast<TfrmBrimtavel*>(ui.window)->Media().WaitForListing();  // the box is answered by then
  ASSERT_EQ(ui.grid->model()->rowCount(), 2);
  std::vector<std::string> rows;
  for (int row = 0; row < 2; ++row) rows.push_back(Text(Cell(ui.grid, row, 0).toString()));
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{(tree / "a.mp3").string(), (tree / "sub" / "b.mp3").string()}));
  EXPECT_EQ(Text(ui.lblHeader->text()), "2 files total:");
  ASSERT_EQ(answerer.Texts().size(), 1u);
  const std::string& box = answerer.Texts()[0];
  EXPECT_EQ(box.find("2 folders could not be read and were skipped"), 0u) << box;
  for (const char* closed : {"closed", "sub/shut"})
    EXPECT_NE(box.find("'" + (tree / closed).string() + "': " + std::strerror(EACCES)), std::string::npos) << box;
}

TEST(WindowSkippedFolders, AFolderListsWhatCanBeReadAndNamesTheRestInOneMessage) {
  if (const char* tree = std::getenv(kTree)) {
    AddTheTree(tree);
    return;
  }
  TTempDir dir;
  OpenToAll(dir.path());
  const fs::path tree = dir / "lib";
  for (const char* f : {"a.mp3", "a.lite.mp3", "sub/b.mp3", "sub/shut/c.mp3", "closed/d.mp3"}) {
    fs::create_directories((tree / f).parent_path());
    WriteAll(tree / f, {'x'});  // listed as "Not valid": only the rows count here
  }
  fs::permissions(tree / "closed", fs::perms::none);
  fs::permissions(tree / "sub" / "shut", fs::perms::none);
  // The child's own home, so that nothing of Qt's reaches for root's, and
  // its own offscreen screen (ours is described in a file it may not read).
  const fs::path home = dir / "home";
  fs::create_directories(home / "tmp");
  fs::permissions(home, fs::perms::all);
  fs::permissions(home / "tmp", fs::perms::all);

  const fs::path self = RunnableCopy(fs::read_symlink("/proc/self/exe"), dir.path());
  TSpawnOptions options;
  options.env = {std::string(kTree) + "=" + tree.string(), "QT_QPA_PLATFORM=offscreen", "HOME=" + home.string(),
                 "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
                 "XDG_RUNTIME_DIR=" + home.string(),
                 // Ours may be a private one "nobody" cannot enter.
                 "TMPDIR=" + (home / "tmp").string()};
  std::string log;
  const int status = RunProgram(AsNobody({self.string(), std::string("--gtest_filter=") + kTestName}), &log, options);
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find("[  PASSED  ] 1 test."), std::string::npos) << log;
}

}  // namespace
}  // namespace brim::test
