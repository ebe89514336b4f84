// The rule that makes new names fit a folder: refused characters, trailing
// dots and spaces, names too long; and the probe that finds out what a folder
// takes.
#include "media/name_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace brim {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TTempDir;
using test::WriteAll;

TEST(NameRules, OneNameIsMadeToFitByTheRule) {
  const TNameRules stick{true, 255}, ext4{false, 255}, short20{true, 20};
  const struct {
    std::string name;
    TNameRules rules;
    bool file;
    std::string fitted;
  } cases[] = {
      {"AC:DC", stick, false, "AC_DC"},
      {"a\\b:c*d?e\"f<g>h|i.lite.mp3", stick, true, "a_b_c_d_e_f_g_h_i.lite.mp3"},
      {"x\x01\x1fy\tz.lite.mp3", stick, true, "x__y_z.lite.mp3"},
      {"Back in Black?.lite.mp3", stick, true, "Back in Black_.lite.mp3"},
      {"Live. ", stick, false, "Live"},
      {"Dots...", stick, false, "Dots"},
      {"...", stick, false, "_"},
      // Acceptable names stay byte for byte.
      {"trailing .lite.mp3", stick, true, "trailing .lite.mp3"},
      {"Caf\u00e9 \u2013 Live (1979).lite.mp3", stick, true, "Caf\u00e9 \u2013 Live (1979).lite.mp3"},
      // A folder that takes every name keeps it as it is.
      {"AC:DC", ext4, false, "AC:DC"},
      {"Live. ", ext4, false, "Live. "},
      {"Back in Black?.lite.mp3", ext4, true, "Back in Black?.lite.mp3"},
      // Too long: cut before ".lite.mp3" (or the extension), never inside a
      // character; a folder name cut loses what would end it in a space.
      {"abcdefghijklmnop.lite.mp3", short20, true, "abcdefghijk.lite.mp3"},
      {"aaaaaaaaaa\u00e9.lite.mp3", short20, true, "aaaaaaaaaa.lite.mp3"},
      {"abcdefghijklmnopqrstu.mp3", short20, true, "abcdefghijklmnop.mp3"},
      {"abcdefghijklmnopqrstuvwxyz", short20, false, "abcdefghijklmnopqrst"},
      {"abcdefghijklmnopqrs tuv", short20, false, "abcdefghijklmnopqrs"},
      {"abcdefghijklmnopqrs\u00e9", short20, false, "abcdefghijklmnopqrs"},
      {"abcdefghij.lite.mp3", short20, true, "abcdefghij.lite.mp3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FitName(c.name, c.rules, c.file), c.fitted) << c.name;
}

// Every name below the folder it is planned from, never the folder itself;
// the time-stamped stem by the same rule, with room for its longest form.
TEST(NameRules, APlannedPathAndItsTimeStampedStemFollowTheRuleBelowTheirFolder) {
  const TNameRules stick{true, 255};
  EXPECT_EQ(FitPlannedPath("/mnt/a:b/ResizedFiles/src/AC:DC/Live. /x?.lite.mp3", "/mnt/a:b/", stick),
            "/mnt/a:b/ResizedFiles/src/AC_DC/Live/x_.lite.mp3");
  EXPECT_EQ(FitPlannedPath("/mnt/a:b/AC:DC/x?.lite.mp3", "/mnt/a:b/", {false, 255}), "/mnt/a:b/AC:DC/x?.lite.mp3");
  EXPECT_EQ(FitPlannedPath("/other/x?.lite.mp3", "/mnt/", stick), "/other/x?.lite.mp3");

  EXPECT_EQ(TimeStampedStem("x?y", ".mp3", stick), "x_y");
  EXPECT_EQ(TimeStampedStem("Song. ", ".mp3", stick), "Song. ");  // the stamp follows
  EXPECT_EQ(TimeStampedStem("x?y", ".mp3", {false, 255}), "x?y");
  // 255 - "_ddMMMyy_hhmmss_1000.lite.mp3" leaves 226 bytes.
  EXPECT_EQ(TimeStampedStem(std::string(250, 'l'), ".mp3", stick), std::string(226, 'l'));
  EXPECT_EQ(TimeStampedStem(std::string(226, 'l'), ".mp3", stick), std::string(226, 'l'));
}

// A folder of the temporary file system takes every name; the probe leaves
// nothing of its own behind and a file of its name that is there untouched.
TEST(NameRules, TheProbeFindsAFolderThatTakesEveryNameAndLeavesItAsItWas) {
  TTempDir tmp;
  WriteAll(tmp / "~wrtchk.tmp", {'m', 'i', 'n', 'e'});
  const TNameRules rules = ProbeNameRules(tmp.path().string());
  EXPECT_FALSE(rules.portable);
  EXPECT_EQ(rules.name_max, 255);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(tmp.path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"~wrtchk.tmp"});
  EXPECT_EQ(ReadAll(tmp / "~wrtchk.tmp"), (std::vector<unsigned char>{'m', 'i', 'n', 'e'}));
}

}  // namespace
}  // namespace brim
