// Running a batch again: what an earlier run finished is kept ("Done
// before"), every row starts afresh, files that would not get smaller are
// asked about, and the real sizes and a summary replace the estimates.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "batch/batch_summary.h"
#include "batch/earlier_result.h"
#include "batch_fixture.h"
#include "media/bitrate_table.h"
#include "media/file_list_model.h"
#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_tag.h"
#include "support/audio_fixtures.h"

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
  ASSERT_TRUE(rig.Run().Started());
  ASSERT_EQ(Outcomes(rig), std::vector<TRowOutcome>(3, TRowOutcome::Converted));
  const auto first = Snapshot(rig.out);
  ASSERT_EQ(first.size(), 3u);

  ASSERT_TRUE(rig.Run().Started());
  EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>(3, TRowOutcome::DoneBefore));
  EXPECT_EQ(Snapshot(rig.out), first);  // not one byte, not one time stamp changed
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(rig.scheduler.RowResults()[static_cast<size_t>(row)].outfile,
              (rig.out / ("tone" + std::to_string(row) + ".lite.mp3")).string());
    EXPECT_EQ(ProgressText(rig, row), "Done before");
    EXPECT_EQ(rig.media.Row(static_cast<size_t>(row)).type, TRowType::Mp3);  // never an error
  }
  EXPECT_EQ(rig.scheduler.LastTotals().done_before, 3);
  EXPECT_EQ(rig.frontEnd.summaries.back().rfind("0 converted, 3 done before \u2014 ", 0), 0u)
      << rig.frontEnd.summaries.back();

  // Switched off, every row is converted again and the files there stay:
  // the new ones take time-stamped names.
  rig.scheduler.SetSkipConverted(false);
  ASSERT_TRUE(rig.Run().Started());
  EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>(3, TRowOutcome::Converted));
  EXPECT_EQ(rig.OutFiles().size(), 6u);
  for (const auto& [path, content] : first) EXPECT_EQ(ReadAll(path), content.first) << path;
}

