// The settings file without a window: what is read from it, what is written
// into it (bytes and order), and a file as older versions left it.
#include <gtest/gtest.h>

#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "app/window_settings.h"
#include "support/as_nobody.h"
#include "support/test_support.h"

namespace brim {

void PrintTo(const TWindowSettings& s, std::ostream* os) {
  *os << "{bitrate " << s.bitrate << " paths";
  for (const auto& p : s.output_paths) *os << " '" << p << "'";
  *os << " source " << s.save_to_source << " joint " << s.joint_stereo << " relative " << s.relative_path << " vbr "
      << s.dont_show_vbr_warning << " add files '" << s.add_files_folder << "' add folder '" << s.add_folder_folder
      << "' place " << s.place.known << " " << s.place.left << "," << s.place.top << " " << s.place.width << "x"
      << s.place.height << " max " << s.place.maximized << "}";
}

namespace test {
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Utf16(const std::string& utf8) {
  std::vector<unsigned char> bytes{0xFF, 0xFE};
  for (const QChar c : QString::fromStdString(utf8)) {
    bytes.push_back(static_cast<unsigned char>(c.unicode() & 0xFF));
    bytes.push_back(static_cast<unsigned char>(c.unicode() >> 8));
  }
  return bytes;
}

class WindowSettingsFile : public ::testing::Test {
 protected:
  TTempDir dir;
  fs::path ini = dir / "config" / "Brimtavel" / "Brimtavel.ini";
  void Write(const std::string& utf8) {
    fs::create_directories(ini.parent_path());
    WriteAll(ini, Utf16(utf8));
  }
};

TEST_F(WindowSettingsFile, NoFileGivesTheDefaults) {
  const TWindowSettings s = LoadWindowSettings(ini.string());
  EXPECT_EQ(s, TWindowSettings{});
  EXPECT_EQ(s.bitrate, 7);  // "96 kbps"
}

// A new file gets the keys in the order older versions wrote them, each line
// ending in LF, one empty line after each section, in UTF-16LE with FF FE;
// reading it back gives what was saved.
TEST_F(WindowSettingsFile, SavedFileHasTheKnownBytesAndReadsBack) {
  TWindowSettings s;
  s.bitrate = 16;
  s.output_paths = {"/music/new/", "/music/Ünïcode folder/"};
  s.save_to_source = true;
  s.relative_path = true;
  s.dont_show_vbr_warning = true;
  ASSERT_TRUE(SaveWindowSettings(s, ini.string()));
  EXPECT_EQ(ReadAll(ini), Utf16("[Settings]\nBitrate=16\nSaveToSource=1\nJointStereo=0\nRelativePath=1\n"
                                "DontShowVBRWarning=1\nSkipConverted=1\n\n"
                                "[OutputPath]\nPath0=/music/new/\nPath1=/music/Ünïcode folder/\n\n"));
  EXPECT_EQ(LoadWindowSettings(ini.string()), s);

  // A folder the file cannot hold is left out without a gap.
  s.output_paths = {"/a/", "/line\nbreak/", "/b/"};
  ASSERT_TRUE(SaveWindowSettings(s, ini.string()));
  EXPECT_EQ(LoadWindowSettings(ini.string()).output_paths, (std::vector<std::string>{"/a/", "/b/"}));
}

// As an older version left it: CR LF line ends, sections in another order,
// names in other case, keys it does not know. Reading takes what it knows;
// saving keeps the rest where it was.
TEST_F(WindowSettingsFile, AnOldFileIsReadAndKeptAround) {
  Write("; written by hand\r\n[OutputPath]\r\nPath0=/old/first/\r\nPath1=/old/second/\r\n\r\n"
        "[SETTINGS]\r\nbitrate=21\r\nSaveToSource=1\r\nJointStereo=1\r\nRelativePath=0\r\n"
        "DontShowVBRWarning=1\r\nLeft=120\r\n\r\n");
  const TWindowSettings s = LoadWindowSettings(ini.string());
  EXPECT_EQ(s.bitrate, 21);
  EXPECT_EQ(s.output_paths, (std::vector<std::string>{"/old/first/", "/old/second/"}));
  EXPECT_TRUE(s.save_to_source);
  EXPECT_TRUE(s.joint_stereo);
  EXPECT_FALSE(s.relative_path);
  EXPECT_TRUE(s.dont_show_vbr_warning);

  ASSERT_TRUE(SaveWindowSettings(s, ini.string()));
  EXPECT_EQ(ReadAll(ini), Utf16("; written by hand\n[OutputPath]\nPath0=/old/first/\nPath1=/old/second/\n\n"
                                "[SETTINGS]\nbitrate=21\nSaveToSource=1\nJointStereo=1\nRelativePath=0\n"
                                "DontShowVBRWarning=1\nLeft=120\nSkipConverted=1\n\n"));
}

// The dialogs' folders and the window's place have sections of their own,
// after everything older versions wrote; unknown ones are not written.
TEST_F(WindowSettingsFile, FoldersAndPlaceGetSectionsOfTheirOwn) {
  TWindowSettings s;
  s.add_files_folder = "/home/u/Müsik";
  s.add_folder_folder = "/media/disc";
  s.place = {true, -8, 30, 900, 560, true};
  ASSERT_TRUE(SaveWindowSettings(s, ini.string()));
  EXPECT_EQ(ReadAll(ini), Utf16("[Settings]\nBitrate=7\nSaveToSource=0\nJointStereo=0\nRelativePath=0\n"
                                "DontShowVBRWarning=0\nSkipConverted=1\n\n"
                                "[Folders]\nAddFiles=/home/u/Müsik\nAddFolder=/media/disc\n\n"
                                "[Window]\nLeft=-8\nTop=30\nWidth=900\nHeight=560\nMaximized=1\n\n"));
  EXPECT_EQ(LoadWindowSettings(ini.string()), s);

  // Nothing known now: what the file had stays.
  TWindowSettings unknown;
  ASSERT_TRUE(SaveWindowSettings(unknown, ini.string()));
  EXPECT_EQ(LoadWindowSettings(ini.string()), s);
}

TEST_F(WindowSettingsFile, APlaceIsTakenOnlyWhole) {
  const struct {
    const char* section;
    bool known;
  } cases[] = {
      {"Left=1\nTop=2\nWidth=300\nHeight=200\n", true},  // Maximized may be missing
      {"Left=10\n", false},                                  // as a hand-edited file had it
      {"Left=1\nTop=2\nWidth=300\n", false},
      {"Left=1\nTop=2\nWidth=0\nHeight=200\n", false},
      {"Left=1\nTop=2\nWidth=300\nHeight=-5\n", false},
      {"Left=1\nTop=2\nWidth=wide\nHeight=200\n", false},
  };
  for (const auto& c : cases) {
    Write(std::string("[Window]\n") + c.section + "\n");
    const TWindowSettings s = LoadWindowSettings(ini.string());
    EXPECT_EQ(s.place.known, c.known) << c.section;
    if (c.known) EXPECT_EQ(s.place, (TWindowSettings::TPlace{true, 1, 2, 300, 200, false})) << c.section;
  }
}

TEST_F(WindowSettingsFile, BitrateValuesOfTheWrongRangeOrForm) {
  const struct {
    const char* stored;
    int expected;
  } cases[] = {{"30", 7}, {"-1", 7}, {"24", 7}, {"0x10", 16}, {"abc", 7}, {"23", 23}, {"0", 0}};
  for (const auto& c : cases) {
    Write(std::string("[Settings]\nBitrate=") + c.stored + "\n\n");
    EXPECT_EQ(LoadWindowSettings(ini.string()).bitrate, c.expected) << c.stored;
  }
}

TEST_F(WindowSettingsFile, HistoryStopsAtTheFirstMissingPathKey) {
  Write("[OutputPath]\nPath0=/music/first/\nPath2=/music/third/\n\n");
  EXPECT_EQ(LoadWindowSettings(ini.string()).output_paths, std::vector<std::string>{"/music/first/"});
}

// Edited by hand and saved as UTF-8 with CR LF: the output folder and the
// user's own section survive the next save, which writes UTF-16LE.
TEST_F(WindowSettingsFile, AFileSavedByHandInUtf8KeepsItsFolder) {
  fs::create_directories(ini.parent_path());
  const std::string text = "[Settings]\r\nBitrate=12\r\n[OutputPath]\r\nPath0=/home/u/Müsik/\r\n[Mine]\r\nKey=1\r\n";
  WriteAll(ini, std::vector<unsigned char>(text.begin(), text.end()));
  TWindowSettings s = LoadWindowSettings(ini.string());
  EXPECT_EQ(s.bitrate, 12);
  EXPECT_EQ(s.output_paths, std::vector<std::string>{"/home/u/Müsik/"});

  s.joint_stereo = true;
  ASSERT_TRUE(SaveWindowSettings(s, ini.string()));
  EXPECT_EQ(ReadAll(ini), Utf16("[Settings]\nBitrate=12\nSaveToSource=0\nJointStereo=1\nRelativePath=0\n"
                                "DontShowVBRWarning=0\nSkipConverted=1\n\n[OutputPath]\nPath0=/home/u/Müsik/\n\n[Mine]\nKey=1\n\n"));
}

// Bytes in no form the file is read in give the defaults, and saving leaves
// them alone rather than putting the program's sections before garbage.
TEST_F(WindowSettingsFile, AFileInAnUnknownEncodingIsLeftAsItIs) {
  fs::create_directories(ini.parent_path());
  const std::vector<unsigned char> latin1 = {'[', 'O', 'u', 't', 'p', 'u', 't', 'P', 'a', 't', 'h', ']', '\n',
                                             'P', 'a', 't', 'h', '0', '=', '/', 'M', 0xFC, 's', 'i', 'k', '/', '\n'};
  WriteAll(ini, latin1);
  EXPECT_EQ(LoadWindowSettings(ini.string()), TWindowSettings{});
  TWindowSettings s;
  s.output_paths = {"/music/"};
  EXPECT_FALSE(SaveWindowSettings(s, ini.string()));
  EXPECT_EQ(ReadAll(ini), latin1);
}

// A FIFO in the file's place neither blocks loading nor saving, and stays.
TEST_F(WindowSettingsFile, AFifoInPlaceGivesTheDefaultsAndIsNotWritten) {
  fs::create_directories(ini.parent_path());
  ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
  EXPECT_EQ(LoadWindowSettings(ini.string()), TWindowSettings{});
  EXPECT_FALSE(SaveWindowSettings(TWindowSettings{}, ini.string()));
  EXPECT_TRUE(fs::is_fifo(ini));
  EXPECT_EQ(std::distance(fs::directory_iterator(ini.parent_path()), fs::directory_iterator()), 1);
}

// A folder whose name holds a NUL would be created under the name before it:
// it is not read into the history, not written, and the folders around it
// close up.
TEST_F(WindowSettingsFile, AFolderWithANulIsNeitherReadNorWritten) {
  Write(std::string("[OutputPath]\nPath0=/a/\nPath1=/b\0c/\nPath2=/d/\n\n", 46));
  EXPECT_EQ(LoadWindowSettings(ini.string()).output_paths, (std::vector<std::string>{"/a/", "/d/"}));

  TWindowSettings s;
  s.output_paths = {"/x/", std::string("/y\0z/", 5), "/w/"};
  ASSERT_TRUE(SaveWindowSettings(s, ini.string()));
  EXPECT_EQ(LoadWindowSettings(ini.string()).output_paths, (std::vector<std::string>{"/x/", "/w/"}));
}

TEST_F(WindowSettingsFile, AFolderThatCannotBeMadeSavesNothing) {
  WriteAll(dir / "config", {'x'});  // a file where the folder would be
  EXPECT_FALSE(SaveWindowSettings(TWindowSettings{}, ini.string()));
  EXPECT_FALSE(fs::exists(ini));
}

// What the settings path leads to is rewritten only when it is a settings
// file of ours. Anything else - a link to a copy of /etc/passwd, another
// program's INI file, text that is no INI, an empty file at the far end of a
// link, a link to nothing - is left exactly as it is, and the reason names
// the path.
TEST_F(WindowSettingsFile, WhatIsNoSettingsFileOfOursIsNeverRewritten) {
  const struct {
    const char* name;
    std::function<void(const fs::path& ini, const fs::path& elsewhere)> make;
    const char* why;  // after the quoted path
  } cases[] = {
      {"a link to a copy of /etc/passwd",
       [](const fs::path& ini, const fs::path& elsewhere) {
         fs::copy_file("/etc/passwd", elsewhere / "passwd");
         fs::create_symlink(elsewhere / "passwd", ini);
       },
       " is not a Brimtavel settings file; it was left as it is"},
      {"another program's INI file",
       [](const fs::path& ini, const fs::path&) { WriteAll(ini, Utf16("[user]\nname=Someone\n\n")); },
       " is not a Brimtavel settings file; it was left as it is"},
      {"text that is no INI",
       [](const fs::path& ini, const fs::path&) {
         const std::string text = "Dear diary,\nnothing to see here.\n";
         WriteAll(ini, std::vector<unsigned char>(text.begin(), text.end()));
       },
       " is not a Brimtavel settings file; it was left as it is"},
      {"a link to an empty file",
       [](const fs::path& ini, const fs::path& elsewhere) {
         WriteAll(elsewhere / "empty", {});
         fs::create_symlink(elsewhere / "empty", ini);
       },
       " is not a Brimtavel settings file; it was left as it is"},
      {"a link to nothing",
       [](const fs::path& ini, const fs::path& elsewhere) { fs::create_symlink(elsewhere / "nothing", ini); },
       " is a link to a file that does not exist; it was left as it is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir root;
    const fs::path file = root / "config" / "Brimtavel.ini", elsewhere = root / "elsewhere";
    fs::create_directories(file.parent_path());
    fs::create_directories(elsewhere);
    c.make(file, elsewhere);
    auto snapshot = [&] {
      std::vector<std::string> seen;
      for (const fs::path& folder : {file.parent_path(), elsewhere})
        for (const auto& e : fs::directory_iterator(folder)) {
          std::string entry = e.path().string();
          if (fs::is_symlink(e.path())) entry += " -> " + fs::read_symlink(e.path()).string();
          if (fs::is_regular_file(e.path())) {
            const auto bytes = ReadAll(e.path());
            entry += " = " + std::string(bytes.begin(), bytes.end());
          }
          seen.push_back(entry);
        }
      std::sort(seen.begin(), seen.end());
      return seen;
    };
    const auto before = snapshot();
    TWindowSettings s;
    s.output_paths = {"/music/"};
    std::string why;
    EXPECT_FALSE(SaveWindowSettings(s, file.string(), &why));
    EXPECT_EQ(why, "'" + file.string() + "'" + c.why);
    EXPECT_EQ(snapshot(), before);
  }
}

// A link to a settings file of ours (kept with the user's dotfiles) is
// written through and stays a link; an empty file in the settings file's own
// place becomes one.
TEST_F(WindowSettingsFile, ALinkToOurFileIsWrittenThroughAndAnEmptyFileIsFilled) {
  const fs::path dotfiles = dir / "dotfiles" / "Brimtavel.ini";
  fs::create_directories(dotfiles.parent_path());
  fs::create_directories(ini.parent_path());
  WriteAll(dotfiles, Utf16("[Settings]\nBitrate=3\n\n"));
  fs::create_symlink(dotfiles, ini);
  TWindowSettings s;
  s.bitrate = 5;
  std::string why = "not cleared";
  ASSERT_TRUE(SaveWindowSettings(s, ini.string(), &why));
  EXPECT_EQ(why, "");
  EXPECT_TRUE(fs::is_symlink(ini));
  EXPECT_EQ(LoadWindowSettings(dotfiles.string()).bitrate, 5);

  fs::remove(ini);
  WriteAll(ini, {});
  ASSERT_TRUE(SaveWindowSettings(s, ini.string()));
  EXPECT_EQ(LoadWindowSettings(ini.string()).bitrate, 5);
}

// A settings file the user made read-only stays as it is, for root as for
// a user (CI runs as root; the user's case runs as "nobody").
TEST_F(WindowSettingsFile, AReadOnlyFileIsLeftAsItIs) {
  fs::create_directories(ini.parent_path());
  const std::vector<unsigned char> old = Utf16("[Settings]\nBitrate=3\n\n");
  WriteAll(ini, old);
  fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
  const std::string expected = "'" + ini.string() + "' is read-only; it was left as it is";
  TWindowSettings s;
  s.bitrate = 9;
  std::string why;
  EXPECT_FALSE(SaveWindowSettings(s, ini.string(), &why));
  EXPECT_EQ(why, expected);
  EXPECT_EQ(ReadAll(ini), old);

  // As the user who owns the file and its folder.
  for (const fs::path& p : {dir.path(), dir / "config", ini.parent_path()}) OpenToAll(p);
  if (::geteuid() == 0)
    for (const fs::path& p : {dir / "config", ini.parent_path(), ini})
      ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0) << p;
  const TChildReport report = ReportAsNobody([&] {
    std::string reason;
    const bool saved = SaveWindowSettings(s, ini.string(), &reason);
    return std::string(saved ? "saved" : "not saved") + ": " + reason;
  });
  EXPECT_EQ(report.status, 0);
  EXPECT_EQ(report.text, "not saved: " + expected);
  EXPECT_EQ(ReadAll(ini), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(ini.parent_path()), fs::directory_iterator()), 1);
}

// A settings file saved by hand as 2.7 MB of UTF-8 is read; rewritten as
// UTF-16 it would pass the 4 MiB that is read, and never be read again: it
// is left as it is.
TEST_F(WindowSettingsFile, AFileThatWouldGrowPastTheReadLimitIsLeftAsItIs) {
  fs::create_directories(ini.parent_path());
  std::string text = "[Settings]\nBitrate=12\n[Mine]\n";
  for (int i = 0; text.size() < 2700000; ++i) text += "Key" + std::to_string(i) + "=" + std::string(80, 'v') + "\n";
  WriteAll(ini, std::vector<unsigned char>(text.begin(), text.end()));
  TWindowSettings s = LoadWindowSettings(ini.string());
  EXPECT_EQ(s.bitrate, 12);
  s.bitrate = 3;
  std::string why;
  EXPECT_FALSE(SaveWindowSettings(s, ini.string(), &why));
  EXPECT_EQ(why, "'" + ini.string() + "' would grow past 4 MiB and could not be read again; it was left as it is");
  EXPECT_EQ(ReadAll(ini), std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace
}  // namespace test
}  // namespace brim
