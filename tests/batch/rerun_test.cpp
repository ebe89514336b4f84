// Running a batch again: what an earlier run finished is kept ("Done
// before"), every row starts afresh, files that would not get smaller are
// asked about, and the real sizes and a summary replace the estimates.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <regex>

#include "batch/batch_summary.h"
#include "batch_fixture.h"
#include "media/file_list_model.h"

namespace brim::test {
namespace {

// Every file under folder with its bytes and modification time, so that a
// run that writes nothing can be told from one that rewrites the same bytes.
std::map<std::string, std::pair<std::vector<unsigned char>, int64_t>> Snapshot(const fs::path& folder) {
  std::map<std::string, std::pair<std::vector<unsigned char>, int64_t>> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    struct stat st {};
    ::stat(e.path().c_str(), &st);
    files[e.path().string()] = {ReadAll(e.path()), int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
  }
  return files;
}

std::vector<TRowOutcome> Outcomes(const TBatchRig& rig) {
  std::vector<TRowOutcome> outcomes;
  for (const auto& r : rig.scheduler.RowResults()) outcomes.push_back(r.outcome);
  return outcomes;
}

QString ProgressText(TBatchRig& rig, int row) {
  return rig.media.Model().index(row, TFileListModel::clmnProgress).data().toString();
}

TEST(Rerun, SecondRunKeepsEveryFileDoneBeforeAndWritesNothing) {
  TBatchRig rig;
  const auto paths = rig.MakeSources(3, 2.0);
  rig.PlanToOut(paths);
  ASSERT_TRUE(rig.scheduler.Start().Started());
  ASSERT_EQ(Outcomes(rig), std::vector<TRowOutcome>(3, TRowOutcome::Converted));
  const auto first = Snapshot(rig.out);
  ASSERT_EQ(first.size(), 3u);

  ASSERT_TRUE(rig.scheduler.Start().Started());
  EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>(3, TRowOutcome::DoneBefore));
  EXPECT_EQ(Snapshot(rig.out), first);  // not one byte, not one time stamp changed
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(rig.scheduler.RowResults()[static_cast<size_t>(row)].outfile,
              (rig.out / ("tone" + std::to_string(row) + ".lite.mp3")).string());
    EXPECT_EQ(ProgressText(rig, row), "Done before");
    EXPECT_EQ(rig.media.files.InType[static_cast<size_t>(row)], "mp3");  // never an error
  }
  EXPECT_EQ(rig.scheduler.LastTotals().doneBefore, 3);
  EXPECT_EQ(rig.frontEnd.summaries.back().rfind("0 converted, 3 done before \u2014 ", 0), 0u)
      << rig.frontEnd.summaries.back();

  // Switched off, every row is converted again and the files there stay:
  // the new ones take time-stamped names.
  rig.scheduler.SetSkipConverted(false);
  ASSERT_TRUE(rig.scheduler.Start().Started());
  EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>(3, TRowOutcome::Converted));
  EXPECT_EQ(rig.OutFiles().size(), 6u);
  for (const auto& [path, content] : first) EXPECT_EQ(ReadAll(path), content.first) << path;
}

TEST(Rerun, CancelledRunStartedAgainConvertsOnlyTheRest) {
  TBatchRig rig(1);
  const auto paths = rig.MakeSources(3, 3.0);
  rig.PlanToOut(paths);
  rig.OnceAtProgress(1, "40", [&] { rig.scheduler.StopConv(); });
  rig.scheduler.Start();
  ASSERT_EQ(Outcomes(rig)[0], TRowOutcome::Converted);
  ASSERT_EQ(rig.OutFiles(), std::vector<std::string>{"tone0.lite.mp3"});
  const auto kept = ReadAll(rig.out / "tone0.lite.mp3");

  rig.scheduler.Start();
  EXPECT_EQ(Outcomes(rig),
            (std::vector<TRowOutcome>{TRowOutcome::DoneBefore, TRowOutcome::Converted, TRowOutcome::Converted}));
  EXPECT_EQ(rig.OutFiles(), (std::vector<std::string>{"tone0.lite.mp3", "tone1.lite.mp3", "tone2.lite.mp3"}));
  EXPECT_EQ(ReadAll(rig.out / "tone0.lite.mp3"), kept);
  // The overall view counts the kept row as complete.
  EXPECT_EQ(rig.Progress(), (std::vector<std::string>{"100", "100", "100"}));
}

