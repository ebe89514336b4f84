#include <gtest/gtest.h>

#include <QLocale>

#include "media/bitrate_table.h"
#include "media/size_string.h"
#include "media_test_support.h"

namespace brim::test {
namespace {

TEST(SizeString, UnitsDivisorAndHalfToEvenRounding) {
  const TLocaleScope c(QLocale::c());
  const struct {
    int64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 b"},          {1023, "1023 b"},       {1024, "1 Kb"},        {1536, "1 Kb"},
      {1048575, "1023 Kb"}, {1048576, "1024 Kb"},   {1048577, "1 Mb"},     {2359296, "2.2 Mb"},
      {2883584, "2.8 Mb"},  {5000000, "4.8 Mb"},    {10737418240, "10240 Mb"}, {-1, "-1 b"},
      // 3.0 prints without trailing zero; 3.05 Mb is not an exact half and rounds up.
      {3145728, "3 Mb"},    {3198157, "3.1 Mb"},
      // Far beyond 32 bits: no wrap, no exponent.
      {INT64_C(9000000000000000000), "8583068847656.2 Mb"},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeString(c.bytes), c.text) << c.bytes;
}

TEST(SizeString, UsesTheLocaleDecimalSeparator) {
  {
    const TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(SizeString(2359296), "2,2 Mb");
    EXPECT_EQ(SizeString(5000000), "4,8 Mb");
    EXPECT_EQ(SizeString(1536), "1 Kb");  // whole Kb: no separator at all
  }
  const TLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(SizeString(2359296), "2.2 Mb");
  EXPECT_EQ(SizeString(INT64_C(1234567890123)), "1177375.7 Mb");  // no thousands separator
}

TEST(BitrateTable, TextsEncoderValuesAndEstimateRates) {
  const auto& texts = BitrateChoiceTexts();
  ASSERT_EQ(texts.size(), 24u);
  const struct {
    int index;
    const char* text;
    int encoder;
    int estimate;
  } rows[] = {
      {0, "320 kbps", 320000, 320000},
      {1, "256 kbps", 256000, 256000},
      {2, "224 kbps", 224000, 224000},
      {3, "192 kbps", 192000, 192000},
      {4, "160 kbps", 160000, 160000},
      {5, "128 kbps", 128000, 128000},
      {6, "112 kbps", 112000, 112000},
      {7, "96 kbps", 96000, 96000},
      {8, "80 kbps", 80000, 80000},
      {9, "64 kbps", 64000, 64000},
      {10, "56 kbps", 56000, 56000},
      {11, "48 kbps", 48000, 48000},
      {12, "40 kbps", 40000, 40000},
      {13, "32 kbps", 32000, 32000},
      {14, "VBR Quality 0, Highest Quality", 0, 245000},
      {15, "VBR Quality 1, Higher Quality", 1, 225000},
      {16, "VBR Quality 2, High Quality", 2, 190000},
      {17, "VBR Quality 3, High Quality", 3, 175000},
      {18, "VBR Quality 4, High Quality", 4, 165000},
      {19, "VBR Quality 5, Average Quality", 5, 130000},
      {20, "VBR Quality 6, Average Quality", 6, 115000},
      {21, "VBR Quality 7, Low Quality", 7, 100000},
      {22, "VBR Quality 8, Lower Quality", 8, 85000},
      {23, "VBR Quality 9, Lowest Quality", 9, 65000},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(texts[static_cast<size_t>(r.index)], r.text) << r.index;
    EXPECT_EQ(GetMP3BitrateForFFMPEG(r.index), r.encoder) << r.index;
    EXPECT_EQ(EstimateRateForChoice(r.index), r.estimate) << r.index;
    EXPECT_EQ(IsVbrChoice(r.index), r.index >= 14) << r.index;
  }
  for (int outside : {-1, 24, 1000}) EXPECT_EQ(GetMP3BitrateForFFMPEG(outside), 128000) << outside;
}

TEST(SizeEstimate, PlayTimeTimesByteRateWithoutWrapping) {
  EXPECT_EQ(EstimateNewSize(240, 5), 3840000);   // "128 kbps"
  EXPECT_EQ(EstimateNewSize(240, 16), 5700000);  // "VBR Quality 2, High Quality"
  EXPECT_EQ(EstimateNewSize(180, 13), 720000);
  EXPECT_EQ(EstimateNewSize(180, 0), 7200000);
  EXPECT_EQ(EstimateNewSize(180, 23), 1462500);
  EXPECT_EQ(EstimateNewSize(0, 0), 0);
  // 53688 s at 320 kbps passes 2147483647 bytes; the estimate stays exact.
  EXPECT_EQ(EstimateNewSize(53688, 0), INT64_C(2147520000));
  EXPECT_EQ(EstimateNewSize(INT32_MAX, 0), INT64_C(2147483647) * 40000);
}

}  // namespace
}  // namespace brim::test
