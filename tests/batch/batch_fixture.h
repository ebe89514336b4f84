// Shared by the batch tests: a recording front end, a scheduler on a plain
// main-thread loop, and generated source files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_scheduler.h"
#include "media/media_controller.h"
#include "mp3meta/Mp3FileUtils.h"
#include "platform/main_thread.h"
#include "platform/task_pool.h"
#include "support/audio_fixtures.h"
#include "support/test_support.h"

namespace brim::test {

namespace fs = std::filesystem;

// Records what the batch shows; the hooks let a test act on the main thread
// at a chosen moment (a progress repaint, the wait loop's event handling).
class TFakeBatchFrontEnd : public IBatchFrontEnd {
 public:
  std::vector<std::string> statuses, captions, warnings;
  std::vector<int> bars, topRows;
  std::vector<bool> enables;
  std::vector<std::pair<int, TRowResult>> finished;
  int alerts = 0;
  int relayouts = 0;
  int visibleRows = 100;
  std::optional<std::string> folderAnswer;
  std::optional<std::vector<std::string>> dialogAnswer;
  std::function<void()> onRelayout, onProcessEvents;
  std::function<void(int, const TRowResult&)> onRowFinished;

  std::optional<std::vector<std::string>> OpenFilesDialog(const std::string&) override {
    return dialogAnswer;
  }
  std::optional<std::string> ChooseFolder(const std::string&) override { return folderAnswer; }
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  void SetStatusText(const std::string& text) override { statuses.push_back(text); }
  void SetCaption(const std::string& text) override { captions.push_back(text); }
  void SetProgressBar(int value) override { bars.push_back(value); }
  int VisibleRowCount() const override { return visibleRows; }
  void SetTopRow(int row) override { topRows.push_back(row); }
  void PlayAlertSound() override { ++alerts; }
  void EnableControls(bool enabled) override { enables.push_back(enabled); }
  void RowProgressChanged(size_t) override {
    ++relayouts;
    if (onRelayout) onRelayout();
  }
  void ProcessEvents() override {
    if (onProcessEvents) onProcessEvents();
  }
  void RowFinished(int row, const TRowResult& result) override {
    finished.emplace_back(row, result);
    if (onRowFinished) onRowFinished(row, result);
  }

  std::string Status() const { return statuses.empty() ? "" : statuses.back(); }
  std::string Caption() const { return captions.empty() ? "" : captions.back(); }
};

// A scheduler with everything it works with. The test's own thread is the
// main thread.
struct TBatchRig {
  explicit TBatchRig(int workers = 2)
      : pool(workers), scheduler(media, frontEnd, mainThread, pool) {
    src = dir / "src";
    out = dir / "out";
    fs::create_directories(src);
  }

  // count tone files src/tone<i>.mp3 of the given length.
  std::vector<std::string> MakeSources(int count, double seconds = 2.0) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
      const fs::path p = src / ("tone" + std::to_string(i) + ".mp3");
      fs::copy_file(CachedTone(seconds, i), p);
      paths.push_back(p.string());
    }
    return paths;
  }

  // src/tagged.mp3: a tone of the given length with both tags and a PNG cover.
  fs::path MakeTaggedSource(double seconds) {
    const fs::path tagged = src / "tagged.mp3";
    EXPECT_TRUE(MakeMp3WithCover(CachedTone(seconds, 0), "image/png", MakePicture(dir.path(), "png"), tagged));
    return tagged;
  }

  // New files flat in out/ ("Save new files to: ").
  void PlanToOut(const std::vector<std::string>& paths, bool keepTree = false) {
    media.rbSaveToChange(true);
    media.chkRelativeChange(keepTree);
    media.cboOutputPathExit(out.string());
    media.DragDrop(paths);
  }

  // The bytes of every file under src/, to prove that no batch touched them.
  std::map<std::string, std::vector<unsigned char>> SourceBytes() const {
    std::map<std::string, std::vector<unsigned char>> bytes;
    for (const auto& e : fs::recursive_directory_iterator(src))
      if (e.is_regular_file()) bytes[e.path().string()] = ReadAll(e.path());
    return bytes;
  }

  // Names of the files in out/ (none when it does not exist), hidden
  // unfinished ones included.
  std::vector<std::string> OutFiles() const {
    std::vector<std::string> names;
    if (!fs::exists(out)) return names;
    for (const auto& e : fs::recursive_directory_iterator(out))
      if (e.is_regular_file()) names.push_back(fs::relative(e.path(), out).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs action on the main thread once, at the repaint that follows row's
  // progress reaching value. Returns a flag that tells whether it ran.
  std::shared_ptr<bool> OnceAtProgress(int row, const std::string& value, std::function<void()> action) {
    auto ran = std::make_shared<bool>(false);
    frontEnd.onRelayout = [this, row, value, action = std::move(action), ran] {
      if (*ran || media.files.OutProgress[static_cast<size_t>(row)] != value) return;
      *ran = true;
      action();
    };
    return ran;
  }

  std::vector<std::string> Progress() {
    std::lock_guard lock(media.CritSection_Progress);
    return media.files.OutProgress;
  }

  TTempDir dir;
  fs::path src, out;
  TLoopDispatcher mainThread;
  TTaskPool pool;
  TMediaController media;
  TFakeBatchFrontEnd frontEnd;
  TBatchScheduler scheduler;
};

// A complete MPEG audio file: its frames scan and it plays about as long as
// its source.
inline void ExpectCompleteMp3(const std::string& path, int seconds) {
  TMpegInfo info;
  ASSERT_EQ(info.LoadFromFile(path), MP3ERR_None) << path;
  EXPECT_TRUE(info.Valid()) << path;
  EXPECT_NEAR(info.Duration(), seconds, 1) << path;
}

}  // namespace brim::test