TEST(Rerun, CancelledRunStartedAgainConvertsOnlyTheRest) {
  TBatchRig rig(1);
  const auto paths = rig.MakeSources(3, 3.0);
  rig.PlanToOut(paths);
  rig.OnceAtProgress(1, "40", [&] { rig.scheduler.StopConv(); });
  rig.Run();
  ASSERT_EQ(Outcomes(rig)[0], TRowOutcome::Converted);
  ASSERT_EQ(rig.OutFiles(), std::vector<std::string>{"tone0.lite.mp3"});
  const auto kept = ReadAll(rig.out / "tone0.lite.mp3");

  rig.Run();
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
  rig.Run();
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
  rig.Run();
  ASSERT_EQ(rig.media.Row(1).type, TRowType::ResizeError);
  ASSERT_EQ(rig.frontEnd.summary.counts.not_valid, 1);
  const QModelIndex tip = rig.media.Model().index(1, TFileListModel::clmnFile);
  ASSERT_NE(tip.data(Qt::ToolTipRole).toString().toStdString().find("failed"), std::string::npos);
  // The failed row's estimate is left out of the new total.
  EXPECT_EQ(rig.frontEnd.summary.meters.new_total, static_cast<int64_t>(fs::file_size(rig.out / "tone0.lite.mp3")));

  WriteAll(paths[1], good);
  rig.Run();
  EXPECT_EQ(Outcomes(rig), (std::vector<TRowOutcome>{TRowOutcome::DoneBefore, TRowOutcome::Converted}));
  EXPECT_EQ(rig.media.Row(1).type, TRowType::Mp3);
  EXPECT_EQ(rig.frontEnd.summary.counts.not_valid, 0);
  EXPECT_EQ(tip.data(Qt::ToolTipRole).toString().toStdString(), paths[1]);  // the path again, no reason
  // Each row's new size is the size written, and so is the total.
  int64_t written = 0;
  for (int row = 0; row < 2; ++row) {
    const auto file = rig.out / ("tone" + std::to_string(row) + ".lite.mp3");
    EXPECT_EQ(rig.media.Row(static_cast<size_t>(row)).new_size, static_cast<int64_t>(fs::file_size(file)));
    written += static_cast<int64_t>(fs::file_size(file));
  }
  EXPECT_EQ(rig.frontEnd.summary.meters.new_total, written);
  EXPECT_EQ(rig.scheduler.LastTotals().new_bytes, written);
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
      {TLargerFilesAnswer::ConvertAnyway, TStartOutcome::Started,
       {TRowOutcome::Converted, TRowOutcome::Converted}, {"small.lite.mp3", "tone0.lite.mp3"}},
      {TLargerFilesAnswer::SkipThem, TStartOutcome::Started,
       {TRowOutcome::SkippedLarger, TRowOutcome::Converted}, {"tone0.lite.mp3"}},
      {TLargerFilesAnswer::CopyUnchanged, TStartOutcome::Started,
       {TRowOutcome::Copied, TRowOutcome::Converted}, {"small.lite.mp3", "tone0.lite.mp3"}},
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

    EXPECT_EQ(rig.Run().outcome, c.outcome);
    EXPECT_EQ(rig.frontEnd.largerAsked, std::vector<int>{1});
    EXPECT_EQ(Outcomes(rig), c.rows);
    EXPECT_EQ(rig.OutFiles(), c.files);
    if (c.answer == TLargerFilesAnswer::SkipThem) {
      EXPECT_EQ(ProgressText(rig, 0), "Skipped: not smaller");
      EXPECT_EQ(rig.frontEnd.summary.meters.new_total, static_cast<int64_t>(fs::file_size(rig.out / "tone0.lite.mp3")));
      EXPECT_NE(rig.frontEnd.summaries.back().find("1 skipped as not smaller"), std::string::npos);
    }
    if (c.answer == TLargerFilesAnswer::CopyUnchanged) {
      // Byte for byte; the row, the new total and the summary count it at its size.
      EXPECT_EQ(ReadAll(rig.out / "small.lite.mp3"), ReadAll(small));
      EXPECT_EQ(ProgressText(rig, 0), "Copied unchanged");
      EXPECT_EQ(rig.media.Row(0).new_size, static_cast<int64_t>(fs::file_size(small)));
      EXPECT_EQ(rig.frontEnd.summary.meters.new_total,
                static_cast<int64_t>(fs::file_size(small) + fs::file_size(rig.out / "tone0.lite.mp3")));
      EXPECT_EQ(rig.frontEnd.summaries.back().rfind("1 converted, 1 copied \u2014 ", 0), 0u)
          << rig.frontEnd.summaries.back();
    }
    if (c.answer == TLargerFilesAnswer::Cancel) EXPECT_TRUE(rig.frontEnd.enables.empty());  // nothing started
  }
}

// The percentage of a run again (three rows kept, one to convert) is the same
// in the caption and in the status from its first words on, rows kept
// counting as complete; the earlier batch, whose progress reached a higher
// percentage, holds the caption back at no moment.
TEST(Rerun, CaptionAndStatusAgreeFromTheStartOfARunAgain) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(3, 3.0);  // over 100 frames: every whole percent is published
  rig.PlanToOut(paths);
  const auto passed = rig.OnceAtProgress(2, "90", [&] {
    rig.scheduler.ShowProgress();  // (100 + 100 + 90) / 3
    EXPECT_EQ(rig.frontEnd.Caption(), "96% - Brimtavel");
  });
  ASSERT_TRUE(rig.Run().Started());
  ASSERT_TRUE(*passed);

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
  bool started = false;
  rig.frontEnd.onRelayout = [&] {
    if (!started) {
      started = true;  // the first publication of the batch's one conversion
      EXPECT_EQ(rig.frontEnd.statuses.front(), "74% completed (3/4)");  // (3 x 100 - 1) / 4
      EXPECT_EQ(rig.frontEnd.captions.front(), "74% - Brimtavel");
      EXPECT_EQ(rig.frontEnd.bars.front(), 74);
    }
  };
  const auto during = rig.OnceAtProgress(3, "20", [&] {
    rig.scheduler.ShowProgress();  // (300 + 20) / 4, below the earlier batch's 96
    EXPECT_EQ(rig.frontEnd.Status(), "80% completed (3/4)");
    agree("a showing of the run again");
  });
  ASSERT_TRUE(rig.Run().Started());
  EXPECT_TRUE(started);
  EXPECT_TRUE(*during);
  EXPECT_EQ(Outcomes(rig), (std::vector<TRowOutcome>{TRowOutcome::DoneBefore, TRowOutcome::DoneBefore,
                                                     TRowOutcome::DoneBefore, TRowOutcome::Converted}));
}

