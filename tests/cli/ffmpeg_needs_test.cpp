// What brimtavel-cli does with the FFmpeg it finds: a conversion command stops
// before touching any file when that FFmpeg lacks a component a conversion
// needs, naming it in the window's words; FFmpeg's stream dump reaches the
// terminal only with --verbose; convert's FFmpeg lines name their file.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "engine/ffmpeg_check.h"
#include "support/audio_fixtures.h"
#include "support/test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;
using K = TFFmpegComponent::TKind;

std::vector<std::string> ConvertingCommand(const std::string& command, const fs::path& dir) {
  const std::string source = CachedTone(1.0, 1).string();
  if (command == "transcode")
    return {BRIM_CLI_PATH, "transcode", "--bitrate", "128000", source, (dir / "new.mp3").string()};
  return {BRIM_CLI_PATH, "convert", "--out", (dir / "out").string(), source};
}

bool FolderHasFiles(const fs::path& dir) {
  return fs::exists(dir) && fs::recursive_directory_iterator(dir) != fs::recursive_directory_iterator();
}

TEST(CliFFmpeg, AMissingComponentStopsEveryConvertingCommandBeforeAnyFile) {
  struct TCase {
    std::string hide;
    std::vector<TFFmpegComponent> missing;
  } cases[] = {
      {"libmp3lame", {{K::Encoder, "libmp3lame"}}},
      {"abuffersink,aresample", {{K::Filter, "aresample"}, {K::Filter, "abuffersink"}}},
  };
  for (const auto& c : cases) {
    for (const std::string command : {"transcode", "convert"}) {
      SCOPED_TRACE(command + " without " + c.hide);
      TTempDir dir;
      TSpawnOptions options;
      options.env = {std::string("LD_PRELOAD=") + BRIM_HIDE_FFMPEG_SHIM, "BRIM_HIDE_FFMPEG=" + c.hide};
      std::string out;
      EXPECT_EQ(RunProgram(ConvertingCommand(command, dir.path()), &out, options), 2) << out;
      // The same words as the window's box, in the order a conversion meets them.
      EXPECT_EQ(out, "brimtavel-cli: " + MissingFFmpegText(c.missing) + "\n");
      EXPECT_FALSE(FolderHasFiles(dir.path()));
    }
  }
}

TEST(CliFFmpeg, CommandsThatDoNotConvertWorkWithoutLame) {
  TSpawnOptions options;
  options.env = {std::string("LD_PRELOAD=") + BRIM_HIDE_FFMPEG_SHIM, "BRIM_HIDE_FFMPEG=libmp3lame"};
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "--help"}, &out, options), 0) << out;
  EXPECT_NE(out.find("usage: brimtavel-cli"), std::string::npos) << out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "transcode", "--help"}, &out, options), 0) << out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "plan", CachedTone(1.0, 1).string()}, &out, options), 0) << out;
  EXPECT_EQ(out.find("lack"), std::string::npos) << out;
}

TEST(CliFFmpeg, StreamDumpOnlyWithVerbose) {
  for (const std::string command : {"transcode", "convert"}) {
    for (const bool verbose : {false, true}) {
      SCOPED_TRACE(command + (verbose ? " --verbose" : ""));
      TTempDir dir;
      std::vector<std::string> argv = ConvertingCommand(command, dir.path());
      if (verbose) argv.insert(argv.begin() + 1, "--verbose");
      std::string out;
      EXPECT_EQ(RunProgram(argv, &out), 0) << out;
      EXPECT_TRUE(FolderHasFiles(dir.path()));
      for (const std::string dump : {"Input #0", "Output #0"})
        EXPECT_EQ(out.find(dump) != std::string::npos, verbose) << dump << "\n" << out;
    }
  }
}

// Two tones of the given length in src, each with a damaged frame header in
// its middle; none when one could not be made.
std::vector<std::string> MakeDamagedSources(const fs::path& src, double seconds) {
  fs::create_directories(src);
  std::vector<std::string> damaged;
  for (int i = 0; i < 2; ++i) {
    const fs::path file = src / ("damaged" + std::to_string(i) + ".mp3");
    if (!MakeToneMp3(file, {.seconds = seconds, .frequency = 440.0 + 100 * i}) || !DamageMiddleFrameHeader(file))
      return {};
    damaged.push_back(file.string());
  }
  return damaged;
}

