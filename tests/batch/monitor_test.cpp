#include <thread>

#include "batch/monitor_pass.h"
#include "batch_fixture.h"

namespace brim::test {
namespace {

using namespace std::chrono_literals;

TEST(MonitorPass, ArithmeticOverTheProgressColumn) {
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
    const TMonitorPass pass = ComputeMonitorPass(c.progress);
    EXPECT_EQ(pass.rows, static_cast<int>(c.progress.size()));
    EXPECT_EQ(pass.percent, c.percent) << c.status;
    EXPECT_EQ(pass.complete_count, c.complete) << c.status;
    EXPECT_EQ(pass.scroll_index, c.scroll) << c.status;
    EXPECT_EQ(MonitorStatusText(pass.percent, pass.complete_count, pass.rows), c.status);
  }
  EXPECT_EQ(ComputeMonitorPass({}).rows, 0);
}

// The pass of a running batch, made at chosen moments: row 0 half-way with
// row 1 waiting, then row 0 done and row 1 running further down the grid.
TEST(Monitor, PassShowsTheMeanTheCountAndFollowsTheRunningRow) {
  TBatchRig rig(1);
  rig.frontEnd.visibleRows = 1;
  auto paths = rig.MakeSources(2, 3.0);  // over 100 frames: every whole percent is published
  rig.PlanToOut(paths);
  bool first = false, second = false;
  rig.frontEnd.onRelayout = [&] {
    const auto p = rig.Progress();
    if (!first && p[0] == "50") {
      first = true;
      rig.scheduler.RunMonitorPass();  // on the main thread its steps run at once
      EXPECT_EQ(rig.frontEnd.Status(), "24% completed (0/2)");
      EXPECT_EQ(rig.frontEnd.Caption(), "24% - Brimtavel");
      EXPECT_EQ(rig.frontEnd.bars.back(), 24);
      EXPECT_TRUE(rig.frontEnd.topRows.empty());  // row 0 is no move down
    }
    if (!second && p[1] == "40") {
      second = true;
      rig.scheduler.RunMonitorPass();
      EXPECT_EQ(rig.frontEnd.Status(), "70% completed (1/2)");
      EXPECT_EQ(rig.frontEnd.topRows, std::vector<int>{1});
    }
  };
  rig.scheduler.Start();
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");
}

// A pass computed while a batch ran but shown after it ended must not write
// its percentage over the idle texts.
TEST(Monitor, LatePassDoesNotOverwriteTheIdleTexts) {
  TBatchRig rig(1);
  rig.frontEnd.visibleRows = 0;
  auto paths = rig.MakeSources(2, 3.0);
  rig.PlanToOut(paths);
  TBatchScheduler::TMonitorSnapshot during;
  rig.frontEnd.onRelayout = [&] {
    if (during.batch == 0 && rig.media.Row(1).progress.Get() == 50) {
      during = rig.scheduler.TakeMonitorSnapshot();
      // While its batch runs, the same snapshot is shown.
      rig.scheduler.ShowMonitorPercent(during);
      EXPECT_EQ(rig.frontEnd.Status(), "75% completed (1/2)");
    }
  };
  rig.scheduler.Start();
  ASSERT_NE(during.batch, 0u);
  const auto statuses = rig.frontEnd.statuses.size();
  const auto captions = rig.frontEnd.captions.size();
  const auto bars = rig.frontEnd.bars.size();
  rig.scheduler.ShowMonitorPercent(during);
  rig.scheduler.ShowMonitorStatus(during);
  rig.scheduler.ScrollToMonitorRow(during);
  EXPECT_EQ(rig.frontEnd.statuses.size(), statuses);
  EXPECT_EQ(rig.frontEnd.captions.size(), captions);
  EXPECT_EQ(rig.frontEnd.bars.size(), bars);
  EXPECT_TRUE(rig.frontEnd.topRows.empty());
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");
  EXPECT_EQ(rig.frontEnd.Caption(), "Brimtavel");
  // Nor over the next batch's texts.
  rig.frontEnd.onRelayout = [&] {
    const auto n = rig.frontEnd.statuses.size();
    rig.scheduler.ShowMonitorPercent(during);
    EXPECT_EQ(rig.frontEnd.statuses.size(), n);
  };
  rig.scheduler.Start();
}

// The monitor task itself: it updates the view while a batch runs (its
// hand-overs are served by the batch's wait) and stops promptly when cancelled.
TEST(Monitor, TaskFollowsABatchAndStopsWhenCancelled) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(2, 2.0);
  rig.PlanToOut(paths);
  // Slow repaints stretch the batch over a few monitor intervals.
  rig.frontEnd.onRelayout = [] { std::this_thread::sleep_for(8ms); };
  rig.scheduler.StartMonitor();
  rig.scheduler.Start();
  bool shown = false;
  for (const auto& caption : rig.frontEnd.captions)
    shown |= caption != "0% - Brimtavel" && caption != "Brimtavel";
  EXPECT_TRUE(shown) << "the monitor showed no percentage";
  const auto t0 = std::chrono::steady_clock::now();
  rig.scheduler.StopMonitor();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");
}

}  // namespace
}  // namespace brim::test
