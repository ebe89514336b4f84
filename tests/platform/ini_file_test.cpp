#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "child_process.h"
#include "support/test_support.h"

namespace brim {
namespace {

namespace fs = std::filesystem;
using test::InChild;
using test::ReadAll;
using test::TTempDir;
using test::WriteAll;
using TBytes = std::vector<unsigned char>;

// The file's bytes for a text, built here independently of the class.
TBytes Utf16Le(const std::u16string& text, bool bom = true) {
  TBytes out;
  if (bom) out = {0xFF, 0xFE};
  for (char16_t c : text) {
    out.push_back(static_cast<unsigned char>(c & 0xFF));
    out.push_back(static_cast<unsigned char>(c >> 8));
  }
  return out;
}

size_t CountEntries(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(IniFile, FreshWriteIsByteExactAndReadsBack) {
  TTempDir dir;
  const fs::path file = dir / "Brimtavel.ini";
  const std::string folder0 = "/tmp/M\xC3\xBCsik 'x'/";          // "Müsik"
  const std::string folder1 = "/home/u/\xE6\x97\xA5 \xF0\x9F\x8E\xB5/";  // a CJK letter and a note outside the BMP
  {
    TIniFile ini(file.string());
    EXPECT_FALSE(ini.SectionExists("Settings"));
    // The order the window writes in: new keys land in their own section.
    ASSERT_TRUE(ini.WriteInteger("Settings", "Bitrate", 7));
    ASSERT_TRUE(ini.WriteString("OutputPath", "Path0", folder0));
    ASSERT_TRUE(ini.WriteString("OutputPath", "Path1", folder1));
    ASSERT_TRUE(ini.WriteBool("Settings", "SaveToSource", true));
    ASSERT_TRUE(ini.WriteBool("Settings", "JointStereo", false));
    ASSERT_TRUE(ini.WriteBool("Settings", "RelativePath", false));
    ASSERT_TRUE(ini.WriteInteger("Settings", "DontShowVBRWarning", -12));
    ASSERT_TRUE(ini.UpdateFile());
  }
  const TBytes expected = Utf16Le(
      u"[Settings]\nBitrate=7\nSaveToSource=1\nJointStereo=0\nRelativePath=0\nDontShowVBRWarning=-12\n\n"
      u"[OutputPath]\nPath0=/tmp/M\u00FCsik 'x'/\nPath1=/home/u/\u65E5 \U0001F3B5/\n\n");
  EXPECT_EQ(ReadAll(file), expected);

  TIniFile again(file.string());
  EXPECT_EQ(again.ReadInteger("Settings", "Bitrate", 0), 7);
  EXPECT_EQ(again.ReadString("OutputPath", "Path0", ""), folder0);
  EXPECT_EQ(again.ReadString("OutputPath", "Path1", ""), folder1);
  EXPECT_TRUE(again.ReadBool("Settings", "SaveToSource", false));
  EXPECT_FALSE(again.ReadBool("Settings", "JointStereo", true));
  // Writing what was read changes nothing.
  ASSERT_TRUE(again.UpdateFile());
  EXPECT_EQ(ReadAll(file), expected);
}

TEST(IniFile, KeepsWhatItDoesNotWriteInPlace) {
  TTempDir dir;
  const fs::path file = dir / "Brimtavel.ini";
  // No byte-order mark, mixed line ends, blank lines, comments, a key before
  // any section, a section given twice, and an odd byte at the end.
  TBytes input = Utf16Le(
      u"; by hand\r\nstray=1\r\n[Settings]\r\nBitrate=3\r\nExtra=keep me\r\n\r\n# note\n"
      u"[\u00C4rger]\n  Name = Value \njunk line\n\n[SETTINGS]\nLater=5\n",
      false);
  input.push_back('x');
  WriteAll(file, input);

  TIniFile ini(file.string());
  EXPECT_TRUE(ini.SectionExists("settings"));
  EXPECT_TRUE(ini.SectionExists("\xC3\xA4RGER"));  // "äRGER"
  EXPECT_FALSE(ini.SectionExists("stray"));
  EXPECT_FALSE(ini.ValueExists("Settings", "stray"));
  EXPECT_TRUE(ini.ValueExists("SETTINGS", "extra"));
  EXPECT_EQ(ini.ReadInteger("settings", "BITRATE", 0), 3);
  EXPECT_EQ(ini.ReadInteger("Settings", "Later", 0), 5);
  EXPECT_EQ(ini.ReadString("\xC3\x84rger", "name", ""), " Value ");
  EXPECT_EQ(ini.ReadString("Settings", "Missing", "def"), "def");

  ASSERT_TRUE(ini.WriteInteger("settings", "BITRATE", 16));  // in place, stored spelling kept
  ASSERT_TRUE(ini.WriteBool("Settings", "SaveToSource", true));
  ASSERT_TRUE(ini.WriteString("OutputPath", "Path0", "/a/"));
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadAll(file), Utf16Le(u"; by hand\nstray=1\n"
                                   u"[Settings]\nBitrate=16\nExtra=keep me\n# note\nLater=5\nSaveToSource=1\n\n"
                                   u"[\u00C4rger]\nName= Value \njunk line\n\n"
                                   u"[OutputPath]\nPath0=/a/\n\n"));
}

TEST(IniFile, IntegerAndBooleanForms) {
  struct TCase {
    const char* text;
    int32_t integer;  // with -99 as the default
    int boolean;      // 0, 1, or -1 for "the default"
  };
  const TCase cases[] = {
      {"16", 16, 1},       {"0x10", 16, 1},         {"0X1f", 31, 1},          {"30", 30, 1},
      {"-1", -1, 1},       {"0", 0, 0},             {"0x0", 0, 0},            {" 42 ", 42, 1},
      {"+7", 7, 1},        {"2147483647", INT32_MAX, 1}, {"-2147483648", INT32_MIN, 1},
      {"0x7fffffff", INT32_MAX, 1},
      {"abc", -99, -1},    {"", -99, -1},           {"0x", -99, -1},          {"12abc", -99, -1},
      {"1.5", -99, -1},    {"true", -99, -1},       {"-0x10", -99, -1},       {"0x1g", -99, -1},
      {"2147483648", -99, -1}, {"0x80000000", -99, -1}, {"99999999999999999999", -99, -1},
  };
  TTempDir dir;
  TIniFile ini((dir / "n.ini").string());
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("value \"") + c.text + "\"");
    ASSERT_TRUE(ini.WriteString("S", "K", c.text));
    EXPECT_EQ(ini.ReadInteger("S", "K", -99), c.integer);
    EXPECT_EQ(ini.ReadBool("S", "K", false), c.boolean == -1 ? false : c.boolean == 1);
    EXPECT_EQ(ini.ReadBool("S", "K", true), c.boolean == -1 ? true : c.boolean == 1);
  }
  EXPECT_EQ(ini.ReadInteger("S", "Missing", -99), -99);
  EXPECT_TRUE(ini.ReadBool("Missing", "K", true));
}