// Two damaged sources convert at once: every line FFmpeg logs about one (its
// decoder's complaints, the conversion's "Decoding failed") reaches standard
// error whole, beginning with that file, while standard output carries
// convert's own lines only; without a damaged file FFmpeg says nothing.
TEST(CliFFmpeg, ConvertWritesFFmpegsWarningsAsLinesNamingTheirFile) {
  TTempDir dir;
  const fs::path src = dir / "src";
  const std::vector<std::string> damaged = MakeDamagedSources(src, 3.0);
  ASSERT_EQ(damaged.size(), 2u);
  fs::copy_file(CachedTone(1.0, 1), src / "clean.mp3");

  const TProgramOutput run =
      RunProgramApart({BRIM_CLI_PATH, "convert", "--jobs", "2", "--out", (dir / "out").string(), src.string()});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  int per_file[2] = {0, 0};
  for (const auto& line : Lines(run.err)) {
    const bool first = line.starts_with(damaged[0] + ": "), second = line.starts_with(damaged[1] + ": ");
    EXPECT_TRUE(first || second) << "a line that names no damaged file: " << line;
    per_file[0] += first;
    per_file[1] += second;
    // Whole lines: one message each, no second file's text inside.
    EXPECT_EQ(line.find(".mp3: ", line.find(".mp3: ") + 1), std::string::npos) << line;
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_GE(per_file[i], 1) << damaged[i] << "\n" << run.err;
    EXPECT_NE(run.err.find(damaged[i] + ": Decoding failed\n"), std::string::npos) << run.err;
  }
  EXPECT_EQ(run.err.find("clean.mp3"), std::string::npos) << run.err;

  // Standard output is convert's own: status lines, a line per file, the
  // counts, the summary.
  const std::vector<std::string> out = Lines(run.out);
  ASSERT_GE(out.size(), 5u) << run.out;
  static const std::regex own(R"(^(\d+% completed \(\d/3\)|converted: .*\.mp3 -> .*\.lite\.mp3 \(\d+ -> \d+ bytes\))$)");
  int converted_lines = 0;
  for (size_t i = 0; i + 2 < out.size(); ++i) {
    EXPECT_TRUE(std::regex_match(out[i], own)) << out[i];
    converted_lines += out[i].starts_with("converted: ");
  }
  EXPECT_EQ(converted_lines, 3) << run.out;
  EXPECT_TRUE(out[out.size() - 2].starts_with("3 converted, 0 failed, 0 skipped (not valid), 0 cancelled; "))
      << run.out;
  EXPECT_TRUE(out.back().starts_with("3 converted \u2014 ")) << run.out;
}

// What a terminal shows at the end of output that moves the cursor up a line
// ("ESC[nF") and clears to the end ("ESC[J"), as the live lines do. Lines
// are assumed not to wrap.
std::vector<std::string> Screen(const std::string& bytes) {
  std::vector<std::string> rows(1);
  size_t row = 0, column = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      size_t end = i + 2;
      while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end]))) ++end;
      if (end >= bytes.size()) break;
      const size_t n = end > i + 2 ? std::stoul(bytes.substr(i + 2, end - i - 2)) : 1;
      if (bytes[end] == 'F') {
        row = row >= n ? row - n : 0;
        column = 0;
      } else if (bytes[end] == 'J') {
        rows[row].resize(std::min(rows[row].size(), column));
        rows.resize(row + 1);
      }
      i = end;
    } else if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      if (++row == rows.size()) rows.emplace_back();
      column = 0;
    } else {
      if (column < rows[row].size())
        rows[row][column] = c;
      else
        rows[row] += c;
      ++column;
    }
  }
  return rows;
}

// On a terminal FFmpeg's lines (on standard error, the same terminal) come
// between the redrawings of the live lines, so that the status line and the
// bars are cleared as always and no stale one is left on the screen.
TEST(CliFFmpeg, ConvertOnATerminalLeavesNoStaleLiveLineAroundFFmpegsLines) {
  TTempDir dir;
  const fs::path src = dir / "src";
  // Long enough for bars to be drawn before the damage in the middle.
  const std::vector<std::string> damaged = MakeDamagedSources(src, 40.0);
  ASSERT_EQ(damaged.size(), 2u);
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 50;
  size.ws_col = 400;  // nothing wraps
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  const pid_t pid =
      SpawnProgram({BRIM_CLI_PATH, "convert", "--jobs", "2", "--out", (dir / "out").string(), src.string()}, slave,
                   slave);
  ::close(slave);
  ASSERT_GT(pid, 0);
  std::string output;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;  // the child has closed the terminal
    output.append(buf, static_cast<size_t>(n));
  }
  ::close(master);
  EXPECT_EQ(WaitForChild(pid), 0) << output;
  EXPECT_NE(output.find("  ["), std::string::npos) << "no bar was drawn: " << output;

  int ffmpeg_lines = 0;
  std::string shown;
  for (const auto& row : Screen(output)) {
    shown += row + "\n";
    EXPECT_EQ(row.find("% completed ("), std::string::npos) << "a stale status line: " << row;
    EXPECT_FALSE(row.starts_with("  [")) << "a stale bar: " << row;
    ffmpeg_lines += row.starts_with(damaged[0] + ": ") || row.starts_with(damaged[1] + ": ");
  }
  EXPECT_GE(ffmpeg_lines, 2) << shown;
  for (const auto& file : damaged) EXPECT_NE(shown.find(file + ": Decoding failed\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\n2 converted, 0 failed, 0 skipped (not valid), 0 cancelled; "), std::string::npos) << shown;
}

TEST(CliFFmpeg, VerboseIsAGlobalOptionShownInTheOverview) {
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "--help"}, &out), 0);
  EXPECT_NE(out.find("[--verbose] <command>"), std::string::npos) << out;
  EXPECT_NE(out.find("\n  --verbose "), std::string::npos) << out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "--verbose"}, &out), 2);  // still needs a command
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "--verbose", "transcode", "--help"}, &out), 0);
  EXPECT_NE(out.find("usage: brimtavel-cli transcode"), std::string::npos) << out;
}

}  // namespace
}  // namespace brim::test
