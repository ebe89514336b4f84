#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "support/as_nobody.h"
#include "media/bitrate_table.h"
#include "media/media_controller.h"
#include "media/path_text.h"
#include "media_test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

class Controller : public ::testing::Test {
 protected:
  TTempDir tmp;
  TFakeFrontEnd fe;
  TMediaController c{fe, fe};
  TLocaleScope locale{QLocale::c()};

  void SetUp() override {
    fe.Watch(c.Model());
    c.SetOutputLayout(TOutputLayout::InFolder);
  }

  std::string Tone(const std::string& relative) {
    const fs::path p = tmp / relative;
    CopyTone(p);
    return p.string();
  }
  std::string Text(const std::string& relative) {
    const fs::path p = tmp / relative;
    fs::create_directories(p.parent_path());
    WriteAll(p, {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'});
    return p.string();
  }
  void ExpectViewsShowEveryRow() {
    ASSERT_FALSE(fe.rowCounts.empty());
    EXPECT_EQ(fe.rowCounts.back(), c.RowCount());
  }
};

TEST_F(Controller, DialogKeepsMp3NamesInOrderAndRefreshesEveryColumn) {
  const std::string a = Tone("a.mp3"), b = Tone("b.MP3"), w = Tone("c.wav");
  fe.dialogAnswer = std::vector<std::string>{a, b, w};
  EXPECT_TRUE(c.AddFilesFromDialog());
  EXPECT_EQ(Sources(c), (std::vector<std::string>{a, b}));
  ExpectViewsShowEveryRow();
  EXPECT_EQ(Types(c), (std::vector<TRowType>{TRowType::Mp3, TRowType::Mp3}));
  EXPECT_EQ(c.Row(0).size, static_cast<int64_t>(fs::file_size(a)));
  EXPECT_EQ(c.Row(0).seconds, 2);
  // The 2-s tone (44.1 kHz stereo, 78 frames of 1152 samples by its Info
  // header) at "96 kbps": 89856 / 44100 s x 12000 bytes/s = 24451, plus the
  // Info frame (313 bytes at 96 kbps); the new file gets no tag of its own.
  EXPECT_EQ(c.Row(0).new_size, 24764);
  EXPECT_EQ(NewPathText(c.Row(1)), "/b.lite.mp3");  // "Save new files to: " with an empty box: the root
  EXPECT_EQ(fe.files_count_text, "2 files total:");
  EXPECT_EQ(fe.refreshes, 1);
}

TEST_F(Controller, CancelledDialogChangesNothing) {
  fe.dialogAnswer.reset();
  EXPECT_FALSE(c.AddFilesFromDialog());
  EXPECT_EQ(c.RowCount(), 0u);
  EXPECT_EQ(fe.refreshes, 0);
}

// Linux names differ in letter case: B.mp3 and b.mp3 in one folder are two
// files, each with its row; the same name again is the same file.
TEST_F(Controller, PathsDifferingInCaseAreTwoFilesAndTheSamePathOneRow) {
  const std::string upper = Tone("Music/A/B.mp3");
  const std::string lower = Tone("Music/A/b.mp3");
  fe.dialogAnswer = std::vector<std::string>{upper};
  c.AddFilesFromDialog();
  fe.dialogAnswer = std::vector<std::string>{lower, upper};
  c.AddFilesFromDialog();
  EXPECT_EQ(Sources(c), (std::vector<std::string>{upper, lower}));
  ExpectViewsShowEveryRow();
}

TEST_F(Controller, DropOfAFolderAndFilesRefreshesOnce) {
  Tone("album/x.mp3");
  Tone("album/sub/y.Mp3");
  Text("album/notes.txt");
  const std::string f1 = Tone("f1.mp3"), f2 = Tone("f2.mp3");
  const std::string missing = (tmp / "missing.mp3").string();
  const TAddResult r = c.AddPaths({(tmp / "album").string(), f1, f2, missing, Text("readme.txt")});
  EXPECT_EQ(r.count, 5);
  EXPECT_EQ(r.ignored.size(), 1u);
  EXPECT_EQ(fe.refreshes, 1);
  ASSERT_EQ(c.RowCount(), 5u);
  EXPECT_EQ(c.Row(2).source, f1);
  EXPECT_EQ(c.Row(4).source, missing);  // listed as dropped, inspected as not valid
  EXPECT_EQ(c.Row(4).type, TRowType::NotValid);
  EXPECT_EQ(c.Row(4).size, -1);
  EXPECT_EQ(NewPathText(c.Row(4)), "Not valid");
  ExpectViewsShowEveryRow();
}

TEST_F(Controller, DropOfOnlyATextFileChangesNothing) {
  const TAddResult r = c.AddPaths({Text("a.txt")});
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(fe.refreshes, 0);
  EXPECT_EQ(c.RowCount(), 0u);
}

TEST_F(Controller, WalkErrorIsReportedAndTheListStaysAsItWas) {
  const std::string a = Tone("a.mp3");
  c.AddPaths({a});
  const auto before = Sources(c);
  EXPECT_EQ(c.AddFolder((tmp / "gone").string()).count, 0);
  ASSERT_EQ(fe.errors.size(), 1u);
  EXPECT_EQ(Sources(c), before);
  ExpectViewsShowEveryRow();
}

// A subfolder too deep to open (for every user, root too) is passed over:
// the files before and beside it are listed with one refresh, and the one
// message names it with its reason. A listing cancelled after the walk (in
// the scan of a large file) keeps what it found but did not finish the tree:
// it reports nothing.
TEST_F(Controller, DroppedFolderWithATooDeepSubfolderListsTheRestAndSaysSoOnce) {
  const std::string early = Tone("bad/early.mp3");
  MakeTooDeepChain(tmp / "bad");
  const std::string f = Tone("f.mp3");
  const fs::path big = tmp / "big.mp3";
  WriteAll(big, {});
  fs::resize_file(big, UINTMAX_C(64) << 20);  // its scan asks far more than the walk's few dozen times

  int asked = 0;
  c.SetCancelCheck([&] { return ++asked > 200; });
  EXPECT_TRUE(c.AddPaths({(tmp / "bad").string(), big.string()}).cancelled);
  EXPECT_EQ(fe.errors, std::vector<std::string>{});
  c.SetCancelCheck({});

  const TAddResult r = c.AddPaths({(tmp / "bad").string(), f});
  EXPECT_FALSE(r.walk_failed);
  EXPECT_EQ(r.count, 2);
  ASSERT_EQ(r.skipped_folders.size(), 1u);
  EXPECT_EQ(r.skipped_folders[0].reason, std::strerror(ENAMETOOLONG));
  ASSERT_EQ(fe.errors.size(), 1u);
  EXPECT_EQ(fe.errors[0].rfind("One folder could not be read and was skipped; everything else was added.\n\n'" +
                                   r.skipped_folders[0].folder + "': " + std::strerror(ENAMETOOLONG),
                               0),
            0u)
      << fe.errors[0];
  EXPECT_EQ(Sources(c), (std::vector<std::string>{early, f}));
  EXPECT_EQ(fe.refreshes, 2);  // the cancelled listing's row (early), then this one's (f)
  ExpectViewsShowEveryRow();
  RemoveTooDeepChain(tmp / "bad");
}

// Results are never sources: a walk leaves out "*.lite.mp3" in any case, but
// such a file named on its own (a drop, the dialog, a command line) is taken.
TEST_F(Controller, ResultFilesAreTakenWhenNamedButNeverByAWalk) {
  const std::string a = Tone("lib/a.mp3");
  const std::string lower = Tone("lib/a.lite.mp3"), upper = Tone("lib/sub/B.LITE.MP3"), mixed = Tone("lib/c.Lite.Mp3");
  EXPECT_EQ(c.AddFolder((tmp / "lib").string()).count, 1);
  EXPECT_EQ(Sources(c), std::vector<std::string>{a});

  EXPECT_EQ(c.AddPaths({upper, (tmp / "lib").string()}).count, 2);
  fe.dialogAnswer = std::vector<std::string>{mixed, lower};
  EXPECT_TRUE(c.AddFilesFromDialog());
  EXPECT_EQ(Sources(c), (std::vector<std::string>{a, upper, mixed, lower}));
  EXPECT_EQ(c.Row(1).type, TRowType::Mp3);
  EXPECT_TRUE(fe.errors.empty());
  ExpectViewsShowEveryRow();
}

// What one operation did, as the child saw it: the result, every message the
// front end was shown, and the rows (sorted; walk order is the walk's test).
std::string DescribeAdd(const TAddResult& r, const TFakeFrontEnd& front, const TMediaController& ctl) {
  std::string text = "count " + std::to_string(r.count) + ", walk failed " + std::to_string(r.walk_failed) +
                     ", skipped " + std::to_string(r.skipped_folders.size()) + "\n";
  for (const auto& e : front.errors) text += "message: " + e + "\n";
  std::vector<std::string> rows = Sources(ctl);
  std::sort(rows.begin(), rows.end());
  for (const auto& row : rows) text += "row " + row + "\n";
  return text;
}

// As a user who may not read some folders ("nobody", since the tests run as
// root): Add Folder and a drop list everything readable, and each operation
// reports its skipped subfolders once, after the refresh, in the one message
// the window shows - ten folders named, the rest counted. A dropped folder
// that cannot be read at all is still reported on its own and adds nothing.
TEST_F(Controller, UnreadableSubfoldersAreSkippedAndReportedOncePerOperation) {
  OpenToAll(tmp.path());
  const std::string a = Tone("lib/a.mp3"), z = Tone("lib/zz/z.mp3"), f = Tone("f.mp3");
  for (int i = 0; i < 12; ++i) {
    Tone("lib/closed" + std::to_string(i) + "/x.mp3");
    fs::permissions(tmp / "lib" / ("closed" + std::to_string(i)), fs::perms::none);
  }
  Tone("shut/s.mp3");
  fs::permissions(tmp / "shut", fs::perms::none);
  const std::string lib = (tmp / "lib").string(), shut = (tmp / "shut").string();

  const TChildReport child = ReportAsNobody([&] {
    TFakeFrontEnd front;
    TMediaController ctl(front, front);
    std::string text = DescribeAdd(ctl.AddFolder(lib), front, ctl);
    front.errors.clear();
    return text + DescribeAdd(ctl.AddPaths({shut, lib, f}), front, ctl);
  });
  EXPECT_EQ(child.status, 0);

  // The walk meets the closed folders in listing order.
  std::vector<TSkippedFolder> closed;
  for (const auto& e : fs::directory_iterator(lib))
    if (e.path().filename().string().starts_with("closed"))
      closed.push_back({e.path().string(), std::strerror(EACCES)});
  const std::string message = SkippedFoldersText(closed);
  EXPECT_EQ(message.find("12 folders could not be read and were skipped"), 0u) << message;
  EXPECT_NE(message.find("': Permission denied\n... and 2 more."), std::string::npos) << message;
  const std::string byFolder =
      "count 2, walk failed 0, skipped 12\nmessage: " + message + "\nrow " + a + "\nrow " + z + "\n";
  const std::string byDrop = "count 3, walk failed 1, skipped 12\nmessage: cannot read the folder '" + shut +
                             "': Permission denied\nmessage: " + message + "\nrow " + f + "\nrow " + a + "\nrow " + z +
                             "\n";
  EXPECT_EQ(child.text, byFolder + byDrop);
}

// A listing stopped by its cancel check - in a folder walk, between files, or
// inside the scan of a large file with no frame in it - keeps the files
// inspected before the stop, each a complete row, and lists nothing more: not
// the file whose scan it cut short, nor anything after it.
TEST_F(Controller, CancelledListingKeepsTheFilesInspectedBeforeTheStop) {
  Tone("tree/one.mp3");
  Tone("tree/sub/two.mp3");
  const fs::path big = tmp / "big.mp3";
  WriteAll(big, {});
  fs::resize_file(big, UINTMAX_C(64) << 20);  // 64 MiB of zeros: a scan to its very end
  const std::string b = Tone("b.mp3");
  struct TCase {
    const char* name;
    int allowed;  // answers "go on" this many times, then "stop"
    std::vector<std::string> drop;
    std::vector<std::string> kept;  // the rows added
  } cases[] = {
      {"walk", 1, {(tmp / "tree").string(), b}, {}},
      {"between files", 0, {b}, {}},
      // b is asked about a few times, the big file many more in its scan.
      {"inside a scan", 40, {b, big.string()}, {b}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    c.ClearList();
    const std::string a = Tone("a.mp3");
    c.AddPaths({a});
    const TMediaRows before = c.Rows();
    int asked = 0;
    c.SetCancelCheck([&] { return ++asked > k.allowed; });
    const TAddResult r = c.AddPaths(k.drop);
    c.SetCancelCheck({});
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.count, static_cast<int64_t>(k.kept.size()));
    EXPECT_EQ(asked, k.allowed + 1);  // stopped at the first "stop"
    std::vector<std::string> expected = {before[0].source};
    expected.insert(expected.end(), k.kept.begin(), k.kept.end());
    EXPECT_EQ(Sources(c), expected);
    // The rows that were there are untouched; the kept ones are complete.
    EXPECT_EQ(c.Row(0).type, before[0].type);
    EXPECT_EQ(c.Row(0).size, before[0].size);
    EXPECT_EQ(c.Row(0).new_path, before[0].new_path);
    for (std::size_t row = 1; row < c.RowCount(); ++row) {
      EXPECT_EQ(c.Row(row).type, TRowType::Mp3);
      EXPECT_EQ(c.Row(row).size, static_cast<int64_t>(fs::file_size(c.Row(row).source)));
      EXPECT_EQ(c.Row(row).new_size, c.Row(0).new_size);  // the same tone
    }
    EXPECT_EQ(fe.files_count_text, std::to_string(expected.size()) + " files total:");
    EXPECT_EQ(fe.errors, std::vector<std::string>{});
    ExpectViewsShowEveryRow();
  }
  EXPECT_FALSE(c.AddPaths({b, (tmp / "tree").string()}).cancelled);
  EXPECT_EQ(c.RowCount(), 4u);
}

TEST_F(Controller, AddFolderByChooserUsesItsPrompt) {
  Tone("dir/one.mp3");
  fe.folderAnswer = (tmp / "dir").string();
  c.AddFolderFromDialog();
  EXPECT_EQ(fe.lastChoice, TFolderChoice::FolderToAdd);
  EXPECT_EQ(c.RowCount(), 1u);
  fe.folderAnswer.reset();
  c.AddFolderFromDialog();
  EXPECT_EQ(c.RowCount(), 1u);
}

TEST_F(Controller, AddingResetsProgressAndReinspectsDeletedFiles) {
  const std::string a = Tone("a.mp3"), b = Tone("b.mp3");
  c.AddPaths({a, b});
  c.SetRowProgress(0, 45);
  c.SetRowProgress(1, 100);
  fs::remove(a);
  c.AddPaths({Tone("c.mp3")});
  EXPECT_EQ(Progress(c), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(c.Row(0).type, TRowType::NotValid);
  EXPECT_EQ(NewPathText(c.Row(0)), "Not valid");
  EXPECT_EQ(c.Row(0).seconds, 0);
  EXPECT_EQ(c.Row(0).new_size, 0);
  EXPECT_EQ(c.Row(1).type, TRowType::Mp3);
}

// A listed ".mp3" that holds no MP3 audio is a row that is not valid, with
// the size its open tells (-1 when it cannot be opened, a FIFO never is),
// no play time, no estimate and no new path; a link is sized by its target.
TEST_F(Controller, RowsThatAreNotValidAndALinkSizedByItsTarget) {
  const std::string a = Tone("a.mp3");
  fs::create_symlink(a, tmp / "link.mp3");
  ASSERT_EQ(::mkfifo((tmp / "pipe.mp3").c_str(), 0644), 0);
  const struct {
    std::string path;
    int64_t size;
  } not_valid[] = {
      {Text("fake.mp3"), 9},                       // a text file named .mp3: its real size
      {(tmp / "pipe.mp3").string(), -1},           // a FIFO: never opened, so never blocks
      {(tmp / "missing.mp3").string(), -1},        // no such file
  };
  std::vector<std::string> paths = {(tmp / "link.mp3").string()};
  for (const auto& n : not_valid) paths.push_back(n.path);
  c.AddPaths(paths);
  ASSERT_EQ(c.RowCount(), 4u);
  EXPECT_EQ(c.Row(0).type, TRowType::Mp3);
  EXPECT_EQ(c.Row(0).size, static_cast<int64_t>(fs::file_size(a)));
  for (std::size_t i = 0; i < std::size(not_valid); ++i) {
    const TMediaRow& row = c.Row(i + 1);
    SCOPED_TRACE(row.source);
    EXPECT_EQ(row.source, not_valid[i].path);
    EXPECT_EQ(row.type, TRowType::NotValid);
    EXPECT_EQ(row.size, not_valid[i].size);
    EXPECT_EQ(row.seconds, 0);
    EXPECT_EQ(row.new_size, 0);
    EXPECT_EQ(NewPathText(row), "Not valid");
  }
}

TEST_F(Controller, RemovingTheMiddleRowKeepsTheOthersUntouched) {
  const std::string a = Tone("a.mp3"), b = Text("b.mp3"), d = Tone("d.mp3");
  c.AddPaths({a, b, d});
  for (std::size_t row = 0; row < 3; ++row) c.SetRowProgress(row, 10 * static_cast<int>(row + 1));
  const TMediaRows before = c.Rows();
  const int refreshes = fe.refreshes;
  EXPECT_TRUE(c.RemoveRows({1}));
  EXPECT_EQ(Sources(c), (std::vector<std::string>{a, d}));
  EXPECT_TRUE(SameRow(c.Row(0), before[0]));
  EXPECT_TRUE(SameRow(c.Row(1), before[2]));
  EXPECT_EQ(fe.refreshes, refreshes);  // nothing re-inspected
  EXPECT_EQ(fe.files_count_text, "2 files total:");
  EXPECT_EQ(fe.summary.counter_texts.not_valid, std::string(12, ' '));
  ExpectViewsShowEveryRow();

  EXPECT_TRUE(c.RemoveRows({}));
  EXPECT_TRUE(c.RemoveRows({7}));  // past the last row: nothing
  EXPECT_EQ(c.RowCount(), 2u);
}

TEST_F(Controller, ClearEmptiesEveryColumnAndShowsEmptyTotals) {
  c.AddPaths({Tone("a.mp3")});
  EXPECT_TRUE(c.ClearList());
  EXPECT_EQ(c.RowCount(), 0u);
  ExpectViewsShowEveryRow();
  EXPECT_EQ(fe.files_count_text, "0 files total:");
  EXPECT_EQ(fe.summary.meters.old_text, "Old: 0 b");
  EXPECT_EQ(fe.summary.meters.bar, kClassYellow);
}

TEST_F(Controller, RateChangeReestimatesResetsProgressAndWarnsOnceForVbr) {
  c.AddPaths({Tone("a.mp3")});
  c.SetRowProgress(0, 100);
  EXPECT_FALSE(c.SetRate(13));
  // "32 kbps": 8150 bytes of audio, and an Info frame of 208 bytes (the
  // smallest that holds the header at 44.1 kHz stereo).
  EXPECT_EQ(c.Row(0).new_size, 8358);
  EXPECT_EQ(c.Row(0).progress.Get(), -1);
  EXPECT_TRUE(c.SetRate(14));  // first VBR choice: the notice is due
  // V0's average at 44.1 kHz stereo over the same 89856 samples, + 208.
  EXPECT_EQ(c.Row(0).new_size, (89856 * int64_t{EncoderRateFor(14, 44100, false)} + 4 * 44100) / (8 * 44100) + 208);
  EXPECT_TRUE(c.DontShowVBRWarning);
  EXPECT_FALSE(c.SetRate(19));
  EXPECT_FALSE(c.SetRate(30));  // outside the table: choice 7
  EXPECT_EQ(c.Rate(), kDefaultBitrateChoice);
}

TEST_F(Controller, OutputOptionsReplanEveryRow) {
  const std::string src = Tone("Music/a/b.mp3");
  c.AddPaths({src, Text("bad.mp3")});
  c.SetOutputLayout(TOutputLayout::BesideSources);
  EXPECT_EQ(NewPathText(c.Row(0)), (tmp / "Music/a/b.lite.mp3").string());
  EXPECT_EQ(NewPathText(c.Row(1)), "Not valid");

  c.SetOutputLayout(TOutputLayout::InFolderKeepingTree);
  c.SetOutputFolderText("/Out");  // typed, not yet committed
  EXPECT_EQ(NewPathText(c.Row(0)), "/ResizedFiles" + src.substr(0, src.size() - 4) + ".lite.mp3");
  c.CommitOutputFolder("/Out");
  EXPECT_EQ(c.OutputFolder(), "/Out/");
  EXPECT_EQ(fe.shownOutputText, "/Out/");
  EXPECT_EQ(NewPathText(c.Row(0)), "/Out/ResizedFiles" + src.substr(0, src.size() - 4) + ".lite.mp3");
  EXPECT_EQ(NewPathText(c.Row(1)), "Not valid");

  c.SetOutputLayout(TOutputLayout::InFolder);
  EXPECT_EQ(NewPathText(c.Row(0)), "/Out/b.lite.mp3");
  c.SetOutputFolderText("/Else");  // typing alone plans nothing
  EXPECT_EQ(NewPathText(c.Row(0)), "/Out/b.lite.mp3");
  c.CommitOutputFolder("/Else");
  EXPECT_EQ(NewPathText(c.Row(0)), "/Else/b.lite.mp3");
  EXPECT_EQ(c.OutputFolderHistory(), (std::vector<std::string>{"/Else/", "/Out/"}));

  fe.folderAnswer = "/out";  // chooser: a folder differing in case is another folder
  EXPECT_TRUE(c.ChooseOutputFolder());
  EXPECT_EQ(fe.lastChoice, TFolderChoice::OutputFolder);
  EXPECT_EQ(NewPathText(c.Row(0)), "/out/b.lite.mp3");
  EXPECT_EQ(c.OutputFolderHistory(), (std::vector<std::string>{"/out/", "/Else/", "/Out/"}));
}

// A new name that would be longer than its folder allows is cut to fit when
// it is planned, at a character boundary and keeping ".lite.mp3", into the
// output folder and beside the source alike; the row is planned as any other
// and no row is left without a name.
TEST_F(Controller, ANewNameTooLongForItsFolderIsPlannedCutToFit) {
  const std::string stem = std::string(245, 'n') + "\u00e9";  // 247 bytes, the last two one character
  const std::string longSource = Tone(stem + ".mp3");   // 256 bytes as "<stem>.lite.mp3"
  const std::string other = Tone("short.mp3");
  c.CommitOutputFolder((tmp / "out").string());
  c.SetRate(0);  // 320 kbps: both would grow
  c.AddPaths({longSource, other});
  ASSERT_EQ(c.Row(0).type, TRowType::Mp3);
  const std::string cut = std::string(245, 'n') + ".lite.mp3";  // 254 bytes: "\u00e9" whole or not at all
  for (const TOutputLayout layout : {TOutputLayout::InFolder, TOutputLayout::BesideSources}) {
    SCOPED_TRACE(static_cast<int>(layout));
    c.SetOutputLayout(layout);
    const fs::path folder = layout == TOutputLayout::InFolder ? tmp / "out" : tmp.path();
    EXPECT_EQ(c.Row(0).new_path, (folder / cut).string());
    EXPECT_EQ(c.Row(1).new_path, (folder / "short.lite.mp3").string());
    for (std::size_t row = 0; row < 2; ++row) {
      EXPECT_EQ(c.Row(row).state, TRowState::Planned);
      EXPECT_EQ(c.NameProblem(row), "");
      EXPECT_TRUE(c.WouldNotGetSmaller(row));
    }
  }
}

// What a user types into the folder box: "~" is the home folder, and a
// relative folder is refused with a warning that asks for a full path,
// leaving the history and the plan alone.
TEST_F(Controller, TypedFolderExpandsTheHomeFolderAndRefusesARelativeOne) {
  const TEnvScope home("HOME", tmp.path().string());
  fe.dialogAnswer = std::vector<std::string>{Tone("Music/b.mp3")};
  c.AddFilesFromDialog();
  const std::string homeOut = (tmp / "out").string() + "/";

  EXPECT_TRUE(c.CommitOutputFolder("~/out").accepted);
  EXPECT_EQ(c.OutputFolder(), homeOut);
  EXPECT_EQ(fe.shownOutputText, homeOut);
  EXPECT_EQ(NewPathText(c.Row(0)), homeOut + "b.lite.mp3");
  EXPECT_TRUE(c.CommitOutputFolder("~").accepted);
  EXPECT_EQ(c.OutputFolder(), tmp.path().string() + "/");

  for (const char* relative : {"out", "out/sub", "./out"}) {
    const TFolderCommit commit = c.CommitOutputFolder(relative);
    EXPECT_FALSE(commit.accepted) << relative;
    EXPECT_NE(commit.warning.find(std::string("\"") + relative + "\" is not a full path"), std::string::npos)
        << commit.warning;
    EXPECT_EQ(c.OutputFolderText(), relative);  // the box keeps what was typed
    EXPECT_EQ(c.OutputFolder(), tmp.path().string() + "/");
    EXPECT_EQ(NewPathText(c.Row(0)), tmp.path().string() + "/b.lite.mp3") << relative;
  }
  // "~name" of a user this system does not know is refused as such.
  const TFolderCommit unknown = c.CommitOutputFolder("~nosuchuser-brim/x");
  EXPECT_FALSE(unknown.accepted);
  EXPECT_EQ(unknown.warning, "The output folder \"~nosuchuser-brim/x\" cannot be used: the user \"nosuchuser-brim\" is unknown.");
  EXPECT_EQ(NewPathText(c.Row(0)), tmp.path().string() + "/b.lite.mp3");
  EXPECT_EQ(c.OutputFolderHistory(), (std::vector<std::string>{tmp.path().string() + "/", homeOut}));
}

// A refused text changes nothing but the box: the rows added after it, a new
// layout and Start all keep to the folder last taken, and it never enters
// the history; a folder typed and not yet committed plans nothing either.
TEST_F(Controller, ARefusedFolderChangesNothingButTheBox) {
  c.SetOutputLayout(TOutputLayout::InFolder);
  ASSERT_TRUE(c.CommitOutputFolder("/Out").accepted);
  c.AddPaths({Tone("Music/a.mp3")});
  ASSERT_EQ(NewPathText(c.Row(0)), "/Out/a.lite.mp3");

  EXPECT_FALSE(c.CommitOutputFolder("relout").accepted);
  EXPECT_EQ(c.OutputFolderText(), "relout");
  EXPECT_EQ(c.OutputFolder(), "/Out/");
  c.AddPaths({Tone("Music/b.mp3")});
  EXPECT_EQ(NewPaths(c), (std::vector<std::string>{"/Out/a.lite.mp3", "/Out/b.lite.mp3"}));
  c.SetOutputLayout(TOutputLayout::InFolderKeepingTree);
  EXPECT_EQ(NewPathText(c.Row(1)), "/Out/ResizedFiles" + (tmp / "Music/b.lite.mp3").string());
  c.SetOutputLayout(TOutputLayout::InFolder);

  c.SetOutputFolderText("typed");  // typing alone
  c.AddPaths({Tone("Music/c.mp3")});
  EXPECT_EQ(NewPathText(c.Row(2)), "/Out/c.lite.mp3");
  EXPECT_EQ(c.OutputFolderHistory(), std::vector<std::string>{"/Out/"});

  // What the box holds is committed when asked, and refused the same way.
  EXPECT_FALSE(c.CommitTypedOutputFolder().accepted);
  EXPECT_EQ(c.OutputFolder(), "/Out/");
  c.SetOutputFolderText("/Else");
  EXPECT_TRUE(c.CommitTypedOutputFolder().accepted);
  EXPECT_EQ(NewPathText(c.Row(2)), "/Else/c.lite.mp3");
  EXPECT_EQ(c.OutputFolderHistory(), (std::vector<std::string>{"/Else/", "/Out/"}));
}

// Folders stored by an older version, when relative ones were still taken:
// they do not come back into the history, so none is planned into; "~" in a
// stored folder is the home folder, as when typed.
TEST_F(Controller, StoredFoldersTheBoxWouldRefuseStayOut) {
  const TEnvScope home("HOME", tmp.path().string());
  c.RestoreOutputFolderHistory({"relout/", "/Out/", "~/music/", "~nosuchuser-brim/x/", "./here/"});
  EXPECT_EQ(c.OutputFolderHistory(), (std::vector<std::string>{"/Out/", tmp.path().string() + "/music/"}));
  EXPECT_EQ(c.OutputFolder(), "/Out/");
  EXPECT_EQ(fe.shownOutputText, "/Out/");
  c.SetOutputLayout(TOutputLayout::InFolder);
  c.AddPaths({Tone("Music/a.mp3")});
  EXPECT_EQ(NewPathText(c.Row(0)), "/Out/a.lite.mp3");
}

// Typing /data/OUT with /data/out/ in the history plans into /data/OUT/.
TEST_F(Controller, FoldersDifferingInCaseAreKeptApart) {
  fe.dialogAnswer = std::vector<std::string>{Tone("Music/b.mp3")};
  c.AddFilesFromDialog();
  c.RestoreOutputFolderHistory({"/data/out/"});
  c.CommitOutputFolder("/data/OUT");
  EXPECT_EQ(NewPathText(c.Row(0)), "/data/OUT/b.lite.mp3");
  EXPECT_EQ(c.OutputFolderHistory(), (std::vector<std::string>{"/data/OUT/", "/data/out/"}));
}

TEST_F(Controller, TimeStampedNameUsesTheInjectedClock) {
  c.SetClock([] { return QDateTime(QDate(2017, 1, 1), QTime(9, 5, 7)); });
  EXPECT_EQ(c.OutputNameWithTimeDate("/Music/a/b.mp3", "/Out/b.lite.mp3"), "/Out/b_01Jan17_090507.lite.mp3");
}

// The name a batch gives never depends on who ran it: under a German,
// French or Russian locale every month is the English abbreviation.
TEST_F(Controller, TimeStampedNameHasTheEnglishMonthWhateverTheLocale) {
  const QLocale::Language languages[] = {QLocale::German, QLocale::French, QLocale::Russian, QLocale::English};
  const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (const QLocale::Language language : languages) {
    TLocaleScope scope{QLocale(language)};
    for (int month = 1; month <= 12; ++month) {
      c.SetClock([month] { return QDateTime(QDate(2026, month, 14), QTime(16, 57, 18)); });
      EXPECT_EQ(c.OutputNameWithTimeDate("/Music/a.mp3", "/Out/a.lite.mp3"),
                std::string("/Out/a_14") + months[month - 1] + "26_165718.lite.mp3")
          << QLocale(language).name().toStdString();
    }
  }
}

TEST_F(Controller, DropsDuringABatchWaitForItsEnd) {
  const std::string a = Tone("a.mp3");
  c.AddPaths({a});
  c.SetBatchRunning(true);
  c.SetRowProgress(0, 50);
  const std::string b = Tone("b.mp3"), d = Tone("d.mp3");
  EXPECT_TRUE(c.AddPaths({b}).deferred);
  EXPECT_TRUE(c.AddPaths({d, a}).deferred);
  EXPECT_FALSE(c.RemoveRows({0}));
  EXPECT_FALSE(c.ClearList());
  EXPECT_FALSE(c.SetRate(14));
  c.SetOutputLayout(TOutputLayout::BesideSources);
  EXPECT_EQ(Sources(c), std::vector<std::string>{a});  // untouched under the running task
  EXPECT_EQ(c.Row(0).progress.Get(), 50);
  EXPECT_EQ(NewPathText(c.Row(0)), "/a.lite.mp3");
  EXPECT_EQ(c.PendingDropCount(), 2u);
  const int refreshes = fe.refreshes;
  c.SetBatchRunning(false);
  EXPECT_EQ(fe.refreshes, refreshes + 1);  // both drops in one refresh
  EXPECT_EQ(Sources(c), (std::vector<std::string>{a, b, d}));
  EXPECT_EQ(NewPathText(c.Row(0)), (tmp / "a.lite.mp3").string());
  ExpectViewsShowEveryRow();
}

TEST_F(Controller, LargeSparseSourceKeepsItsTrue64BitSize) {
  const fs::path big = tmp / "big.mp3";
  CopyTone(big);
  fs::resize_file(big, UINTMAX_C(3221225472));  // 3 GiB, sparse: the tone, then zeros
  c.AddPaths({big.string()});
  ASSERT_EQ(c.Row(0).type, TRowType::Mp3);
  EXPECT_EQ(c.Row(0).size, 3221225472);
  EXPECT_EQ(c.ColorItem(0), kClassGreen);
  EXPECT_EQ(fe.summary.meters.old_total, INT64_C(3221225472));
  EXPECT_EQ(fe.summary.meters.old_text, "Old: 3072 Mb");
}

}  // namespace
}  // namespace brim::test