// Cancel (Escape) before the batch reached every row: the rows that are not
// valid still count as "not valid", only rows that would have converted as
// cancelled.
TEST(BatchSummary, RowsNotValidAreNeverCountedAsCancelled) {
  TMediaRows files(6);
  for (std::size_t row = 0; row < files.size(); ++row) {
    files[row].type = row % 2 == 0 ? TRowType::Mp3 : TRowType::NotValid;
    files[row].size = row % 2 == 0 ? 1000 : 10;
  }
  std::vector<TRowResult> results(6);
  results[0].outcome = TRowOutcome::Converted;
  results[0].out_bytes = 400;
  results[1].outcome = TRowOutcome::Skipped;  // reached: skipped as it runs
  results[2].outcome = TRowOutcome::Cancelled;  // stopped while converting
  results[3].outcome = TRowOutcome::Cancelled;  // its task cancelled before it ran
  // rows 4 and 5: never reached (NotRun)
  const TBatchTotals t = CountBatch(files, results);
  EXPECT_EQ(t.converted, 1);
  EXPECT_EQ(t.not_valid, 3);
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
  ASSERT_TRUE(rig.Run().Started());
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(rig.scheduler.LastTotals().not_valid, 3);
  EXPECT_EQ(rig.scheduler.LastTotals().converted + rig.scheduler.LastTotals().cancelled, 1);
  EXPECT_EQ(rig.frontEnd.summaries.back().find("4 cancelled"), std::string::npos) << rig.frontEnd.summaries.back();
  EXPECT_NE(rig.frontEnd.summaries.back().find("3 not valid"), std::string::npos) << rig.frontEnd.summaries.back();
}

// The index of a rate choice by its text.
int Choice(const std::string& text) {
  const auto& texts = BitrateChoiceTexts();
  const auto found = std::find(texts.begin(), texts.end(), text);
  EXPECT_NE(found, texts.end()) << text;
  return static_cast<int>(found - texts.begin());
}

// Gives an MP3 file an ID3v2 and an ID3v1 tag with this title.
void GiveTitle(const fs::path& mp3, const std::string& title) {
  TID3v2Tag v2;
  v2.SetTitle(title);
  ASSERT_EQ(v2.WriteToFile(mp3.string()), MP3ERR_None);
  TID3v1Tag v1;
  v1.SetTitle(title);
  ASSERT_EQ(v1.WriteToFile(mp3.string()), MP3ERR_None);
}

// Two sources of one name, src/A/x.mp3 and src/B/x.mp3, of equal length, each
// with a title of its own; their new files go flat into out/.
std::vector<std::string> SameNameSources(TBatchRig& rig, double seconds = 2.0) {
  std::vector<std::string> paths;
  for (const char* folder : {"A", "B"}) {
    const fs::path p = rig.src / folder / "x.mp3";
    fs::create_directories(p.parent_path());
    fs::copy_file(CachedTone(seconds, static_cast<int>(paths.size())), p);
    GiveTitle(p, std::string("from ") + folder);
    paths.push_back(p.string());
  }
  return paths;
}

// Both go into out/x.lite.mp3's name; the second gets a time-stamped one.
// Run again (twice), each row is done before on its own file - the one that
// carries its tags - and nothing is written; the totals count each file once.
TEST(Rerun, SourcesOfOneNameEachKeepTheirOwnNewFile) {
  TBatchRig rig;
  const auto paths = SameNameSources(rig);
  rig.PlanToOut(paths);
  ASSERT_TRUE(rig.Run().Started());
  ASSERT_EQ(Outcomes(rig), std::vector<TRowOutcome>(2, TRowOutcome::Converted));
  const auto first = Snapshot(rig.out);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_TRUE(first.count((rig.out / "x.lite.mp3").string()));
  int64_t both = 0;
  for (const auto& [path, content] : first) both += static_cast<int64_t>(content.first.size());

  for (int run = 2; run <= 3; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(rig.Run().Started());
    EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>(2, TRowOutcome::DoneBefore));
    EXPECT_EQ(Snapshot(rig.out), first);
    const auto& results = rig.scheduler.RowResults();
    EXPECT_NE(results[0].outfile, results[1].outfile);
    for (size_t row = 0; row < 2; ++row) {
      ASSERT_TRUE(first.count(results[row].outfile)) << results[row].outfile;
      EXPECT_EQ(ReadTagBytes(results[row].outfile), ReadTagBytes(paths[row])) << results[row].outfile;
    }
    EXPECT_EQ(rig.scheduler.LastTotals().done_before, 2);
    EXPECT_EQ(rig.scheduler.LastTotals().new_bytes, both);
    EXPECT_EQ(rig.frontEnd.summaries.back().rfind("0 converted, 2 done before \u2014 ", 0), 0u)
        << rig.frontEnd.summaries.back();
  }
}

