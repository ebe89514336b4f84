#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "batch_fixture.h"
#include "support/audio_fixtures.h"
#include "support/exfat_folder.h"
#include "support/id3v2_fixtures.h"

namespace brim::test {
namespace {

// The numbers of the summary line.
struct TSummary {
  bool found = false;
  int converted = 0, failed = 0, skipped = 0, cancelled = 0;
  long long before = 0, after = 0;
};

TSummary ParseSummary(const std::string& output) {
  static const std::regex re(
      R"((\d+) converted, (\d+) failed, (\d+) skipped \(not valid\), (\d+) cancelled; (\d+) bytes before, (\d+) bytes after)");
  TSummary s;
  std::smatch m;
  if (!std::regex_search(output, m, re)) return s;
  s.found = true;
  s.converted = std::stoi(m[1]);
  s.failed = std::stoi(m[2]);
  s.skipped = std::stoi(m[3]);
  s.cancelled = std::stoi(m[4]);
  s.before = std::stoll(m[5]);
  s.after = std::stoll(m[6]);
  return s;
}

TEST(ConvertCli, ConvertsEveryFileAndPrintsTheSummary) {
  TBatchRig rig;
  auto paths = rig.MakeSources(2, 2.0);
  std::string out;
  const int status = RunProgram(
      {BRIM_CLI_PATH, "convert", "--rate", "128 kbps", "--out", rig.out.string(), "--stats",
       rig.src.string()},
      &out);
  EXPECT_EQ(status, 0) << out;
  const TSummary s = ParseSummary(out);
  ASSERT_TRUE(s.found) << out;
  EXPECT_EQ(s.converted, 2);
  EXPECT_EQ(s.failed + s.skipped + s.cancelled, 0);
  EXPECT_EQ(s.before, static_cast<long long>(fs::file_size(paths[0]) + fs::file_size(paths[1])));
  EXPECT_EQ(s.after, static_cast<long long>(fs::file_size(rig.out / "tone0.lite.mp3") +
                                            fs::file_size(rig.out / "tone1.lite.mp3")));
  EXPECT_LT(s.after, s.before);  // 192 kbps down to 128 kbps
  int converted_lines = 0;
  for (const auto& line : Lines(out)) converted_lines += line.rfind("converted: ", 0) == 0;
  EXPECT_EQ(converted_lines, 2) << out;  // not a terminal: one line per finished file
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(most progress publications for one file (\d+))")))
      << out;
  EXPECT_LE(std::stoi(m[1]), 102);
  EXPECT_GT(std::stoi(m[1]), 50);
}

TEST(ConvertCli, ExitStatusForNotValidFilesUsageAndAnUnwritableFolder) {
  TBatchRig rig;
  auto paths = rig.MakeSources(1, 1.0);
  WriteAll(rig.src / "broken.mp3", std::vector<unsigned char>(2000, 7));
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--out", rig.out.string(), rig.src.string()}, &out), 1)
      << out;
  const TSummary s = ParseSummary(out);
  EXPECT_EQ(s.converted, 1) << out;
  EXPECT_EQ(s.skipped, 1) << out;

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--jobs", "0", paths[0]}, {"--frobnicate", paths[0]}, {"--out"},
        std::vector<std::string>{}}) {
    std::vector<std::string> argv = {BRIM_CLI_PATH, "convert"};
    argv.insert(argv.end(), bad.begin(), bad.end());
    EXPECT_EQ(RunProgram(argv), 2) << (bad.empty() ? "(no arguments)" : bad[0]);
  }

  const fs::path blocker = rig.dir / "plain-file";
  WriteAll(blocker, {1});
  out.clear();
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--out", (blocker / "x").string(), paths[0]}, &out), 1);
  EXPECT_NE(out.find("is not accessible."), std::string::npos) << out;
  EXPECT_FALSE(ParseSummary(out).found) << out;
}

// Runs convert with standard output on a pipe, sends SIGINT (interrupts
// times) as soon as the first file is reported, and collects everything.
int ConvertAndInterrupt(const std::vector<std::string>& args, int interrupts, std::string& output) {
  std::vector<std::string> argv = {BRIM_CLI_PATH, "convert"};
  argv.insert(argv.end(), args.begin(), args.end());
  int stdout_fd = -1;
  const pid_t pid = SpawnWithStdoutPipe(argv, &stdout_fd);
  if (pid < 0) return -1;
  bool sent = false;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(stdout_fd, buf, sizeof buf)) > 0) {
    output.append(buf, static_cast<size_t>(n));
    if (!sent && output.find("converted: ") != std::string::npos) {
      sent = true;
      for (int i = 0; i < interrupts; ++i) ::kill(pid, SIGINT);
    }
  }
  ::close(stdout_fd);
  return WaitForChild(pid);
}

// Ctrl-C in the middle of a batch: the files already converted stay complete,
// every other one is gone, sources are untouched; a second Ctrl-C changes
// nothing about that.
TEST(ConvertCli, CtrlCCancelsAndLeavesNoPartialFile) {
  for (int interrupts : {1, 2}) {
    SCOPED_TRACE(interrupts);
    TBatchRig rig;
    rig.MakeSources(8, 3.0);
    const auto before = rig.SourceBytes();
    std::string out;
    const int status =
        ConvertAndInterrupt({"--jobs", "1", "--out", rig.out.string(), rig.src.string()}, interrupts, out);
    EXPECT_EQ(status, 130) << out;
    const TSummary s = ParseSummary(out);
    ASSERT_TRUE(s.found) << out;
    EXPECT_GE(s.converted, 1);
    EXPECT_GE(s.cancelled, 1) << out;
    EXPECT_EQ(s.converted + s.cancelled, 8) << out;
    EXPECT_EQ(rig.SourceBytes(), before);
    // Exactly the reported files exist, each complete.
    std::vector<std::string> reported;
    for (const auto& line : Lines(out)) {
      std::smatch m;
      if (std::regex_search(line, m, std::regex(R"(^converted: .* -> (.*) \(\d+ -> \d+ bytes\)$)")))
        reported.push_back(fs::path(m[1].str()).filename().string());
    }
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(rig.OutFiles(), reported) << out;
    for (const auto& name : reported) ExpectCompleteMp3((rig.out / name).string(), 3);
  }
}

