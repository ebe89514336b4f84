#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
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

TBytes Utf16Be(const std::u16string& text) {
  TBytes out{0xFE, 0xFF};
  for (char16_t c : text) {
    out.push_back(static_cast<unsigned char>(c >> 8));
    out.push_back(static_cast<unsigned char>(c & 0xFF));
  }
  return out;
}

TBytes Utf8(const std::u16string& text, bool bom) {
  TBytes out;
  if (bom) out = {0xEF, 0xBB, 0xBF};
  const QByteArray utf8 = QString::fromStdU16String(text).toUtf8();
  out.insert(out.end(), utf8.begin(), utf8.end());
  return out;
}

TBytes Bytes(std::string_view text) { return TBytes(text.begin(), text.end()); }

std::u16string WithLineEnds(const std::u16string& text, std::u16string_view eol) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'\n')
      out += eol;
    else
      out += c;
  }
  return out;
}

// Runs body in a child process and returns its exit status, or -1 when it
// did not finish by itself: a read that would block or never end is cut off
// by an alarm or a memory limit instead of hanging the test program or
// filling the machine's memory.
int RunsToTheEnd(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(60);
    const rlimit memory{rlim_t{2} << 30, rlim_t{2} << 30};
    ::setrlimit(RLIMIT_AS, &memory);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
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
    ASSERT_TRUE(ini.UpdateFile().Ok());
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
  ASSERT_TRUE(again.UpdateFile().Ok());
  EXPECT_EQ(ReadAll(file), expected);
}

TEST(IniFile, KeepsWhatItDoesNotWriteInPlace) {
  TTempDir dir;
  const fs::path file = dir / "Brimtavel.ini";
  // Mixed line ends, blank lines, comments, a key before any section, a
  // section given twice, and an odd byte at the end.
  TBytes input = Utf16Le(
      u"; by hand\r\nstray=1\r\n[Settings]\r\nBitrate=3\r\nExtra=keep me\r\n\r\n# note\n"
      u"[\u00C4rger]\n  Name = Value \njunk line\n\n[SETTINGS]\nLater=5\n");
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
  ASSERT_TRUE(ini.UpdateFile().Ok());
  EXPECT_EQ(ReadAll(file), Utf16Le(u"; by hand\nstray=1\n"
                                   u"[Settings]\nBitrate=16\nExtra=keep me\n# note\nLater=5\nSaveToSource=1\n\n"
                                   u"[\u00C4rger]\nName= Value \njunk line\n\n"
                                   u"[OutputPath]\nPath0=/a/\n\n"));
}

TEST(IniFile, DeleteKeyRemovesOnlyThatKey) {
  TTempDir dir;
  const fs::path file = dir / "Brimtavel.ini";
  WriteAll(file, Utf16Le(u"[OutputPath]\nPath0=/a/\n; note\nPath1=/b/\nPath2=/c/\n\n[Other]\nPath1=/x/\n\n"));
  TIniFile ini(file.string());
  EXPECT_TRUE(ini.DeleteKey("outputpath", "PATH1"));
  EXPECT_FALSE(ini.DeleteKey("OutputPath", "Path1"));
  EXPECT_FALSE(ini.DeleteKey("Missing", "Path0"));
  EXPECT_TRUE(ini.DeleteKey("Other", "Path1"));
  ASSERT_TRUE(ini.UpdateFile().Ok());
  EXPECT_EQ(ReadAll(file), Utf16Le(u"[OutputPath]\nPath0=/a/\n; note\nPath2=/c/\n\n[Other]\n\n"));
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
      // A NUL would read back, but a folder stored with one names another.
      {"S", "K", std::string("/a\0b/", 5)}, {"S", std::string("K\0", 2), "v"},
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
  ASSERT_TRUE(ini.UpdateFile().Ok());
  EXPECT_EQ(TIniFile((dir / "r.ini").string()).ReadString("s", "k", ""), "  a=b ");
}

