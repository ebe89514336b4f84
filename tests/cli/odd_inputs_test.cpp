// Sources and names that are not what they seem, through the commands a user
// runs: a FIFO, ".." after a link, a tag that claims more than its file, a
// new name too long for its folder, a newline in a name, a file given as
// both SOURCE and TARGET.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/audio_fixtures.h"
#include "support/test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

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
      {{"transcode", "--bitrate", "128000", fifo, (dir / "new.mp3").string()},
       1,
       "transcode: converting '" + fifo + "' to '" + (dir / "new.mp3").string() + "' failed: " + refusal},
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

// A file that cannot be opened has no size to add: a FIFO leaves the old
// total as it is (it read "Old: -1 b" on its own).
TEST(OddInputs, AnUnreadableRowAddsNothingToTheOldTotal) {
  TTempDir dir;
  const std::string fifo = (dir / "pipe.mp3").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::copy_file(CachedTone(1.0, 0), dir / "tone.mp3");
  const std::string tone = (dir / "tone.mp3").string();
  const TScopedEnv locale("LC_ALL", "C");

  std::string out;
  EXPECT_EQ(RunProgramWithin(Cli({"plan", fifo}), 60, &out), 1) << out;
  const auto lines = Lines(out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Old: 0 b"), lines.end()) << out;

  out.clear();
  EXPECT_EQ(RunProgramWithin(Cli({"plan", "--json", fifo, tone}), 60, &out), 1) << out;
  EXPECT_NE(out.find("\"old_total\": " + std::to_string(fs::file_size(tone)) + ","), std::string::npos) << out;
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

// An ID3v2 tag whose size field runs past the end of its file hides the
// audio from a decoder, which skips the tag by that size: the list calls such
// a file "Not valid" as its conversion would find no audio, and convert
// skips it instead of failing it after trying.
TEST(OddInputs, AnId3v2TagLargerThanItsFileIsNotValidToPlanAndConvertAlike) {
  TTempDir dir;
  fs::create_directories(dir / "src");
  const fs::path sound = dir / "src" / "sound.mp3";
  const fs::path bad = dir / "src" / "bad.mp3";
  ASSERT_TRUE(MakeMp3WithCover(CachedTone(1.0, 0), "image/png", {1, 2, 3}, sound));
  std::vector<unsigned char> bytes = ReadAll(sound);
  const size_t claimed = bytes.size() * 2;
  for (int i = 0; i < 4; ++i) bytes[9 - i] = static_cast<unsigned char>((claimed >> (7 * i)) & 0x7F);
  WriteAll(bad, bytes);

  std::string plan;
  EXPECT_EQ(RunProgramWithin(Cli({"plan", "--json", "--out", (dir / "out").string(), (dir / "src").string()}), 60,
                             &plan),
            1)
      << plan;
  std::string badRow, soundRow;
  for (const auto& line : Lines(plan)) {
    if (line.find("\"path\": \"" + bad.string()) != std::string::npos) badRow = line;
    if (line.find("\"path\": \"" + sound.string()) != std::string::npos) soundRow = line;
  }
  EXPECT_NE(badRow.find("\"type\": \"Not valid\""), std::string::npos) << plan;
  EXPECT_NE(soundRow.find("\"type\": \"mp3\""), std::string::npos) << plan;

  std::string convert;
  EXPECT_EQ(RunProgramWithin(Cli({"convert", "--out", (dir / "out").string(), (dir / "src").string()}), 120,
                             &convert),
            1)
      << convert;
  EXPECT_NE(convert.find("skipped (not valid): " + bad.string() + "\n"), std::string::npos) << convert;
  EXPECT_EQ(convert.find("failed: "), std::string::npos) << convert;
  EXPECT_EQ(Names(dir / "out"), std::vector<std::string>{"sound.lite.mp3"});
}

// A new name longer than its folder allows (a 251-byte source name gives a
// 256-byte ".lite.mp3" name) is cut to fit when the rows are planned, keeping
// ".lite.mp3"; a planned name that fits but is taken gets a time-stamped name
// cut to fit as well. A second run finds both under those names.
TEST(OddInputs, ANewNameTooLongForItsFolderIsCutToFit) {
  TTempDir dir;
  const fs::path src = dir / "src", out = dir / "out";
  fs::create_directories(src);
  fs::create_directories(out);
  const std::string longStem(247, 'n'), nearStem(241, 't');
  fs::copy_file(CachedTone(1.0, 0), src / (longStem + ".mp3"));
  fs::copy_file(CachedTone(1.0, 1), src / (nearStem + ".mp3"));
  fs::copy_file(CachedTone(1.0, 2), src / "short.mp3");
  WriteAll(out / (nearStem + ".lite.mp3"), {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'});
  const std::string cut = std::string(246, 'n') + ".lite.mp3";  // 255 bytes

  std::string plan;
  EXPECT_EQ(RunProgramWithin(Cli({"plan", "--out", out.string(), src.string()}), 60, &plan), 0) << plan;
  EXPECT_NE(plan.find((out / cut).string() + "\t"), std::string::npos) << plan;

  const TScopedEnv locale("LC_ALL", "C");
  std::string convert;
  EXPECT_EQ(RunProgramWithin(Cli({"convert", "--out", out.string(), src.string()}), 120, &convert), 0) << convert;
  EXPECT_NE(convert.find("3 converted, 0 failed"), std::string::npos) << convert;
  const std::vector<std::string> names = Names(out);
  ASSERT_EQ(names.size(), 4u) << convert;
  EXPECT_EQ(names[0], cut);
  EXPECT_EQ(names[1], "short.lite.mp3");
  // The stem is cut so that even the thousandth numbered form would fit.
  const std::regex stamped(std::string(226, 't') + "_\\d\\d[A-Z][a-z]{2}\\d\\d_\\d{6}\\.lite\\.mp3");
  EXPECT_TRUE(std::regex_match(names[2], stamped)) << names[2];
  EXPECT_EQ(names[3], nearStem + ".lite.mp3");

  std::string again;
  EXPECT_EQ(RunProgramWithin(Cli({"convert", "--out", out.string(), src.string()}), 120, &again), 0) << again;
  EXPECT_NE(again.find("0 converted, 3 done before"), std::string::npos) << again;
  EXPECT_EQ(Names(out), names);
}

// convert prints one line per file: a name holding a newline (or another
// control character) is shown in double quotes with C's escapes, so it can
// split no line; plan's rows do the same.
TEST(OddInputs, ANewlineInANameKeepsOneLinePerFile) {
  TTempDir dir;
  const fs::path src = dir / "src", out = dir / "out";
  fs::create_directories(src);
  fs::copy_file(CachedTone(1.0, 0), src / "two\nlines.mp3");
  fs::copy_file(CachedTone(1.0, 1), src / "plain.mp3");
  const std::string quotedIn = "\"" + src.string() + "/two\\nlines.mp3\"";
  const std::string quotedOut = "\"" + out.string() + "/two\\nlines.lite.mp3\"";

  std::string convert;
  EXPECT_EQ(RunProgramWithin(Cli({"convert", "--out", out.string(), src.string()}), 120, &convert), 0) << convert;
  int converted = 0;
  for (const auto& line : Lines(convert)) {
    EXPECT_NE(line.rfind("lines", 0), 0u) << convert;  // no line begins inside a name
    converted += line.rfind("converted: ", 0) == 0;
  }
  EXPECT_EQ(converted, 2) << convert;
  EXPECT_NE(convert.find("\nconverted: " + quotedIn + " -> " + quotedOut + " ("), std::string::npos) << convert;
  EXPECT_NE(convert.find("\nconverted: " + (src / "plain.mp3").string() + " -> " + (out / "plain.lite.mp3").string()),
            std::string::npos)
      << convert;

  std::string plan;
  EXPECT_EQ(RunProgramWithin(Cli({"plan", "--out", out.string(), (src / "two\nlines.mp3").string()}), 60, &plan), 0)
      << plan;
  ASSERT_FALSE(Lines(plan).empty()) << plan;
  const std::string row = Lines(plan)[0];
  EXPECT_EQ(row.rfind(quotedOut + "\t", 0), 0u) << plan;
  EXPECT_NE(row.find("\t" + quotedIn), std::string::npos) << plan;
}

// copy-tags never writes its SOURCE, so a TARGET that is the same file, under
// its own name or any other, is refused and left exactly as it was, its
// modification time included.
TEST(OddInputs, CopyTagsOntoItsOwnSourceIsRefused) {
  TTempDir dir;
  const fs::path a = dir / "a.mp3";
  ASSERT_TRUE(MakeMp3WithCover(CachedTone(1.0, 0), "image/png", {1, 2, 3}, a));
  fs::create_hard_link(a, dir / "hard.mp3");
  fs::create_symlink(a, dir / "soft.mp3");
  const auto stamp = fs::last_write_time(a) - std::chrono::hours(24);
  fs::last_write_time(a, stamp);
  const auto bytes = ReadAll(a);
  for (const fs::path& target : {a, dir / "hard.mp3", dir / "soft.mp3", dir / "." / "a.mp3"}) {
    SCOPED_TRACE(target.string());
    std::string out;
    EXPECT_EQ(RunProgramWithin(Cli({"copy-tags", a.string(), target.string()}), 60, &out), 2) << out;
    EXPECT_NE(out.find("copy-tags: SOURCE '" + a.string() + "' and TARGET '" + target.string() +
                       "' are the same file"),
              std::string::npos)
        << out;
    EXPECT_EQ(ReadAll(a), bytes);
    EXPECT_EQ(fs::last_write_time(a), stamp);
  }
}

}  // namespace
}  // namespace brim::test
