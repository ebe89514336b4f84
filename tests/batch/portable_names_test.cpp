// A tree whose names a USB stick refuses, converted onto a real exFAT file
// system and onto the ordinary temporary folder with brimtavel-cli.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "support/audio_fixtures.h"
#include "support/exfat_folder.h"
#include "support/id3v2_fixtures.h"
#include "support/test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

// One source of the tree (below src/) and where its new file goes below the
// copied tree on a folder that refuses such names. Sources marked meets share
// that name with another: one of them takes the time-stamped form. On a
// folder that takes every name, the new file has the source's name with
// ".lite.mp3", unless that is too long anywhere (kept).
struct TTreeFile {
  std::string source;
  std::string portable;
  bool meets = false;
  std::string kept{};
};

const std::vector<TTreeFile>& Tree() {
  static const std::string longStem = std::string(250, 'l') + ":";  // 251 bytes: 260 as a new name
  static const std::vector<TTreeFile> tree = {
      {"AC:DC/Hells Bells.mp3", "AC_DC/Hells Bells.lite.mp3"},
      {"AC:DC/Shoot to Thrill?.mp3", "AC_DC/Shoot to Thrill_.lite.mp3"},
      {"AC:DC/Money: Live.mp3", "AC_DC/Money_ Live.lite.mp3"},
      {"Back in Black?/Back in Black?.mp3", "Back in Black_/Back in Black_.lite.mp3"},
      {"Back in Black?/Shook \"All Night\".mp3", "Back in Black_/Shook _All Night_.lite.mp3"},
      {"Back in Black?/Rock <and> Roll.mp3", "Back in Black_/Rock _and_ Roll.lite.mp3"},
      {"Live. /Whole|Lotta.mp3", "Live/Whole_Lotta.lite.mp3"},
      {"Live. /Star*.mp3", "Live/Star_.lite.mp3"},
      {"Live. /back\\slash.mp3", "Live/back_slash.lite.mp3"},
      {"Dots.../tab\there.mp3", "Dots/tab_here.lite.mp3"},
      {"Dots.../bell\x07.mp3", "Dots/bell_.lite.mp3"},
      {"Dots.../trailing .mp3", "Dots/trailing .lite.mp3"},
      {"Dots.../trailing..mp3", "Dots/trailing..lite.mp3"},
      {"a\"b<c>d|e*f\\g/plain.mp3", "a_b_c_d_e_f_g/plain.lite.mp3"},
      {"a\"b<c>d|e*f\\g/x:y.mp3", "a_b_c_d_e_f_g/x_y.lite.mp3", true},
      {"a\"b<c>d|e*f\\g/x?y.mp3", "a_b_c_d_e_f_g/x_y.lite.mp3", true},
      {"Case/Song.mp3", "Case/Song.lite.mp3", true},
      {"Case/song.mp3", "Case/song.lite.mp3", true},
      {"Case/Caf\u00e9.mp3", "Case/Caf\u00e9.lite.mp3"},
      {"Case/\u00dcn\u00efc\u00f6d\u00e9 ?.mp3", "Case/\u00dcn\u00efc\u00f6d\u00e9 _.lite.mp3"},
      {"Case/" + longStem + ".mp3", "Case/" + std::string(246, 'l') + ".lite.mp3", false,
       "Case/" + std::string(246, 'l') + ".lite.mp3"},
      {"Plain/track 01.mp3", "Plain/track 01.lite.mp3"},
      {"Plain/track 02.mp3", "Plain/track 02.lite.mp3"},
      {"Plain/track 03.mp3", "Plain/track 03.lite.mp3"},
      {"Plain/track 04.mp3", "Plain/track 04.lite.mp3"},
      {"Plain/track 05.mp3", "Plain/track 05.lite.mp3"},
      {"Plain/track 06.mp3", "Plain/track 06.lite.mp3"},
      {"Plain/track 07.mp3", "Plain/track 07.lite.mp3"},
      {"Plain/track 08.mp3", "Plain/track 08.lite.mp3"},
      {"Plain/track 09.mp3", "Plain/track 09.lite.mp3"},
  };
  return tree;
}

// The sources of Tree() below src, each a tone with a title of its own.
std::vector<fs::path> MakeTree(const fs::path& src) {
  std::vector<fs::path> sources;
  for (const TTreeFile& file : Tree()) {
    const fs::path path = src / file.source;
    fs::create_directories(path.parent_path());
    const int n = static_cast<int>(sources.size());
    const TBytes tag = Tag(3, 0, Frame(3, "TIT2", TextBody("Title " + std::to_string(n))), 64);
    TBytes bytes = tag;
    const std::vector<unsigned char> audio = ReadAll(CachedTone(1.0, n % 3));
    bytes.insert(bytes.end(), audio.begin(), audio.end());
    WriteAll(path, bytes);
    sources.push_back(path);
  }
  return sources;
}