// Sources with both tags and a cover: two short ones (rows 0 and 3) and four
// long ones, so that a batch of two at a time has converted a file while
// others still run or wait.
struct TTaggedSources {
  std::vector<fs::path> paths;
  TTaggedSources(TBatchRig& rig, int long_copies = 12) {
    const fs::path tone = CachedTone(3.0, 0);
    const fs::path long_tone = rig.dir / "long-tone.mp3";
    EXPECT_TRUE(RepeatFile(tone, long_copies, long_tone));
    std::mt19937 random(11);
    std::vector<unsigned char> cover(30000);
    for (auto& b : cover) b = static_cast<unsigned char>(random());
    for (int i = 0; i < 6; ++i) {
      const fs::path p = rig.src / ("song" + std::to_string(i) + ".mp3");
      EXPECT_TRUE(MakeMp3WithCover(i == 0 || i == 3 ? tone : long_tone, "image/png", cover, p));
      paths.push_back(p);
    }
  }
};

// Every file under a final name in out/ decodes to its source's full length
// and carries its source's tags byte for byte. Returns how many there are.
int ExpectEveryFinalFileComplete(const TBatchRig& rig, const TTaggedSources& sources) {
  int finals = 0;
  for (const auto& e : fs::directory_iterator(rig.out)) {
    const std::string name = e.path().filename().string();
    if (name.front() == '.') {
      // Only ever a hidden unfinished file (or the file its tags were being
      // written through), or the lock of a killed run.
      EXPECT_TRUE(name.find(".brimtavel-part") != std::string::npos || name == ".brimtavel-lock") << name;
      continue;
    }
    SCOPED_TRACE(name);
    ++finals;
    const fs::path source = rig.src / (name.substr(0, name.size() - std::string(".lite.mp3").size()) + ".mp3");
    EXPECT_TRUE(std::find(sources.paths.begin(), sources.paths.end(), source) != sources.paths.end());
    const TAudioProbe in = ProbeAudio(source), out = ProbeAudio(e.path());
    EXPECT_TRUE(out.opened);
    EXPECT_EQ(out.decode_errors, 0);
    EXPECT_NEAR(static_cast<double>(out.samples), static_cast<double>(in.samples), 2 * 1152.0);
    EXPECT_EQ(ReadTagBytes(e.path()), ReadTagBytes(source));
  }
  return finals;
}

// What a test does to a running convert once it has reported its first file.
enum class TInterference { Signal, ClosePipe };

int ConvertAndInterfere(const TBatchRig& rig, TInterference what, int sig, std::string& output) {
  int stdout_fd = -1;
  const pid_t pid = SpawnWithStdoutPipe(
      {BRIM_CLI_PATH, "convert", "--jobs", "2", "--out", rig.out.string(), rig.src.string()}, &stdout_fd);
  if (pid < 0) return -1;
  char buf[4096];
  ssize_t n;
  bool done = false;
  while ((n = ::read(stdout_fd, buf, sizeof buf)) > 0) {
    output.append(buf, static_cast<size_t>(n));
    if (done || output.find("converted: ") == std::string::npos) continue;
    done = true;
    if (what == TInterference::ClosePipe) break;
    ::kill(pid, sig);
  }
  ::close(stdout_fd);
  return WaitForChild(pid);
}