TEST(IniFile, UpdateIntoAMissingFolderFailsAndCreatesNothing) {
  TTempDir dir;
  WriteAll(dir / "plain", {'x'});
  for (const fs::path& file : {dir / "missing" / "Brimtavel.ini", dir / "plain" / "Brimtavel.ini"}) {
    TIniFile ini(file.string());
    ASSERT_TRUE(ini.WriteInteger("Settings", "Bitrate", 7));
    EXPECT_FALSE(ini.UpdateFile().Ok()) << file;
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
      return ini.UpdateFile().Ok() ? 1 : 0;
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
              return ini.UpdateFile().Ok() ? 1 : 0;
            }),
            0);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadAll(file), old);
}

// A file written by hand or by another tool: UTF-8 with or without its mark,
// UTF-16 in either byte order, lines ending in LF, CR LF or a lone CR. Every
// one is read whole and saved as the program writes its own file.
TEST(IniFile, ReadsEveryEncodingAndLineEndAndSavesAsUtf16Le) {
  // A note outside the BMP shows the byte order of both halves of a pair.
  const std::u16string text = u"; mine\n[Settings]\nBitrate=3\n\n[OutputPath]\nPath0=/M\u00FCsik/\n"
                              u"[Mine]\nKey=\U0001F3B5 v\n";
  struct TCase {
    const char* name;
    TBytes bytes;
  };
  const TCase cases[] = {
      {"UTF-8, LF", Utf8(text, false)},
      {"UTF-8 with its mark, CR LF", Utf8(WithLineEnds(text, u"\r\n"), true)},
      {"UTF-8, CR", Utf8(WithLineEnds(text, u"\r"), false)},
      {"UTF-8 with its mark, CR", Utf8(WithLineEnds(text, u"\r"), true)},
      {"UTF-16BE, LF", Utf16Be(text)},
      {"UTF-16BE, CR LF", Utf16Be(WithLineEnds(text, u"\r\n"))},
      {"UTF-16BE, CR", Utf16Be(WithLineEnds(text, u"\r"))},
      {"UTF-16LE, CR", Utf16Le(WithLineEnds(text, u"\r"))},
  };
  const TBytes saved = Utf16Le(u"; mine\n[Settings]\nBitrate=9\n\n[OutputPath]\nPath0=/M\u00FCsik/\n\n"
                               u"[Mine]\nKey=\U0001F3B5 v\n\n");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    const fs::path file = dir / "Brimtavel.ini";
    WriteAll(file, c.bytes);
    TIniFile ini(file.string());
    EXPECT_EQ(ini.ReadInteger("Settings", "Bitrate", 0), 3);
    EXPECT_EQ(ini.ReadString("OutputPath", "Path0", ""), "/M\xC3\xBCsik/");
    EXPECT_EQ(ini.ReadString("Mine", "Key", ""), "\xF0\x9F\x8E\xB5 v");
    ASSERT_TRUE(ini.WriteInteger("Settings", "Bitrate", 9));
    ASSERT_TRUE(ini.UpdateFile().Ok());
    EXPECT_EQ(ReadAll(file), saved);
  }
}

