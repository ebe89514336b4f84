#include <gtest/gtest.h>

#include "media/colour_class.h"
#include "media_test_support.h"

namespace brim::test {
namespace {

constexpr TRowType Mp3 = TRowType::Mp3, NotValid = TRowType::NotValid, ResizeError = TRowType::ResizeError;

TEST(ColorItem, ClassFromTypeAndSizes) {
  const struct {
    TRowType type;
    int64_t oldSize, new_size;
    TColorClass expected;
  } cases[] = {
      {Mp3, 5100000, 5000000, kClassYellow},  // difference 100000 within t = 200000
      {Mp3, 5300000, 5000000, kClassGreen},
      {Mp3, 5000000, 5000001, kClassRed},
      {Mp3, 5200000, 5000000, kClassYellow},  // exactly t
      {Mp3, 5200001, 5000000, kClassGreen},
      {Mp3, 99, 99, kClassYellow},
      {Mp3, 100, 99, kClassGreen},  // t is 0 below 100 bytes: only equal sizes are yellow
      {NotValid, 100, 0, kClassNotValid},
      {ResizeError, 5300000, 5000000, kClassNotValid},
      // 64-bit sizes: a 3 GiB source against a 2.5 GB estimate, and an estimate past 2^31.
      {Mp3, INT64_C(3221225472), INT64_C(2500000000), kClassGreen},
      {Mp3, INT64_C(2147483648), INT64_C(2147520000), kClassRed},
      // Compared in single precision: above 2^24 bytes a float keeps sizes
      // only to a few bytes, so one byte past the tolerance still reads as
      // within it; a clear step past it does not.
      {Mp3, INT64_C(104000000), INT64_C(100000000), kClassYellow},
      {Mp3, INT64_C(104000001), INT64_C(100000000), kClassYellow},
      {Mp3, INT64_C(104000016), INT64_C(100000000), kClassGreen},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColorItemOf(c.type, c.oldSize, c.new_size), c.expected) << static_cast<int>(c.type) << " " << c.oldSize << " " << c.new_size;
}

TMediaRows Rows(const std::vector<std::tuple<TRowType, int64_t, int64_t>>& rows) {
  TMediaRows list;
  for (const auto& [type, oldSize, new_size] : rows) {
    TMediaRow& row = list.emplace_back();
    row.source = "/m/x.mp3";
    row.type = type;
    row.size = oldSize;
    row.new_size = new_size;
    row.new_path = "/o/x.lite.mp3";
  }
  return list;
}

TEST(ColorItems, CountersReadAsTheWindowWritesThem) {
  const TMediaRows f = Rows({{Mp3, 5300000, 5000000},
                               {Mp3, 5300000, 5000000},
                               {Mp3, 5300000, 5000000},
                               {Mp3, 5100000, 5000000},
                               {NotValid, 10, 0},
                               {NotValid, -1, 0}});
  const TColorCounts counts = CountColorClasses(f);
  EXPECT_EQ(counts.green, 3);
  EXPECT_EQ(counts.yellow, 1);
  EXPECT_EQ(counts.red, 0);
  EXPECT_EQ(counts.not_valid, 2);
  const TColorCounterTexts texts = ColorCounterTexts(counts);
  EXPECT_EQ(texts.green, "3 files");
  EXPECT_EQ(texts.yellow, "1 files");
  EXPECT_EQ(texts.red, "0 files");
  EXPECT_EQ(texts.not_valid, "2 corrupted files");
  EXPECT_EQ(ColorCounterTexts(TColorCounts{}).not_valid, std::string(12, ' '));
  EXPECT_EQ(FilesCountText(12), "12 files total:");
}

// A row whose conversion failed (a full disk, say) is an MP3 file that could
// not be written, not a corrupted one: the not-valid counter tells the two
// apart.
TEST(ColorItems, FailedRowsAreCountedApartFromCorruptedFiles) {
  const struct {
    std::vector<std::tuple<TRowType, int64_t, int64_t>> rows;
    int64_t not_valid, failed;
    std::string text;
  } cases[] = {
      {{{ResizeError, 5000, 100}, {ResizeError, 5000, 100}, {Mp3, 5300000, 5000000}},
       2, 2, "2 failed files"},
      {{{NotValid, 10, 0}, {ResizeError, 5000, 100}, {NotValid, -1, 0}}, 3, 1,
       "2 corrupted files, 1 failed files"},
      {{{NotValid, 10, 0}, {Mp3, 5300000, 5000000}}, 1, 0, "1 corrupted files"},
      {{{Mp3, 5300000, 5000000}}, 0, 0, std::string(12, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TColorCounts counts = CountColorClasses(Rows(c.rows));
    EXPECT_EQ(counts.not_valid, c.not_valid);
    EXPECT_EQ(counts.failed, c.failed);
    EXPECT_EQ(ColorCounterTexts(counts).not_valid, c.text);
  }
}

TEST(Meters, BarStatesAndWidthsForTheFullWidth) {
  const TLocaleScope c(QLocale::c());
  const struct {
    int64_t old_total, new_total;
    TColorClass bar;
    int oldWidth, newWidth;
  } cases[] = {
      {0, 0, kClassYellow, 0, 0},  // an empty list draws empty bars
      {-1, 0, kClassYellow, 0, 0},
      {10000000, 5000000, kClassGreen, 242, 121},
      {10000000, 9700000, kClassYellow, 242, 242},
      {10000000, 12000000, kClassRed, 201, 242},
      {10000000, 0, kClassYellow, 242, 242},  // only not-valid rows: nothing to compare
      {10000000, 10000000, kClassYellow, 242, 242},
      // Totals far beyond 32 bits keep their proportions.
      {INT64_C(40000000000), INT64_C(20000000000), kClassGreen, 242, 121},
  };
  for (const auto& c : cases) {
    const TMeters m = ComputeMetersFromTotals(c.old_total, c.new_total);
    EXPECT_EQ(m.bar, c.bar) << c.old_total << "/" << c.new_total;
    EXPECT_EQ(m.old_bar_width, c.oldWidth) << c.old_total << "/" << c.new_total;
    EXPECT_EQ(m.new_bar_width, c.newWidth) << c.old_total << "/" << c.new_total;
  }
  const TMeters empty = ComputeMetersFromTotals(0, 0);
  EXPECT_EQ(empty.old_text, "Old: 0 b");
  EXPECT_EQ(empty.new_text, "New: 0 b");
}

TEST(Meters, SumsEveryRowIn64Bits) {
  const TLocaleScope c(QLocale::c());
  // Two 3 GiB sources would wrap a 32-bit sum; a not-valid row still counts its old size.
  const TMediaRows f = Rows({{Mp3, INT64_C(3221225472), INT64_C(1000000000)},
                               {Mp3, INT64_C(3221225472), INT64_C(1000000000)},
                               {NotValid, 1048576, 0}});
  const TMeters m = ComputeMeters(f);
  EXPECT_EQ(m.old_total, INT64_C(6443499520));
  EXPECT_EQ(m.new_total, INT64_C(2000000000));
  EXPECT_EQ(m.old_text, "Old: 6145 Mb");
  EXPECT_EQ(m.bar, kClassGreen);
  EXPECT_EQ(m.new_bar_width, 75);  // trunc(2000000000 * 242 / 6443499520)
}

// A file that could not be opened (a FIFO, a missing file) has the size
// "-1": it adds nothing to the old total instead of taking a byte off it.
TEST(Meters, AnUnknownSizeAddsNothing) {
  const TLocaleScope c(QLocale::c());
  EXPECT_EQ(ComputeMeters(Rows({{NotValid, -1, 0}})).old_text, "Old: 0 b");
  const TMeters m = ComputeMeters(Rows({{Mp3, 5000000, 3132000}, {NotValid, -1, 0}, {NotValid, -1, 0}}));
  EXPECT_EQ(m.old_total, 5000000);
  EXPECT_EQ(m.old_text, "Old: 4.8 Mb");
}

TEST(SizeCell, SizesForMp3RowsTypeTextOtherwise) {
  const TLocaleScope c(QLocale::c());
  const TMediaRows f = Rows({{Mp3, 5000000, 3132000}, {NotValid, 5000000, 0}, {ResizeError, 1, 0}});
  EXPECT_EQ(SizeCellText(f[0]), "4.8 Mb | 3 Mb");
  EXPECT_EQ(SizeCellText(f[1]), "Not valid");
  EXPECT_EQ(SizeCellText(f[2]), "Error resizing file.");
}

TEST(FileColumn, WidthRuleWithFloorOf100) {
  EXPECT_EQ(FileColumnWidth(677, 115, 39, 100), 418);
  EXPECT_EQ(FileColumnWidth(300, 115, 39, 100), 100);
}

}  // namespace
}  // namespace brim::test
