#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <sstream>

#include "batch_fixture.h"


namespace brim::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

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
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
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

}  // namespace
}  // namespace brim::test
