// Sources and names that are not what they seem, through the commands a user
// runs: a FIFO, ".." after a link, a tag that claims more than its file, a
// new name too long for its folder, a newline in a name, a file given as
// both SOURCE and TARGET.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/audio_fixtures.h"
#include "support/test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Cli(std::vector<std::string> args) {
  args.insert(args.begin(), BRIM_CLI_PATH);
  return args;
}

// Every name in folder, hidden ones included, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A source that is a FIFO is refused at once, with the reason, by every
// command that would read it; none waits in open for a writer that never
// comes. Each run has a time limit, so a wait fails the test instead of
// blocking it.
TEST(OddInputs, AFifoSourceIsRefusedAtOnceByEveryCommand) {
  TTempDir dir;
  const std::string fifo = (dir / "pipe.mp3").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::copy_file(CachedTone(1.0, 0), dir / "target.mp3");
  const std::string refusal = "'" + fifo + "' is not a regular file";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"transcode", "--bitrate", "128000", fifo, (dir / "new.mp3").string()}, 1, "transcode: " + refusal},
      {{"info", fifo}, 1, "  error: " + refusal},
      {{"info", "--json", fifo}, 1, "\"error\": \"" + refusal + "\""},
      {{"plan", fifo}, 1, "Not valid\tnot-valid\t" + fifo},
      {{"convert", "--out", (dir / "out").string(), fifo}, 1, "skipped (not valid): " + fifo},
      {{"copy-tags", fifo, (dir / "target.mp3").string()}, 1, "source '" + fifo + "' is not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::string out;
    EXPECT_EQ(RunProgramWithin(Cli(c.args), 60, &out), c.status) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
  EXPECT_FALSE(fs::exists(dir / "new.mp3"));
  EXPECT_EQ(Names(dir / "out"), std::vector<std::string>{});
}

// "lnk/.." leads where the kernel goes: to the folder above the link's
// target, not back to the folder that holds the link. Names without a ".."
// after a link are listed as they are written, links included.
TEST(OddInputs, DotDotAfterALinkNamesTheFileTheKernelOpens) {
  TTempDir dir;
  fs::create_directories(dir / "music" / "sub");
  fs::create_directories(dir / "elsewhere" / "deep");
  fs::copy_file(CachedTone(1.0, 0), dir / "music" / "a.mp3");      // plays 1 s
  fs::copy_file(CachedTone(3.0, 1), dir / "elsewhere" / "a.mp3");  // plays 3 s
  fs::copy_file(CachedTone(1.0, 2), dir / "elsewhere" / "deep" / "b.mp3");
  fs::create_directory_symlink(dir / "elsewhere" / "deep", dir / "music" / "lnk");
  const std::string music = (dir / "music").string();
  // Past a link the path is the kernel's own, with every link on the way resolved.
  const std::string elsewhere = fs::canonical(dir / "elsewhere").string();
  const struct {
    std::string given;
    std::string cwd;
    std::string listed;
    int seconds;
  } cases[] = {
      {music + "/lnk/../a.mp3", "", elsewhere + "/a.mp3", 3},
      {"lnk/../a.mp3", music, elsewhere + "/a.mp3", 3},
      {"./lnk/./../a.mp3", music, elsewhere + "/a.mp3", 3},
      {music + "/lnk/../deep/../a.mp3", "", elsewhere + "/a.mp3", 3},
      // A real folder: ".." goes back out of it, as the text says.
      {music + "/sub/../a.mp3", "", music + "/a.mp3", 1},
      {"sub//.././a.mp3", music, music + "/a.mp3", 1},
      // No ".." after the link: the link's name stays.
      {music + "/lnk/b.mp3", "", music + "/lnk/b.mp3", 1},
      // The kernel cannot go through a missing folder; neither does the list.
      {music + "/gone/../a.mp3", "", music + "/gone/../a.mp3", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given + " from " + c.cwd);
    TSpawnOptions options;
    options.cwd = c.cwd;
    std::string out;
    RunProgramWithin(Cli({"plan", "--json", c.given}), 60, &out, options);
    EXPECT_NE(out.find("{\"row\": 0, \"path\": \"" + c.listed + "\", "), std::string::npos) << out;
    EXPECT_NE(out.find("\"in_len\": " + std::to_string(c.seconds) + ","), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace brim::test
