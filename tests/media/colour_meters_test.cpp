#include <gtest/gtest.h>

#include "media/colour_class.h"
#include "media_test_support.h"

namespace brim::test {
namespace {

TEST(ColorItem, ClassFromTypeAndSizes) {
  const struct {
    const char* type;
    int64_t oldSize, newSize;
    TColorClass expected;
  } cases[] = {
      {"mp3", 5100000, 5000000, kClassYellow},  // difference 100000 within t = 200000
      {"mp3", 5300000, 5000000, kClassGreen},
      {"mp3", 5000000, 5000001, kClassRed},
      {"mp3", 5200000, 5000000, kClassYellow},  // exactly t
      {"mp3", 5200001, 5000000, kClassGreen},
      {"mp3", 99, 99, kClassYellow},
      {"mp3", 100, 99, kClassGreen},  // t is 0 below 100 bytes: only equal sizes are yellow
      {"MP3", 100, 99, kClassGreen},
      {"Not valid", 100, 0, kClassNotValid},
      {"Error resizing file.", 5300000, 5000000, kClassNotValid},
      // 64-bit sizes: a 3 GiB source against a 2.5 GB estimate, and an estimate past 2^31.
      {"mp3", INT64_C(3221225472), INT64_C(2500000000), kClassGreen},
      {"mp3", INT64_C(2147483648), INT64_C(2147520000), kClassRed},
      // Compared in single precision: above 2^24 bytes a float keeps sizes
      // only to a few bytes, so one byte past the tolerance still reads as
      // within it; a clear step past it does not.
      {"mp3", INT64_C(104000000), INT64_C(100000000), kClassYellow},
      {"mp3", INT64_C(104000001), INT64_C(100000000), kClassYellow},
      {"mp3", INT64_C(104000016), INT64_C(100000000), kClassGreen},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColorItemOf(c.type, c.oldSize, c.newSize), c.expected) << c.type << " " << c.oldSize << " " << c.newSize;
}

AllMediaInfo Rows(const std::vector<std::tuple<const char*, int64_t, int64_t>>& rows) {
  AllMediaInfo f;
  for (const auto& [type, oldSize, newSize] : rows) {
    f.InPath.push_back("/m/x.mp3");
    f.InType.push_back(type);
    f.InSize.push_back(std::to_string(oldSize));
    f.OutSize.push_back(std::to_string(newSize));
    f.InLen.push_back("0");
    f.InBasis.emplace_back();
    f.OutPath.push_back("/o/x.lite.mp3");
    f.OutProgress.push_back("-1");
  }
  return f;
}

TEST(ColorItems, CountersReadAsTheWindowWritesThem) {
  const AllMediaInfo f = Rows({{"mp3", 5300000, 5000000},
                               {"mp3", 5300000, 5000000},
                               {"mp3", 5300000, 5000000},
                               {"mp3", 5100000, 5000000},
                               {"Not valid", 10, 0},
                               {"Not valid", -1, 0}});
  const TColorCounts counts = CountColorClasses(f);
  EXPECT_EQ(counts.green, 3);
  EXPECT_EQ(counts.yellow, 1);
  EXPECT_EQ(counts.red, 0);
  EXPECT_EQ(counts.notValid, 2);
  const TColorCounterTexts texts = ColorCounterTexts(counts);
  EXPECT_EQ(texts.green, "3 files");
  EXPECT_EQ(texts.yellow, "1 files");
  EXPECT_EQ(texts.red, "0 files");
  EXPECT_EQ(texts.notValid, "2 corrupted files");
  EXPECT_EQ(ColorCounterTexts(TColorCounts{}).notValid, std::string(12, ' '));
  EXPECT_EQ(FilesCountText(12), "12 files total:");
}

// A row whose conversion failed (a full disk, say) is an MP3 file that could
// not be written, not a corrupted one: the not-valid counter tells the two
// apart.
TEST(ColorItems, FailedRowsAreCountedApartFromCorruptedFiles) {
  const struct {
    std::vector<std::tuple<const char*, int64_t, int64_t>> rows;
    int64_t notValid, failed;
    std::string text;
  } cases[] = {
      {{{"Error resizing file.", 5000, 100}, {"Error resizing file.", 5000, 100}, {"mp3", 5300000, 5000000}},
       2, 2, "2 failed files"},
      {{{"Not valid", 10, 0}, {"Error resizing file.", 5000, 100}, {"NOT VALID", -1, 0}}, 3, 1,
       "2 corrupted files, 1 failed files"},
      {{{"Not valid", 10, 0}, {"mp3", 5300000, 5000000}}, 1, 0, "1 corrupted files"},
      {{{"mp3", 5300000, 5000000}}, 0, 0, std::string(12, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TColorCounts counts = CountColorClasses(Rows(c.rows));
    EXPECT_EQ(counts.notValid, c.notValid);
    EXPECT_EQ(counts.failed, c.failed);
    EXPECT_EQ(ColorCounterTexts(counts).notValid, c.text);
  }
}

TEST(Meters, BarStatesAndWidthsForTheFullWidth) {
  const TLocaleScope c(QLocale::c());
  const struct {
    int64_t oldTotal, newTotal;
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
    const TMeters m = ComputeMetersFromTotals(c.oldTotal, c.newTotal);
    EXPECT_EQ(m.bar, c.bar) << c.oldTotal << "/" << c.newTotal;
    EXPECT_EQ(m.oldBarWidth, c.oldWidth) << c.oldTotal << "/" << c.newTotal;
    EXPECT_EQ(m.newBarWidth, c.newWidth) << c.oldTotal << "/" << c.newTotal;
  }
  const TMeters empty = ComputeMetersFromTotals(0, 0);
  EXPECT_EQ(empty.oldText, "Old: 0 b");
  EXPECT_EQ(empty.newText, "New: 0 b");
}

TEST(Meters, SumsEveryRowIn64Bits) {
  const TLocaleScope c(QLocale::c());
  // Two 3 GiB sources would wrap a 32-bit sum; a not-valid row still counts its old size.
  const AllMediaInfo f = Rows({{"mp3", INT64_C(3221225472), INT64_C(1000000000)},
                               {"mp3", INT64_C(3221225472), INT64_C(1000000000)},
                               {"Not valid", 1048576, 0}});
  const TMeters m = ComputeMeters(f);
  EXPECT_EQ(m.oldTotal, INT64_C(6443499520));
  EXPECT_EQ(m.newTotal, INT64_C(2000000000));
  EXPECT_EQ(m.oldText, "Old: 6145 Mb");
  EXPECT_EQ(m.bar, kClassGreen);
  EXPECT_EQ(m.newBarWidth, 75);  // trunc(2000000000 * 242 / 6443499520)
}

// A file that could not be opened (a FIFO, a missing file) has the size
// "-1": it adds nothing to the old total instead of taking a byte off it.
TEST(Meters, AnUnknownSizeAddsNothing) {
  const TLocaleScope c(QLocale::c());
  EXPECT_EQ(ComputeMeters(Rows({{"Not valid", -1, 0}})).oldText, "Old: 0 b");
  const TMeters m = ComputeMeters(Rows({{"mp3", 5000000, 3132000}, {"Not valid", -1, 0}, {"Not valid", -1, 0}}));
  EXPECT_EQ(m.oldTotal, 5000000);
  EXPECT_EQ(m.oldText, "Old: 4.8 Mb");
}

TEST(SizeCell, SizesForMp3RowsTypeTextOtherwise) {
  const TLocaleScope c(QLocale::c());
  const AllMediaInfo f = Rows({{"mp3", 5000000, 3132000}, {"Not valid", 5000000, 0}, {"Error resizing file.", 1, 0}});
  EXPECT_EQ(SizeCellText(f, 0), "4.8 Mb | 3 Mb");
  EXPECT_EQ(SizeCellText(f, 1), "Not valid");
  EXPECT_EQ(SizeCellText(f, 2), "Error resizing file.");
}

TEST(FileColumn, WidthRuleWithFloorOf100) {
  EXPECT_EQ(FileColumnWidth(677, 115, 39, 100), 418);
  EXPECT_EQ(FileColumnWidth(300, 115, 39, 100), 100);
}

}  // namespace
}  // namespace brim::test
