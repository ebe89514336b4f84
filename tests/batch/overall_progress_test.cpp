#include <algorithm>
#include <cstdio>
#include <thread>

#include "batch/overall_progress.h"
#include "batch_fixture.h"

namespace brim::test {
namespace {

using namespace std::chrono_literals;

TEST(OverallProgress, ArithmeticOverTheProgressColumn) {
  struct TCase {
    std::vector<int32_t> progress;
    int percent, complete, scroll;
    std::string status;
  };
  const TCase cases[] = {
      // 4900 divided by 200.
      {{50, -1}, 24, 0, 0, "24% completed (0/2)"},
      {std::vector<int32_t>(10, 100), 100, 10, 0, "100% completed (10/10)"},
      // One valid row done and one not valid: (100 - 1) x 100 / 200.
      {{100, -1}, 49, 1, 0, "49% completed (1/2)"},
      // Past 100: counted in the sum, neither complete nor running.
      {{101}, 101, 0, 0, "101% completed (0/1)"},
      // The scroll row is the lowest row in progress.
      {{100, -1, 60, 30, 100}, 57, 2, 2, "57% completed (2/5)"},
      // Truncation toward zero: -100 / 400 is 0, -200 / 200 is -1.
      {{-1, -1, -1, 2}, 0, 0, 3, "0% completed (0/4)"},
      {{-1, -1}, -1, 0, 0, "-1% completed (0/2)"},
  };
  for (const auto& c : cases) {
    const TOverallProgress pass = OverallProgressOf(c.progress);
    EXPECT_EQ(pass.rows, static_cast<int>(c.progress.size()));
    EXPECT_EQ(pass.percent, c.percent) << c.status;
    EXPECT_EQ(pass.complete_count, c.complete) << c.status;
    EXPECT_EQ(pass.scroll_index, c.scroll) << c.status;
    EXPECT_EQ(OverallStatusText(pass.percent, pass.complete_count, pass.rows), c.status);
  }
  EXPECT_EQ(OverallProgressOf({}).rows, 0);
}

TEST(OverallProgress, TimeLeftInWords) {
  const std::pair<long, const char*> cases[] = {
      {0, "less than a minute left"},  {59, "less than a minute left"}, {60, "about 1 min left"},
      {89, "about 1 min left"},        {90, "about 2 min left"},        {3569, "about 59 min left"},
      {3570, "about 1 h 0 min left"},  {4830, "about 1 h 21 min left"},
  };
  for (const auto& [seconds, words] : cases) EXPECT_EQ(TimeLeftWords(seconds), words) << seconds;
}

// While a batch runs the status, the title and the bar show the mean of the
// rows' progress and how many are complete, and the grid follows the running
// row; shown at chosen moments: row 0 half-way with row 1 waiting, then row 0
// done and row 1 running further down the grid.
TEST(BatchProgress, ProgressShowsTheMeanTheCountAndFollowsTheRunningRow) {
  TBatchRig rig(1);
  rig.frontEnd.visibleRows = 1;
  auto paths = rig.MakeSources(2, 3.0);  // over 100 frames: every whole percent is published
  rig.PlanToOut(paths);
  bool first = false, second = false;
  rig.scheduler.SetProgressWatch([&](std::size_t row, int percent) {
    if (!first && row == 0 && percent >= 50) {
      first = true;
      rig.mainThread.RunAndWait([&] {
        rig.scheduler.ShowProgress();
        EXPECT_EQ(rig.frontEnd.Status(), "24% completed (0/2)");  // (50 - 1) / 2
        EXPECT_EQ(rig.frontEnd.Caption(), "24% - Brimtavel");
        EXPECT_EQ(rig.frontEnd.bars.back(), 24);
        EXPECT_TRUE(rig.frontEnd.topRows.empty());  // row 0 is no move down
      });
    }
    if (!second && row == 1 && percent >= 40) {
      second = true;
      rig.mainThread.RunAndWait([&] {
        rig.scheduler.ShowProgress();
        EXPECT_EQ(rig.frontEnd.Status(), "70% completed (1/2)");
        EXPECT_EQ(rig.frontEnd.topRows, std::vector<int>{1});
      });
    }
  });
  ASSERT_TRUE(rig.Run().Started());
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");
  EXPECT_EQ(rig.frontEnd.Caption(), "Brimtavel");
}

// The workers never wait for the screen: what they publish is shown at most
// every kProgressInterval, however often they publish, and a showing asked
// for once the batch has ended writes nothing over the idle texts.
TEST(BatchProgress, ProgressIsShownAtMostTenTimesASecondAndNeverAfterTheEnd) {
  TBatchRig rig(2);
  auto paths = rig.MakeSources(2, 3.0);
  rig.PlanToOut(paths);
  // Conversions slowed down to last several intervals, whatever the machine.
  rig.scheduler.SetProgressWatch([](std::size_t, int) { std::this_thread::sleep_for(5ms); });
  ASSERT_TRUE(rig.Run().Started());
  // Start, every showing, the end: the showings are those in between.
  const auto& shown = rig.frontEnd.timeLeftShown;
  ASSERT_GE(shown.size(), 4u);
  for (std::size_t i = 2; i + 2 < shown.size(); ++i)
    EXPECT_GE(shown[i] - shown[i - 1], TBatchScheduler::kProgressInterval - 5ms) << i;
  int most_publications = 0;
  for (const auto& r : rig.scheduler.RowResults()) most_publications = std::max(most_publications, r.publications);
  EXPECT_GT(most_publications, static_cast<int>(shown.size()));  // more published than shown

  const auto statuses = rig.frontEnd.statuses.size();
  const auto captions = rig.frontEnd.captions.size();
  const auto bars = rig.frontEnd.bars.size();
  rig.scheduler.ShowProgress();
  // A showing asked for before the end falls due kProgressInterval after it
  // was asked for: the main thread serves until every one of them has come.
  const auto all_due = std::chrono::steady_clock::now() + TBatchScheduler::kProgressInterval;
  for (auto now = std::chrono::steady_clock::now(); now <= all_due; now = std::chrono::steady_clock::now())
    rig.mainThread.ServeFor(std::chrono::ceil<std::chrono::milliseconds>(all_due - now) + 1ms);
  EXPECT_EQ(rig.frontEnd.statuses.size(), statuses);
  EXPECT_EQ(rig.frontEnd.captions.size(), captions);
  EXPECT_EQ(rig.frontEnd.bars.size(), bars);
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");
  EXPECT_EQ(rig.frontEnd.Caption(), "Brimtavel");
}

// The time left is told once the batch has a pace to go by (two seconds in,
// some audio done), from the audio still to convert, and cleared at the end.
TEST(BatchProgress, TimeLeftIsToldOnceThePaceIsKnownAndClearedAtTheEnd) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(2, 3.0);
  rig.PlanToOut(paths);
  // Slowed down past the two seconds whatever the machine: about 200
  // publications of 15 ms.
  rig.scheduler.SetProgressWatch([](std::size_t, int) { std::this_thread::sleep_for(15ms); });
  ASSERT_TRUE(rig.Run().Started());
  const auto& told = rig.frontEnd.timeLefts;
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told.front(), "");  // nothing to go by at the start
  EXPECT_EQ(told.back(), "");   // the batch has ended
  const bool said = std::any_of(told.begin(), told.end(),
                                [](const std::string& t) { return t == "less than a minute left"; });
  EXPECT_TRUE(said) << ::testing::PrintToString(told);
}

}  // namespace
}  // namespace brim::test