// Only the row's own new file is kept: something else under its name (not
// MPEG audio, or audio of another length) stays untouched, and the new file
// takes the time-stamped name as before.
TEST(Rerun, OtherFileUnderThePlannedNameIsLeftAloneAndNotTakenForDone) {
  TBatchRig rig;
  const auto paths = rig.MakeSources(2, 3.0);
  fs::create_directories(rig.out);
  WriteAll(rig.out / "tone0.lite.mp3", {'n', 'o', 't', 'e', 's'});
  fs::copy_file(CachedTone(8.0, 3), rig.out / "tone1.lite.mp3");  // plays 8 s, not 3
  rig.PlanToOut(paths);
  rig.scheduler.Start();
  EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>(2, TRowOutcome::Converted));
  EXPECT_EQ(ReadAll(rig.out / "tone0.lite.mp3"), (std::vector<unsigned char>{'n', 'o', 't', 'e', 's'}));
  EXPECT_EQ(ReadAll(rig.out / "tone1.lite.mp3"), ReadAll(CachedTone(8.0, 3)));
  for (const auto& r : rig.scheduler.RowResults())
    EXPECT_TRUE(std::regex_search(r.outfile, std::regex("_\\d\\d[A-Za-z]{3}\\d\\d_\\d{6}\\.lite\\.mp3$"))) << r.outfile;
}

// A row that failed, then converted on the next Start, is an MP3 row again:
// its type, class, reason and counters are those of a converted file.
TEST(Rerun, RetriedRowStartsAfreshAndShowsItsRealSize) {
  TBatchRig rig;
  const auto paths = rig.MakeSources(2, 2.0);
  rig.PlanToOut(paths);
  const auto good = ReadAll(paths[1]);
  WriteAll(paths[1], std::vector<unsigned char>(5000, 0));  // garbage by the time it converts
  rig.scheduler.Start();
  ASSERT_EQ(rig.media.files.InType[1], "Error resizing file.");
  ASSERT_EQ(rig.frontEnd.summary.counts.notValid, 1);
  const QModelIndex tip = rig.media.Model().index(1, TFileListModel::clmnFile);
  ASSERT_NE(tip.data(Qt::ToolTipRole).toString().toStdString().find("failed"), std::string::npos);
  // The failed row's estimate is left out of the new total.
  EXPECT_EQ(rig.frontEnd.summary.meters.newTotal, static_cast<int64_t>(fs::file_size(rig.out / "tone0.lite.mp3")));

  WriteAll(paths[1], good);
  rig.scheduler.Start();
  EXPECT_EQ(Outcomes(rig), (std::vector<TRowOutcome>{TRowOutcome::DoneBefore, TRowOutcome::Converted}));
  EXPECT_EQ(rig.media.files.InType[1], "mp3");
  EXPECT_EQ(rig.frontEnd.summary.counts.notValid, 0);
  EXPECT_EQ(tip.data(Qt::ToolTipRole).toString().toStdString(), paths[1]);  // the path again, no reason
  // Each row's new size is the size written, and so is the total.
  int64_t written = 0;
  for (int row = 0; row < 2; ++row) {
    const auto file = rig.out / ("tone" + std::to_string(row) + ".lite.mp3");
    EXPECT_EQ(rig.media.files.OutSize[static_cast<size_t>(row)], std::to_string(fs::file_size(file)));
    written += static_cast<int64_t>(fs::file_size(file));
  }
  EXPECT_EQ(rig.frontEnd.summary.meters.newTotal, written);
  EXPECT_EQ(rig.scheduler.LastTotals().newBytes, written);
}

