// Shared by the batch tests: a recording front end, a scheduler on a plain
// main-thread loop, and generated source files.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "batch/batch_scheduler.h"
#include "support/media_rows.h"
#include "media/media_controller.h"
#include "support/media_rows.h"
#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_tag.h"
#include "mp3meta/mp3_error.h"
#include "mp3meta/mpeg_info.h"
#include "mp3meta/streams.h"
#include "platform/main_thread.h"
#include "platform/task_pool.h"
#include "support/audio_fixtures.h"
#include "support/test_support.h"

namespace brim::test {

namespace fs = std::filesystem;

// Records what the batch shows; the hooks let a test act on the main thread
// at a chosen moment (a progress repaint, a wake-up of the batch's wait).
class TFakeBatchFrontEnd : public IBatchView, public IUserPrompts, public IListView {
 public:
  std::vector<std::string> statuses, captions, errors;
  std::vector<int> bars, topRows;
  std::vector<bool> enables;
  std::vector<std::pair<int, TRowResult>> finished;
  int alerts = 0;  // batches ended
  TBatchTotals lastTotals;
  std::vector<std::string> summaries;
  std::vector<int> largerAsked;  // the counts asked about
  TLargerFilesAnswer largerAnswer = TLargerFilesAnswer::ConvertAnyway;
  // Each question about earlier results at another rate: count, earlier rate, chosen rate.
  std::vector<std::tuple<int, std::string, std::string>> earlierAsked;
  TEarlierResultsAnswer earlierAnswer = TEarlierResultsAnswer::Keep;
  std::vector<TSpaceNeed> spaceAsked;  // each question about space
  TSpaceAnswer spaceAnswer = TSpaceAnswer::Cancel;
  int relayouts = 0;
  int visibleRows = 100;
  std::optional<std::string> folderAnswer;
  std::optional<std::vector<std::string>> dialogAnswer;
  std::function<void()> onRelayout, onProcessEvents;
  std::function<void(int, const TRowResult&)> onRowFinished;
  TListSummary summary;
  std::vector<std::string> timeLefts;
  std::vector<std::chrono::steady_clock::time_point> timeLeftShown;

  // IUserPrompts
  std::optional<std::vector<std::string>> ChooseFiles() override { return dialogAnswer; }
  std::optional<std::string> ChooseFolder(TFolderChoice) override { return folderAnswer; }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowSkippedFolders(const std::vector<TSkippedFolder>& skipped) override {
    errors.push_back(SkippedFoldersText(skipped));
  }
  TLargerFilesAnswer AskAboutLargerFiles(int count) override {
    largerAsked.push_back(count);
    return largerAnswer;
  }
  TEarlierResultsAnswer AskAboutEarlierResults(int count, const std::string& earlier_rate,
                                               const std::string& chosenRate) override {
    earlierAsked.emplace_back(count, earlier_rate, chosenRate);
    return earlierAnswer;
  }
  TSpaceAnswer AskAboutSpace(const TSpaceNeed& need) override {
    spaceAsked.push_back(need);
    return spaceAnswer;
  }
  // IListView
  void ShowSummary(const TListSummary& s) override { summary = s; }
  void ShowFilesCount(const std::string&) override {}
  void ShowOutputFolder(const std::string&, const std::vector<std::string>&) override {}
  // IBatchView
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  void ShowCaption(const std::string& text) override { captions.push_back(text); }
  void ShowOverallProgress(int value) override { bars.push_back(value); }
  int VisibleRowCount() const override { return visibleRows; }
  void SetTopRow(int row) override { topRows.push_back(row); }
  void ShowTimeLeft(const std::string& text) override {
    timeLefts.push_back(text);
    timeLeftShown.push_back(std::chrono::steady_clock::now());
  }
  void BatchEnded(const TBatchTotals& totals, const std::string& summary) override {
    ++alerts;
    lastTotals = totals;
    summaries.push_back(summary);
  }
  // Recorded as the old "enabled" state of the controls: false while running.
  void ShowRunning(bool running) override { enables.push_back(!running); }
  void RowProgressed(int) override {
    ++relayouts;
    if (onRelayout) onRelayout();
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
      : pool(workers), media(frontEnd, frontEnd), scheduler(media, frontEnd, frontEnd, mainThread, pool) {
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
  void PlanToOut(const std::vector<std::string>& paths, bool keep_tree = false) {
    media.SetOutputLayout(keep_tree ? TOutputLayout::InFolderKeepingTree : TOutputLayout::InFolder);
    media.CommitOutputFolder(out.string());
    media.AddPaths(paths);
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

  // Starts a batch and serves the main thread, as a window's event loop
  // would, until it has ended; onProcessEvents runs at every wake-up.
  TStartResult Run() {
    const TStartResult started = scheduler.Start();
    while (scheduler.BatchRunning()) {
      mainThread.ServeFor(std::chrono::milliseconds(10));
      if (frontEnd.onProcessEvents) frontEnd.onProcessEvents();
    }
    return started;
  }

  // Runs action on the main thread once, when row's conversion publishes
  // value or more; the conversion waits meanwhile, so the action happens at
  // that moment of it. Returns a flag that tells whether it ran.
  std::shared_ptr<bool> OnceAtProgress(int row, const std::string& value, std::function<void()> action) {
    auto ran = std::make_shared<bool>(false);
    scheduler.SetProgressWatch([this, row, at = std::stoi(value), action = std::move(action), ran](
                                   std::size_t published_row, int percent) {
      if (static_cast<int>(published_row) != row || percent < at || *ran) return;
      *ran = true;
      mainThread.RunAndWait(action);
    });
    return ran;
  }

  // Each row's progress as a text ("-1": none), as the tables write it.
  std::vector<std::string> Progress() {
    std::vector<std::string> out;
    for (const TMediaRow& row : media.Rows()) out.push_back(std::to_string(row.progress.Get()));
    return out;
  }

  TTempDir dir;
  fs::path src, out;
  TLoopDispatcher mainThread;
  TTaskPool pool;
  TFakeBatchFrontEnd frontEnd;
  TMediaController media;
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
