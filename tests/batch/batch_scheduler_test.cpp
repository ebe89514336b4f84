#include <unistd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <signal.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <regex>
#include <set>
#include <stdexcept>

#include <QDate>
#include <QTime>

#include "batch/output_claim.h"
#include "media/path_text.h"
#include "batch_fixture.h"

namespace brim::test {
namespace {

using namespace std::chrono_literals;

TEST(BatchScheduler, ConvertsEveryValidRowSkipsNotValidAndReturnsToIdle) {
  {
    TBatchRig rig;
    auto paths = rig.MakeSources(3, 2.0);
    const fs::path broken = rig.src / "broken.mp3";
    WriteAll(broken, std::vector<unsigned char>(3000, 0x55));
    paths.insert(paths.begin() + 1, broken.string());
    rig.PlanToOut(paths);
    ASSERT_EQ(rig.media.RowCount(), 4u);
    ASSERT_EQ(rig.media.Row(1).type, TRowType::NotValid);
    const auto before = rig.SourceBytes();

    rig.Run();

    EXPECT_EQ(rig.SourceBytes(), before);
    EXPECT_EQ(rig.OutFiles(),
              (std::vector<std::string>{"tone0.lite.mp3", "tone1.lite.mp3", "tone2.lite.mp3"}));
    for (const auto& name : rig.OutFiles()) ExpectCompleteMp3((rig.out / name).string(), 2);
    EXPECT_EQ(rig.Progress(), (std::vector<std::string>{"100", "-1", "100", "100"}));

    const auto& results = rig.scheduler.RowResults();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[1].outcome, TRowOutcome::Skipped);
    EXPECT_EQ(results[1].publications, 0);
    for (int row : {0, 2, 3}) {
      EXPECT_EQ(results[row].outcome, TRowOutcome::Converted) << row;
      // Once per whole percent and once at the end of the input, at most.
      EXPECT_GT(results[row].publications, 50) << row;
      EXPECT_LE(results[row].publications, 102) << row;
    }
    EXPECT_EQ(rig.frontEnd.finished.size(), 4u);

    // Start and end of the batch as the window shows them.
    ASSERT_FALSE(rig.frontEnd.statuses.empty());
    EXPECT_EQ(rig.frontEnd.statuses.front(), "0% completed (0/4)");
    EXPECT_EQ(rig.frontEnd.captions.front(), "0% - Brimtavel");
    EXPECT_EQ(rig.frontEnd.Status(), "Idle");
    EXPECT_EQ(rig.frontEnd.Caption(), "Brimtavel");
    EXPECT_EQ(rig.frontEnd.bars.back(), 0);
    EXPECT_EQ(rig.frontEnd.enables, (std::vector<bool>{false, true}));
    EXPECT_EQ(rig.frontEnd.alerts, 1);
    EXPECT_FALSE(rig.scheduler.BatchRunning());
    EXPECT_FALSE(rig.scheduler.BatchRunning());
    EXPECT_EQ(rig.media.Row(1).type, TRowType::NotValid);
  }
}

TEST(BatchScheduler, FailedRowReadsErrorResizingFileAndTheOthersGoOn) {
  TBatchRig rig;
  auto paths = rig.MakeSources(3, 2.0);
  rig.PlanToOut(paths);
  // Valid when inspected, garbage by the time it converts.
  WriteAll(paths[1], std::vector<unsigned char>(5000, 0));
  const auto before = rig.SourceBytes();

  rig.Run();

  EXPECT_EQ(rig.SourceBytes(), before);
  EXPECT_EQ(rig.media.Row(1).type, TRowType::ResizeError);
  EXPECT_EQ(rig.media.Row(0).type, TRowType::Mp3);
  EXPECT_EQ(rig.media.Row(2).type, TRowType::Mp3);
  EXPECT_EQ(rig.scheduler.RowResults()[1].outcome, TRowOutcome::Failed);
  const std::string& reason = rig.scheduler.RowResults()[1].reason;
  EXPECT_EQ(reason.rfind("converting '" + paths[1] + "' to '" + (rig.out / "tone1.lite.mp3").string() +
                             "' failed: cannot open the source: ",
                         0),
            0u)
      << reason;
  EXPECT_EQ(rig.OutFiles(), (std::vector<std::string>{"tone0.lite.mp3", "tone2.lite.mp3"}));
  EXPECT_EQ(rig.frontEnd.summary.counts.not_valid, 1);  // the colour counters were recounted
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");
  EXPECT_FALSE(rig.frontEnd.lastTotals.stopped);  // a failed row stops nothing: no bell
}

// Cancelling while row 0 is half-way: it stops at its next packet and removes
// its file; the rows still waiting never start.
TEST(BatchScheduler, CancelMidFileAndBeforeStartLeavesNoFileAndKeepsSources) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(3, 3.0);
  rig.PlanToOut(paths);
  const auto before = rig.SourceBytes();
  const auto cancelled = rig.OnceAtProgress(0, "30", [&] {
    // A second Start is refused while the batch runs; Cancel stops it.
    EXPECT_EQ(rig.scheduler.Start().outcome, TStartOutcome::AlreadyRunning);
    rig.scheduler.StopConv();
  });