// A 32 kbps mono source at the default 96 kbps would grow: the user is asked
// once, and each answer is followed.
TEST(Rerun, FilesThatWouldNotGetSmallerAreAskedAboutOnce) {
  const struct {
    TLargerFilesAnswer answer;
    TStartOutcome outcome;
    std::vector<TRowOutcome> rows;
    std::vector<std::string> files;
  } cases[] = {
      {TLargerFilesAnswer::ConvertAnyway, TStartOutcome::Finished,
       {TRowOutcome::Converted, TRowOutcome::Converted}, {"small.lite.mp3", "tone0.lite.mp3"}},
      {TLargerFilesAnswer::SkipThem, TStartOutcome::Finished,
       {TRowOutcome::SkippedLarger, TRowOutcome::Converted}, {"tone0.lite.mp3"}},
      {TLargerFilesAnswer::Cancel, TStartOutcome::Cancelled, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    TBatchRig rig;
    TToneSpec low;
    low.seconds = 2.0;
    low.channels = 1;
    low.bitrate = "32k";
    const fs::path small = rig.src / "small.mp3";
    ASSERT_TRUE(MakeToneMp3(small, low));
    const auto paths = rig.MakeSources(1, 2.0);
    rig.PlanToOut({small.string(), paths[0]});
    ASSERT_TRUE(rig.media.WouldNotGetSmaller(0));
    rig.frontEnd.largerAnswer = c.answer;

    EXPECT_EQ(rig.scheduler.Start().outcome, c.outcome);
    EXPECT_EQ(rig.frontEnd.largerAsked, std::vector<int>{1});
    EXPECT_EQ(Outcomes(rig), c.rows);
    EXPECT_EQ(rig.OutFiles(), c.files);
    if (c.answer == TLargerFilesAnswer::SkipThem) {
      EXPECT_EQ(ProgressText(rig, 0), "Skipped: not smaller");
      EXPECT_EQ(rig.frontEnd.summary.meters.newTotal, static_cast<int64_t>(fs::file_size(rig.out / "tone0.lite.mp3")));
      EXPECT_NE(rig.frontEnd.summaries.back().find("1 skipped as not smaller"), std::string::npos);
    }
    if (c.answer == TLargerFilesAnswer::Cancel) EXPECT_TRUE(rig.frontEnd.enables.empty());  // nothing started
  }
}

// The percentage of a run again (three rows kept, one to convert) is the same
// in the caption and in the status from its first words on, rows kept
// counting as complete; the earlier batch, whose monitor saw a higher
// percentage, holds the caption back at no moment.
TEST(Rerun, CaptionAndStatusAgreeFromTheStartOfARunAgain) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(3, 3.0);  // over 100 frames: every whole percent is published
  rig.PlanToOut(paths);
  bool passed = false;
  rig.frontEnd.onRelayout = [&] {
    if (passed || rig.media.files.OutProgress[2] != "90") return;
    passed = true;
    rig.scheduler.RunMonitorPass();  // (100 + 100 + 90) / 3
    EXPECT_EQ(rig.frontEnd.Caption(), "96% - Brimtavel");
  };
  ASSERT_TRUE(rig.scheduler.Start().Started());
  ASSERT_TRUE(passed);

  const fs::path added = rig.src / "tone3.mp3";
  fs::copy_file(CachedTone(3.0, 3), added);
  rig.media.AddPaths({added.string()});
  rig.frontEnd.statuses.clear();
  rig.frontEnd.captions.clear();
  rig.frontEnd.bars.clear();
  // A percentage in the status bar is the caption's at the same moment.
  const auto agree = [&](const char* when) {
    const std::string status = rig.frontEnd.Status(), caption = rig.frontEnd.Caption();
    EXPECT_EQ(status.substr(0, status.find('%')), caption.substr(0, caption.find('%'))) << when;
  };
  bool started = false, during = false;
  rig.frontEnd.onRelayout = [&] {
    if (!started) {
      started = true;  // the first publication of the batch's one conversion
      EXPECT_EQ(rig.frontEnd.statuses.front(), "74% completed (3/4)");  // (3 x 100 - 1) / 4
      EXPECT_EQ(rig.frontEnd.captions.front(), "74% - Brimtavel");
      EXPECT_EQ(rig.frontEnd.bars.front(), 74);
    }
    if (!during && rig.media.files.OutProgress[3] == "20") {
      during = true;
      rig.scheduler.RunMonitorPass();  // (300 + 20) / 4, below the earlier batch's 96
      EXPECT_EQ(rig.frontEnd.Status(), "80% completed (3/4)");
      agree("a pass of the run again");
    }
  };
  ASSERT_TRUE(rig.scheduler.Start().Started());
  EXPECT_TRUE(started);
  EXPECT_TRUE(during);
  EXPECT_EQ(Outcomes(rig), (std::vector<TRowOutcome>{TRowOutcome::DoneBefore, TRowOutcome::DoneBefore,
                                                     TRowOutcome::DoneBefore, TRowOutcome::Converted}));
}