// A closed terminal, a kill, a closed pipe in the middle of a batch: whatever
// ends it, every file under a final name is complete with its tags, and the
// exit status names the signal (128 + N; a killed process has none).
TEST(ConvertCli, SignalsMidBatchLeaveOnlyCompleteTaggedFilesUnderFinalNames) {
  const struct {
    const char* name;
    TInterference what;
    int sig;
    int status;
  } cases[] = {
      {"SIGHUP", TInterference::Signal, SIGHUP, 129},
      {"SIGTERM", TInterference::Signal, SIGTERM, 143},
      {"SIGKILL", TInterference::Signal, SIGKILL, 1000 + SIGKILL},
      {"closed pipe", TInterference::ClosePipe, 0, 128 + SIGPIPE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBatchRig rig;
    const TTaggedSources sources(rig);
    const auto before = rig.SourceBytes();
    std::string out;
    EXPECT_EQ(ConvertAndInterfere(rig, c.what, c.sig, out), c.status) << out;
    EXPECT_EQ(rig.SourceBytes(), before);
    const int finals = ExpectEveryFinalFileComplete(rig, sources);
    EXPECT_GE(finals, 1);
    EXPECT_LT(finals, 6) << "the batch ended before it was interrupted";
    if (c.sig != SIGKILL) {
      // Cancelled cleanly: nothing unfinished is left either.
      for (const auto& name : rig.OutFiles()) EXPECT_NE(name.front(), '.') << name;
    }
  }
}

// A file-size limit fails the files that would pass it, like a full disk:
// they leave nothing, the others are complete, and the exit status is 1.
TEST(ConvertCli, FileSizeLimitFailsTheLargeFilesAndLeavesOnlyCompleteOnes) {
  TBatchRig rig;
  const TTaggedSources sources(rig);
  TSpawnOptions limited;
  limited.file_size_limit = 200 * 1024;  // the short files fit, the long ones do not
  std::string out;
  const int status = RunProgram({BRIM_CLI_PATH, "convert", "--jobs", "2", "--out", rig.out.string(), rig.src.string()},
                                &out, limited);
  EXPECT_EQ(status, 1) << out;
  const TSummary s = ParseSummary(out);
  EXPECT_EQ(s.converted, 2) << out;
  EXPECT_EQ(s.failed, 4) << out;
  EXPECT_EQ(ExpectEveryFinalFileComplete(rig, sources), 2);
  EXPECT_EQ(rig.OutFiles(), (std::vector<std::string>{"song0.lite.mp3", "song3.lite.mp3"}));
  for (int i : {1, 2, 4, 5}) {
    const std::string prefix = "failed: " + sources.paths[static_cast<size_t>(i)].string() + ": ";
    int lines = 0;
    for (const auto& line : Lines(out))
      lines += line.starts_with(prefix) && line.find(std::strerror(EFBIG)) != std::string::npos;
    EXPECT_EQ(lines, 1) << i << "\n" << out;
  }
}

// The full-disk shim for a child: writes below folder fail with ENOSPC once
// after_bytes have been written there.
TSpawnOptions FullDisk(const fs::path& folder, long long after_bytes = 0,
                       std::vector<std::string> more_env = {}) {
  TSpawnOptions options;
  options.env = {std::string("LD_PRELOAD=") + BRIM_FULL_DISK_SHIM, "BRIM_FULL_DIR=" + folder.string(),
                 "BRIM_FULL_AFTER=" + std::to_string(after_bytes)};
  options.env.insert(options.env.end(), more_env.begin(), more_env.end());
  return options;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A full output disk: the file it fills on fails with one line naming it
// and the reason; the files not begun then are cancelled and told of in one
// line on standard error, not one each; what FFmpeg logs goes to standard
// error, each line naming its file; no file is left.
TEST(ConvertCli, FullDiskFailsOneFileAndCancelsTheRestInOneLine) {
  TBatchRig rig;
  auto paths = rig.MakeSources(3, 2.0);
  fs::create_directories(rig.out);
  // One file at a time: the two after the first have not begun when it fails.
  const TProgramOutput run = RunProgramApart(
      {BRIM_CLI_PATH, "convert", "--jobs", "1", "--out", rig.out.string(), rig.src.string()}, FullDisk(rig.out));
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::string full = std::strerror(ENOSPC);
  EXPECT_EQ(Count(run.out, full), 1) << run.out;
  int failed_lines = 0;
  for (const auto& p : paths) failed_lines += Count(run.out, "failed: " + p + ": converting '" + p + "'");
  EXPECT_EQ(failed_lines, 1) << run.out;
  EXPECT_EQ(Count(run.out, "cancelled: "), 0) << run.out;
  const TSummary s = ParseSummary(run.out);
  EXPECT_EQ(s.failed, 1) << run.out;
  EXPECT_EQ(s.cancelled, 2) << run.out;
  const std::string told = "brimtavel-cli: " + DiskFullText(rig.out.string() + "/", ENOSPC, 2);
  int told_lines = 0;
  for (const auto& line : Lines(run.err)) {
    told_lines += line == told;
    EXPECT_TRUE(line == told || std::any_of(paths.begin(), paths.end(),
                                            [&](const std::string& p) { return line.starts_with(p + ": "); }))
        << line;
  }
  EXPECT_EQ(told_lines, 1) << run.err;
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{});
}

// A tmpfs of the given size as the output folder's disk, mounted for the test.
class TTmpfsFolder {
 public:
  TTmpfsFolder(const fs::path& folder, const std::string& size) : folder_(folder) {
    fs::create_directories(folder);
    mounted_ = RunProgram({"/usr/bin/mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", folder.string()}, &error_) == 0;
  }
  ~TTmpfsFolder() {
    if (mounted_) RunProgram({"/usr/bin/umount", folder_.string()});
  }
  TTmpfsFolder(const TTmpfsFolder&) = delete;
  TTmpfsFolder& operator=(const TTmpfsFolder&) = delete;
  bool Mounted() const { return mounted_; }
  const std::string& Error() const { return error_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
  std::string error_;
};

// 60 MB of estimated new files for a 20 MiB disk: convert writes nothing and
// names both sizes and the folder (exit status 1). With --no-space-check it
// converts until the disk is full: the file finished by then is complete,
// the one being written leaves nothing, the rest is cancelled in one line.
TEST(ConvertCli, NewFilesThatDoNotFitConvertNothingUnlessTheCheckIsOff) {
  TBatchRig rig;
  for (int i = 0; i < 4; ++i) fs::copy_file(CachedTone(375.0, 0), rig.src / ("long" + std::to_string(i) + ".mp3"));
  const TTmpfsFolder disk(rig.out, "20m");
  ASSERT_TRUE(disk.Mounted()) << disk.Error();
  const std::vector<std::string> convert = {BRIM_CLI_PATH, "convert", "--rate", "320k", "--jobs", "1",
                                            "--out", rig.out.string(), rig.src.string()};

  const TProgramOutput refused = RunProgramApart(convert, {{"LC_ALL=C"}});
  EXPECT_EQ(refused.status, 1) << refused.out << refused.err;
  static const std::regex line(
      "brimtavel-cli: not enough space in the output folder (.*): The new files need about ([0-9.]+) MB "
      "\\([0-9.]+ MiB\\); the output folder has 21\\.0 MB \\(20\\.0 MiB\\) free\\. Nothing was converted; "
      "--no-space-check converts anyway\\.\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(refused.err, m, line)) << refused.err;
  EXPECT_EQ(m[1].str(), rig.out.string() + "/");
  EXPECT_GT(std::stod(m[2].str()), 60.0);  // four files of 375 s at 320 kbps: 15 MB each
  EXPECT_EQ(refused.out.find("converted:"), std::string::npos) << refused.out;
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{});

  std::vector<std::string> anyway = convert;
  anyway.insert(anyway.begin() + 2, "--no-space-check");
  const TProgramOutput run = RunProgramApart(anyway);
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const TSummary s = ParseSummary(run.out);
  EXPECT_EQ(s.converted, 1) << run.out;
  EXPECT_EQ(s.failed, 1) << run.out;
  EXPECT_EQ(s.cancelled, 2) << run.out;
  EXPECT_EQ(Count(run.err, "brimtavel-cli: " + DiskFullText(rig.out.string() + "/", ENOSPC, 2) + "\n"), 1)
      << run.err;
  const std::vector<std::string> left = rig.OutFiles();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].ends_with(".lite.mp3")) << left[0];
  ExpectCompleteMp3((rig.out / left[0]).string(), 375);
}

