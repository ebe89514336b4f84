// Folders that change under a batch, and runs that share a folder.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "batch/conversion_lock.h"
#include "batch_fixture.h"
#include "platform/held_folder.h"

namespace brim::test {
namespace {

std::vector<std::string> HiddenIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.path().filename().string().front() == '.') names.push_back(e.path().filename().string());
  return names;
}

THeldFolder Hold(const fs::path& folder) {
  TResult<THeldFolder> held = THeldFolder::Open(folder.string());
  EXPECT_TRUE(held.Ok()) << held.Status().Text();
  return held.Ok() ? std::move(held).Value() : THeldFolder();
}

// One conversion is claimed by one holder at a time, in this process as in
// another; the last holder to leave takes the lock file with it.
TEST(ConversionLock, OneHolderPerConversionAcrossRuns) {
  TTempDir dir;
  const THeldFolder folder = Hold(dir.path());
  const uint64_t a = ConversionKey(1, 2, "a.lite.mp3"), b = ConversionKey(1, 2, "b.lite.mp3");
  EXPECT_NE(a, b);
  EXPECT_NE(a, ConversionKey(1, 3, "a.lite.mp3"));
  {
    TConversionLock first, again, other;
    ASSERT_EQ(first.Take(folder, a), TConversionLock::TTake::Taken);
    EXPECT_EQ(again.Take(folder, a), TConversionLock::TTake::OtherRun);
    EXPECT_EQ(other.Take(folder, b), TConversionLock::TTake::Taken);
    EXPECT_TRUE(fs::exists(dir / kConversionLockName));
    first.Release();
    EXPECT_TRUE(fs::exists(dir / kConversionLockName));  // b is still held
    EXPECT_EQ(again.Take(folder, a), TConversionLock::TTake::Taken);
  }
  EXPECT_FALSE(fs::exists(dir / kConversionLockName));

  // Another process holds a until it dies, however it dies.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    TConversionLock held;
    const bool taken = held.Take(folder, a) == TConversionLock::TTake::Taken;
    (void)!::write(ready[1], taken ? "y" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');
  TConversionLock mine;
  EXPECT_EQ(mine.Take(folder, a), TConversionLock::TTake::OtherRun);
  EXPECT_EQ(mine.Take(folder, b), TConversionLock::TTake::Taken);
  mine.Release();
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(mine.Take(folder, a), TConversionLock::TTake::Taken);
}

// Two holders that leave at the same moment: one of them still finds no key
// held and removes the lock file.
TEST(ConversionLock, HoldersLeavingAtOnceStillRemoveTheFile) {
  TTempDir dir;
  const THeldFolder folder = Hold(dir.path());
  for (int round = 0; round < 1000; ++round) {
    TConversionLock a, b;
    ASSERT_EQ(a.Take(folder, ConversionKey(1, 1, "a")), TConversionLock::TTake::Taken);
    ASSERT_EQ(b.Take(folder, ConversionKey(1, 2, "b")), TConversionLock::TTake::Taken);
    std::atomic<int> ready{0};
    const auto leave = [&ready](TConversionLock& lock) {
      ++ready;
      while (ready.load() < 2) {
      }
      lock.Release();
    };
    std::thread first(leave, std::ref(a)), second(leave, std::ref(b));
    first.join();
    second.join();
    ASSERT_FALSE(fs::exists(dir / kConversionLockName)) << "round " << round;
  }
}

// What a run that is gone left unfinished is removed; what a live run is
// writing, and anything that only looks alike, stays.
TEST(ConversionLock, OnlyUnfinishedFilesOfRunsThatAreGoneAreRemoved) {
  TTempDir dir;
  const THeldFolder folder = Hold(dir.path());
  const uint64_t dead = ConversionKey(1, 1, "a.lite.mp3"), live = ConversionKey(1, 2, "b.lite.mp3");
  const std::string dead_part = UnfinishedNameForKey("a.lite.mp3", dead);
  const std::string live_part = UnfinishedNameForKey("b.lite.mp3", live);
  EXPECT_TRUE(std::regex_match(dead_part, std::regex(R"(\.a\.lite\.mp3\.[0-9a-f]{16}\.brimtavel-part)"))) << dead_part;
  const std::vector<std::string> leftovers = {dead_part, "." + dead_part + ".tagnew-Ab3xY9"};
  const std::vector<std::string> kept = {live_part,
                                         "." + live_part + ".tagnew-Ab3xY9",
                                         "a.lite.mp3",
                                         ".a.lite.mp3.3f9a0c17d2e4.brimtavel-part.txt",
                                         ".a.lite.mp3.XYZ.brimtavel-part",
                                         "." + dead_part + ".tagnew-toolong"};
  for (const auto& name : leftovers) std::ofstream(dir / name) << "x";
  for (const auto& name : kept) std::ofstream(dir / name) << "x";
  fs::create_directory(dir / ("." + std::string("c.lite.mp3.0123456789abcdef.brimtavel-part")));

  TConversionLock writing;
  ASSERT_EQ(writing.Take(folder, live), TConversionLock::TTake::Taken);
  EXPECT_EQ(RemoveLeftoverUnfinishedFiles(folder), 2);
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir / ".c.lite.mp3.0123456789abcdef.brimtavel-part"));
}

