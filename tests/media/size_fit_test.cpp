// Fitting the new files into a size: the sizes a user types, the sizes the
// fit line shows, the rate chosen over rows with known estimates, and the
// free space measured where the new files go.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "media/bitrate_table.h"
#include "media/size_fit.h"
#include "media/size_string.h"
#include "support/test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

TEST(SizeFit, ParsesSizesInDecimalAndBinaryUnits) {
  const struct {
    const char* text;
    const char* separator;
    int64_t bytes;
  } cases[] = {
      {"8 GB", ".", 8'000'000'000},
      {"8gb", ".", 8'000'000'000},
      {"700 MB", ".", 700'000'000},
      {"700 mB", ".", 700'000'000},
      {"3.5 GiB", ".", 3'758'096'384},
      {"3.5GIB", ".", 3'758'096'384},
      {"500MiB", ".", 524'288'000},
      {"1.5 kB", ".", 1'500},
      {"1 KiB", ".", 1'024},
      {"2 TB", ".", 2'000'000'000'000},
      {"1 TiB", ".", 1'099'511'627'776},
      {"123456789", ".", 123'456'789},
      {"  42 bytes ", ".", 42},
      {"42 B", ".", 42},
      {".5 GB", ".", 500'000'000},
      {"1.0000000001 kB", ".", 1'000},  // the fraction of a byte is cut off
      {"2.5", ".", 2},
      {"3,5 GiB", ",", 3'758'096'384},  // the locale's separator
      {"3.5 GiB", ",", 3'758'096'384},  // "." always
      {"8589934591 GiB", ".", 9'223'372'035'781'033'984},
      {"0007 MB", ".", 7'000'000},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<int64_t> bytes = ParseSizeText(c.text, c.separator, error);
    ASSERT_TRUE(bytes.has_value()) << c.text << ": " << error;
    EXPECT_EQ(*bytes, c.bytes) << c.text;
  }
}

TEST(SizeFit, RefusesWhatIsNoSizeAndSaysWhy) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "no size given"},
      {"   ", "no size given"},
      {"GB", "type a number and a unit"},
      {"-1 GB", "cannot be negative"},
      {"+1 GB", "type a number and a unit"},
      {"0 GB", "more than 0 bytes"},
      {"0.0000000001 kB", "more than 0 bytes"},  // less than a byte
      {"8 G", "the unit must be"},
      {"8G", "the unit must be"},
      {"8 gigabytes", "the unit must be"},
      {"1 GB 2", "the unit must be"},
      {"1,5 GB", "the unit must be"},  // "," is not the separator here
      {"9223372036854775808", "too large"},
      {"8589934592 GiB", "too large"},
      {"99999999999999999999 B", "too large"},
      {"free", "type a number and a unit"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<int64_t> bytes = ParseSizeText(c.text, ".", error);
    EXPECT_FALSE(bytes.has_value()) << c.text << " gave " << bytes.value_or(-1);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
    if (std::string(c.text).find_first_not_of(' ') != std::string::npos) {
      EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << "names the text: " << error;
    }
  }
}

TEST(SizeFit, SizesForALabelGiveDecimalUnitsWithBinaryInBrackets) {
  const struct {
    int64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},
      {999, "999 B"},
      {1000, "1.00 kB (0.98 KiB)"},  // 1000 B would be four digits
      {1024, "1.02 kB (1.00 KiB)"},
      {700'000'000, "700 MB (668 MiB)"},
      {3'710'000'000, "3.71 GB (3.46 GiB)"},
      {3'900'000'000, "3.90 GB (3.63 GiB)"},
      {45'249'999, "45.2 MB (43.2 MiB)"},
      {999'499'999, "999 MB (953 MiB)"},
      {999'500'000, "1.00 GB (953 MiB)"},
      {1'048'051'712, "1.05 GB (0.98 GiB)"},  // 999.5 MiB: the next unit
      {8'000'000'000, "8.00 GB (7.45 GiB)"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalAndBinarySizeText(c.bytes, "."), c.text) << c.bytes;
  EXPECT_EQ(DecimalAndBinarySizeText(3'710'000'000, ","), "3,71 GB (3,46 GiB)");
}

TEST(SizeFit, TheLineSaysTheRateTheFilesAndBothSizes) {
  TFitResult fit;
  fit.outcome = TFitResult::Fits;
  fit.choice = 4;  // "160 kbps"
  fit.files = 412;
  fit.needed = 3'710'000'000;
  fit.limit = 3'900'000'000;
  EXPECT_EQ(FitResultText(fit, "."), "At 160 kbps the 412 files need 3.71 GB (3.46 GiB) of 3.90 GB (3.63 GiB)");
  fit.outcome = TFitResult::DoesNotFit;
  fit.choice = 13;
  fit.files = 1;
  fit.needed = 4'200'000'000;
  EXPECT_EQ(FitResultText(fit, "."), "Even at 32 kbps the 1 file needs 4.20 GB (3.91 GiB) of 3.90 GB (3.63 GiB): it does not fit");
  fit.outcome = TFitResult::NoSpaceKnown;
  fit.error = "No output folder has been chosen yet.";
  EXPECT_EQ(FitResultText(fit, "."), fit.error);
}

// A row as the list holds it after inspection: its basis, its estimate at
// the chosen rate, its source's size.
TMediaRow Row(int64_t seconds, int32_t samplerate, bool mono, TRowState state = TRowState::Planned,
              TRowType type = TRowType::Mp3) {
  TMediaRow row;
  row.type = type;
  row.state = state;
  row.seconds = static_cast<int32_t>(seconds);
  row.basis.samplerate = samplerate;
  row.basis.samples = seconds * samplerate;
  row.basis.mono = mono;
  row.basis.id3v1 = true;
  row.size = seconds * 24'000;  // a 192 kbps source
  row.new_size = EstimateNewSize(row.basis, kDefaultBitrateChoice);
  row.new_path = "/out/x.lite.mp3";
  return row;
}

int64_t TotalAt(const TMediaRows& rows, int choice) {
  int64_t total = 0;
  for (const TMediaRow& row : rows) total += EstimateNewSize(row.basis, choice);
  return total;
}

int ChoiceOf(const char* text) {
  const auto& texts = BitrateChoiceTexts();
  return static_cast<int>(std::find(texts.begin(), texts.end(), text) - texts.begin());
}

// At every size between two rates' totals, the higher of the two is never
// chosen and the lower is; below the lowest nothing fits and nothing is chosen.
TEST(SizeFit, ChoosesTheHighestConstantRateWhoseTotalFits) {
  // Sample rates where LAME lowers the highest rates (22.05 and 11.025 kHz),
  // so several rates cost the same for some rows.
  const TMediaRows rows = {Row(240, 44100, false), Row(200, 48000, true), Row(180, 22050, false),
                           Row(31, 11025, true), Row(3600, 32000, false)};
  for (const char* rate : {"320 kbps", "160 kbps", "128 kbps", "96 kbps", "40 kbps", "32 kbps"}) {
    SCOPED_TRACE(rate);
    const int choice = ChoiceOf(rate);
    const int64_t total = TotalAt(rows, choice);
    const TFitResult exact = FitIntoSize(rows, total, {});
    ASSERT_EQ(exact.outcome, TFitResult::Fits);
    // The chosen rate fits; the next higher one, if any, does not.
    EXPECT_LE(exact.choice, choice);
    EXPECT_LE(exact.needed, total);
    EXPECT_EQ(exact.needed, TotalAt(rows, exact.choice));
    EXPECT_EQ(exact.files, 5);
    EXPECT_EQ(exact.limit, total);
    if (exact.choice > 0) {
      EXPECT_GT(TotalAt(rows, exact.choice - 1), total);
    }
    // A byte less and this rate's total does not fit any more.
    const TFitResult less = FitIntoSize(rows, total - 1, {});
    if (choice == ChoiceOf("32 kbps")) {
      EXPECT_EQ(less.outcome, TFitResult::DoesNotFit);
      EXPECT_EQ(less.choice, choice);
      EXPECT_EQ(less.needed, total);
    } else {
      ASSERT_EQ(less.outcome, TFitResult::Fits);
      EXPECT_GT(less.choice, exact.choice);
      EXPECT_LE(less.needed, total - 1);
    }
  }
  // A size far beyond every total: the highest rate.
  EXPECT_EQ(FitIntoSize(rows, int64_t{1} << 50, {}).choice, 0);
}

TEST(SizeFit, OnlyRowsStillToConvertCount) {
  const TMediaRows planned = {Row(240, 44100, false), Row(120, 44100, true)};
  TMediaRows rows = planned;
  rows.push_back(Row(600, 44100, false, TRowState::DoneBefore));
  rows.push_back(Row(600, 44100, false, TRowState::Converted));
  rows.push_back(Row(600, 44100, false, TRowState::OtherRun));
  rows.push_back(Row(600, 44100, false, TRowState::SkippedLarger));
  rows.push_back(Row(600, 44100, false, TRowState::NameTooLong));
  rows.push_back(Row(600, 44100, false, TRowState::Planned, TRowType::NotValid));
  const TMediaRow failed = Row(60, 44100, false, TRowState::Failed, TRowType::ResizeError);
  rows.push_back(failed);
  TMediaRows converting = planned;
  converting.push_back(failed);

  const int64_t limit = TotalAt(converting, ChoiceOf("128 kbps"));
  const TFitResult fit = FitIntoSize(rows, limit, {});
  ASSERT_EQ(fit.outcome, TFitResult::Fits);
  EXPECT_EQ(fit.files, 3);
  EXPECT_EQ(fit.choice, FitIntoSize(converting, limit, {}).choice);
  EXPECT_EQ(fit.needed, TotalAt(converting, fit.choice));

  // With "Skip files converted before" off, the files there are made again.
  TFitRules again;
  again.skip_converted = false;
  const TFitResult all = FitIntoSize(rows, limit, again);
  EXPECT_EQ(all.files, 6);
  EXPECT_GT(all.choice, fit.choice);

  // Nothing left to convert: nothing to fit, and no rate named.
  const TMediaRows done = {Row(60, 44100, false, TRowState::DoneBefore), Row(1, 8000, true, TRowState::SkippedLarger)};
  const TFitResult nothing = FitIntoSize(done, limit, {});
  EXPECT_EQ(nothing.outcome, TFitResult::NothingToConvert);
  EXPECT_EQ(nothing.choice, -1);
  EXPECT_EQ(FitResultText(nothing, "."), "No files to convert: nothing to fit");
}

// convert --skip-larger: a file that would not get smaller at a rate is left
// out at that rate (and counted at the rates where it does get smaller);
// with --copy-larger it counts at its own size there.
TEST(SizeFit, FilesThatWouldGrowAreLeftOutOrCountedAtTheirSize) {
  TMediaRow small = Row(100, 44100, false);
  small.size = EstimateNewSize(small.basis, ChoiceOf("128 kbps"));  // grows above 128 kbps
  TMediaRows rows = {Row(300, 44100, false), small};
  rows[0].size = int64_t{1} << 30;  // gets smaller at every rate
  TFitRules skip;
  skip.leave_out_larger = true;
  const int64_t limit = EstimateNewSize(rows[0].basis, ChoiceOf("256 kbps"));
  const TFitResult fit = FitIntoSize(rows, limit, skip);
  ASSERT_EQ(fit.outcome, TFitResult::Fits);
  EXPECT_EQ(fit.choice, ChoiceOf("256 kbps"));
  EXPECT_EQ(fit.files, 1);
  EXPECT_EQ(FitIntoSize(rows, limit, {}).files, 2);
  EXPECT_GT(FitIntoSize(rows, limit, {}).choice, fit.choice);

  TFitRules copy;
  copy.copy_larger = true;
  const TFitResult copied = FitIntoSize(rows, limit + small.size, copy);
  ASSERT_EQ(copied.outcome, TFitResult::Fits);
  EXPECT_EQ(copied.choice, ChoiceOf("256 kbps"));
  EXPECT_EQ(copied.files, 2);
  EXPECT_EQ(copied.needed, limit + small.size);
  // Converted anyway, the small file would grow: the same room holds a lower rate only.
  EXPECT_GT(FitIntoSize(rows, limit + small.size, {}).choice, copied.choice);
}

// In whole blocks: 1 byte more than a block takes two.
TEST(SizeFit, EachFileTakesWholeBlocksWhenCountedInBlocks) {
  const TMediaRows rows = {Row(10, 44100, false), Row(20, 44100, true)};
  TFitRules blocks;
  blocks.block_bytes = 32768;
  const TFitResult fit = FitIntoSize(rows, int64_t{1} << 40, blocks);
  int64_t expected = 0;
  for (const TMediaRow& row : rows) expected += (EstimateNewSize(row.basis, 0) + 32767) / 32768 * 32768;
  EXPECT_EQ(fit.needed, expected);
  EXPECT_GT(fit.needed, TotalAt(rows, 0));
}

// A tmpfs of a given size, mounted for the test (the tests run as root).
class TSmallDisk {
 public:
  TSmallDisk(const fs::path& where, const std::string& size) : path_(where) {
    fs::create_directories(path_);
    const std::string options = "size=" + size;
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0)
      mounted_ = true;
    else
      error_ = std::strerror(errno);
  }
  ~TSmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  TSmallDisk(const TSmallDisk&) = delete;
  TSmallDisk& operator=(const TSmallDisk&) = delete;
  bool Mounted() const { return mounted_; }
  const std::string& Error() const { return error_; }

 private:
  fs::path path_;
  bool mounted_ = false;
  std::string error_;
};

// The free space of the output folder is that of the nearest folder on its
// way that exists; beside their sources, the least of the folders the new
// files go to.
TEST(SizeFit, FreeSpaceIsMeasuredWhereTheNewFilesGo) {
  TTempDir tmp;
  TSmallDisk large(tmp / "large", "8m"), small(tmp / "small", "2m");
  ASSERT_TRUE(large.Mounted() && small.Mounted()) << "mount tmpfs: " << large.Error() << small.Error();
  WriteAll(tmp / "large" / "taken", std::vector<unsigned char>(1 << 20, 'x'));  // 1 MiB used

  TOutputOptions into;
  into.folder = (tmp / "large" / "not" / "yet").string() + "/";
  const TFreeSpace folder = FreeSpaceForNewFiles({}, into, true);
  ASSERT_TRUE(folder.known) << folder.error;
  EXPECT_EQ(folder.folder, (tmp / "large").string() + "/");
  EXPECT_EQ(folder.bytes, 7 << 20);
  EXPECT_EQ(folder.block_bytes, 4096);

  TOutputOptions beside;
  beside.save_to_source = true;
  TMediaRows rows = {Row(10, 44100, false), Row(10, 44100, false), Row(10, 44100, false, TRowState::DoneBefore)};
  rows[0].new_path = (tmp / "large" / "a.lite.mp3").string();
  rows[1].new_path = (tmp / "small" / "sub" / "b.lite.mp3").string();
  rows[2].new_path = (tmp / "c.lite.mp3").string();  // done before: its folder is not asked
  const TFreeSpace least = FreeSpaceForNewFiles(rows, beside, true);
  ASSERT_TRUE(least.known) << least.error;
  EXPECT_EQ(least.bytes, 2 << 20);
  EXPECT_EQ(least.folder, (tmp / "small").string() + "/");
  rows.pop_back();
  rows[1].new_path = (tmp / "large" / "b.lite.mp3").string();
  EXPECT_EQ(FreeSpaceForNewFiles(rows, beside, true).bytes, 7 << 20);

  TOutputOptions none;
  EXPECT_FALSE(FreeSpaceForNewFiles(rows, none, true).known);
  EXPECT_EQ(FreeSpaceForNewFiles(rows, none, true).error, "No output folder has been chosen yet.");
}

// The margin a batch wants free: 1 % of the estimate and a block a file.
TEST(SizeFit, TheSpaceMarginIsAHundredthAndABlockAFile) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const struct {
    int64_t estimated, files, block, with_margin;
  } cases[] = {
      {0, 0, 4096, 0},
      {100'000, 0, 1, 101'000},
      {409'600, 2, 4096, 409'600 + 4'096 + 8'192},
      {kMax - 10, 1, 4096, kMax},
      {1'000, kMax, 4096, kMax},
  };
  for (const auto& c : cases) EXPECT_EQ(WithSpaceMargin(c.estimated, c.files, c.block), c.with_margin) << c.estimated;

  // Fitting into free space keeps the margin: a limit of exactly the highest
  // rate's total takes a lower rate then.
  const TMediaRows rows = {Row(240, 44100, false), Row(200, 48000, true)};
  const int64_t total = TotalAt(rows, 0);
  TFitRules keep;
  keep.keep_margin = true;
  EXPECT_EQ(FitIntoSize(rows, total, {}).choice, 0);
  const TFitResult kept = FitIntoSize(rows, total, keep);
  ASSERT_EQ(kept.outcome, TFitResult::Fits);
  EXPECT_GT(kept.choice, 0);
  EXPECT_LE(WithSpaceMargin(kept.needed, 2, 1), total);
}

// Before a batch, each file system the new files go to is measured against
// the rows that are to write there (their estimates in its blocks, with the
// margin); rows skipped or kept take no room; the question names the folder
// that is short.
TEST(SizeFit, TheSpaceOfEachFileSystemIsCheckedAgainstTheRowsGoingThere) {
  TTempDir tmp;
  TSmallDisk large(tmp / "large", "8m"), small(tmp / "small", "2m");
  ASSERT_TRUE(large.Mounted() && small.Mounted()) << "mount tmpfs: " << large.Error() << small.Error();
  const std::string on_large = (tmp / "large").string() + "/", on_small = (tmp / "small").string() + "/";
  fs::create_directories(tmp / "large" / "b");

  const auto row = [](const std::string& new_path, int64_t new_size, TRowState state = TRowState::Planned) {
    TMediaRow r = Row(10, 44100, false, state);
    r.new_path = new_path;
    r.new_size = new_size;
    return r;
  };
  const TMediaRows rows = {
      row(on_small + "sub/a.lite.mp3", 1'500'000),  // its folder is made by the batch
      row(on_large + "b/b.lite.mp3", 5'000),
      row(on_large + "c.lite.mp3", 4'097),
      row(on_small + "d.lite.mp3", 9'000'000, TRowState::SkippedLarger),
      row(on_small + "e.lite.mp3", 9'000'000, TRowState::DoneBefore),
      row(on_large + "f.lite.mp3", 9'000'000, TRowState::NameTooLong),
  };
  TOutputOptions beside;
  beside.save_to_source = true;
  const std::vector<TSpaceNeed> needs = SpaceForNewFiles(rows, beside);
  ASSERT_EQ(needs.size(), 2u);
  EXPECT_EQ(needs[0].folder, on_small + "sub/");
  EXPECT_FALSE(needs[0].output_folder);
  EXPECT_EQ(needs[0].files, 1);
  EXPECT_EQ(needs[0].needed, WithSpaceMargin(1'503'232, 1, 4096));  // 367 blocks
  EXPECT_EQ(needs[0].free, 2 << 20);
  EXPECT_EQ(needs[1].folder, on_large + "b/");
  EXPECT_EQ(needs[1].files, 2);
  EXPECT_EQ(needs[1].needed, WithSpaceMargin(8'192 + 8'192, 2, 4096));
  EXPECT_EQ(needs[1].free, 8 << 20);
  EXPECT_EQ(FirstShortOfSpace(needs), nullptr);

  // 2 MiB less a margin: not enough.
  TMediaRows more = rows;
  more[0].new_size = 2'090'000;
  const std::vector<TSpaceNeed> short_needs = SpaceForNewFiles(more, beside);
  ASSERT_NE(FirstShortOfSpace(short_needs), nullptr);
  EXPECT_EQ(FirstShortOfSpace(short_needs)->folder, on_small + "sub/");
  EXPECT_EQ(NotEnoughSpaceText(*FirstShortOfSpace(short_needs), "."),
            "The new files need about 2.12 MB (2.02 MiB) on the disk of \"" + on_small +
                "sub/\"; it has 2.10 MB (2.00 MiB) free.");

  // Into an output folder not made yet: the rows there, named by that folder.
  TOutputOptions into;
  into.folder = on_large + "new/";
  TMediaRows there = rows;
  for (TMediaRow& r : there) r.new_path = into.folder + fs::path(r.new_path).filename().string();
  there[0].new_size = 9'000'000;
  const std::vector<TSpaceNeed> into_needs = SpaceForNewFiles(there, into);
  ASSERT_EQ(into_needs.size(), 1u);
  EXPECT_TRUE(into_needs[0].output_folder);
  EXPECT_EQ(into_needs[0].folder, into.folder);
  EXPECT_EQ(into_needs[0].files, 3);
  ASSERT_EQ(FirstShortOfSpace(into_needs), &into_needs[0]);
  EXPECT_EQ(NotEnoughSpaceText(into_needs[0], ","),
            "The new files need about 9,12 MB (8,70 MiB); the output folder has 8,39 MB (8,00 MiB) free.");
}

}  // namespace
}  // namespace brim::test
