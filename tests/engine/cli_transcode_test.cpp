// brimtavel-cli transcode as a user runs it: exit codes, the result line,
// usage errors, and Ctrl-C leaving no file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine_test_util.h"
#include "support/test_support.h"


namespace brim::test {
namespace {

namespace fs = std::filesystem;

std::string LastLine(const std::string& text) {
  std::istringstream in(text);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

TEST(CliTranscode, ConvertsAndPrintsTheResultLast) {
  TTempDir dir;
  ASSERT_TRUE(MakeToneMp3(dir / "in.mp3", {.seconds = 1.0}));
  struct TCase {
    std::string input;
    std::string bitrate;
    int exit_code;
    const char* result;
  } cases[] = {
      {"in.mp3", "128000", 0, "0"},
      {"in.mp3", "4", 0, "0"},
      {"absent.mp3", "128000", 1, "1"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input + " " + c.bitrate);
    const fs::path out = dir / ("out" + std::to_string(n++) + ".mp3");
    std::string output;
    EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "transcode", "--bitrate", c.bitrate,
                          (dir / c.input).string(), out.string()},
                         &output),
              c.exit_code)
        << output;
    EXPECT_EQ(LastLine(output), c.result) << output;
    EXPECT_EQ(fs::exists(out), c.exit_code == 0);
  }
  EXPECT_EQ(ProbeAudio(dir / "out0.mp3").stream_bit_rate, 128000);
}

TEST(CliTranscode, WrongUsageExitsTwoNamingTheBadArgument) {
  TTempDir dir;
  WriteAll(dir / "in.mp3", {1});
  WriteAll(dir / "taken.mp3", {7, 7, 7});
  const std::string in = (dir / "in.mp3").string();
  const std::string out = (dir / "out.mp3").string();
  const std::string taken = (dir / "taken.mp3").string();
  struct TCase {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{in, out}, "--bitrate"},
      {{"--bitrate", "fast", in, out}, "'fast'"},
      {{"--bitrate", "-5", in, out}, "'-5'"},
      {{"--bitrate", "128000", in}, "OUTPUT"},
      {{"--bitrate", "128000", in, out, "extra.mp3"}, "'extra.mp3'"},
      {{"--bitrate", "128000", "--loud", in, out}, "'--loud'"},
      {{"--bitrate", "128000", in, taken}, "'" + taken + "'"},
      {{"--bitrate", "128000", in, in}, "'" + in + "'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {BRIM_CLI_PATH, "transcode"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.named);
    std::string output;
    EXPECT_EQ(RunProgram(argv, &output), 2);
    EXPECT_NE(output.find(c.named), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(out));
  }
  // An existing OUTPUT (or the source itself) is left as it was.
  EXPECT_EQ(ReadAll(taken), (std::vector<unsigned char>{7, 7, 7}));
  EXPECT_EQ(ReadAll(in), (std::vector<unsigned char>{1}));
}

// The unfinished file the transcoder writes beside OUTPUT, once it has grown
// past min_size ("" when none did within 20 seconds).
std::string WaitForUnfinishedFile(const fs::path& dir, uintmax_t min_size) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      const std::string name = e.path().filename().string();
      if (name.front() == '.' && name.ends_with(".brimtavel-part") && fs::file_size(e.path(), ec) > min_size)
        return e.path().string();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return "";
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A signal in the middle: the unfinished file goes, OUTPUT never appears, and
// the exit status says which signal it was.
TEST(CliTranscode, SignalsCancelAndLeaveNoFile) {
  TTempDir dir;
  ASSERT_TRUE(MakeToneMp3(dir / "short.mp3", {.seconds = 5.0}));
  // About six minutes of audio: long enough to be caught mid-way.
  ASSERT_TRUE(RepeatFile(dir / "short.mp3", 70, dir / "long.mp3"));
  const std::vector<std::string> before = Names(dir.path());
  for (const auto& [sig, status] : {std::pair{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}, {SIGPIPE, 141}}) {
    SCOPED_TRACE(sig);
    const fs::path out = dir / ("out" + std::to_string(sig) + ".mp3");
    int fd = -1;
    const pid_t pid = SpawnWithStdoutPipe({BRIM_CLI_PATH, "transcode", "--bitrate", "128000",
                                           (dir / "long.mp3").string(), out.string()},
                                          &fd);
    ASSERT_GT(pid, 0);
    ASSERT_NE(WaitForUnfinishedFile(dir.path(), 40000), "") << "the conversion never started";
    EXPECT_FALSE(fs::exists(out));  // under its name only once complete
    ::kill(pid, sig);
    const std::string output = ReadToEnd(fd);
    EXPECT_EQ(WaitForChild(pid), status);
    EXPECT_EQ(LastLine(output), "-1");
    EXPECT_EQ(Names(dir.path()), before);  // no OUTPUT, no unfinished file
  }
}

// A link put at OUTPUT while the file is made is never followed nor replaced:
// the new file cannot get its name, the run fails naming OUTPUT, and neither
// the link nor what it leads to changes.
TEST(CliTranscode, LinkMadeAtOutputMeanwhileIsLeftAlone) {
  TTempDir dir;
  ASSERT_TRUE(MakeToneMp3(dir / "short.mp3", {.seconds = 5.0}));
  ASSERT_TRUE(RepeatFile(dir / "short.mp3", 20, dir / "long.mp3"));
  WriteAll(dir / "victim.mp3", {9, 9, 9});
  const fs::path out = dir / "out.mp3";
  int pipefd[2];
  ASSERT_EQ(::pipe2(pipefd, O_CLOEXEC), 0);
  const pid_t pid = SpawnProgram({BRIM_CLI_PATH, "transcode", "--bitrate", "128000", (dir / "long.mp3").string(),
                                  out.string()},
                                 pipefd[1], pipefd[1]);
  ::close(pipefd[1]);
  ASSERT_GT(pid, 0);
  ASSERT_NE(WaitForUnfinishedFile(dir.path(), 10000), "");
  fs::create_symlink(dir / "victim.mp3", out);
  const std::string output = ReadToEnd(pipefd[0]);
  EXPECT_EQ(WaitForChild(pid), 1) << output;
  EXPECT_EQ(LastLine(output), "1");
  EXPECT_NE(output.find("cannot give the new file its name '" + out.string() + "': File exists"), std::string::npos)
      << output;
  EXPECT_TRUE(fs::is_symlink(out));
  EXPECT_EQ(ReadAll(dir / "victim.mp3"), (std::vector<unsigned char>{9, 9, 9}));
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"long.mp3", "out.mp3", "short.mp3", "victim.mp3"}));
}

}  // namespace
}  // namespace brim::test