// A file of the user's holds the planned name: the new file takes the
// time-stamped name, and every later run finds it there and creates nothing.
TEST(Rerun, NewFileUnderItsTimeStampedNameIsDoneBeforeOnEveryLaterRun) {
  TBatchRig rig;
  const auto paths = rig.MakeSources(1, 2.0);
  fs::create_directories(rig.out);
  fs::copy_file(CachedTone(2.0, 3), rig.out / "tone0.lite.mp3");  // as long, but not made from tone0
  rig.PlanToOut(paths);
  ASSERT_TRUE(rig.Run().Started());
  ASSERT_EQ(Outcomes(rig), std::vector<TRowOutcome>{TRowOutcome::Converted});
  const std::string stamped = rig.scheduler.RowResults()[0].outfile;
  ASSERT_NE(stamped, (rig.out / "tone0.lite.mp3").string());
  const auto first = Snapshot(rig.out);

  for (int run = 2; run <= 3; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(rig.Run().Started());
    EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>{TRowOutcome::DoneBefore});
    EXPECT_EQ(rig.scheduler.RowResults()[0].outfile, stamped);
    EXPECT_EQ(Snapshot(rig.out), first);
  }
  EXPECT_EQ(ReadAll(rig.out / "tone0.lite.mp3"), ReadAll(CachedTone(2.0, 3)));
}

// A file under the planned name that plays as long but carries other tags
// (or none, where the source has some) is not the row's.
TEST(Rerun, FileWithOtherTagsUnderThePlannedNameIsNotTakenForDone) {
  TBatchRig rig;
  const fs::path source = rig.src / "x.mp3";
  fs::copy_file(CachedTone(2.0, 0), source);
  GiveTitle(source, "mine");
  const struct {
    const char* what;
    std::string title;  // "" no tags
  } cases[] = {{"another title", "yours"}, {"no tags", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(rig.out);
    fs::create_directories(rig.out);
    // The very audio this row makes, with other tags.
    ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "transcode", "--bitrate", "96000", source.string(),
                          (rig.out / "x.lite.mp3").string()}),
              0);
    if (!c.title.empty()) GiveTitle(rig.out / "x.lite.mp3", c.title);
    const auto theirs = ReadAll(rig.out / "x.lite.mp3");
    TBatchRig run;
    run.media.SetOutputLayout(TOutputLayout::InFolder);
    run.media.CommitOutputFolder(rig.out.string());
    run.media.AddPaths({source.string()});
    ASSERT_TRUE(run.Run().Started());
    EXPECT_EQ(Outcomes(run), std::vector<TRowOutcome>{TRowOutcome::Converted});
    EXPECT_EQ(ReadAll(rig.out / "x.lite.mp3"), theirs);
    EXPECT_EQ(ReadTagBytes(run.scheduler.RowResults()[0].outfile), ReadTagBytes(source));
  }
}

