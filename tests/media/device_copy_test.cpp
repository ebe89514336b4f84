// A copy for a device: the tree below each added folder and the sources' own
// names, planned only into an output folder apart from the list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "batch/earlier_result.h"
#include "media/device_copy_check.h"
#include "media/media_controller.h"
#include "media/output_naming.h"
#include "media_test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

TEST(DeviceCopyPlan, PathsByLayoutAndNames) {
  enum TTree { Flat, WholePath, BelowAdded };
  const struct {
    TTree tree;
    bool original;
    std::string source, added, want;
  } cases[] = {
      {Flat, false, "/m/Music/A/B/01 T.mp3", "/m/Music", "/S/01 T.lite.mp3"},
      {Flat, true, "/m/Music/A/B/01 T.mp3", "/m/Music", "/S/01 T.mp3"},
      {WholePath, true, "/m/Music/A/B/01 T.mp3", "/m/Music", "/S/ResizedFiles/m/Music/A/B/01 T.mp3"},
      {BelowAdded, false, "/m/Music/A/B/01 T.mp3", "/m/Music", "/S/A/B/01 T.lite.mp3"},
      {BelowAdded, true, "/m/Music/A/B/01 T.mp3", "/m/Music", "/S/A/B/01 T.mp3"},
      {BelowAdded, true, "/m/Music/A/B/01 T.mp3", "/m/Music/", "/S/A/B/01 T.mp3"},
      {BelowAdded, true, "/m/Music/x.MP3", "/m/Music", "/S/x.MP3"},  // the name exactly as it is
      {BelowAdded, true, "/m/Single/01 T.mp3", "", "/S/01 T.mp3"},    // named on its own: the top
      {BelowAdded, true, "/x.mp3", "/", "/S/x.mp3"},
  };
  for (const auto& c : cases) {
    TOutputOptions options;
    options.folder = "/S";
    options.keep_tree = c.tree == WholePath;
    options.tree_below_added = c.tree == BelowAdded;
    options.original_names = c.original;
    EXPECT_EQ(PlanOutPath(c.source, c.added, options), c.want) << c.source << " under " << c.added;
    // Beside the sources neither choice means anything.
    options.save_to_source = true;
    EXPECT_EQ(PlanOutPath(c.source, c.added, options), PlanOutPath(c.source, options));
  }
}

