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

// What a user picks and what follows from it: the 24 texts of the box, what
// LAME is given for each, and the new size shown for a file of known length.
TEST(BitrateTable, EveryChoiceGivesLameWhatItsTextSaysAndAnEstimate) {
  const auto& texts = BitrateChoiceTexts();
  ASSERT_EQ(texts.size(), 24u);
  // The constant rates are the MPEG-1 Layer III rates from the top down.
  const int cbr_kbps[] = {320, 256, 224, 192, 160, 128, 112, 96, 80, 64, 56, 48, 40, 32};
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(texts[i], std::to_string(cbr_kbps[i]) + " kbps");
    EXPECT_FALSE(IsVbrChoice(i));
    EXPECT_EQ(GetMP3BitrateForFFMPEG(i), cbr_kbps[i] * 1000);
    EXPECT_EQ(EstimateNewSize(2, i), cbr_kbps[i] * 1000 / 8 * 2);  // exactly the rate
  }
  for (int q = 0; q <= 9; ++q) {
    const int i = 14 + q;
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(texts[i].rfind("VBR Quality " + std::to_string(q) + ", ", 0), 0u);
    EXPECT_TRUE(IsVbrChoice(i));
    EXPECT_EQ(GetMP3BitrateForFFMPEG(i), q);  // LAME's quality level itself
    if (q > 0) {
      EXPECT_LT(EstimateNewSize(240, i), EstimateNewSize(240, i - 1));  // lower quality, smaller file
    }
  }
  EXPECT_EQ(texts[14], "VBR Quality 0, Highest Quality");
  EXPECT_EQ(texts[23], "VBR Quality 9, Lowest Quality");
  // The figures shown for a 4-minute file at the ends of the VBR range.
  EXPECT_EQ(EstimateNewSize(240, 14), 7350000);
  EXPECT_EQ(EstimateNewSize(240, 23), 1950000);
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