// The tags are written into the new file with its audio: an output disk
// with room for the audio but not for the tags with their 30 KB cover fails
// the row - no file, exit 1 - instead of leaving a converted file without
// its tags; a full temporary folder plays no part, nothing is written there.
TEST(ConvertCli, FullDiskForTheTagsFailsTheRowAndTheTemporaryFolderPlaysNoPart) {
  TBatchRig rig;
  const TTaggedSources sources(rig, 1);
  for (size_t i = 1; i < sources.paths.size(); ++i) fs::remove(sources.paths[i]);  // one source: song0
  const fs::path tmp = rig.dir / "tmp";
  fs::create_directories(tmp);
  // What the conversion alone writes into out/: the same audio without tags.
  const fs::path plain = rig.dir / "plain.mp3";
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "transcode", "--bitrate", "96000", sources.paths[0].string(), plain.string()}), 0);
  const long long audio = static_cast<long long>(fs::file_size(plain));
  const fs::path made = rig.out / "song0.lite.mp3";

  fs::create_directories(rig.out);
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--out", rig.out.string(), rig.src.string()}, &out,
                       FullDisk(rig.out, audio + 4096)),
            1)
      << out;
  const std::string reason = "failed: " + sources.paths[0].string() + ": converting '" + sources.paths[0].string() +
                             "' to '" + made.string() + "' failed: ";
  EXPECT_NE(out.find(reason), std::string::npos) << out;
  EXPECT_NE(out.find(std::strerror(ENOSPC)), std::string::npos) << out;
  EXPECT_EQ(ParseSummary(out).failed, 1) << out;
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{});

  fs::remove_all(rig.out);
  fs::create_directories(rig.out);
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--out", rig.out.string(), rig.src.string()}, &out,
                       FullDisk(tmp, 0, {"TMPDIR=" + tmp.string()})),
            0)
      << out;
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{"song0.lite.mp3"});
  EXPECT_EQ(ExpectEveryFinalFileComplete(rig, sources), 1);
  EXPECT_EQ(fs::directory_iterator(tmp), fs::directory_iterator()) << "temporary files left";
}

// Ctrl-C while the list is still being built (here: the scan of a 4 GiB file
// with no frame in it, which takes many seconds) ends at once with 130.
TEST(ConvertCli, CtrlCWhileListingEndsAtOnce) {
  TBatchRig rig;
  const fs::path big = rig.src / "big.mp3";
  WriteAll(big, {});
  fs::resize_file(big, UINTMAX_C(4) << 30);  // sparse: zeros, no disk space
  int stdout_fd = -1;
  const pid_t pid = SpawnWithStdoutPipe({BRIM_CLI_PATH, "convert", "--out", rig.out.string(), big.string()}, &stdout_fd);
  ASSERT_GT(pid, 0);
  // The scan has begun once the child holds the file open.
  const auto scanning = [&] {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
      if (fs::read_symlink(fd.path(), ec) == big) return true;
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!scanning() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(scanning()) << "the scan never began";
  const auto sent = std::chrono::steady_clock::now();
  ::kill(pid, SIGINT);
  const std::string output = ReadToEnd(stdout_fd);
  EXPECT_EQ(WaitForChild(pid), 130);
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(2));
  EXPECT_EQ(output, "") << "the batch must not have started";
  EXPECT_FALSE(fs::exists(rig.out));
}