// Which rates an earlier new file can be told to have: its constant rate as
// LAME wrote it (a 22.05 kHz source gets 160 kbps for any higher choice), or
// VBR, whose quality the file does not record.
TEST(Rerun, EarlierNewFileAtAnotherRateIsAskedAboutOnlyWhenItsRateDiffers) {
  const struct {
    const char* first;
    const char* second;
    int sample_rate;
    const char* asked;  // the earlier rate asked about; nullptr: done before
  } cases[] = {
      {"80 kbps", "80 kbps", 44100, nullptr},
      {"80 kbps", "64 kbps", 44100, "80 kbps"},
      {"64 kbps", "VBR Quality 2, High Quality", 44100, "64 kbps"},
      {"VBR Quality 2, High Quality", "64 kbps", 44100, "a VBR quality"},
      {"VBR Quality 2, High Quality", "VBR Quality 6, Average Quality", 44100, nullptr},
      {"320 kbps", "192 kbps", 22050, nullptr},
      {"320 kbps", "128 kbps", 22050, "160 kbps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second + " at " + std::to_string(c.sample_rate));
    TBatchRig rig;
    TToneSpec spec;
    spec.seconds = 1.5;
    spec.sample_rate = c.sample_rate;
    const fs::path source = rig.src / "x.mp3";
    ASSERT_TRUE(MakeToneMp3(source, spec));
    rig.PlanToOut({source.string()});
    rig.media.SetRate(Choice(c.first));
    ASSERT_TRUE(rig.Run().Started());
    ASSERT_EQ(Outcomes(rig), std::vector<TRowOutcome>{TRowOutcome::Converted});
    const auto first = Snapshot(rig.out);

    rig.media.SetRate(Choice(c.second));
    rig.frontEnd.earlierAnswer = TEarlierResultsAnswer::Keep;
    ASSERT_TRUE(rig.Run().Started());
    EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>{TRowOutcome::DoneBefore});
    EXPECT_EQ(Snapshot(rig.out), first);
    if (c.asked)
      EXPECT_EQ(rig.frontEnd.earlierAsked, (std::vector<std::tuple<int, std::string, std::string>>{
                                               {1, c.asked, c.second}}));
    else
      EXPECT_TRUE(rig.frontEnd.earlierAsked.empty());
  }
}

// After a run at 80 kbps, a run at 64 kbps asks once about both files (one
// of them under its time-stamped name): kept, they stay as they are;
// replaced, each new file takes its earlier file's name and nothing else is
// there; cancelled, nothing starts.
TEST(Rerun, EarlierNewFilesAtAnotherRateAreKeptReplacedOrNothingStarts) {
  for (const TEarlierResultsAnswer answer :
       {TEarlierResultsAnswer::Keep, TEarlierResultsAnswer::Replace, TEarlierResultsAnswer::Cancel}) {
    SCOPED_TRACE(static_cast<int>(answer));
    TBatchRig rig;
    const auto paths = SameNameSources(rig);
    rig.PlanToOut(paths);
    rig.media.SetRate(Choice("80 kbps"));
    ASSERT_TRUE(rig.Run().Started());
    const auto names = rig.OutFiles();
    ASSERT_EQ(names.size(), 2u);
    std::vector<std::string> earlier;
    for (const auto& r : rig.scheduler.RowResults()) earlier.push_back(r.outfile);
    const auto first = Snapshot(rig.out);
    const size_t ran = rig.frontEnd.enables.size();

    rig.media.SetRate(Choice("64 kbps"));
    rig.frontEnd.earlierAnswer = answer;
    const TStartResult started = rig.Run();
    EXPECT_EQ(rig.frontEnd.earlierAsked,
              (std::vector<std::tuple<int, std::string, std::string>>{{2, "80 kbps", "64 kbps"}}));
    switch (answer) {
      case TEarlierResultsAnswer::Keep:
        EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>(2, TRowOutcome::DoneBefore));
        EXPECT_EQ(Snapshot(rig.out), first);
        for (const auto& name : names) EXPECT_EQ(AudioFrameKbps(rig.out / name), 80) << name;
        break;
      case TEarlierResultsAnswer::Replace: {
        EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>(2, TRowOutcome::Converted));
        EXPECT_EQ(rig.OutFiles(), names);
        for (size_t row = 0; row < 2; ++row) {
          const std::string& out = rig.scheduler.RowResults()[row].outfile;
          EXPECT_EQ(out, earlier[row]);
          EXPECT_EQ(AudioFrameKbps(out), 64) << out;
          EXPECT_EQ(ReadTagBytes(out), ReadTagBytes(paths[row])) << out;
        }
        // Now at the chosen rate: done, nothing asked.
        const auto replaced = Snapshot(rig.out);
        ASSERT_TRUE(rig.Run().Started());
        EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>(2, TRowOutcome::DoneBefore));
        EXPECT_EQ(rig.frontEnd.earlierAsked.size(), 1u);
        EXPECT_EQ(Snapshot(rig.out), replaced);
        break;
      }
      case TEarlierResultsAnswer::Cancel:
        EXPECT_EQ(started.outcome, TStartOutcome::Cancelled);
        EXPECT_EQ(rig.frontEnd.enables.size(), ran);  // no batch ran
        EXPECT_EQ(Snapshot(rig.out), first);
        for (size_t row = 0; row < 2; ++row) EXPECT_EQ(rig.media.Row(row).state, TRowState::Planned);
        break;
    }
  }
}