  EXPECT_TRUE(rig.Run().Started());

  ASSERT_TRUE(*cancelled);
  EXPECT_EQ(rig.SourceBytes(), before);
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{});
  EXPECT_EQ(rig.Progress(), (std::vector<std::string>{"-1", "-1", "-1"}));
  const auto& results = rig.scheduler.RowResults();
  EXPECT_EQ(results[0].outcome, TRowOutcome::Cancelled);
  EXPECT_EQ(results[1].outcome, TRowOutcome::NotRun);
  EXPECT_EQ(results[2].outcome, TRowOutcome::NotRun);
  EXPECT_EQ(rig.frontEnd.finished.size(), 1u);  // the waiting rows never ran
  EXPECT_EQ(rig.media.Row(0).type, TRowType::Mp3);   // a cancel is no failure
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");
  EXPECT_EQ(rig.frontEnd.enables, (std::vector<bool>{false, true}));
  EXPECT_EQ(rig.frontEnd.alerts, 1);
  EXPECT_TRUE(rig.frontEnd.lastTotals.stopped);  // the front ends ring the bell
  EXPECT_FALSE(rig.scheduler.BatchRunning());
}

// A Cancel after the last packet was read is not noticed: the file is
// finished and tagged.
TEST(BatchScheduler, CancelAfterTheLastPacketFinishesTheFile) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(1, 2.0);
  rig.PlanToOut(paths);
  const auto cancelled = rig.OnceAtProgress(0, "100", [&] { rig.scheduler.StopConv(); });
  rig.Run();
  ASSERT_TRUE(*cancelled);
  EXPECT_EQ(rig.scheduler.RowResults()[0].outcome, TRowOutcome::Converted);
  ASSERT_EQ(rig.OutFiles(), std::vector<std::string>{"tone0.lite.mp3"});
  ExpectCompleteMp3((rig.out / "tone0.lite.mp3").string(), 2);
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");
}