// The columns a line of text takes, for names of one-column characters.
int Columns(const std::string& line) {
  int n = 0;
  for (const unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

// The lines a terminal shows, the cursor movements of the redraw taken out.
std::vector<std::string> TerminalLines(const std::string& text) {
  return Lines(std::regex_replace(text, std::regex("\x1b\\[[0-9]*[FJ]|\r"), ""));
}

// On a terminal the live lines (status and one bar per running file) are cut
// to its width, read anew for every drawing, so a long name never wraps and
// a narrower terminal is followed.
TEST(ConvertCli, LiveLinesFitTheTerminalAndFollowAResize) {
  TBatchRig rig;
  // Without a Xing header the frame count comes from the size, so the copies
  // joined together show their true progress.
  const fs::path tone = rig.dir / "tone.mp3", long_tone = rig.dir / "long.mp3";
  ASSERT_EQ(RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                        "sine=frequency=440:duration=3", "-ac", "2", "-c:a", "libmp3lame", "-b:a", "192k",
                        "-id3v2_version", "0", "-write_xing", "0", tone.string()}),
            0);
  ASSERT_TRUE(RepeatFile(tone, 25, long_tone));
  const std::string name = "Ein sehr langer Titel über Flüsse und Städte und noch viel mehr Wörter als Platz ist";
  fs::copy_file(long_tone, rig.src / (name + ".mp3"));
  fs::copy_file(long_tone, rig.src / (name + " II.mp3"));

  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 60;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  const pid_t pid = SpawnProgram({BRIM_CLI_PATH, "convert", "--jobs", "2", "--out", rig.out.string(),
                                  rig.src.string()},
                                 slave, -1);
  ::close(slave);
  ASSERT_GT(pid, 0);
  std::string output;
  size_t resized_at = std::string::npos;  // what was read before the resize
  // Written into the terminal by the test right after the resize: what the
  // tool wrote before it comes before this mark, what it wrote after comes
  // after it.
  const std::string mark = "<resized>";
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 100) > 0) {
      char buf[4096];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;  // the child has closed the terminal
      output.append(buf, static_cast<size_t>(n));
    }
    if (resized_at == std::string::npos && output.find("  [") != std::string::npos) {
      resized_at = output.size();
      size.ws_col = 30;
      ::ioctl(master, TIOCSWINSZ, &size);
      const int terminal = ::open(::ptsname(master), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      EXPECT_GE(terminal, 0) << "cannot open the terminal's other side";
      if (terminal >= 0) {
        EXPECT_EQ(::write(terminal, mark.data(), mark.size()), static_cast<ssize_t>(mark.size()));
        ::close(terminal);
      }
    }
  }
  ::close(master);
  EXPECT_EQ(WaitForChild(pid), 0);
  ASSERT_NE(resized_at, std::string::npos) << "no bar was drawn";
  // A drawing may have read the width before the resize and written its
  // lines after the mark; the next clearing of the live lines written after
  // the mark begins a drawing that read the width after it, and so does every
  // drawing from there on.
  const size_t marked_at = output.find(mark, resized_at);
  ASSERT_NE(marked_at, std::string::npos);
  const size_t cleared_at = output.find("\x1b[J", marked_at);
  ASSERT_NE(cleared_at, std::string::npos) << "nothing was drawn after the resize";
  const size_t settled_at = cleared_at + 3;  // from here on everything was drawn after it

  int bars_before = 0, bars_after = 0;
  for (const auto& line : TerminalLines(output.substr(0, resized_at))) {
    if (!line.starts_with("  [") && line.find("% completed (") == std::string::npos) continue;
    EXPECT_LE(Columns(line), 59) << line;
    if (line.starts_with("  [")) {
      ++bars_before;
      EXPECT_EQ(Columns(line), 59) << line;  // cut by characters, not bytes
    }
  }
  for (const auto& line : TerminalLines(output.substr(settled_at))) {
    if (!line.starts_with("  [") && line.find("% completed (") == std::string::npos) continue;
    EXPECT_LE(Columns(line), 29) << line;
    bars_after += line.starts_with("  [");
  }
  EXPECT_GE(bars_before, 1);
  EXPECT_GE(bars_after, 1) << "no bar was drawn after the resize";
  EXPECT_NE(output.find("2 converted, 0 failed"), std::string::npos) << output;
}

}  // namespace
}  // namespace brim::test

namespace brim::test {
namespace {

// The same command twice: the second run converts nothing, writes nothing and
// ends with status 0; --again converts anyway (the files there stay, the new
// ones take time-stamped names).
TEST(ConvertCli, RunningItAgainKeepsWhatIsDoneUnlessAgain) {
  TBatchRig rig;
  rig.MakeSources(2, 2.0);
  const std::vector<std::string> convert = {BRIM_CLI_PATH, "convert", "--out", rig.out.string(), rig.src.string()};
  std::string first, second, again;
  ASSERT_EQ(RunProgram(convert, &first), 0) << first;
  const auto files = rig.OutFiles();
  ASSERT_EQ(files, (std::vector<std::string>{"tone0.lite.mp3", "tone1.lite.mp3"}));
  const auto bytes = ReadAll(rig.out / "tone0.lite.mp3");

  EXPECT_EQ(RunProgram(convert, &second), 0) << second;
  EXPECT_EQ(rig.OutFiles(), files);
  EXPECT_EQ(ReadAll(rig.out / "tone0.lite.mp3"), bytes);
  const auto lines = Lines(second);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("0 converted, 2 done before \u2014 ", 0), 0u) << second;
  EXPECT_NE(second.find("done before: " + (rig.src / "tone0.mp3").string()), std::string::npos) << second;
  EXPECT_EQ(ParseSummary(second).converted, 0);

  std::vector<std::string> forced = convert;
  forced.insert(forced.begin() + 2, "--again");
  EXPECT_EQ(RunProgram(forced, &again), 0) << again;
  EXPECT_EQ(ParseSummary(again).converted, 2) << again;
  EXPECT_EQ(rig.OutFiles().size(), 4u);
  EXPECT_EQ(ReadAll(rig.out / "tone0.lite.mp3"), bytes);
}

// A 32 kbps mono source grows at the default 96 kbps: converted and named at
// the end, or left out with --skip-larger.
TEST(ConvertCli, FilesThatWouldGrowAreNamedOrSkipped) {
  TBatchRig rig;
  TToneSpec low;
  low.seconds = 2.0;
  low.channels = 1;
  low.bitrate = "32k";
  ASSERT_TRUE(MakeToneMp3(rig.src / "small.mp3", low));
  rig.MakeSources(1, 2.0);

  std::string skipped;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--skip-larger", "--out", rig.out.string(), rig.src.string()},
                       &skipped),
            0)
      << skipped;
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{"tone0.lite.mp3"});
  EXPECT_NE(skipped.find("skipped (would not get smaller): " + (rig.src / "small.mp3").string()), std::string::npos)
      << skipped;
  EXPECT_EQ(Lines(skipped).back().rfind("1 converted, 1 skipped as not smaller \u2014 ", 0), 0u) << skipped;

  std::string converted;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--out", rig.out.string(), rig.src.string()}, &converted), 0)
      << converted;
  EXPECT_TRUE(fs::is_regular_file(rig.out / "small.lite.mp3"));
  EXPECT_GT(fs::file_size(rig.out / "small.lite.mp3"), fs::file_size(rig.src / "small.mp3"));
  EXPECT_NE(converted.find("not smaller: " + (rig.src / "small.mp3").string() + " ("), std::string::npos) << converted;
  // The other row was there from the first run.
  EXPECT_EQ(Lines(converted).back().rfind("1 converted, 1 done before \u2014 ", 0), 0u) << converted;
}

// The number after "\"key\": " in a line of plan --json; -1 when absent.
long long JsonNumber(const std::string& line, const std::string& key) {
  const std::string field = "\"" + key + "\": ";
  const size_t at = line.find(field);
  return at == std::string::npos ? -1 : std::stoll(line.substr(at + field.size()));
}