TEST(IniFile, RefusesTextThatWouldNotReadBack) {
  struct TCase {
    std::string section, key, value;
  };
  const TCase refused[] = {
      {"S", "K", "two\nlines"}, {"S", "K", "cr\r"},   {"S\n", "K", "v"},        {" S", "K", "v"},
      {"S", "", "v"},           {"S", "a=b", "v"},    {"S", " K", "v"},         {"S", ";K", "v"},
      {"S", "[K", "v]"},        {"S", "K", "bad \xFF utf-8"},
  };
  TTempDir dir;
  TIniFile ini((dir / "r.ini").string());
  ASSERT_TRUE(ini.WriteString("S", "Kept", "1"));
  const TBytes before = ini.Serialize();
  for (const TCase& c : refused) {
    SCOPED_TRACE("[" + c.section + "] " + c.key + "=" + c.value);
    EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value));
    EXPECT_EQ(ini.Serialize(), before);
  }
  // Blanks and "=" inside a value are fine and come back exactly.
  ASSERT_TRUE(ini.WriteString("S", "K", "  a=b "));
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(TIniFile((dir / "r.ini").string()).ReadString("s", "k", ""), "  a=b ");
}

TEST(IniFile, UpdateIntoAMissingFolderFailsAndCreatesNothing) {
  TTempDir dir;
  WriteAll(dir / "plain", {'x'});
  for (const fs::path& file : {dir / "missing" / "Brimtavel.ini", dir / "plain" / "Brimtavel.ini"}) {
    TIniFile ini(file.string());
    ASSERT_TRUE(ini.WriteInteger("Settings", "Bitrate", 7));
    EXPECT_FALSE(ini.UpdateFile()) << file;
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_EQ(ReadAll(dir / "plain"), TBytes{'x'});
}

TEST(IniFile, FailedReplacementLeavesTheOldFileIntact) {
  TTempDir dir;
  const TBytes old = Utf16Le(u"[Settings]\nBitrate=3\n\n");
  auto update = [](const fs::path& file) {
    return [file] {
      TIniFile ini(file.string());
      if (ini.ReadInteger("Settings", "Bitrate", 0) != 3) return 2;
      for (int i = 0; i < 50; ++i) ini.WriteString("OutputPath", "Path" + std::to_string(i), "/some/folder/");
      return ini.UpdateFile() ? 1 : 0;
    };
  };

  // A folder that cannot be written.
  const fs::path ro = dir / "ro";
  fs::create_directory(ro);
  WriteAll(ro / "Brimtavel.ini", old);
  fs::permissions(ro / "Brimtavel.ini", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                            fs::perms::others_read);
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir.path(), fs::perms::all);
  EXPECT_EQ(InChild(update(ro / "Brimtavel.ini")), 0);
  EXPECT_EQ(ReadAll(ro / "Brimtavel.ini"), old);
  EXPECT_EQ(CountEntries(ro), 1u);

  // A disk that fills up halfway through the new file.
  const fs::path full = dir / "full";
  fs::create_directory(full);
  fs::permissions(full, fs::perms::all);
  WriteAll(full / "Brimtavel.ini", old);
  fs::permissions(full / "Brimtavel.ini", fs::perms::all);
  EXPECT_EQ(InChild(update(full / "Brimtavel.ini"), [] {
              ::signal(SIGXFSZ, SIG_IGN);
              rlimit limit{200, 200};
              ::setrlimit(RLIMIT_FSIZE, &limit);
            }),
            0);
  EXPECT_EQ(ReadAll(full / "Brimtavel.ini"), old);
  EXPECT_EQ(CountEntries(full), 1u) << "no half-written file beside the old one";
}