// Bytes in none of the forms above would be read as garbage; the file stays
// as it is, whatever the program wanted to save.
TEST(IniFile, FileInNoKnownFormIsNeitherReadNorReplaced) {
  struct TCase {
    const char* name;
    TBytes bytes;
  };
  const TCase cases[] = {
      {"Latin-1", Bytes("[Settings]\nBitrate=3\n[OutputPath]\nPath0=/M\xFCsik/\n")},
      {"UTF-8 holding a NUL", Bytes(std::string_view("[Settings]\nBitrate=3\n\0\n", 23))},
      {"UTF-16LE without its mark", Utf16Le(u"[Settings]\nBitrate=3\n", false)},
      {"the UTF-8 mark before Latin-1", Bytes("\xEF\xBB\xBF[Settings]\nName=Gr\xFC\xDF\n")},
      {"an overlong UTF-8 slash", Bytes("[Settings]\nPath=/a\xC0\xAF/\n")},
      {"a UTF-8 encoded surrogate", Bytes("[Settings]\nName=\xED\xA0\x80\n")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    const fs::path file = dir / "Brimtavel.ini";
    WriteAll(file, c.bytes);
    TIniFile ini(file.string());
    EXPECT_FALSE(ini.SectionExists("Settings"));
    ASSERT_TRUE(ini.WriteInteger("Settings", "Bitrate", 9));
    EXPECT_FALSE(ini.UpdateFile().Ok());
    EXPECT_EQ(ReadAll(file), c.bytes);
    EXPECT_EQ(CountEntries(dir.path()), 1u);
  }
}

// A FIFO would block the first read, a link to /dev/zero would fill the
// memory, a folder cannot be read, and a file of many MiB is no settings file.
// Each is reported unreadable at once and nothing is written in its place or
// through it. Each case runs in a child that an alarm ends should it block.
TEST(IniFile, OnlyARegularFileOfAFewMiBIsReadOrReplaced) {
  constexpr uintmax_t kLimit = 4 * 1024 * 1024;
  const TBytes small = Utf16Le(u"[Settings]\nBitrate=3\n");
  struct TCase {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& dir)> make;
    std::function<bool(const fs::path& file)> unchanged;
  };
  const TCase cases[] = {
      {"a FIFO", [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       [](const fs::path& file) { return fs::is_fifo(file); }},
      {"a link to a FIFO",
       [](const fs::path& file, const fs::path& dir) {
         ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
         fs::create_symlink("fifo", file);
       },
       [](const fs::path& file) { return fs::is_symlink(file) && fs::is_fifo(file); }},
      {"a link to /dev/zero", [](const fs::path& file, const fs::path&) { fs::create_symlink("/dev/zero", file); },
       [](const fs::path& file) { return fs::is_symlink(file) && fs::is_character_file(file); }},
      {"a folder", [](const fs::path& file, const fs::path&) { fs::create_directory(file); },
       [](const fs::path& file) { return fs::is_directory(file) && fs::is_empty(file); }},
      {"a file one byte over the limit",
       [&](const fs::path& file, const fs::path&) {
         WriteAll(file, small);
         fs::resize_file(file, kLimit + 1);
       },
       [&](const fs::path& file) {
         const TBytes now = ReadAll(file);
         return now.size() == kLimit + 1 && std::equal(small.begin(), small.end(), now.begin());
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    const fs::path file = dir / "Brimtavel.ini";
    c.make(file, dir.path());
    const std::vector<std::string> before = Entries(dir.path());
    EXPECT_EQ(RunsToTheEnd([&] {
                TIniFile ini(file.string());
                if (ini.SectionExists("Settings")) return 2;
                ini.WriteInteger("Settings", "Bitrate", 9);
                return ini.UpdateFile().Ok() ? 1 : 0;
              }),
              0);
    EXPECT_TRUE(c.unchanged(file));
    EXPECT_EQ(Entries(dir.path()), before);
  }
  // Nothing was created beside the device either.
  for (const auto& e : fs::directory_iterator("/dev"))
    EXPECT_NE(e.path().filename().string().rfind(".zero", 0), 0u) << e.path();

  // Up to the limit the file is still read and saved, as long as what is
  // saved can be read again: the rewrite ends the zeros' line and the section
  // with a line feed each (4 bytes in UTF-16), so a file of the limit would
  // grow past it and stays as it is, while one 4 bytes shorter is saved at
  // the limit exactly.
  for (const uintmax_t size : {kLimit, kLimit - 4}) {
    SCOPED_TRACE(size);
    TTempDir dir;
    const fs::path file = dir / "Brimtavel.ini";
    WriteAll(file, small);
    fs::resize_file(file, size);
    TIniFile ini(file.string());
    EXPECT_EQ(ini.ReadInteger("Settings", "Bitrate", 0), 3);
    ASSERT_TRUE(ini.WriteInteger("Settings", "Bitrate", 9));
    const TStatus updated = ini.UpdateFile();
    EXPECT_EQ(updated.Ok(), size < kLimit) << updated.Text();
    EXPECT_EQ(fs::file_size(file), size < kLimit ? kLimit : size);
    EXPECT_EQ(TIniFile(file.string()).ReadInteger("Settings", "Bitrate", 0), size < kLimit ? 9 : 3);
  }
}

// A link to a file in the same folder or in another: reading follows it, and
// saving replaces the file it leads to, in that file's folder, keeps the
// link and the file's permissions.
TEST(IniFile, ReplacementFollowsALinkAndKeepsPermissions) {
  for (const char* to : {"real.ini", "../elsewhere/real.ini"}) {
    SCOPED_TRACE(to);
    TTempDir dir;
    fs::create_directory(dir / "config");
    fs::create_directory(dir / "elsewhere");
    const fs::path link = dir / "config" / "Brimtavel.ini";
    const fs::path real = link.parent_path() / to;
    WriteAll(real, Utf16Le(u"[Settings]\nBitrate=3\n\n"));
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    fs::create_symlink(to, link);

    TIniFile ini(link.string());
    EXPECT_EQ(ini.ReadInteger("Settings", "Bitrate", 0), 3);
    ASSERT_TRUE(ini.WriteInteger("Settings", "Bitrate", 9));
    ASSERT_TRUE(ini.UpdateFile().Ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), to);
    EXPECT_EQ(ReadAll(real), Utf16Le(u"[Settings]\nBitrate=9\n\n"));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(CountEntries(dir / "config") + CountEntries(dir / "elsewhere"), 2u);
  }
}

// A save that was stopped halfway leaves its hidden file beside the settings
// file; the next save removes it. Only names of exactly that form are
// touched, and not the file of a save that is still going on.
TEST(IniFile, LeftoverOfAStoppedSaveIsRemovedByTheNextSave) {
  TTempDir dir;
  fs::create_directory(dir / "config");
  fs::create_directory(dir / "elsewhere");
  const fs::path folder = dir / "elsewhere";
  // Through a link: the hidden files are beside the file it leads to.
  const fs::path file = dir / "config" / "Brimtavel.ini";
  WriteAll(folder / "real.ini", Utf16Le(u"[Settings]\nBitrate=3\n\n"));
  fs::create_symlink("../elsewhere/real.ini", file);
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  auto leave = [&](const std::string& name) {
    WriteAll(folder / name, {'o', 'l', 'd'});
    fs::last_write_time(folder / name, an_hour_ago);
  };
  leave(".real.ini.new-AbC123");
  leave(".real.ini.new-zzzzzz");
  const std::vector<std::string> kept = {".other.ini.new-AbC123", ".real.ini.new-AbC12",
                                         ".real.ini.new-AbC123.bak", ".real.ini.new-AbC_23", "real.ini.new-AbC123"};
  for (const std::string& name : kept) leave(name);
  fs::create_directory(folder / ".real.ini.new-FOLDER");
  fs::create_symlink("real.ini", folder / ".real.ini.new-LINK00");
  // A writer at work holds its file locked, however old the file looks.
  TAtomicFile writer((folder / "real.ini").string());
  ASSERT_TRUE(writer.IsOpen());
  fs::last_write_time(writer.TempPath(), an_hour_ago);
  // So does a file another program holds locked.
  leave(".real.ini.new-HeLd00");
  const int held = ::open((folder / ".real.ini.new-HeLd00").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  TIniFile ini(file.string());
  ASSERT_TRUE(ini.WriteInteger("Settings", "Bitrate", 9));
  ASSERT_TRUE(ini.UpdateFile().Ok());
  ::close(held);

  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {".real.ini.new-FOLDER", ".real.ini.new-LINK00", ".real.ini.new-HeLd00",
                                   fs::path(writer.TempPath()).filename().string(), "real.ini"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(folder), expected);
  EXPECT_EQ(ReadAll(folder / "real.ini"), Utf16Le(u"[Settings]\nBitrate=9\n\n"));
  EXPECT_EQ(Entries(dir / "config"), std::vector<std::string>{"Brimtavel.ini"});
}

}  // namespace
}  // namespace brim