// A VBR file cut in half keeps the Xing header of the whole, which promises
// twice the frames that are there (and the whole file's size). The list
// counts the frames instead: the estimate comes within a few percent of what
// the conversion writes, the class follows from it, and a second run finds
// the new file done before instead of converting the source again.
TEST(ConvertCli, ASourceCutShortIsEstimatedAndFoundDoneAsItReallyIs) {
  TBatchRig rig;
  const fs::path whole = rig.dir / "whole.mp3";
  ASSERT_EQ(RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                        "anoisesrc=duration=20:color=white:amplitude=0.2:seed=7:sample_rate=44100", "-ac", "2",
                        "-c:a", "libmp3lame", "-q:a", "2", "-map_metadata", "-1", "-id3v2_version", "0",
                        "-write_xing", "1", whole.string()}),
            0);
  std::vector<unsigned char> bytes = ReadAll(whole);
  bytes.resize(bytes.size() / 2);
  const fs::path cut = rig.src / "cut.mp3";
  WriteAll(cut, bytes);

  std::string plan;
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "plan", "--json", "--rate", "64 kbps", "--out", rig.out.string(),
                        cut.string()},
                       &plan),
            0)
      << plan;
  const std::string row = Lines(plan).at(0);
  const long long estimate = JsonNumber(row, "out_size");
  EXPECT_NEAR(JsonNumber(row, "in_len"), 10, 1) << row;
  EXPECT_NE(row.find("\"class\": \"green\""), std::string::npos) << row;

  const std::vector<std::string> convert = {BRIM_CLI_PATH, "convert", "--rate", "64 kbps", "--out",
                                            rig.out.string(), cut.string()};
  std::string first;
  ASSERT_EQ(RunProgram(convert, &first), 0) << first;
  const long long written = static_cast<long long>(fs::file_size(rig.out / "cut.lite.mp3"));
  EXPECT_NEAR(estimate, written, written * 0.03) << row;

  std::string second;
  EXPECT_EQ(RunProgram(convert, &second), 0) << second;
  EXPECT_NE(second.find("done before: " + cut.string()), std::string::npos) << second;
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{"cut.lite.mp3"});
}

// Every file under folder with its bytes.
std::map<std::string, std::vector<unsigned char>> FilesUnder(const fs::path& folder) {
  std::map<std::string, std::vector<unsigned char>> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().filename().string()] = ReadAll(e.path());
  return files;
}

// Runs convert --out out with the two sources three times: the first run
// converts both (one of them to a time-stamped name), the second and third
// convert nothing, create nothing and say "2 done before".
void ExpectEachSourceConvertedOnceOverThreeRuns(const std::vector<std::string>& sources, const fs::path& out) {
  std::vector<std::string> convert = {BRIM_CLI_PATH, "convert", "--out", out.string()};
  convert.insert(convert.end(), sources.begin(), sources.end());
  std::string first;
  ASSERT_EQ(RunProgram(convert, &first), 0) << first;
  EXPECT_EQ(ParseSummary(first).converted, 2) << first;
  const auto files = FilesUnder(out);
  ASSERT_EQ(files.size(), 2u) << first;
  int stamped = 0;
  for (const auto& [name, bytes] : files)
    stamped += std::regex_search(name, std::regex("_\\d\\d[A-Z][a-z]{2}\\d\\d_\\d{6}\\.lite\\.mp3$"));
  EXPECT_EQ(stamped, 1) << first;

  for (int run = 2; run <= 3; ++run) {
    SCOPED_TRACE(run);
    std::string again;
    EXPECT_EQ(RunProgram(convert, &again), 0) << again;
    EXPECT_EQ(ParseSummary(again).converted, 0) << again;
    ASSERT_FALSE(Lines(again).empty());
    EXPECT_EQ(Lines(again).back().rfind("0 converted, 2 done before \u2014 ", 0), 0u) << again;
    EXPECT_EQ(FilesUnder(out), files);
    // Each source is done before on a file of its own, named as the folder
    // lists it: together they are the two files there.
    std::set<std::string> kept;
    const std::regex done_before("^done before: .* -> (.*) \\(\\d+ bytes, kept\\)$");
    for (const auto& line : Lines(again)) {
      std::smatch m;
      if (std::regex_match(line, m, done_before)) kept.insert(fs::path(m[1].str()).filename().string());
    }
    std::set<std::string> names;
    for (const auto& [name, bytes] : files) names.insert(name);
    EXPECT_EQ(kept, names) << again;
  }
}

// Sources of one name in two folders, flat into one output folder.
TEST(ConvertCli, SourcesOfOneNameAreConvertedOnceEachOverThreeRuns) {
  TBatchRig rig;
  std::vector<std::string> sources;
  for (const char* folder : {"A", "B"}) {
    fs::create_directories(rig.src / folder);
    fs::copy_file(CachedTone(2.0, static_cast<int>(sources.size())), rig.src / folder / "x.mp3");
    sources.push_back((rig.src / folder / "x.mp3").string());
  }
  ExpectEachSourceConvertedOnceOverThreeRuns(sources, rig.out);
}