// Fills the output folder's disk: a small tmpfs where we may mount one,
// otherwise a file-size limit on this process.
class TSmallDisk {
 public:
  TSmallDisk(const fs::path& folder, long bytes) : folder_(folder) {
    fs::create_directories(folder);
    const std::string size = "size=" + std::to_string(bytes);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
    if (!mounted_) {
      ::getrlimit(RLIMIT_FSIZE, &saved_);
      old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
      rlimit limit = saved_;
      limit.rlim_cur = static_cast<rlim_t>(bytes);
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
  }
  bool Mounted() const { return mounted_; }
  ~TSmallDisk() {
    if (mounted_) {
      ::umount(folder_.c_str());
    } else {
      ::setrlimit(RLIMIT_FSIZE, &saved_);
      ::signal(SIGXFSZ, old_handler_);
    }
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

// New files that do not fit on the output folder's disk are asked about
// before anything is written; cancelled, nothing starts.
TEST(BatchScheduler, NewFilesThatDoNotFitAreAskedAboutFirst) {
  TBatchRig rig;
  const auto paths = rig.MakeSources(3, 4.0);
  rig.PlanToOut(paths);
  TSmallDisk disk(rig.out, 64 * 1024);  // a 4 s file at 96 kbps needs about 48 KB
  ASSERT_TRUE(disk.Mounted());
  int64_t blocks = 0;
  for (const TMediaRow& row : rig.media.Rows()) blocks += (row.new_size + 4095) / 4096 * 4096;

  const TStartResult started = rig.Run();
  EXPECT_EQ(started.outcome, TStartOutcome::NotEnoughSpace);
  ASSERT_EQ(rig.frontEnd.spaceAsked.size(), 1u);
  const TSpaceNeed& asked = rig.frontEnd.spaceAsked[0];
  EXPECT_TRUE(asked.output_folder);
  EXPECT_EQ(asked.folder, rig.media.OutputFolder());
  EXPECT_EQ(asked.files, 3);
  EXPECT_EQ(asked.needed, WithSpaceMargin(blocks, 3, 4096));
  EXPECT_EQ(asked.free, 64 * 1024);
  EXPECT_TRUE(rig.frontEnd.finished.empty());
  EXPECT_EQ(rig.frontEnd.alerts, 0);
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{});
  for (const TMediaRow& row : rig.media.Rows()) EXPECT_EQ(row.state, TRowState::Planned);
}

// The disk fills during the batch: the row it fills on fails and leaves
// nothing, the rows not begun by then are left with one message for them
// all, and the files finished before are complete.
TEST(BatchScheduler, AFullDiskLeavesTheRowsNotBegunWithOneMessage) {
  TBatchRig rig(1);  // one row at a time: which rows begin before the disk is full is known
  const auto paths = rig.MakeSources(5, 4.0);
  rig.PlanToOut(paths);
  const auto before = rig.SourceBytes();
  rig.frontEnd.spaceAnswer = TSpaceAnswer::ConvertAnyway;
  {
    TSmallDisk disk(rig.out, 128 * 1024);  // room for two of the 48 KB files
    ASSERT_TRUE(disk.Mounted());
    EXPECT_EQ(rig.Run().outcome, TStartOutcome::Started);
    EXPECT_EQ(rig.frontEnd.spaceAsked.size(), 1u);
    EXPECT_EQ(rig.OutFiles(), (std::vector<std::string>{"tone0.lite.mp3", "tone1.lite.mp3"}));
    for (const char* name : {"tone0.lite.mp3", "tone1.lite.mp3"}) ExpectCompleteMp3((rig.out / name).string(), 4);
  }
  EXPECT_EQ(rig.SourceBytes(), before);
  const std::vector<TRowOutcome> outcomes = {TRowOutcome::Converted, TRowOutcome::Converted, TRowOutcome::Failed,
                                             TRowOutcome::NotRun, TRowOutcome::NotRun};
  for (std::size_t row = 0; row < outcomes.size(); ++row)
    EXPECT_EQ(rig.scheduler.RowResults()[row].outcome, outcomes[row]) << row;
  const TRowResult& full = rig.scheduler.RowResults()[2];
  EXPECT_EQ(full.err, ENOSPC);
  EXPECT_NE(full.reason.find(paths[2]), std::string::npos) << full.reason;
  EXPECT_NE(full.reason.find(std::strerror(ENOSPC)), std::string::npos) << full.reason;
  EXPECT_EQ(rig.media.Row(2).type, TRowType::ResizeError);
  // Only the rows that began are finished rows; the rest is told once.
  EXPECT_EQ(rig.frontEnd.finished.size(), 3u);
  const TBatchTotals& totals = rig.scheduler.LastTotals();
  EXPECT_TRUE(totals.DiskFull());
  EXPECT_EQ(totals.disk_full_folder, rig.out.string() + "/");
  EXPECT_EQ(totals.disk_full_err, ENOSPC);
  EXPECT_EQ(totals.disk_full_not_started, 2);
  EXPECT_EQ(DiskFullText(totals.disk_full_folder, totals.disk_full_err, totals.disk_full_not_started),
            "No space is left for the new files in \"" + rig.out.string() +
                "/\" (No space left on device): the 2 files not yet started were cancelled; the files converted "
                "so far are complete.");
  EXPECT_TRUE(rig.scheduler.LastTotals().stopped);
  ASSERT_EQ(rig.frontEnd.summaries.size(), 1u);
  EXPECT_EQ(rig.frontEnd.summaries[0].rfind("2 converted, 1 failed, 2 cancelled \u2014 ", 0), 0u)
      << rig.frontEnd.summaries[0];
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");

  // The next batch (the small disk gone) starts afresh: nothing is left
  // over from the full one.
  rig.Run();
  EXPECT_FALSE(rig.scheduler.LastTotals().DiskFull());
}

// Two sources of one name planned into one folder, a file already at the
// planned path, and its time-stamped name taken as well: every conversion
// gets a name of its own and nothing that was there is written over.
TEST(BatchScheduler, RowsPlanningOnePathNeverShareAFile) {
  TBatchRig rig(2);
  auto paths = rig.MakeSources(1, 2.0);
  fs::create_directories(rig.src / "a");
  fs::create_directories(rig.src / "b");
  fs::copy_file(paths[0], rig.src / "a" / "tone0.mp3");
  fs::copy_file(paths[0], rig.src / "b" / "tone0.mp3");
  paths.push_back((rig.src / "a" / "tone0.mp3").string());
  paths.push_back((rig.src / "b" / "tone0.mp3").string());
  rig.media.SetClock([] { return QDateTime(QDate(2017, 1, 1), QTime(9, 5, 7)); });
  rig.PlanToOut(paths);
  for (const auto& planned : NewPaths(rig.media))
    ASSERT_EQ(planned, (rig.out / "tone0.lite.mp3").string());

  fs::create_directories(rig.out);
  const std::vector<unsigned char> existing = {'m', 'i', 'n', 'e'};
  WriteAll(rig.out / "tone0.lite.mp3", existing);
  const std::string stamped = rig.media.OutputNameWithTimeDate(paths[0], NewPathText(rig.media.Row(0)));
  WriteAll(stamped, existing);

  rig.Run();

  EXPECT_EQ(ReadAll(rig.out / "tone0.lite.mp3"), existing);
  EXPECT_EQ(ReadAll(stamped), existing);
  std::set<std::string> used;
  for (const auto& r : rig.scheduler.RowResults()) {
    EXPECT_EQ(r.outcome, TRowOutcome::Converted);
    used.insert(r.outfile);
    ExpectCompleteMp3(r.outfile, 2);
  }
  EXPECT_EQ(used.size(), 3u);
  EXPECT_EQ(used, (std::set<std::string>{NumberedVariant(stamped, 2), NumberedVariant(stamped, 3),
                                         NumberedVariant(stamped, 4)}));
  // The rows keep their planned names.
  for (const auto& planned : NewPaths(rig.media))
    EXPECT_EQ(planned, (rig.out / "tone0.lite.mp3").string());
}

TEST(OutputClaim, NumberedVariantKeepsTheLiteEnding) {
  const std::pair<std::string, std::string> cases[] = {
      {"/Out/b_05Mar16_143005.lite.mp3", "/Out/b_05Mar16_143005_2.lite.mp3"},
      {"/Out/b.mp3", "/Out/b_2.mp3"},
      {"/Out.d/b", "/Out.d/b_2"},
      {"/Out/.lite.mp3", "/Out/_2.lite.mp3"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(NumberedVariant(in, 2), want) << in;
}

TEST(OutputClaim, LinksAndEarlierClaimsTakeANameAndTheSeriesGoesOn) {
  TTempDir dir;
  const fs::path victim = dir / "victim.mp3";
  WriteAll(victim, {1, 2, 3});
  fs::create_symlink(victim, dir / "link.lite.mp3");
  fs::create_symlink(dir / "nowhere", dir / "dangling.lite.mp3");
  TOutputClaims claims;
  EXPECT_FALSE(claims.TryClaim((dir / "link.lite.mp3").string()));
  EXPECT_FALSE(claims.TryClaim((dir / "dangling.lite.mp3").string()));
  EXPECT_TRUE(claims.TryClaim((dir / "free.lite.mp3").string()));
  EXPECT_FALSE(claims.TryClaim((dir / "free.lite.mp3").string()));  // claimed once only
  EXPECT_FALSE(fs::exists(dir / "free.lite.mp3"));                  // nothing is created

  const std::string stamped = (dir / "stamped.lite.mp3").string();
  auto got = ClaimConversionOutput((dir / "dangling.lite.mp3").string(), [&] { return stamped; }, claims);
  EXPECT_TRUE(got.claimed);
  EXPECT_EQ(got.path, stamped);
  // The name was taken when the file was to get it: the series goes on.
  ASSERT_TRUE(ClaimNextName(got, claims));
  EXPECT_EQ(got.path, NumberedVariant(stamped, 2));
  got = ClaimConversionOutput((dir / "dangling.lite.mp3").string(), [&] { return stamped; }, claims);
  EXPECT_EQ(got.path, NumberedVariant(stamped, 3));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_EQ(ReadAll(victim), (std::vector<unsigned char>{1, 2, 3}));
}

// While a row converts its final name stays free: the file grows under a
// hidden unfinished name beside it and gets the final name only complete with
// its tags. Nothing unfinished is left once the batch has ended.
TEST(BatchScheduler, NewFileTakesItsNameOnlyWhenCompleteWithItsTags) {
  TBatchRig rig(1);
  const fs::path tagged = rig.MakeTaggedSource(3.0);
  rig.PlanToOut({tagged.string()});
  const fs::path final_name = rig.out / "tagged.lite.mp3";
  std::vector<std::string> seen_midway;
  bool final_seen_midway = true;
  rig.OnceAtProgress(0, "50", [&] {
    seen_midway = rig.OutFiles();
    final_seen_midway = fs::exists(final_name);
  });
  rig.Run();
  // Beside the unfinished file, the lock that tells other runs it is in work.
  ASSERT_EQ(seen_midway.size(), 2u);
  EXPECT_FALSE(final_seen_midway);
  EXPECT_EQ(seen_midway[0], ".brimtavel-lock");
  EXPECT_TRUE(std::regex_match(seen_midway[1], std::regex(R"(\.tagged\.lite\.mp3\.[0-9a-f]{16}\.brimtavel-part)")))
      << seen_midway[1];
  ASSERT_EQ(rig.scheduler.RowResults()[0].outcome, TRowOutcome::Converted);
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{"tagged.lite.mp3"});
  EXPECT_EQ(rig.scheduler.RowResults()[0].out_bytes, static_cast<int64_t>(fs::file_size(final_name)));
  EXPECT_EQ(ReadTagBytes(final_name), ReadTagBytes(tagged));
  ExpectCompleteMp3(final_name.string(), 3);
}

// Covers of every kind - PNG, JPEG, and bytes no decoder understands under a
// JPEG label - convert, and reach the new file byte for byte with the tags.
TEST(BatchScheduler, CoversOfEveryKindArriveByteForByte) {
  TBatchRig rig(2);
  auto paths = rig.MakeSources(1, 2.0);
  const std::string bogus = "JFIF? no: text an old tagger wrote";
  const std::pair<std::string, std::vector<unsigned char>> covers[] = {
      {"png", MakePicture(rig.dir.path(), "png")},
      {"jpeg", MakePicture(rig.dir.path(), "mjpeg")},
      {"undecodable", std::vector<unsigned char>(bogus.begin(), bogus.end())},
  };
  std::vector<std::string> sources;
  for (const auto& [name, picture] : covers) {
    ASSERT_FALSE(picture.empty()) << name;
    const fs::path src = rig.src / (name + ".mp3");
    ASSERT_TRUE(MakeMp3WithCover(paths[0], name == "png" ? "image/png" : "image/jpeg", picture, src));
    sources.push_back(src.string());
  }
  fs::remove(paths[0]);
  rig.PlanToOut(sources);
  rig.Run();
  for (size_t i = 0; i < sources.size(); ++i) {
    SCOPED_TRACE(sources[i]);
    const TRowResult& r = rig.scheduler.RowResults()[i];
    ASSERT_EQ(r.outcome, TRowOutcome::Converted) << r.reason;
    const TTagBytes want = ReadTagBytes(sources[i]);
    ASSERT_EQ(want.id3v2_frames.size(), 2u);  // title and picture
    EXPECT_EQ(ReadTagBytes(r.outfile), want);
    ExpectCompleteMp3(r.outfile, 2);
  }
}

// The tags go into the new file with its audio, built in memory: a
// temporary folder that cannot be used plays no part, and the row converts
// with its tags.
TEST(BatchScheduler, ATemporaryFolderThatCannotBeUsedPlaysNoPart) {
  TBatchRig rig(1);
  const fs::path tagged = rig.MakeTaggedSource(1.0);
  WriteAll(rig.dir / "not-a-folder", {1});
  rig.PlanToOut({tagged.string()});
  {
    const TScopedEnv tmp("TMPDIR", (rig.dir / "not-a-folder").string());
    rig.Run();
  }
  const TRowResult& r = rig.scheduler.RowResults()[0];
  ASSERT_EQ(r.outcome, TRowOutcome::Converted) << r.reason;
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{"tagged.lite.mp3"});
  const TTagBytes want = ReadTagBytes(tagged);
  ASSERT_EQ(want.id3v2_frames.size(), 2u);  // title and picture
  EXPECT_EQ(ReadTagBytes(r.outfile), want);
  ExpectCompleteMp3(r.outfile, 1);
}

// The output folder removed while a row converts: the row fails, with a
// reason, instead of counting a file that does not exist as converted.
TEST(BatchScheduler, OutputFolderRemovedMidwayFailsTheRow) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(1, 3.0);
  rig.PlanToOut(paths);
  const auto removed = rig.OnceAtProgress(0, "40", [&] { fs::remove_all(rig.out); });
  rig.Run();
  ASSERT_TRUE(*removed);
  const TRowResult& r = rig.scheduler.RowResults()[0];
  EXPECT_EQ(r.outcome, TRowOutcome::Failed);
  EXPECT_NE(r.reason.find(paths[0]), std::string::npos) << r.reason;
  EXPECT_EQ(rig.media.Row(0).type, TRowType::ResizeError);
  EXPECT_FALSE(fs::exists(rig.out));
}

// Another program puts a file at the planned name while the row converts:
// that file is left alone and the new one takes the next name of the series.
TEST(BatchScheduler, NameTakenMeanwhileMovesTheFileToItsTimeStampedName) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(1, 3.0);
  rig.media.SetClock([] { return QDateTime(QDate(2017, 1, 1), QTime(9, 5, 7)); });
  rig.PlanToOut(paths);
  const fs::path planned = rig.out / "tone0.lite.mp3";
  const auto intruded = rig.OnceAtProgress(0, "50", [&] { WriteAll(planned, {'o', 't', 'h', 'e', 'r'}); });
  rig.Run();
  ASSERT_TRUE(*intruded);
  const TRowResult& r = rig.scheduler.RowResults()[0];
  ASSERT_EQ(r.outcome, TRowOutcome::Converted) << r.reason;
  EXPECT_EQ(r.outfile, rig.media.OutputNameWithTimeDate(paths[0], planned.string()));
  EXPECT_EQ(ReadAll(planned), (std::vector<unsigned char>{'o', 't', 'h', 'e', 'r'}));
  ExpectCompleteMp3(r.outfile, 3);
  EXPECT_EQ(rig.OutFiles().size(), 2u);
}

