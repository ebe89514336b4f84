/*
 * Runs the command line program as a child process and checks its plan command by exit status and
 * printed text: JSON rows, tab-separated lines, usage errors, odd names and folders it may not
 * read. The tests fill the fixture's temporary folder, mostly with copies of the shared tone, run
 * the program and search what it printed. Status 0 stands for a plan without trouble, 1 for a
 * source that could not be used while the rest was still listed, and 2 for wrong usage. Sizes of
 * sources are taken from the tone itself, planned sizes are fixed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "media/size_string.h"
#include "support/as_nobody.h"
#include "media_test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

class PlanCli : public ::testing::Test {
 protected:
  TTempDir tmp;
  std::string out;
  // Clears out first, so text from an earlier run in the same test cannot satisfy a later check.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {BRIM_CLI_PATH, "plan"});
    out.clear();
    return RunProgram(args, &out);
  }
};

TEST_F(PlanCli, JsonRowsAndSummaryForATreeWithANotValidFile) {
  CopyTone(tmp / "lib" / "a.mp3");
  CopyTone(tmp / "lib" / "sub" / "b.MP3");
  WriteAll(tmp / "lib" / "sub" / "bad.mp3", {'t', 'e', 'x', 't'});
  WriteAll(tmp / "lib" / "cover.jpg", {'j'});
  const int64_t tone = static_cast<int64_t>(fs::file_size(ToneFixture()));

  // "C" pins the decimal point of the size texts.
  const TScopedEnv locale("LC_ALL", "C");
  EXPECT_EQ(Run({"--json", "--rate", "32 kbps", "--out", (tmp / "out").string(), (tmp / "lib").string()}), 1) << out;
  const auto lines = Lines(out);
  // Three MP3 names and the summary; cover.jpg gets no row. The status is 1 because bad.mp3 holds
  // only text.
  ASSERT_EQ(lines.size(), 4u) << out;
  int not_valid = 0;
  // Row numbers must rise from 0, but which file gets which row is left open, so each row is
  // recognised by its path.
  for (int row = 0; row < 3; ++row) {
    const std::string& l = lines[static_cast<size_t>(row)];
    EXPECT_NE(l.find("{\"row\": " + std::to_string(row) + ","), std::string::npos) << l;
    if (l.find("bad.mp3") != std::string::npos) {
      ++not_valid;
      EXPECT_NE(l.find("\"type\": \"Not valid\", \"in_size\": 4, \"in_len\": 0, \"out_size\": 0, \"out_path\": \"Not valid\""),
                std::string::npos) << l;
      EXPECT_NE(l.find("\"class\": \"not-valid\""), std::string::npos) << l;
    } else {
      // 78 frames x 1152 samples / 44100 Hz x 4000 bytes/s = 8150, plus a 208-byte Info frame,
      // gives 8358, shown as 8 Kb.
      EXPECT_NE(l.find("\"type\": \"mp3\", \"in_size\": " + std::to_string(tone) + ", \"in_len\": 2, \"out_size\": 8358"),
                std::string::npos) << l;
      EXPECT_NE(l.find("\"out_path\": \"" + (tmp / "out").string() + "/"), std::string::npos) << l;
      EXPECT_NE(l.find("\"size_text\": \"" + SizeString(tone, ".") + " | 8 Kb\", \"class\": \"green\""), std::string::npos) << l;
    }
  }
  EXPECT_EQ(not_valid, 1);
  // Two tones and the 4 bytes of bad.mp3, which counts in the old total but adds nothing to the
  // new one: 2 x 8358 = 16716. The old bar has the full 242 and the new one its share, rounded
  // down: an old total of 66000 would give 61.
  const std::string total = std::to_string(2 * tone + 4);
  EXPECT_EQ(lines[3], "{\"summary\": true, \"files\": 3, \"green\": 2, \"yellow\": 0, \"red\": 0, \"not_valid\": 1, "
                      "\"header_text\": \"3 files total:\", \"old_total\": " + total + ", \"new_total\": 16716, "
                      "\"old_text\": \"Old: " + SizeString(2 * tone + 4, ".") + "\", \"new_text\": \"New: 16 Kb\", \"bar\": \"green\", "
                      "\"old_bar_width\": 242, \"new_bar_width\": " +
                          std::to_string(16716 * 242 / (2 * tone + 4)) + "}");
}

TEST_F(PlanCli, TextLinesKeepTreeAndSuccessWhenAllValid) {
  CopyTone(tmp / "in" / "x.mp3");
  const TScopedEnv locale("LC_ALL", "C");
  EXPECT_EQ(Run({"--rate", "0", "--out", "/Out", "--keep-tree", (tmp / "in" / "x.mp3").string()}), 0) << out;
  const auto lines = Lines(out);
  ASSERT_GE(lines.size(), 2u) << out;
  const int64_t tone = static_cast<int64_t>(fs::file_size(ToneFixture()));
  // Rate 0 is the first choice, 320 kbps: 81502 bytes of audio + 1044 for the Info frame = 82546,
  // shown as 80 Kb. That is more than the 128 kbps source, and the row is red. With --keep-tree
  // the whole source path is repeated below ResizedFiles.
  EXPECT_EQ(lines[0], "/Out/ResizedFiles" + (tmp / "in").string() + "/x.lite.mp3\t" + SizeString(tone, ".") + " | 80 Kb\tred\t" +
                          (tmp / "in" / "x.mp3").string());
  EXPECT_EQ(lines[1], "1 files total:");
  EXPECT_NE(out.find("Old: " + SizeString(tone, ".") + "\nNew: 80 Kb\n"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists("/Out")) << "planning must create nothing";

  // Beside the source, a VBR choice by short form.
  EXPECT_EQ(Run({"--rate", "V9", (tmp / "in" / "x.mp3").string()}), 0) << out;
  EXPECT_EQ(Lines(out)[0].substr(0, (tmp / "in" / "x.lite.mp3").string().size()), (tmp / "in" / "x.lite.mp3").string());
  // 78 frames x 1152 samples / 44100 Hz x 8125 bytes/s + 208 (Info frame) = 16763
  EXPECT_NE(out.find("| 16 Kb\tgreen"), std::string::npos) << out;
}

TEST_F(PlanCli, WrongUsageNamesTheBadArgument) {
  // Some of these options are valid elsewhere and fail only by their company: --keep-tree needs
  // --out, as in the test above, and --to-source excludes it.
  const struct {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{}, "missing PATH"},
      {{"--rate", "999 kbps", "x.mp3"}, "999 kbps"},
      {{"--rate"}, "--rate"},
      {{"--keep-tree", "x.mp3"}, "--keep-tree"},
      {{"--to-source", "--out", "/o", "x.mp3"}, "--to-source"},
      {{"--bogus", "x.mp3"}, "--bogus"},
      {{"--jobs", "2", "x.mp3"}, "--jobs"},  // plan converts nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.named;
    EXPECT_NE(out.find(c.named), std::string::npos) << out;
  }
}

// plan --json writes strings exactly as info --json does, and a name that is
// not UTF-8 also goes along as hexadecimal bytes, so a script can find it.
TEST_F(PlanCli, JsonOfOddNamesIsValidAndKeepsTheBytes) {
  // A quote, a backslash, two control characters and the byte 0xff, which never occurs in UTF-8.
  const std::string odd = (tmp / "q\"b\\s\x01\t\xff.mp3").string();
  CopyTone(odd);
  CopyTone(tmp / "plain.mp3");
  // The odd name goes first because the script below expects it in rows[0] and the plain one in
  // rows[1].
  EXPECT_EQ(Run({"--json", "--out", (tmp / "out").string(), odd, (tmp / "plain.mp3").string()}), 0) << out;
  WriteAll(tmp / "out.jsonl", std::vector<unsigned char>(out.begin(), out.end()));
  std::string info;
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "info", "--json", odd}, &info), 0) << info;
  // Python's json refuses raw control characters and the utf-8 decoding refuses stray bytes, so
  // parsing alone proves the lines valid. os.fsencode turns the argument back into its original
  // bytes for the comparison with path_hex.
  const std::string script =
      "import json,os,sys\n"
      "rows=[json.loads(l) for l in open(sys.argv[1],encoding='utf-8')]\n"
      "odd=os.fsencode(sys.argv[2])\n"
      "assert bytes.fromhex(rows[0]['path_hex']) == odd, rows[0]\n"
      "assert bytes.fromhex(rows[0]['out_path_hex']).endswith(b'/q\"b\\\\s\\x01\\t\\xff.lite.mp3'), rows[0]\n"
      "assert 'path_hex' not in rows[1] and 'out_path_hex' not in rows[1], rows[1]\n"
      "assert rows[0]['path'] == json.loads(sys.argv[3])['path']\n";
  std::string py;
  EXPECT_EQ(RunProgram({"python3", "-c", script, (tmp / "out.jsonl").string(), odd, info}, &py), 0) << py << out;
  // The same escapes as info, to the byte.
  const std::string path_field = info.substr(0, info.find(", \"path_hex\""));
  // substr(1) drops the opening brace of the info object, because a plan row starts with its row
  // number and has the path further in.
  EXPECT_NE(out.find(path_field.substr(1)), std::string::npos) << out << info;
}

TEST_F(PlanCli, PathsThatAreNeitherMp3NorFolderFail) {
  CopyTone(tmp / "ok.mp3");
  WriteAll(tmp / "notes.txt", {'n'});
  // A file of another type is an error when named on the command line, unlike cover.jpg above,
  // which a folder walk passes over. The valid file is planned all the same.
  EXPECT_EQ(Run({(tmp / "ok.mp3").string(), (tmp / "notes.txt").string()}), 1);
  EXPECT_NE(out.find("notes.txt' is neither"), std::string::npos) << out;
  EXPECT_NE(out.find("1 files total:"), std::string::npos) << out;
}

// A library with one subfolder the user cannot read ("nobody", since the
// tests run as root), one earlier result in it and one result named on its
// own: plan and convert warn of the closed folder on standard error, list
// every other source, leave the result found by the walk out, take the named
// one, and end with exit status 1 - convert after converting the rest.
TEST_F(PlanCli, AnUnreadableSubfolderIsSkippedWithAWarningAndTheRestListed) {
  OpenToAll(tmp.path());
  const fs::path cli = RunnableCopy(BRIM_CLI_PATH, tmp.path());
  const fs::path lib = tmp / "lib";
  CopyTone(lib / "a.mp3");
  CopyTone(lib / "sub" / "b.mp3");
  CopyTone(lib / "a.LITE.mp3");  // an earlier result beside its source
  CopyTone(lib / "closed" / "hidden.mp3");
  // Closed only after hidden.mp3 is inside.
  fs::permissions(lib / "closed", fs::perms::none);
  const fs::path named = tmp / "named.Lite.Mp3";
  CopyTone(named);
  // This local folder hides the fixture's string of the same name, so the output of the runs goes
  // to log.
  const fs::path out = tmp / "out";
  fs::create_directories(out);
  fs::permissions(out, fs::perms::all);
  const std::string warning =
      "brimtavel-cli: skipped the folder '" + (lib / "closed").string() + "': Permission denied\n";
  // Also keeps the system's "Permission denied" in English, which the warning is compared with.
  const TScopedEnv locale("LC_ALL", "C");

  std::string log;
  EXPECT_EQ(RunProgram(AsNobody({cli.string(), "plan", "--out", out.string(), lib.string(), named.string()}), &log), 1)
      << log;
  EXPECT_NE(log.find(warning), std::string::npos) << log;
  std::vector<std::string> sources;
  // Only the rows contain tabs, and the source path is their last field. Sorting follows because
  // the order of a folder walk is not fixed.
  for (const auto& line : Lines(log))
    if (line.find('\t') != std::string::npos) sources.push_back(line.substr(line.rfind('\t') + 1));
  std::sort(sources.begin(), sources.end());
  EXPECT_EQ(sources,
            (std::vector<std::string>{(lib / "a.mp3").string(), (lib / "sub" / "b.mp3").string(), named.string()}))
      << log;
  EXPECT_NE(log.find("3 files total:"), std::string::npos) << log;

  EXPECT_EQ(RunProgram(AsNobody({cli.string(), "convert", "--jobs", "1", "--out", out.string(), lib.string()}), &log),
            1)
      << log;
  EXPECT_NE(log.find(warning), std::string::npos) << log;
  std::vector<std::string> made;
  for (const auto& e : fs::directory_iterator(out)) made.push_back(e.path().filename().string());
  std::sort(made.begin(), made.end());
  // The exact list also shows that nothing else was left in the output folder. The file named on
  // its own is not passed to convert, hence two results.
  EXPECT_EQ(made, (std::vector<std::string>{"a.lite.mp3", "b.lite.mp3"})) << log;
  for (const auto& name : made) {
    std::string info;
    // A right name is not enough: info must also accept each result as an MP3.
    EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "info", (out / name).string()}, &info), 0) << info;
  }
}

}  // namespace
}  // namespace brim::test