// Every file below folder by its path there, with its bytes.
std::map<std::string, std::vector<unsigned char>> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::vector<unsigned char>> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = ReadAll(e.path());
  return files;
}

// The stick: a real exFAT file system where one can be mounted (as root, as
// the tests run in CI); else a folder whose names a preloaded shim refuses as
// exFAT does, without folding letter case.
class TStick {
 public:
  explicit TStick(const fs::path& dir) {
    if (::geteuid() == 0) {
      exfat_.emplace(dir);
      path_ = exfat_->Path();
    } else {
      path_ = dir / "stick";
      fs::create_directories(path_);
      env_.env = {std::string("LD_PRELOAD=") + BRIM_REFUSED_NAMES_SHIM, "BRIM_REFUSED_NAMES_DIR=" + path_.string()};
    }
  }
  bool Ready() const { return !exfat_ || exfat_->Mounted(); }
  std::string Error() const { return exfat_ ? exfat_->Error() : std::string(); }
  const fs::path& Path() const { return path_; }
  bool FoldsCase() const { return exfat_.has_value(); }
  // What a child started to write onto it needs.
  const TSpawnOptions& Spawn() const { return env_; }

 private:
  std::optional<TExfatFolder> exfat_;
  fs::path path_;
  TSpawnOptions env_;
};

int Convert(const fs::path& src, const fs::path& out, std::string& output, const TSpawnOptions& spawn = {}) {
  return RunProgram({BRIM_CLI_PATH, "convert", "--keep-tree", "--out", out.string(), src.string()}, &output, spawn);
}

// The copied tree of src below out.
fs::path TreeBelow(const fs::path& out, const fs::path& src) {
  return out / "ResizedFiles" / src.relative_path();
}

// Onto exFAT every file of the tree is converted under the name the rule
// gives (refused characters as "_", no trailing dots or spaces in folder
// names, a name too long cut keeping ".lite.mp3"; of two names that meet,
// the second time-stamped) with its tags; a second run converts nothing.
// Onto ext4 every name stays byte for byte.
TEST(PortableNames, ATreeOfRefusedNamesGoesOntoExfatUnderTheRulesNamesAndStaysAsItIsOnExt4) {
  TTempDir dir;
  const fs::path src = dir / "src";
  const std::vector<fs::path> sources = MakeTree(src);
  ASSERT_EQ(sources.size(), 30u);
  const TStick stick(dir.path());
  ASSERT_TRUE(stick.Ready()) << stick.Error();
  const fs::path out = stick.Path() / "out";

  // The plan shows the names the files will get.
  const fs::path tree = TreeBelow(out, src);
  std::string plan;
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "plan", "--json", "--keep-tree", "--out", out.string(), src.string()}, &plan,
                       stick.Spawn()),
            0)
      << plan;
  EXPECT_NE(plan.find("\"out_path\": \"" + (tree / "Back in Black_" / "Back in Black_.lite.mp3").string() + "\""),
            std::string::npos)
      << plan;

  std::string first;
  ASSERT_EQ(Convert(src, out, first, stick.Spawn()), 0) << first;
  EXPECT_NE(first.find("30 converted, 0 failed"), std::string::npos) << first;
  const auto files = FilesBelow(tree);
  EXPECT_EQ(files.size(), 30u) << first;
  static const std::regex stamp("_\\d\\d[A-Z][a-z]{2}\\d\\d_\\d{6}\\.lite\\.mp3$");
  std::set<std::string> claimed;
  int stamped = 0;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const TTreeFile& file = Tree()[i];
    SCOPED_TRACE(file.source);
    // Its new file is the one that carries its tags.
    std::string found;
    for (const auto& [name, bytes] : files)
      if (!claimed.count(name) && ReadTagBytes(tree / name) == ReadTagBytes(sources[i])) found = name;
    ASSERT_FALSE(found.empty());
    claimed.insert(found);
    if (found == file.portable) continue;
    // Two names that meet (also apart from letter case): the other is the
    // time-stamped form of the name planned, in the same folder.
    EXPECT_TRUE(file.meets) << found;
    const std::string planned_stem = file.portable.substr(0, file.portable.size() - std::string(".lite.mp3").size());
    EXPECT_EQ(found.rfind(planned_stem + "_", 0), 0u) << found;
    EXPECT_TRUE(std::regex_search(found.substr(planned_stem.size()), stamp)) << found;
    ++stamped;
  }
  EXPECT_EQ(stamped, stick.FoldsCase() ? 2 : 1);  // x:y / x?y, and Song / song where case is folded

  std::string second;
  EXPECT_EQ(Convert(src, out, second, stick.Spawn()), 0) << second;
  EXPECT_NE(second.find("0 converted, 30 done before"), std::string::npos) << second;
  EXPECT_EQ(FilesBelow(tree), files);

  const fs::path ext4 = dir / "out";
  std::string plain;
  ASSERT_EQ(Convert(src, ext4, plain), 0) << plain;
  std::set<std::string> expected, names;
  for (const TTreeFile& file : Tree())
    expected.insert(!file.kept.empty() ? file.kept
                                       : file.source.substr(0, file.source.size() - std::string(".mp3").size()) +
                                             ".lite.mp3");
  for (const auto& [name, bytes] : FilesBelow(TreeBelow(ext4, src))) names.insert(name);
  EXPECT_EQ(names, expected) << plain;
}