// A lock file that cannot be used (a folder has its name): no key can be
// taken, and the claim fails naming the folder and the reason, with the errno.
TEST(ConversionLock, LockFileThatCannotBeOpenedFailsNamingTheFolder) {
  TTempDir dir;
  fs::create_directory(dir / kConversionLockName);
  std::ofstream(dir / "source.mp3") << "x";
  const THeldFolder folder = Hold(dir.path());
  const std::string expected = "cannot create a file in '" + dir.path().string() + "/': " + std::strerror(EISDIR);
  TConversionLock lock;
  const TResult<TConversionLock::TTake> taken = lock.Take(folder, ConversionKey(1, 2, "a.lite.mp3"));
  ASSERT_FALSE(taken.Ok());
  EXPECT_EQ(taken.Status().Errno(), EISDIR);
  EXPECT_EQ(taken.Status().Text(), expected);
  const TResult<TConversionClaim> claimed = ClaimConversion(folder, (dir / "source.mp3").string(), "a.lite.mp3");
  ASSERT_FALSE(claimed.Ok());
  EXPECT_EQ(claimed.Status().Errno(), EISDIR);
  EXPECT_EQ(claimed.Status().Text(), expected);
  EXPECT_TRUE(fs::is_directory(dir / kConversionLockName));
}

// The same in a batch: each row fails with that reason and nothing is made.
TEST(SharedFolders, LockFileThatCannotBeOpenedFailsTheRows) {
  TBatchRig rig(1);
  const auto sources = rig.MakeSources(2, 1.0);
  fs::create_directories(rig.out / kConversionLockName);
  rig.PlanToOut(sources);
  ASSERT_TRUE(rig.Run().Started());
  for (std::size_t row = 0; row < sources.size(); ++row) {
    SCOPED_TRACE(row);
    const TRowResult& r = rig.scheduler.RowResults()[row];
    EXPECT_EQ(r.outcome, TRowOutcome::Failed);
    EXPECT_EQ(r.reason, "converting '" + sources[row] + "' to '" +
                            (rig.out / ("tone" + std::to_string(row) + ".lite.mp3")).string() +
                            "' failed: cannot create a file in '" + rig.out.string() + "/': " + std::strerror(EISDIR));
  }
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{});
}

// The output folder renamed and replaced by a link mid-batch: every file
// still goes into the folder chosen at Start (now under its new name),
// nothing goes where the link leads, and nothing unfinished is left.
TEST(SharedFolders, OutputFolderSwappedMidBatchKeepsGettingTheFiles) {
  TBatchRig rig(1);
  rig.PlanToOut(rig.MakeSources(3, 2.0));
  const fs::path moved = rig.dir / "moved", elsewhere = rig.dir / "elsewhere";
  fs::create_directories(elsewhere);
  const auto swapped = rig.OnceAtProgress(0, "50", [&] {
    fs::rename(rig.out, moved);
    fs::create_directory_symlink(elsewhere, rig.out);
  });
  ASSERT_TRUE(rig.Run().Started());
  ASSERT_TRUE(*swapped);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const TRowResult& r = rig.scheduler.RowResults()[static_cast<size_t>(row)];
    EXPECT_EQ(r.outcome, TRowOutcome::Converted) << r.reason;
    ExpectCompleteMp3((moved / ("tone" + std::to_string(row) + ".lite.mp3")).string(), 2);
  }
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_EQ(HiddenIn(moved), std::vector<std::string>{});
}

// With the source tree kept, a link planted under the output folder that
// leads out of it is not followed: its rows fail, naming it, and nothing is
// made where it leads.
TEST(SharedFolders, PlantedLinkUnderTheTreeIsNotFollowed) {
  TBatchRig rig(1);
  const auto sources = rig.MakeSources(2, 2.0);
  fs::create_directories(rig.out);
  const fs::path elsewhere = rig.dir / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, rig.out / "ResizedFiles");
  rig.PlanToOut(sources, true);
  ASSERT_TRUE(rig.Run().Started());
  for (const TRowResult& r : rig.scheduler.RowResults()) {
    EXPECT_EQ(r.outcome, TRowOutcome::Failed);
    EXPECT_NE(r.reason.find("is reached through a link that leads out of '" + rig.out.string() + "/'"),
              std::string::npos)
        << r.reason;
  }
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