// A name taken gets the time-stamped form of the name planned, and an
// earlier run's result is found under that form again: without ".lite" for
// an original name, never mixing the two series.
TEST(DeviceCopyPlan, TimeStampedFormsFollowThePlannedName) {
  const QDateTime at(QDate(2016, 3, 5), QTime(14, 30, 5));
  EXPECT_EQ(OutputNameWithTimeDate("/m/A/01 T.mp3", "/S/A/01 T.mp3", at), "/S/A/01 T_05Mar16_143005.mp3");
  EXPECT_EQ(OutputNameWithTimeDate("/m/A/01 T.mp3", "/S/01 T.lite.mp3", at), "/S/01 T_05Mar16_143005.lite.mp3");
  const struct {
    std::string name;
    bool lite, stamped;
  } cases[] = {
      {"01 T_05Mar16_143005.mp3", false, true},
      {"01 T_05Mar16_143005_2.mp3", false, true},
      {"01 T_05Mar16_143005.lite.mp3", false, false},
      {"01 T_05Mar16_143005.mp3", true, false},
      {"01 T.mp3", false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTimeStampedFormOf(c.name, "01 T", ".mp3", c.lite), c.stamped) << c.name;
}

// The output folder must stand apart from every added folder and every
// listed file's folder, as the file system resolves them.
TEST(DeviceCopyCheck, RefusesAnOutputFolderNearThePlacesOfTheList) {
  TTempDir dir;
  const fs::path root = dir.path();
  fs::create_directories(root / "Music" / "Artist" / "Album");
  fs::create_directories(root / "Single");
  fs::create_directories(root / "Stick");
  fs::create_directories(root / "Music2");
  fs::create_symlink(root / "Music", root / "MusicLink");
  const auto at = [&](const std::string& rest) { return (root / rest).string(); };
  const struct {
    std::string output;
    bool refused;
  } cases[] = {
      {at("Stick"), false},
      {at("Stick/new/deeper"), false},  // not there yet
      {at("Music2"), false},            // a name that only begins like an added folder's
      {at("Music"), true},              // the added folder
      {at("Music/Artist"), true},       // inside it
      {at("Music/Artist/Album/"), true},  // a listed file's folder
      {at("Single"), true},             // the folder of a file named on its own
      {root.string(), true},            // holds them all
      {at("MusicLink/Artist"), true},   // inside the added folder through a link
      {at("Stick/../Music/Artist"), true},
      {"", false},  // no output folder yet: nothing to plan into
  };
  for (const auto& c : cases) {
    TDeviceCopyCheck check;
    check.Reset(c.output);
    check.Take(at("Music/Artist/Album/01 T.mp3"), at("Music"));
    check.Take(at("Single/s.mp3"), "");
    EXPECT_EQ(!check.Allowed(), c.refused) << c.output;
    if (c.refused) EXPECT_NE(check.Refusal().find("\"" + c.output + "\""), std::string::npos) << check.Refusal();
  }
}

// The rows follow the rule as the folder and the list change: today's names
// while refused, the device's as soon as the folder stands apart again.
TEST(DeviceCopyPlan, TheListFallsBackToTodaysNamesWhileTheFolderIsRefused) {
  TTempDir dir;
  const fs::path music = dir / "Music";
  CopyTone(music / "Artist" / "Album" / "01 T.mp3");
  CopyTone(dir / "Single" / "s.mp3");
  TFakeFrontEnd fe;
  TMediaController c(fe, fe);
  c.SetOutputLayout(TOutputLayout::InFolderKeepingTreeBelowAdded);
  c.SetOriginalNames(true);
  ASSERT_TRUE(c.CommitOutputFolder((dir / "Stick").string()).accepted);
  c.AddPaths({music.string(), (dir / "Single" / "s.mp3").string()});
  ASSERT_EQ(c.RowCount(), 2u);
  const auto newPaths = [&] { return std::vector<std::string>{c.Row(0).new_path, c.Row(1).new_path}; };
  const std::vector<std::string> onTheStick = {(dir / "Stick" / "Artist" / "Album" / "01 T.mp3").string(),
                                               (dir / "Stick" / "s.mp3").string()};
  EXPECT_EQ(newPaths(), onTheStick);
  EXPECT_EQ(c.DeviceChoicesRefusal(), "");

  // Into the added folder: the flat ".lite" names of "Save new files to:".
  ASSERT_TRUE(c.CommitOutputFolder((music / "Artist").string()).accepted);
  EXPECT_EQ(newPaths(), (std::vector<std::string>{(music / "Artist" / "01 T.lite.mp3").string(),
                                                  (music / "Artist" / "s.lite.mp3").string()}));
  EXPECT_NE(c.DeviceChoicesRefusal(), "");
  ASSERT_TRUE(c.CommitOutputFolder((dir / "Stick").string()).accepted);
  EXPECT_EQ(newPaths(), onTheStick);

  // A file added from the stick itself turns them off for every row; taken
  // off the list, it gives them back.
  CopyTone(dir / "Stick" / "old.mp3");
  c.AddPaths({(dir / "Stick" / "old.mp3").string()});
  ASSERT_EQ(c.RowCount(), 3u);
  EXPECT_EQ(c.Row(0).new_path, (dir / "Stick" / "01 T.lite.mp3").string());
  EXPECT_EQ(c.Row(2).new_path, (dir / "Stick" / "old.lite.mp3").string());
  ASSERT_TRUE(c.RemoveRows({2}));
  EXPECT_EQ(newPaths(), onTheStick);
  EXPECT_EQ(c.DeviceChoicesRefusal(), "");
}

}  // namespace
}  // namespace brim::test