// The rows are planned by what the output folder (here the nearest folder
// above it that exists) takes when they are planned; the write check at
// Start tries the folder again, so a stick mounted there since gets names it
// takes, and the rows show them.
TEST(PortableNames, AStickMountedAfterPlanningGetsNamesItTakes) {
  TBatchRig rig;
  fs::create_directories(rig.src / "AC:DC");
  const fs::path source = rig.src / "AC:DC" / "Thrill?.mp3";
  fs::copy_file(CachedTone(1.0, 0), source);
  const fs::path out = rig.dir / "stick" / "out";  // where TExfatFolder mounts, and below it
  fs::create_directories(out.parent_path());
  rig.media.SetOutputLayout(TOutputLayout::InFolder);
  rig.media.CommitOutputFolder(out.string());
  rig.media.AddPaths({source.string()});
  EXPECT_EQ(rig.media.Row(0).new_path, (out / "Thrill?.lite.mp3").string());

  TExfatFolder stick(rig.dir.path());
  ASSERT_TRUE(stick.Mounted()) << stick.Error();
  ASSERT_TRUE(rig.Run().Started());
  EXPECT_EQ(rig.media.Row(0).new_path, (out / "Thrill_.lite.mp3").string());
  EXPECT_EQ(rig.media.Row(0).state, TRowState::Converted);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : FilesBelow(out)) names.push_back(name);
  EXPECT_EQ(names, std::vector<std::string>{"Thrill_.lite.mp3"});
}

// A folder that says it takes longer names than it does (pathconf answering
// 1530 bytes, as FAT and exFAT drivers do that count each of their 255 UTF-16
// units as six bytes) gets names cut to what it really takes.
TEST(PortableNames, ANameIsCutToTheLengthTheFolderReallyTakes) {
  TTempDir dir;
  const fs::path src = dir / "src", out = dir / "stick";
  fs::create_directories(src);
  fs::create_directories(out);
  // 259 bytes as a new name: more than the 255 the folder takes.
  fs::copy_file(CachedTone(1.0, 0), src / (std::string(250, 'a') + ".mp3"));
  TSpawnOptions spawn;
  spawn.env = {std::string("LD_PRELOAD=") + BRIM_REFUSED_NAMES_SHIM, "BRIM_REFUSED_NAMES_DIR=" + out.string(),
               "BRIM_REFUSED_NAMES_PATHCONF=1530"};
  std::string converted;
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--out", out.string(), src.string()}, &converted, spawn), 0)
      << converted;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : FilesBelow(out)) names.push_back(name);
  EXPECT_EQ(names, std::vector<std::string>{std::string(246, 'a') + ".lite.mp3"}) << converted;
}

// Where even ".lite.mp3" is longer than the folder takes, no cut helps: the
// row says so when it is planned and is never converted.
TEST(PortableNames, ANameNoCutCanFitIsFoundBeforeConverting) {
  TTempDir dir;
  const fs::path src = dir / "src", out = dir / "stick";
  fs::create_directories(src);
  fs::create_directories(out);
  fs::copy_file(CachedTone(1.0, 0), src / "x.mp3");
  TSpawnOptions spawn;
  spawn.env = {std::string("LD_PRELOAD=") + BRIM_REFUSED_NAMES_SHIM, "BRIM_REFUSED_NAMES_DIR=" + out.string(),
               "BRIM_REFUSED_NAMES_PATHCONF=8"};
  const std::string problem = "the new file of '" + (src / "x.mp3").string() + "' cannot be named '" +
                              (out / "x.lite.mp3").string() +
                              "': a name in that path has 10 bytes, more than the 8 its folder takes";
  std::string plan, converted;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "plan", "--out", out.string(), src.string()}, &plan, spawn), 1) << plan;
  EXPECT_NE(plan.find("brimtavel-cli: " + problem + "\n"), std::string::npos) << plan;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--out", out.string(), src.string()}, &converted, spawn), 1)
      << converted;
  EXPECT_NE(converted.find("failed: " + (src / "x.mp3").string() + ": " + problem + "\n"), std::string::npos)
      << converted;
  EXPECT_TRUE(FilesBelow(out).empty());
}

}  // namespace
}  // namespace brim::test
