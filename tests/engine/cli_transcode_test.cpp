// brimtavel-cli transcode as a user runs it: exit codes, the result line,
// usage errors, and Ctrl-C leaving no file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(CliTranscode, InterruptCancelsAndLeavesNoOutput) {
  TTempDir dir;
  ASSERT_TRUE(MakeToneMp3(dir / "short.mp3", {.seconds = 5.0}));
  // About six minutes of audio: long enough to be caught mid-way.
  ASSERT_TRUE(RepeatFile(dir / "short.mp3", 70, dir / "long.mp3"));
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    const fs::path out = dir / ("out" + std::to_string(sig) + ".mp3");
    int fd = -1;
    const pid_t pid = SpawnWithStdoutPipe({BRIM_CLI_PATH, "transcode", "--bitrate", "128000",
                             (dir / "long.mp3").string(), out.string()},
                            &fd);
    ASSERT_GT(pid, 0);
    // Wait until the conversion is under way: the new file has grown past its header.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code ec;
    while (std::chrono::steady_clock::now() < deadline &&
           !(fs::exists(out, ec) && fs::file_size(out, ec) > 40000))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(out)) << "the conversion never started";
    ::kill(pid, sig);
    std::string output;
    char buf[256];
    ssize_t got;
    while ((got = ::read(fd, buf, sizeof buf)) > 0) output.append(buf, static_cast<size_t>(got));
    ::close(fd);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(LastLine(output), "-1");
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
}  // namespace brim::test