// Replacing goes only over the file that was proven the row's own: one the
// user put in its place during the batch stays, and the new file takes the
// time-stamped name.
TEST(Rerun, ReplacementGoesOnlyOverTheFileProvenTheRowsOwn) {
  TBatchRig rig(1);
  const auto paths = rig.MakeSources(1, 3.0);
  rig.PlanToOut(paths);
  rig.media.SetRate(Choice("80 kbps"));
  ASSERT_TRUE(rig.Run().Started());
  const fs::path earlier = rig.out / "tone0.lite.mp3";
  ASSERT_TRUE(fs::is_regular_file(earlier));

  rig.media.SetRate(Choice("64 kbps"));
  rig.frontEnd.earlierAnswer = TEarlierResultsAnswer::Replace;
  const std::vector<unsigned char> users = {'m', 'i', 'n', 'e'};
  const auto swapped = rig.OnceAtProgress(0, "40", [&] { WriteAll(earlier, users); });
  ASSERT_TRUE(rig.Run().Started());
  ASSERT_TRUE(*swapped);
  EXPECT_EQ(ReadAll(earlier), users);
  const TRowResult& r = rig.scheduler.RowResults()[0];
  EXPECT_EQ(r.outcome, TRowOutcome::Converted);
  EXPECT_TRUE(std::regex_search(r.outfile, std::regex("tone0_\\d\\d[A-Z][a-z]{2}\\d\\d_\\d{6}\\.lite\\.mp3$")))
      << r.outfile;
  EXPECT_EQ(AudioFrameKbps(r.outfile), 64);
  EXPECT_EQ(rig.OutFiles().size(), 2u);
}

TEST(EarlierResult, TimeStampedFormsOfAPlannedName) {
  const struct {
    const char* name;
    bool stamped;
  } cases[] = {
      {"b_05Mar16_143005.lite.mp3", true},
      {"b_14Dec26_165718_2.lite.mp3", true},
      {"b_14Dec26_165718_17.lite.mp3", true},
      {"b.lite.mp3", false},                      // the planned name itself
      {"b_14Dez26_165718.lite.mp3", false},       // not an English month
      {"b_14Dec.26_165718.lite.mp3", false},
      {"b_14Dec26_165718_1.lite.mp3", false},     // numbering starts at 2
      {"b_14Dec26_165718_02.lite.mp3", false},
      {"b_14Dec26_16571.lite.mp3", false},
      {"b_14Dec26_165718.lite.MP3", false},
      {"bb_14Dec26_165718.lite.mp3", false},      // another source's stem
      {"b_x_14Dec26_165718.lite.mp3", false},
      {"b_14Dec26_165718.mp3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTimeStampedFormOf(c.name, "b", ".mp3"), c.stamped) << c.name;
}

TEST(BatchSummary, SaysWhatHappenedInOneLine) {
  const struct {
    TBatchTotals totals;
    const char* text;
  } cases[] = {
      {{.converted = 12, .done_before = 2, .failed = 1, .old_bytes = 53791539, .new_bytes = 31667405},
       "12 converted, 2 done before, 1 failed \u2014 51.3 Mb \u2192 30.2 Mb (41 % saved)"},
      {{.converted = 0, .failed = 2}, "0 converted, 2 failed"},
      {{.converted = 1, .skipped_larger = 1, .not_valid = 1, .cancelled = 3, .old_bytes = 1000, .new_bytes = 1500},
       "1 converted, 1 skipped as not smaller, 1 not valid, 3 cancelled \u2014 1000 b \u2192 1 Kb (50 % larger)"},
      {{.done_before = 4, .old_bytes = 4096, .new_bytes = 4096}, "0 converted, 4 done before \u2014 4 Kb \u2192 4 Kb (0 % saved)"},
      {{.converted = 10, .copied = 2, .done_before = 1, .old_bytes = 4096, .new_bytes = 2048},
       "10 converted, 2 copied, 1 done before \u2014 4 Kb \u2192 2 Kb (50 % saved)"},
      {{.copied = 1, .old_bytes = 2048, .new_bytes = 2048},
       "0 converted, 1 copied \u2014 2 Kb \u2192 2 Kb (0 % saved)"},
  };
  const QLocale saved;
  QLocale::setDefault(QLocale::c());  // "51.3", not "51,3"
  for (const auto& c : cases) EXPECT_EQ(BatchSummaryText(c.totals), c.text);
  QLocale::setDefault(saved);
}

// A copy is its row's earlier result at any rate: a run again, at another
// rate and whatever it would answer, keeps it as done before and writes
// nothing; a copy that differs in one byte is no copy of that source, and
// the row is copied again to a time-stamped name.
TEST(Rerun, AnUnchangedCopyIsDoneBeforeAtAnyRate) {
  TBatchRig rig;
  TToneSpec low;
  low.seconds = 2.0;
  low.channels = 1;
  low.bitrate = "32k";
  const fs::path small = rig.src / "small.mp3";
  ASSERT_TRUE(MakeToneMp3(small, low));
  rig.PlanToOut({small.string()});
  rig.frontEnd.largerAnswer = TLargerFilesAnswer::CopyUnchanged;
  rig.Run();
  ASSERT_EQ(Outcomes(rig), std::vector<TRowOutcome>{TRowOutcome::Copied});
  const fs::path copy = rig.out / "small.lite.mp3";
  const auto bytes = ReadAll(copy);

  rig.frontEnd.largerAnswer = TLargerFilesAnswer::ConvertAnyway;
  rig.media.SetRate(Choice("320 kbps"));
  rig.Run();
  EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>{TRowOutcome::DoneBefore});
  EXPECT_EQ(rig.frontEnd.largerAsked.size(), 1u);  // nothing left to ask about
  EXPECT_TRUE(rig.frontEnd.earlierAsked.empty());
  EXPECT_EQ(ProgressText(rig, 0), "Done before");
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{"small.lite.mp3"});
  EXPECT_EQ(ReadAll(copy), bytes);

  std::vector<unsigned char> changed = bytes;
  changed[changed.size() / 2] ^= 1;
  WriteAll(copy, changed);
  rig.frontEnd.largerAnswer = TLargerFilesAnswer::CopyUnchanged;
  rig.Run();
  EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>{TRowOutcome::Copied});
  EXPECT_EQ(ReadAll(copy), changed);  // not ours: left alone
  ASSERT_EQ(rig.OutFiles().size(), 2u);
  EXPECT_EQ(ReadAll(rig.scheduler.RowResults()[0].outfile), bytes);
}

