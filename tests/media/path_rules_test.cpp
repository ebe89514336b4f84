#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <filesystem>
#include <fstream>

#include "media/duplicates.h"
#include "media/output_naming.h"
#include "media/path_text.h"
#include "media_test_support.h"
#include "support/as_nobody.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

TEST(ExtensionRule, OnlyAnMp3ExtensionOfTheFileNamePasses) {
  const struct {
    const char* path;
    bool mp3;
  } cases[] = {
      {"/m/a.mp3", true},       {"/m/b.MP3", true},         {"/m/c.Mp3", true},
      {"/m/c.wav", false},      {"/m/b.mp3.bak", false},    {"/m/noext", false},
      {"/m/dir.mp3/noext", false}, {"/m/.mp3", true},       {"/m/a.mp33", false},
      {"/m/a.mp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasMp3Extension(c.path), c.mp3) << c.path;
}

TEST(ExtensionRule, LiteNameReplacesOnlyTheFileNameExtension) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/Music/a/b.mp3", "/Music/a/b.lite.mp3"}, {"/Music/a/b.MP3", "/Music/a/b.lite.mp3"},
      {"/x/a.b.mp3", "/x/a.b.lite.mp3"},         {"/x/b.lite.mp3", "/x/b.lite.lite.mp3"},
      {"/x.y/noext", "/x.y/noext.lite.mp3"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChangeExtToLite(c.in), c.out) << c.in;
}

// Linux file names are bytes: only the very same bytes are the same file.
TEST(Duplicates, FirstOccurrenceOfTheSameBytesSurvives) {
  std::vector<std::string> list = {"/music/A/B.mp3", "/x.mp3", "/Music/a/b.mp3", "/X.MP3", "/y.mp3",
                                   "/x.mp3", "/music/A/B.mp3"};
  EXPECT_TRUE(RemoveDups(list));
  EXPECT_EQ(list, (std::vector<std::string>{"/music/A/B.mp3", "/x.mp3", "/Music/a/b.mp3", "/X.MP3", "/y.mp3"}));
  EXPECT_FALSE(RemoveDups(list));

  std::vector<std::string> other = {"/Música/ÉTÉ.mp3", "/MÚSICA/été.mp3", "/a\xff.mp3", "/a\xfe.mp3", "/a\xff.mp3"};
  EXPECT_TRUE(RemoveDups(other));
  EXPECT_EQ(other, (std::vector<std::string>{"/Música/ÉTÉ.mp3", "/MÚSICA/été.mp3", "/a\xff.mp3", "/a\xfe.mp3"}));
}

TEST(TypedFolder, HomeFolderIsExpandedAndOnlyFullPathsPass) {
  const TEnvScope home("HOME", "/home/tester");
  const passwd* self = ::getpwuid(::getuid());
  const struct {
    std::string typed;
    std::string expanded;
    bool refused;
  } cases[] = {
      {"~", "/home/tester", false},
      {"~/", "/home/tester/", false},
      {"~/out", "/home/tester/out", false},
      {"/abs/~/x", "/abs/~/x", false},
      {"out", "out", true},
      {"./out", "./out", true},
      {"out~", "out~", true},
      {"~nosuchuser-brim", "~nosuchuser-brim", true},
      {"", "", false},  // nothing typed: nothing to refuse, the chooser asks at Start
      {self ? "~" + std::string(self->pw_name) + "/m" : "/m", self ? std::string(self->pw_dir) + "/m" : "/m", false},
  };
  for (const auto& c : cases) {
    const std::string expanded = ExpandHomeFolder(c.typed);
    EXPECT_EQ(expanded, c.expanded) << c.typed;
    EXPECT_EQ(!OutputFolderRefusal(expanded).empty(), c.refused) << c.typed;
  }
  EXPECT_EQ(OutputFolderRefusal("out"),
            "The output folder \"out\" is not a full path. Type a folder that starts with / or ~.");
}

// A "~" that stays after the expansion is no relative folder: it names a user
// this system does not know (or a home folder there is none of), and the
// warning says that rather than asking for a "~" that is there already.
TEST(TypedFolder, AnUnknownUserIsNamedAsSuch) {
  const struct {
    std::string typed, warning;
  } cases[] = {
      {"~nosuchuser-brim/out",
       "The output folder \"~nosuchuser-brim/out\" cannot be used: the user \"nosuchuser-brim\" is unknown."},
      {"~nosuchuser-brim", "The output folder \"~nosuchuser-brim\" cannot be used: the user \"nosuchuser-brim\" is unknown."},
  };
  for (const auto& c : cases) EXPECT_EQ(OutputFolderRefusal(ExpandHomeFolder(c.typed)), c.warning) << c.typed;
  // "~" left as typed: no home folder could be found for it.
  EXPECT_EQ(OutputFolderRefusal("~/out"),
            "The output folder \"~/out\" cannot be used: your home folder is unknown. Type a folder that starts with /.");
}

TEST(OutputPlan, ThreeModes) {
  const std::string src = "/Music/a/b.mp3";
  const struct {
    bool to_source, keep_tree;
    const char* folder;
    const char* planned;
  } cases[] = {
      {true, false, "/Out", "/Music/a/b.lite.mp3"},
      {true, true, "/Out", "/Music/a/b.lite.mp3"},  // the check box counts only with "Save to"
      {false, false, "/Out", "/Out/b.lite.mp3"},
      {false, false, "/Out/", "/Out/b.lite.mp3"},
      {false, true, "/Out", "/Out/ResizedFiles/Music/a/b.lite.mp3"},
      {false, false, "", "/b.lite.mp3"},  // an empty box plans into the root
  };
  for (const auto& c : cases) {
    TOutputOptions o{c.to_source, c.keep_tree, c.folder};
    EXPECT_EQ(PlanOutPath(src, o), c.planned) << c.to_source << c.keep_tree << c.folder;
  }
  EXPECT_EQ(PlanOutPath("/Music/a/b.MP3", {true, false, ""}), "/Music/a/b.lite.mp3");
  EXPECT_EQ(MakeRelativePath("/Music/a/b.mp3", "/Out"), "/Out/ResizedFiles/Music/a/b.mp3");
}

TEST(TimeStampedName, EnglishMonthNamesAndTwoDigitFields) {
  const QDateTime jan(QDate(2017, 1, 1), QTime(9, 5, 7));
  const QDateTime mar(QDate(2016, 3, 5), QTime(14, 30, 5));
  EXPECT_EQ(OutputNameWithTimeDate("/Music/a/b.mp3", "/Out/b.lite.mp3", jan), "/Out/b_01Jan17_090507.lite.mp3");
  EXPECT_EQ(OutputNameWithTimeDate("/Music/a/b.mp3", "/Out/b.lite.mp3", mar), "/Out/b_05Mar16_143005.lite.mp3");
  // The user's locale plays no part: the month is the English one.
  TLocaleScope french{QLocale(QLocale::French, QLocale::France)};
  const QDateTime feb(QDate(2017, 2, 9), QTime(23, 59, 59));
  EXPECT_EQ(OutputNameWithTimeDate("/Music/a/b.MP3", "/Music/a/b.lite.mp3", feb), "/Music/a/b_09Feb17_235959.lite.mp3");
}

TEST(OutputHistory, NewestFirstTenAtMostFoldersToldApartByExactName) {
  TOutputPathHistory h;
  EXPECT_EQ(h.TakeIntoHistory(""), "");
  EXPECT_TRUE(h.Entries().empty());
  EXPECT_EQ(h.TakeIntoHistory("/Out"), "/Out/");
  h.TakeIntoHistory("/Other/");
  EXPECT_EQ(h.TakeIntoHistory("/Out/"), "/Out/");  // the same folder moves to the top
  EXPECT_EQ(h.Entries(), (std::vector<std::string>{"/Out/", "/Other/"}));
  EXPECT_EQ(h.TakeIntoHistory("/out"), "/out/");  // another folder on Linux
  EXPECT_EQ(h.Entries(), (std::vector<std::string>{"/out/", "/Out/", "/Other/"}));

  TOutputPathHistory eleven;
  for (int i = 0; i < 11; ++i) eleven.TakeIntoHistory("/f" + std::to_string(i));
  ASSERT_EQ(eleven.Entries().size(), 10u);
  EXPECT_EQ(eleven.Entries().front(), "/f10/");
  EXPECT_EQ(eleven.Entries().back(), "/f1/");  // /f0/, the oldest, is gone
}

TEST(WriteCheck, CreatesMissingFoldersAndLeavesNoProbe) {
  TTempDir tmp;
  const fs::path target = tmp / "a" / "b" / "c";
  EXPECT_TRUE(IsDirAccessible(target.string()));
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_TRUE(fs::is_empty(target));
  EXPECT_FALSE(IsDirAccessible(""));
}

// A NUL ends a name for the system: the folder before it must not be created
// or checked in place of the one asked for.
TEST(WriteCheck, AFolderNameWithANulCreatesNoFolder) {
  TTempDir tmp;
  EXPECT_FALSE(IsDirAccessible(tmp.path().string() + std::string("/out\0put/", 9)));
  EXPECT_FALSE(IsDirAccessible(tmp.path().string() + std::string("/\0", 2)));
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST(WriteCheck, ExistingProbeNameIsNeitherTruncatedNorDeleted) {
  TTempDir tmp;
  WriteAll(tmp / "~wrtchk.tmp", {'k', 'e', 'e', 'p'});
  EXPECT_TRUE(IsDirAccessible(tmp.path().string()));
  EXPECT_EQ(ReadAll(tmp / "~wrtchk.tmp"), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

TEST(WriteCheck, FolderThatCannotBeWrittenOrCreatedAnswersFalse) {
  TTempDir tmp;
  WriteAll(tmp / "file", {'x'});
  // Below a regular file no folder can be created, for root neither.
  EXPECT_FALSE(IsDirAccessible((tmp / "file" / "sub").string()));
  EXPECT_FALSE(IsDirAccessible((tmp / "file").string()));
  // /proc exists and refuses new files for every user, root included.
  EXPECT_FALSE(IsDirAccessible("/proc"));
  EXPECT_FALSE(fs::exists("/proc/~wrtchk.tmp"));
}

TEST(WriteCheck, ReadOnlyFolderAnswersFalseAndLeavesNoProbe) {
  // Root writes into read-only folders: the check runs as "nobody" then.
  TTempDir tmp;
  OpenToAll(tmp.path());
  const fs::path ro = tmp / "ro";
  fs::create_directory(ro);
  ::chmod(ro.c_str(), 0555);
  const TChildReport seen = ReportAsNobody([&] {
    return std::string(IsDirAccessible(ro.string()) ? "writable" : "refused") +
           (fs::exists(ro / "~wrtchk.tmp") ? " probe left" : "");
  });
  EXPECT_EQ(seen.status, 0);
  EXPECT_EQ(seen.text, "refused");
  EXPECT_FALSE(fs::exists(ro / "~wrtchk.tmp"));
}

}  // namespace
}  // namespace brim::test