// A run killed mid-batch leaves unfinished files; the next run into that
// folder removes them and says so, and converts what the first left.
TEST(SharedFolders, NextRunRemovesWhatAKilledRunLeft) {
  TBatchRig rig;
  for (int i = 0; i < 4; ++i) fs::copy_file(CachedTone(i == 0 ? 3.0 : 30.0, i), rig.src / ("s" + std::to_string(i) + ".mp3"));
  const std::vector<std::string> convert = {BRIM_CLI_PATH, "convert", "--jobs", "2", "--out", rig.out.string(),
                                            rig.src.string()};
  int stdout_fd = -1;
  const pid_t pid = SpawnWithStdoutPipe(convert, &stdout_fd);
  ASSERT_GT(pid, 0);
  std::string first;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(stdout_fd, buf, sizeof buf)) > 0) {
    first.append(buf, static_cast<size_t>(n));
    if (first.find("converted: ") != std::string::npos) break;
  }
  // Killed while a conversion has its unfinished file (the next one may be
  // between two rows at the moment the first is reported).
  const auto writing = [&] {
    for (const auto& name : HiddenIn(rig.out))
      if (name.ends_with(".brimtavel-part")) return true;
    return false;
  };
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       !writing() && std::chrono::steady_clock::now() < until;)
    std::this_thread::yield();
  ::kill(pid, SIGKILL);
  ::close(stdout_fd);
  WaitForChild(pid);
  int parts = 0;
  for (const auto& name : HiddenIn(rig.out)) parts += name.ends_with(".brimtavel-part");
  ASSERT_GE(parts, 1) << first;

  std::string second;
  EXPECT_EQ(RunProgram(convert, &second), 0) << second;
  const std::string said = std::to_string(parts) + (parts == 1 ? " unfinished file of a stopped run removed"
                                                              : " unfinished files of stopped runs removed");
  EXPECT_NE(second.find(said), std::string::npos) << second;
  EXPECT_EQ(HiddenIn(rig.out), std::vector<std::string>{});
  EXPECT_EQ(rig.OutFiles().size(), 4u) << first << "\n---\n" << second;
}

// Three runs of one list into one folder at once: each source is converted
// once, by one of them; the others leave it to that run or find it done, and
// every run ends well.
TEST(SharedFolders, ConcurrentRunsConvertEachSourceOnce) {
  TBatchRig rig;
  for (int i = 0; i < 6; ++i) fs::copy_file(CachedTone(12.0, i), rig.src / ("s" + std::to_string(i) + ".mp3"));
  const std::vector<std::string> convert = {BRIM_CLI_PATH, "convert", "--jobs", "2", "--out", rig.out.string(),
                                            rig.src.string()};
  std::vector<pid_t> runs;
  std::vector<int> pipes;
  for (int i = 0; i < 3; ++i) {
    int fd = -1;
    runs.push_back(SpawnWithStdoutPipe(convert, &fd));
    pipes.push_back(fd);
  }
  std::vector<std::string> outputs(3);
  for (int i = 0; i < 3; ++i) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(pipes[static_cast<size_t>(i)], buf, sizeof buf)) > 0)
      outputs[static_cast<size_t>(i)].append(buf, static_cast<size_t>(n));
    ::close(pipes[static_cast<size_t>(i)]);
    EXPECT_EQ(WaitForChild(runs[static_cast<size_t>(i)]), 0) << outputs[static_cast<size_t>(i)];
  }
  std::map<std::string, int> converted;
  const std::regex line("^converted: (.*) -> .*$");
  for (const auto& output : outputs) {
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
      std::smatch m;
      if (std::regex_match(text, m, line)) ++converted[m[1].str()];
    }
  }
  EXPECT_EQ(converted.size(), 6u);
  for (const auto& [source, times] : converted) EXPECT_EQ(times, 1) << source;
  const auto files = rig.OutFiles();
  EXPECT_EQ(files.size(), 6u) << ::testing::PrintToString(files) << outputs[0] << "\n---\n"
                              << outputs[1] << "\n---\n" << outputs[2];
  for (int i = 0; i < 6; ++i) ExpectCompleteMp3((rig.out / ("s" + std::to_string(i) + ".lite.mp3")).string(), 12);
}

}  // namespace
}  // namespace brim::test

namespace brim::test {
namespace {

// transcode is a run into its OUTPUT's folder like any other: it removes what
// stopped runs left there, and says which files a failure concerns.
TEST(SharedFolders, TranscodeClearsLeftoversAndNamesBothFilesOnFailure) {
  TTempDir dir;
  const std::string stale = ".old.lite.mp3.0123456789abcdef.brimtavel-part";
  std::ofstream(dir / stale) << "half a file";
  const std::string source = (dir / "a.mp3").string(), output = (dir / "a.lite.mp3").string();
  fs::copy_file(CachedTone(1.0, 0), source);
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "transcode", "--bitrate", "64000", source, output}, &out), 0) << out;
  EXPECT_FALSE(fs::exists(dir / stale));
  EXPECT_EQ(HiddenIn(dir.path()), std::vector<std::string>{});

  const std::string junk = (dir / "junk.mp3").string();
  std::ofstream(junk) << std::string(4096, 'j');
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "transcode", "--bitrate", "64000", junk, (dir / "j.mp3").string()}, &out), 1);
  EXPECT_NE(out.find("transcode: converting '" + junk + "' to '" + (dir / "j.mp3").string() + "' failed: "),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace brim::test