// Held between its blocks, a copy is cancelled, or its source is written to
// (one byte appended, so that it still reads to its end): the row is
// cancelled or fails saying why, and leaves no new file and no hidden
// unfinished one.
TEST(Rerun, ACopyCancelledOrWhoseSourceChangesLeavesNoFile) {
  const struct {
    const char* name;
    bool cancel;
    TRowOutcome outcome;
  } cases[] = {
      {"cancelled", true, TRowOutcome::Cancelled},
      {"source written to", false, TRowOutcome::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBatchRig rig;
    TToneSpec low;
    low.seconds = 30.0;  // over 100 KB: more than one block
    low.channels = 1;
    low.bitrate = "32k";
    const fs::path source = rig.src / "long.mp3";
    ASSERT_TRUE(MakeToneMp3(source, low));
    rig.PlanToOut({source.string()});
    rig.frontEnd.largerAnswer = TLargerFilesAnswer::CopyUnchanged;
    const auto acted = rig.OnceAtProgress(0, "1", [&] {
      // The first block is in the unfinished file now.
      const auto names = rig.OutFiles();
      EXPECT_EQ(std::count_if(names.begin(), names.end(),
                              [](const std::string& name) { return name.ends_with(".brimtavel-part"); }),
                1);
      if (c.cancel) {
        rig.scheduler.StopConv();
      } else {
        std::ofstream(source, std::ios::binary | std::ios::app).put('\0');
      }
    });
    rig.Run();
    ASSERT_TRUE(*acted);
    EXPECT_EQ(Outcomes(rig), std::vector<TRowOutcome>{c.outcome});
    EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{});
    EXPECT_EQ(rig.frontEnd.summaries.back().find("copied"), std::string::npos);
    if (!c.cancel)
      EXPECT_NE(rig.scheduler.RowResults()[0].reason.find("changed during"), std::string::npos)
          << rig.scheduler.RowResults()[0].reason;
  }
}

}  // namespace
}  // namespace brim::test