TEST(BatchScheduler, KeepTreeCreatesTheCopiedFolderBeforeConverting) {
  TBatchRig rig(2);
  auto paths = rig.MakeSources(1, 1.0);
  fs::create_directories(rig.src / "deep" / "er");
  fs::copy_file(paths[0], rig.src / "deep" / "er" / "x.mp3");
  paths.push_back((rig.src / "deep" / "er" / "x.mp3").string());
  rig.PlanToOut(paths, /*keep_tree=*/true);
  rig.Run();
  for (const auto& planned : NewPaths(rig.media)) {
    EXPECT_NE(planned.find("/ResizedFiles/"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(planned)) << planned;
  }
}

// The tags of the source reach the new file frame by frame, byte for byte.
TEST(BatchScheduler, ConvertedFileCarriesTheSourceTags) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(1, 2.0);
  const std::string script =
      "import sys\n"
      "from mutagen.id3 import ID3, TIT2, TPE1, TALB, COMM, TRCK\n"
      "t = ID3()\n"
      "t.add(TIT2(encoding=1, text='Tit\\u00e9le'))\n"
      "t.add(TPE1(encoding=0, text='Artist'))\n"
      "t.add(TALB(encoding=3, text='Album'))\n"
      "t.add(TRCK(encoding=0, text='7'))\n"
      "t.add(COMM(encoding=0, lang='eng', desc='', text='a comment'))\n"
      "t.save(sys.argv[1], v1=2, v2_version=3)\n";
  ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c", script, paths[0]}), 0);
  const auto source = ReadAll(paths[0]);
  rig.PlanToOut(paths);
  rig.Run();
  ASSERT_EQ(rig.scheduler.RowResults()[0].outcome, TRowOutcome::Converted);
  EXPECT_EQ(ReadAll(paths[0]), source);
  const TTagBytes want = ReadTagBytes(paths[0]);
  ASSERT_EQ(want.id3v2_frames.size(), 5u);
  ASSERT_EQ(want.id3v1.size(), 128u);
  EXPECT_EQ(ReadTagBytes(rig.out / "tone0.lite.mp3"), want);
}