// Song.mp3 and song.mp3 into one folder of an exFAT stick, where their
// planned names are one file: each is converted once, and kept after that;
// converted again at another rate only with --replace, each into its place.
TEST(ConvertCli, NamesDifferingInCaseOnExfatAreConvertedOnceEach) {
  TBatchRig rig;
  fs::create_directories(rig.src / "Case");
  fs::copy_file(CachedTone(2.0, 0), rig.src / "Case" / "Song.mp3");
  fs::copy_file(CachedTone(2.0, 1), rig.src / "Case" / "song.mp3");
  const std::vector<std::string> sources = {(rig.src / "Case" / "Song.mp3").string(),
                                            (rig.src / "Case" / "song.mp3").string()};
  TExfatFolder stick(rig.dir.path());
  ASSERT_TRUE(stick.Mounted()) << stick.Error();
  const fs::path out = stick.Path() / "out";
  fs::create_directories(out);
  WriteAll(out / "Probe", {1});
  ASSERT_TRUE(fs::exists(out / "probe"));  // the letter case is folded there
  fs::remove(out / "Probe");

  ExpectEachSourceConvertedOnceOverThreeRuns(sources, out);

  const auto files = FilesUnder(out);
  std::vector<std::string> convert = {BRIM_CLI_PATH, "convert", "--rate", "64k", "--out", out.string()};
  convert.insert(convert.end(), sources.begin(), sources.end());
  std::string kept, replaced;
  EXPECT_EQ(RunProgram(convert, &kept), 0) << kept;
  EXPECT_NE(kept.find("kept 2 files converted before at 96 kbps (--replace converts them at 64 kbps)\n"),
            std::string::npos)
      << kept;
  EXPECT_EQ(FilesUnder(out), files);
  convert.insert(convert.begin() + 2, "--replace");
  EXPECT_EQ(RunProgram(convert, &replaced), 0) << replaced;
  EXPECT_EQ(ParseSummary(replaced).converted, 2) << replaced;
  const auto now = FilesUnder(out);
  ASSERT_EQ(now.size(), files.size());
  for (const auto& [name, bytes] : files) {
    ASSERT_TRUE(now.count(name)) << name;
    EXPECT_EQ(AudioFrameKbps(out / name), 64) << name;
  }
}

// A 32 kbps mono source of the given length, src/<name>: it grows at the
// default 96 kbps.
fs::path LowRateSource(const TBatchRig& rig, const std::string& name, double seconds) {
  TToneSpec low;
  low.seconds = seconds;
  low.channels = 1;
  low.bitrate = "32k";
  const fs::path path = rig.src / name;
  EXPECT_TRUE(MakeToneMp3(path, low));
  return path;
}

// With --copy-larger the file that would grow arrives byte for byte under its
// planned name and is counted "copied"; a run again keeps it as done before
// and writes nothing; --copy-larger does not go with --skip-larger.
TEST(ConvertCli, FilesThatWouldGrowAreCopiedUnchangedWithCopyLarger) {
  TBatchRig rig;
  const fs::path small = LowRateSource(rig, "small.mp3", 2.0);
  rig.MakeSources(1, 2.0);
  const std::vector<std::string> convert = {BRIM_CLI_PATH, "convert", "--copy-larger", "--out", rig.out.string(),
                                            rig.src.string()};
  std::string first, second, both;
  ASSERT_EQ(RunProgram(convert, &first), 0) << first;
  EXPECT_EQ(rig.OutFiles(), (std::vector<std::string>{"small.lite.mp3", "tone0.lite.mp3"}));
  const fs::path copy = rig.out / "small.lite.mp3";
  EXPECT_EQ(ReadAll(copy), ReadAll(small));
  const std::string bytes = std::to_string(fs::file_size(small));
  EXPECT_NE(first.find("copied unchanged: " + small.string() + " -> " + copy.string() + " (" + bytes + " bytes)\n"),
            std::string::npos)
      << first;
  EXPECT_EQ(first.find("not smaller: "), std::string::npos) << first;  // nothing grew
  EXPECT_EQ(Lines(first).back().rfind("1 converted, 1 copied \u2014 ", 0), 0u) << first;
  const auto files = FilesUnder(rig.out);

  EXPECT_EQ(RunProgram(convert, &second), 0) << second;
  EXPECT_EQ(Lines(second).back().rfind("0 converted, 2 done before \u2014 ", 0), 0u) << second;
  EXPECT_NE(second.find("done before: " + small.string() + " -> " + copy.string() + " (" + bytes + " bytes, kept)"),
            std::string::npos)
      << second;
  EXPECT_EQ(FilesUnder(rig.out), files);

  std::vector<std::string> skip_too = convert;
  skip_too.insert(skip_too.begin() + 2, "--skip-larger");
  EXPECT_EQ(RunProgram(skip_too, &both), 2) << both;
  EXPECT_NE(both.find("--copy-larger cannot be used with --skip-larger"), std::string::npos) << both;
  EXPECT_EQ(FilesUnder(rig.out), files);
}

// A disk that fills halfway through a copy fails its row with the reason and
// leaves neither the copy nor its hidden unfinished file.
TEST(ConvertCli, AFullDiskDuringACopyLeavesNoFile) {
  TBatchRig rig;
  const fs::path source = LowRateSource(rig, "long.mp3", 30.0);  // over 100 KB
  fs::create_directories(rig.out);
  const TProgramOutput run =
      RunProgramApart({BRIM_CLI_PATH, "convert", "--copy-larger", "--out", rig.out.string(), rig.src.string()},
                      FullDisk(rig.out, 64 * 1024));
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::string p = source.string();
  EXPECT_NE(run.out.find("failed: " + p + ": copying '" + p + "' to '" + (rig.out / "long.lite.mp3").string() +
                         "' failed: cannot write the new file: " + std::strerror(ENOSPC)),
            std::string::npos)
      << run.out;
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{});
}