// Cancel (Escape) before the batch reached every row: the rows that are not
// valid still count as "not valid", only rows that would have converted as
// cancelled.
TEST(BatchSummary, RowsNotValidAreNeverCountedAsCancelled) {
  AllMediaInfo files;
  files.InType = {"mp3", "Not valid", "mp3", "not valid", "mp3", "Not valid"};
  files.InSize = {"1000", "10", "1000", "10", "1000", "10"};
  std::vector<TRowResult> results(6);
  results[0].outcome = TRowOutcome::Converted;
  results[0].out_bytes = 400;
  results[1].outcome = TRowOutcome::Skipped;  // reached: skipped as it runs
  results[2].outcome = TRowOutcome::Cancelled;  // stopped while converting
  results[3].outcome = TRowOutcome::Cancelled;  // its task cancelled before it ran
  // rows 4 and 5: never reached (NotRun)
  const TBatchTotals t = CountBatch(files, results);
  EXPECT_EQ(t.converted, 1);
  EXPECT_EQ(t.notValid, 3);
  EXPECT_EQ(t.cancelled, 2);
  EXPECT_EQ(BatchSummaryText(t).substr(0, BatchSummaryText(t).find(" \u2014")), "1 converted, 3 not valid, 2 cancelled");
}

// The same through a real batch cancelled before it began: nothing is
// counted as cancelled but the one MP3 row.
TEST(BatchSummary, CancelBeforeAnyRowRanCountsTheRowsNotValidAsSuch) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(1, 2.0);
  for (int i = 0; i < 3; ++i) {
    const fs::path broken = rig.src / ("broken" + std::to_string(i) + ".mp3");
    WriteAll(broken, std::vector<unsigned char>(2000, 0x41));
    paths.push_back(broken.string());
  }
  rig.PlanToOut(paths);
  // Cancelled at the batch's first wake-up, before its one worker is done
  // with the first row; the rows behind it never run.
  bool cancelled = false;
  rig.frontEnd.onProcessEvents = [&] {
    if (cancelled) return;
    cancelled = true;
    rig.scheduler.StopConv();
  };
  ASSERT_TRUE(rig.scheduler.Start().Started());
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(rig.scheduler.LastTotals().notValid, 3);
  EXPECT_EQ(rig.scheduler.LastTotals().converted + rig.scheduler.LastTotals().cancelled, 1);
  EXPECT_EQ(rig.frontEnd.summaries.back().find("4 cancelled"), std::string::npos) << rig.frontEnd.summaries.back();
  EXPECT_NE(rig.frontEnd.summaries.back().find("3 not valid"), std::string::npos) << rig.frontEnd.summaries.back();
}

TEST(BatchSummary, SaysWhatHappenedInOneLine) {
  const struct {
    TBatchTotals totals;
    const char* text;
  } cases[] = {
      {{.converted = 12, .doneBefore = 2, .failed = 1, .oldBytes = 53791539, .newBytes = 31667405},
       "12 converted, 2 done before, 1 failed \u2014 51.3 Mb \u2192 30.2 Mb (41 % saved)"},
      {{.converted = 0, .failed = 2}, "0 converted, 2 failed"},
      {{.converted = 1, .skippedLarger = 1, .notValid = 1, .cancelled = 3, .oldBytes = 1000, .newBytes = 1500},
       "1 converted, 1 skipped as not smaller, 1 not valid, 3 cancelled \u2014 1000 b \u2192 1 Kb (50 % larger)"},
      {{.doneBefore = 4, .oldBytes = 4096, .newBytes = 4096}, "0 converted, 4 done before \u2014 4 Kb \u2192 4 Kb (0 % saved)"},
  };
  const QLocale saved;
  QLocale::setDefault(QLocale::c());  // "51.3", not "51,3"
  for (const auto& c : cases) EXPECT_EQ(BatchSummaryText(c.totals), c.text);
  QLocale::setDefault(saved);
}

}  // namespace
}  // namespace brim::test