// An output folder Start cannot use starts nothing and says why: one that
// cannot be written (a path through a plain file), and a typed one that is
// not a full path, refused at Start as at its commit, before anything is
// created in the current folder.
TEST(BatchScheduler, OutputFolderStartCannotUseStartsNothingAndSaysWhy) {
  const std::string relative = "brim-relative-out-" + std::to_string(::getpid());
  const struct {
    const char* name;
    bool typedOnly;  // typed into the box, never committed
    TStartOutcome outcome;
  } cases[] = {
      {"cannot be written", false, TStartOutcome::FolderNotWritable},
      {"not a full path", true, TStartOutcome::FolderNotFullPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBatchRig rig;
    auto paths = rig.MakeSources(1, 1.0);
    const fs::path blocker = rig.dir / "plain-file";
    WriteAll(blocker, {1});
    rig.media.SetOutputLayout(TOutputLayout::InFolder);
    if (c.typedOnly)
      rig.media.SetOutputFolderText(relative);
    else
      rig.media.CommitOutputFolder((blocker / "sub").string());
    rig.media.AddPaths(paths);
    const TStartResult started = rig.Run();
    EXPECT_EQ(started.outcome, c.outcome);
    EXPECT_EQ(started.warning,
              c.typedOnly ? OutputFolderRefusal(relative)
                          : rig.media.OutputFolder() +
                                " is not accessible.\r\n\r\nPlease check your write permissions or select another folder.");
    EXPECT_FALSE(fs::exists(fs::current_path() / relative));
    EXPECT_TRUE(rig.frontEnd.enables.empty());
    EXPECT_TRUE(rig.scheduler.RowResults().empty());
  }
}

TEST(BatchScheduler, EmptyOutputBoxAsksForAFolderAndStopsWhenNoneIsChosen) {
  TBatchRig rig;
  auto paths = rig.MakeSources(1, 1.0);
  rig.media.SetOutputLayout(TOutputLayout::InFolder);
  rig.media.AddPaths(paths);
  ASSERT_TRUE(rig.media.OutputFolder().empty());

  // The chooser is cancelled: nothing happens.
  EXPECT_EQ(rig.Run().outcome, TStartOutcome::NoOutputFolder);
  EXPECT_TRUE(rig.frontEnd.enables.empty());

  rig.frontEnd.folderAnswer = rig.out.string();
  EXPECT_TRUE(rig.Run().Started());
  EXPECT_EQ(rig.frontEnd.enables, (std::vector<bool>{false, true}));
  EXPECT_TRUE(fs::is_regular_file(rig.out / "tone0.lite.mp3"));
}

TEST(BatchScheduler, EmptyListOpensTheFileDialogFirst) {
  TBatchRig rig;
  auto paths = rig.MakeSources(1, 1.0);
  rig.media.SetOutputLayout(TOutputLayout::BesideSources);
  EXPECT_EQ(rig.Run().outcome, TStartOutcome::NoFiles);  // dialog cancelled
  EXPECT_TRUE(rig.frontEnd.enables.empty());
  rig.frontEnd.dialogAnswer = paths;
  EXPECT_TRUE(rig.Run().Started());
  EXPECT_EQ(rig.frontEnd.enables, (std::vector<bool>{false, true}));
  EXPECT_TRUE(fs::is_regular_file(rig.src / "tone0.lite.mp3"));
}

// Beside the sources, a first row that is not valid plans no folder; the
// check goes to the first row that has one.
TEST(BatchScheduler, ToSourceChecksTheFirstPlannedFolder) {
  TBatchRig rig;
  auto paths = rig.MakeSources(1, 1.0);
  const fs::path broken = rig.dir / "broken.mp3";
  WriteAll(broken, {1, 2, 3});
  rig.media.SetOutputLayout(TOutputLayout::BesideSources);
  rig.media.AddPaths({broken.string(), paths[0]});
  EXPECT_TRUE(rig.Run().Started());
  EXPECT_TRUE(fs::is_regular_file(rig.src / "tone0.lite.mp3"));
  EXPECT_EQ(rig.scheduler.RowResults()[0].outcome, TRowOutcome::Skipped);
}

// Files dropped while a batch runs are kept and listed when it has ended.
TEST(BatchScheduler, DropDuringABatchWaitsUntilTheBatchHasEnded) {
  TBatchRig rig(1);
  auto paths = rig.MakeSources(2, 1.0);
  rig.PlanToOut({paths[0]});
  size_t rows_during = 0;
  bool dropped = false;
  rig.frontEnd.onRelayout = [&] {
    if (dropped) return;
    dropped = true;
    EXPECT_TRUE(rig.media.AddPaths({paths[1]}).deferred);
    rows_during = rig.media.RowCount();
  };
  rig.Run();
  ASSERT_TRUE(dropped);
  EXPECT_EQ(rows_during, 1u);
  EXPECT_EQ(rig.media.RowCount(), 2u);
  EXPECT_TRUE(fs::is_regular_file(rig.out / "tone0.lite.mp3"));
}

// Cancelling from the main thread while two conversions run: the batch ends
// by itself, each cancelled conversion having removed its unfinished file, and
// the rows still waiting never start. Each conversion is held at its first
// progress short of the end until both are under way, so the cancel always
// finds them running, however the machine schedules the workers.
TEST(BatchScheduler, CancelDuringABatchEndsItWithoutUnfinishedFiles) {
  TBatchRig rig(2);
  auto paths = rig.MakeSources(4, 3.0);
  rig.PlanToOut(paths);
  std::mutex mu;
  std::condition_variable both_held;
  std::set<std::size_t> held;
  bool closed = false;
  rig.scheduler.SetProgressWatch([&](std::size_t row, int percent) {
    if (percent <= 0 || percent >= 100) return;
    std::unique_lock lock(mu);
    if (closed || !held.insert(row).second) return;
    if (held.size() == 2) {
      lock.unlock();
      rig.mainThread.RunAndWait([&] { rig.scheduler.StopConv(); });
      lock.lock();
      closed = true;
      both_held.notify_all();
      return;
    }
    // A deadline only so that a fault ends the test instead of hanging it.
    both_held.wait_for(lock, 60s, [&] { return closed; });
  });
  rig.Run();
  ASSERT_TRUE(closed) << "two conversions were never under way at once";
  EXPECT_FALSE(rig.scheduler.BatchRunning());
  const auto& results = rig.scheduler.RowResults();
  ASSERT_EQ(results.size(), 4u);
  for (std::size_t row = 0; row < results.size(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(results[row].outcome, held.count(row) ? TRowOutcome::Cancelled : TRowOutcome::NotRun);
    if (!results[row].outfile.empty()) EXPECT_FALSE(fs::exists(results[row].outfile)) << results[row].outfile;
  }
  // Neither a new file nor a hidden unfinished one is left.
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{});
  EXPECT_EQ(rig.frontEnd.lastTotals.converted, 0);
  EXPECT_EQ(rig.frontEnd.lastTotals.cancelled, 4);
  EXPECT_TRUE(rig.frontEnd.lastTotals.stopped);
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");
}

// A task that ends through an error nobody expected still ends the batch, and
// the window returns to idle.
TEST(BatchScheduler, UnexpectedErrorInATaskStillEndsTheBatch) {
  TBatchRig rig(2);
  auto paths = rig.MakeSources(2, 1.0);
  rig.PlanToOut(paths);
  rig.frontEnd.onRowFinished = [](int row, const TRowResult&) {
    if (row == 0) throw std::runtime_error("front end broke");
  };
  rig.Run();
  EXPECT_FALSE(rig.scheduler.BatchRunning());
  EXPECT_EQ(rig.frontEnd.Status(), "Idle");
  EXPECT_EQ(rig.frontEnd.enables, (std::vector<bool>{false, true}));
  EXPECT_FALSE(rig.scheduler.BatchRunning());
  // A new batch can start afterwards.
  rig.frontEnd.onRowFinished = nullptr;
  rig.Run();
  EXPECT_EQ(rig.frontEnd.enables, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace brim::test