// After a run at 80 kbps, a run at 64 kbps keeps the files and says how many
// it kept; with --replace every file is at 64 kbps under its old name and no
// other file is there; --replace does not go with --again.
TEST(ConvertCli, FilesConvertedBeforeAtAnotherRateAreKeptUnlessReplace) {
  TBatchRig rig;
  rig.MakeSources(2, 2.0);
  const auto convert = [&](const std::vector<std::string>& options, std::string& output) {
    std::vector<std::string> argv = {BRIM_CLI_PATH, "convert"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {"--out", rig.out.string(), rig.src.string()});
    return RunProgram(argv, &output);
  };
  std::string first, kept, replaced, again, both;
  ASSERT_EQ(convert({"--rate", "80k"}, first), 0) << first;
  const auto files = FilesUnder(rig.out);
  ASSERT_EQ(files.size(), 2u);

  EXPECT_EQ(convert({"--rate", "64k"}, kept), 0) << kept;
  EXPECT_NE(kept.find("kept 2 files converted before at 80 kbps (--replace converts them at 64 kbps)\n"),
            std::string::npos)
      << kept;
  EXPECT_EQ(Lines(kept).back().rfind("0 converted, 2 done before \u2014 ", 0), 0u) << kept;
  EXPECT_EQ(FilesUnder(rig.out), files);

  EXPECT_EQ(convert({"--rate", "64k", "--replace"}, replaced), 0) << replaced;
  EXPECT_EQ(ParseSummary(replaced).converted, 2) << replaced;
  EXPECT_EQ(replaced.find("kept "), std::string::npos) << replaced;
  const auto now = FilesUnder(rig.out);
  ASSERT_EQ(now.size(), 2u);
  for (const auto& [name, bytes] : files) {
    ASSERT_TRUE(now.count(name)) << name;
    EXPECT_EQ(AudioFrameKbps(rig.out / name), 64) << name;
  }

  EXPECT_EQ(convert({"--rate", "64k"}, again), 0) << again;
  EXPECT_EQ(Lines(again).back().rfind("0 converted, 2 done before \u2014 ", 0), 0u) << again;
  EXPECT_EQ(again.find("kept "), std::string::npos) << again;
  EXPECT_EQ(FilesUnder(rig.out), now);

  EXPECT_EQ(convert({"--replace", "--again"}, both), 2) << both;
  EXPECT_NE(both.find("--replace"), std::string::npos) << both;
}

// Every file under folder by its path there, with its bytes.
std::map<std::string, std::vector<unsigned char>> TreeUnder(const fs::path& folder) {
  std::map<std::string, std::vector<unsigned char>> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = ReadAll(e.path());
  return files;
}

// A library copied onto a car stereo's stick: the folder added is left out,
// the tree below it kept, the names kept as they are, the tags carried; a
// second run converts nothing and writes nothing.
TEST(ConvertCli, OntoAStickTheTreeBelowTheAddedFolderWithTheOriginalNames) {
  TBatchRig rig;
  const fs::path music = rig.src / "Music";
  const struct {
    std::string path, artist, title;
  } tracks[] = {
      {"Artist A/First Album/01 Opening.mp3", "Artist A", "Opening"},
      {"Artist A/First Album/02 Tide Song.mp3", "Artist A", "Tide Song"},
      {"Artist B/Live/01 Opening.mp3", "Artist B", "Opening (live)"},
  };
  int pitch = 0;
  for (const auto& t : tracks) {
    const TBytes tag = Tag(3, 0, Cat({Frame(3, "TPE1", TextBody(t.artist)), Frame(3, "TIT2", TextBody(t.title))}), 32);
    const std::vector<unsigned char> audio = ReadAll(CachedTone(2.0, pitch++));
    fs::create_directories((music / t.path).parent_path());
    WriteAll(music / t.path, Cat({tag, TBytes(audio.begin(), audio.end())}));
  }
  TExfatFolder stick(rig.dir.path());
  ASSERT_TRUE(stick.Mounted()) << stick.Error();
  const std::vector<std::string> convert = {BRIM_CLI_PATH, "convert",          "--out",  stick.Path().string(),
                                            "--tree-below-added", "--original-names", music.string()};
  std::string first;
  ASSERT_EQ(RunProgram(convert, &first), 0) << first;
  EXPECT_EQ(ParseSummary(first).converted, 3) << first;
  const auto files = TreeUnder(stick.Path());
  ASSERT_EQ(files.size(), 3u) << first;
  for (const auto& t : tracks) {
    SCOPED_TRACE(t.path);
    ASSERT_TRUE(files.count(t.path));
    EXPECT_EQ(ReadTagBytes(stick.Path() / t.path), ReadTagBytes(music / t.path));
    const TAudioProbe probe = ProbeAudio(stick.Path() / t.path);
    ASSERT_GT(probe.sample_rate, 0);
    EXPECT_NEAR(static_cast<double>(probe.samples) / probe.sample_rate, 2.0, 0.1);
  }

  std::string again;
  EXPECT_EQ(RunProgram(convert, &again), 0) << again;
  EXPECT_EQ(ParseSummary(again).converted, 0) << again;
  EXPECT_NE(again.find("3 done before"), std::string::npos) << again;
  EXPECT_EQ(TreeUnder(stick.Path()), files);
}

// The two choices need a folder apart from the list: one among the sources
// is wrong usage, and nothing is written there.
TEST(ConvertCli, TheDeviceChoicesRefuseAFolderAmongTheSources) {
  TBatchRig rig;
  const auto sources = rig.MakeSources(1, 1.0);
  const auto before = TreeUnder(rig.src);
  const struct {
    std::vector<std::string> options;
    std::string said;
  } cases[] = {
      {{"--original-names"}, "--original-names needs --out DIR"},
      {{"--tree-below-added"}, "--tree-below-added needs --out DIR"},
      {{"--out", rig.out.string(), "--keep-tree", "--tree-below-added"}, "exclude each other"},
      {{"--out", rig.src.string(), "--original-names"}, "is the folder of files in the list"},
      {{"--out", (rig.src / "new").string(), "--tree-below-added"}, "lies inside"},
      {{"--out", rig.dir.path().string(), "--original-names"}, "holds"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {BRIM_CLI_PATH, "convert"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back(rig.src.string());
    std::string output;
    EXPECT_EQ(RunProgram(argv, &output), 2) << output;
    EXPECT_NE(output.find(c.said), std::string::npos) << output;
    EXPECT_EQ(TreeUnder(rig.src), before) << output;
  }
  EXPECT_FALSE(fs::exists(rig.src / "new"));
}

}  // namespace
}  // namespace brim::test
