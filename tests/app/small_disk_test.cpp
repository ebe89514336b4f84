// Small and full disks under the output folder. The question before a batch
// whose new files do not fit is asked on a small tmpfs (the tests run as
// root). A disk that fills during the batch, for every user (no mount, no
// size limit): this test runs itself again in a child process into which the
// full-disk shim is preloaded, so every write below the output folder fails
// with ENOSPC as the kernel reports a full file system. The child drives the
// window as a user does; the parent checks that it passed and that nothing
// was left behind.
#include <sys/mount.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "batch/batch_summary.h"
#include "mp3meta/mp3_error.h"
#include "mp3meta/mpeg_info.h"
#include "platform/task_pool.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

constexpr const char* kFullDir = "BRIM_FULL_DIR";

std::vector<std::string> Everything(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(folder)) found.push_back(e.path().string());
  return found;
}

// In the child: more rows than the window converts at once, into the full
// folder. Each row that begins fails and says why; the rows not begun by
// the first failure never begin, one message tells of them all, and no
// file is left, finished or hidden.
void ConvertIntoTheFullFolder(const fs::path& out) {
  TWindowRig rig;
  TModalAnswerer answerer;
  const TParts ui(rig.Open());
  auto* window = static_cast<TfrmBrimtavel*>(ui.window);
  // Each worker's first row fails before it takes another: at least one row
  // is left.
  const int rows = TTaskPool::Default().WorkerCount() + 1;
  std::vector<fs::path> sources;
  std::vector<std::string> paths;
  for (int i = 0; i < rows; ++i) {
    sources.push_back(rig.Tone(rig.dir / "src" / ("song" + std::to_string(i) + ".mp3"), 2.0, 0));
    paths.push_back(sources.back().string());
  }
  const std::vector<unsigned char> before = ReadAll(sources[0]);
  window->AddPaths(paths);
  window->Media().WaitForListing();
  ASSERT_EQ(ui.grid->model()->rowCount(), rows);
  TypeFolder(ui.cboOutputPath, out.string());

  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*window));
  ASSERT_TRUE(WaitFor([&] { return !answerer.Texts().empty(); }));

  int failed = 0;
  for (int row = 0; row < rows; ++row) {
    const std::size_t list_row = static_cast<std::size_t>(row);
    const TMediaRow& listed = window->Media().Row(list_row);
    if (listed.state != TRowState::Failed) {
      EXPECT_EQ(listed.state, TRowState::Planned) << row;  // never begun
      continue;
    }
    ++failed;
    EXPECT_NE(listed.reason.find(listed.source), std::string::npos) << listed.reason;
    EXPECT_NE(listed.reason.find(std::strerror(ENOSPC)), std::string::npos) << listed.reason;
  }
  for (const auto& s : sources) EXPECT_EQ(ReadAll(s), before) << s;
  const int cancelled = rows - failed;
  EXPECT_GE(failed, 1);
  EXPECT_GE(cancelled, 1);
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{DiskFullText(out.string() + "/", ENOSPC, cancelled)});
  EXPECT_EQ(Text(ui.lblProgress->text()),
            "0 converted, " + std::to_string(failed) + " failed, " + std::to_string(cancelled) + " cancelled");
  EXPECT_EQ(Everything(out), std::vector<std::string>{});
}

TEST(WindowSmallDisk, AFullDiskFailsTheRowsBegunCancelsTheRestInOneMessageAndLeavesNothing) {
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
  const int status = RunProgram(
      {self, "--gtest_filter=WindowSmallDisk.AFullDiskFailsTheRowsBegunCancelsTheRestInOneMessageAndLeavesNothing"},
      &log, options);
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find("[  PASSED  ] 1 test."), std::string::npos) << log;
  EXPECT_EQ(Everything(out), std::vector<std::string>{});
}

class WindowSpaceQuestion : public TWindowTest {};

// New files that do not fit on the output folder's disk: the window asks
// before anything is written, Cancel the default and the Escape key's answer;
// "Convert Anyway" starts the batch, which then fills the disk: what was
// finished is complete, nothing unfinished is left, and one message says so.
TEST_F(WindowSpaceQuestion, NewFilesThatDoNotFitAreAskedAboutAndCancelStartsNothing) {
  const fs::path out = rig.dir / "stick";
  fs::create_directories(out);
  ASSERT_EQ(::mount("tmpfs", out.c_str(), "tmpfs", 0, "size=128k"), 0) << std::strerror(errno);
  struct TUnmount {
    fs::path at;
    ~TUnmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{out};

  std::vector<std::string> paths;
  for (int i = 0; i < 5; ++i) paths.push_back(rig.Tone(src / ("song" + std::to_string(i) + ".mp3"), 4.0, 0).string());
  w->AddPaths(paths);
  w->Media().WaitForListing();
  TypeFolder(ui.cboOutputPath, out.string());
  const std::string status_before = Text(ui.lblProgress->text());

  std::vector<std::string> buttons;
  std::string default_button, escape_button;
  const char* press = nullptr;  // the button to click; none: the Escape key
  answerer.onModal = [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || box->buttons().size() < 2) return;  // the message after the batch
    buttons.clear();
    for (QAbstractButton* button : box->buttons()) buttons.push_back(Shown(button->text()));
    default_button = box->defaultButton() ? Shown(box->defaultButton()->text()) : "";
    escape_button = box->escapeButton() ? Shown(box->escapeButton()->text()) : "";
    if (!press) return QTest::keyClick(box, Qt::Key_Escape);
    for (QAbstractButton* button : box->buttons())
      if (Shown(button->text()) == press) return button->click();
  };

  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_EQ(answerer.Texts().size(), 1u);
  const std::string asked = answerer.Texts()[0];
  EXPECT_EQ(asked.rfind("The new files need about ", 0), 0u) << asked;
  EXPECT_TRUE(asked.ends_with("; the output folder has 131 kB (128 KiB) free.")) << asked;
  EXPECT_EQ(buttons, (std::vector<std::string>{"Convert Anyway", "Cancel"}));
  EXPECT_EQ(default_button, "Cancel");
  EXPECT_EQ(escape_button, "Cancel");
  EXPECT_EQ(Everything(out), std::vector<std::string>{});
  EXPECT_EQ(Text(ui.lblProgress->text()), status_before);
  for (std::size_t row = 0; row < paths.size(); ++row) EXPECT_EQ(w->Media().Row(row).state, TRowState::Planned);

  press = "Convert Anyway";
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  ASSERT_TRUE(WaitFor([&] { return answerer.Texts().size() == 3; }));
  EXPECT_EQ(answerer.Texts()[1], asked);
  const std::string told = answerer.Texts()[2];
  EXPECT_EQ(told.rfind("No space is left for the new files in \"" + out.string() + "/\" (" + std::strerror(ENOSPC) + ")", 0),
            0u)
      << told;
  // Only complete files are there: the rows that finished.
  const std::vector<std::string> written = Everything(out);
  int converted = 0;
  for (std::size_t row = 0; row < paths.size(); ++row) converted += w->Media().Row(row).state == TRowState::Converted;
  EXPECT_EQ(written.size(), static_cast<std::size_t>(converted));
  for (const std::string& file : written) {
    EXPECT_TRUE(file.ends_with(".lite.mp3")) << file;
    TMpegInfo info;
    ASSERT_EQ(info.LoadFromFile(file), MP3ERR_None) << file;
    EXPECT_TRUE(info.Valid()) << file;
    EXPECT_NEAR(info.Duration(), 4, 1) << file;
  }
}

}  // namespace
}  // namespace brim::test
