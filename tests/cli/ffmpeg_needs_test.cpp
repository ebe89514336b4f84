// What brimtavel-cli does with the FFmpeg it finds: a conversion command stops
// before touching any file when that FFmpeg lacks a component a conversion
// needs, naming it in the window's words; FFmpeg's stream dump reaches the
// terminal only with --verbose.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ffmpeg_check.h"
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
