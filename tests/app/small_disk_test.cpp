// A full disk under the output folder, for every user (no mount, no size
// limit): this test runs itself again in a child process into which the
// full-disk shim is preloaded, so every write below the output folder fails
// with ENOSPC as the kernel reports a full file system. The child drives the
// window as a user does; the parent checks that it passed and that nothing
// was left behind.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "window_fixture.h"

namespace brim::test {
namespace {

constexpr const char* kFullDir = "BRIM_FULL_DIR";

std::vector<std::string> Everything(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(folder)) found.push_back(e.path().string());
  return found;
}

// In the child: two rows converted into the full folder both fail, say why,
// and leave no file, finished or hidden.
void ConvertIntoTheFullFolder(const fs::path& out) {
  TWindowRig rig;
  TModalAnswerer answerer;
  const TParts ui(rig.Open());
  const std::vector<fs::path> sources = {rig.Tone(rig.dir / "src" / "one.mp3", 4.0, 0),
                                         rig.Tone(rig.dir / "src" / "two.mp3", 4.0, 1)};
  std::vector<std::vector<unsigned char>> before;
  for (const auto& s : sources) before.push_back(ReadAll(s));
  static_cast<TfrmBrimtavel*>(ui.window)->AddPaths({sources[0].string(), sources[1].string()});
  static_cast<TfrmBrimtavel*>(ui.window)->Media().WaitForListing();
  ASSERT_EQ(ui.grid->model()->rowCount(), 2);
  TypeFolder(ui.cboOutputPath, out.string());

  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*static_cast<TfrmBrimtavel*>(ui.window)));

  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Cell(ui.grid, row, 2).toString(), "Error resizing file.") << row;
    const std::string tip = Text(ui.grid->model()->index(row, 2).data(Qt::ToolTipRole).toString());
    EXPECT_NE(tip.find(sources[row].string()), std::string::npos) << tip;
    EXPECT_NE(tip.find(std::strerror(ENOSPC)), std::string::npos) << tip;
    EXPECT_EQ(ReadAll(sources[row]), before[row]) << row;
  }
  // Failed on a full disk, not corrupted.
  EXPECT_EQ(Text(ui.lblNotValid->text()), "2 failed files");
  EXPECT_EQ(Text(ui.lblProgress->text()), "0 converted, 2 failed");
  EXPECT_EQ(Everything(out), std::vector<std::string>{});
}

TEST(WindowSmallDisk, AFullDiskFailsEveryRowSaysWhyAndLeavesNothing) {
  if (const char* full = std::getenv(kFullDir)) {
    ConvertIntoTheFullFolder(full);
    return;
  }
  TTempDir dir;
  const fs::path out = dir / "out";
  fs::create_directories(out);
  TSpawnOptions options;
  options.env = {std::string("LD_PRELOAD=") + BRIM_FULL_DISK_SHIM, std::string(kFullDir) + "=" + out.string(),
                 "BRIM_FULL_AFTER=0"};
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string log;
  const int status =
      RunProgram({self, "--gtest_filter=WindowSmallDisk.AFullDiskFailsEveryRowSaysWhyAndLeavesNothing"}, &log,
                 options);
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find("[  PASSED  ] 1 test."), std::string::npos) << log;
  EXPECT_EQ(Everything(out), std::vector<std::string>{});
}

}  // namespace
}  // namespace brim::test