TEST(IniFile, UnreadableFileIsNeverReplaced) {
  TTempDir dir;
  const fs::path file = dir / "Brimtavel.ini";
  const TBytes old = Utf16Le(u"[Private]\nKeep=1\n\n");
  WriteAll(file, old);
  fs::permissions(file, fs::perms::none);
  fs::permissions(dir.path(), fs::perms::all);  // the folder would let a rename through
  EXPECT_EQ(InChild([&] {
              TIniFile ini(file.string());
              ini.WriteInteger("Settings", "Bitrate", 7);
              return ini.UpdateFile() ? 1 : 0;
            }),
            0);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadAll(file), old);
}

TEST(IniFile, ReplacementFollowsALinkAndKeepsPermissions) {
  TTempDir dir;
  const fs::path real = dir / "real.ini";
  const fs::path link = dir / "Brimtavel.ini";
  WriteAll(real, Utf16Le(u"[Settings]\nBitrate=3\n\n"));
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  fs::create_symlink(real.filename(), link);

  TIniFile ini(link.string());
  ASSERT_TRUE(ini.WriteInteger("Settings", "Bitrate", 9));
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(real), Utf16Le(u"[Settings]\nBitrate=9\n\n"));
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(CountEntries(dir.path()), 2u);
}

}  // namespace
}  // namespace brim
