#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>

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
// LAME is given for each, and the rate the estimate counts with.
TEST(BitrateTable, EveryChoiceGivesLameWhatItsTextSaysAndARate) {
  const auto& texts = BitrateChoiceTexts();
  ASSERT_EQ(texts.size(), 24u);
  // The constant rates are the MPEG-1 Layer III rates from the top down.
  const int cbr_kbps[] = {320, 256, 224, 192, 160, 128, 112, 96, 80, 64, 56, 48, 40, 32};
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(texts[i], std::to_string(cbr_kbps[i]) + " kbps");
    EXPECT_FALSE(IsVbrChoice(i));
    EXPECT_EQ(GetMP3BitrateForFFMPEG(i), cbr_kbps[i] * 1000);
    EXPECT_EQ(EstimateRateForChoice(i), cbr_kbps[i] * 1000);  // exactly the rate
  }
  for (int q = 0; q <= 9; ++q) {
    const int i = 14 + q;
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(texts[i].rfind("VBR Quality " + std::to_string(q) + ", ", 0), 0u);
    EXPECT_TRUE(IsVbrChoice(i));
    EXPECT_EQ(GetMP3BitrateForFFMPEG(i), q);  // LAME's quality level itself
    if (q > 0) EXPECT_LT(EstimateRateForChoice(i), EstimateRateForChoice(i - 1));  // lower quality, smaller file
    // A level stands for what it writes from a CD-like source.
    EXPECT_EQ(EstimateRateForChoice(i), EncoderRateFor(i, 44100, false));
  }
  EXPECT_EQ(texts[14], "VBR Quality 0, Highest Quality");
  EXPECT_EQ(texts[23], "VBR Quality 9, Lowest Quality");
  for (int outside : {-1, 24, 1000}) {
    EXPECT_EQ(GetMP3BitrateForFFMPEG(outside), 128000) << outside;
    EXPECT_EQ(EncoderRateFor(outside, 44100, false), 0) << outside;
    EXPECT_EQ(EstimateRateForChoice(outside), 0) << outside;
  }
}

// The rates LAME wrote for each constant choice at each MPEG sample rate, as
// read from the frames of files brimtavel-cli transcode made (bench/estimate.sh
// checks the estimate built on them): MPEG-1 takes every choice, MPEG-2 ends
// at 160 kbps, MPEG-2.5 at 64 kbps; mono and stereo alike.
TEST(EncoderRate, LameLowersWhatTheSampleRateCannotCarry) {
  const struct {
    int samplerate;
    int highest;  // kbit/s
  } rows[] = {{8000, 64},   {11025, 64},  {12000, 64},  {16000, 160}, {22050, 160},
              {24000, 160}, {32000, 320}, {44100, 320}, {48000, 320}};
  for (const auto& row : rows) {
    for (int i = 0; i < 14; ++i) {
      const int asked = GetMP3BitrateForFFMPEG(i);
      for (bool mono : {true, false})
        EXPECT_EQ(EncoderRateFor(i, row.samplerate, mono), std::min(asked, row.highest * 1000))
            << row.samplerate << " Hz, " << BitrateChoiceTexts()[i] << (mono ? " mono" : " stereo");
    }
  }
}

// A VBR level's average depends on the sample rate LAME encodes at and on
// the channels: at 8 kHz mono a level writes a fraction of what it writes at
// 44.1 kHz stereo. What the table must hold whatever the measurement gave:
// a lower level writes less (or, near the bottom, as much), mono less than
// stereo, each MPEG version more than the one below it, and every average
// lies within the frame rates that its MPEG version has.
TEST(EncoderRate, AVbrLevelWritesLessAtLowerSampleRatesAndInMono) {
  const struct {
    int samplerate;
    int lowest, highest;  // kbit/s of the version's frames
  } rows[] = {{8000, 8, 64},    {11025, 8, 64},   {12000, 8, 64},   {16000, 8, 160},  {22050, 8, 160},
              {24000, 8, 160},  {32000, 32, 320}, {44100, 32, 320}, {48000, 32, 320}};
  for (size_t r = 0; r < std::size(rows); ++r) {
    const auto& row = rows[r];
    for (int i = 14; i < 24; ++i) {
      SCOPED_TRACE(std::to_string(row.samplerate) + " Hz, " + BitrateChoiceTexts()[i]);
      const int mono = EncoderRateFor(i, row.samplerate, true), stereo = EncoderRateFor(i, row.samplerate, false);
      EXPECT_LT(mono, stereo);
      for (int rate : {mono, stereo}) {
        EXPECT_GT(rate, row.lowest * 1000);
        EXPECT_LE(rate, row.highest * 1000);
      }
      // Near the lowest rates two levels may write alike, never the lower one more.
      if (i > 14) {
        EXPECT_LE(mono, EncoderRateFor(i - 1, row.samplerate, true));
        EXPECT_LE(stereo, EncoderRateFor(i - 1, row.samplerate, false));
      }
      if (i > 16) {
        EXPECT_LT(mono, EncoderRateFor(i - 3, row.samplerate, true));
        EXPECT_LT(stereo, EncoderRateFor(i - 3, row.samplerate, false));
      }
      // From one MPEG version to the next higher one the rate rises.
      if (r > 0 && rows[r - 1].highest < row.highest) {
        EXPECT_GT(mono, EncoderRateFor(i, rows[r - 1].samplerate, true));
        EXPECT_GT(stereo, EncoderRateFor(i, rows[r - 1].samplerate, false));
      }
    }
  }
  // The lowest rates write far less than a CD-like source: the old single
  // average per level made 8-16 kHz files three to five times too large.
  for (int i = 14; i < 24; ++i) {
    EXPECT_LT(EncoderRateFor(i, 8000, true) * 2, EncoderRateFor(i, 44100, false)) << BitrateChoiceTexts()[i];
    EXPECT_LT(EncoderRateFor(i, 16000, false), EncoderRateFor(i, 44100, false)) << BitrateChoiceTexts()[i];
  }
}

// The Xing/Info frame before the audio, as measured: the table rate nearest
// the one asked for (none for VBR), raised until it holds 177 bytes (MPEG-1
// mono, MPEG-2 stereo), 192 (MPEG-1 stereo) or 169 (MPEG-2 mono); no padding.
TEST(EncoderRate, HeaderFrameAsTheMuxerWritesIt) {
  const struct {
    int samplerate;
    int choice;
    bool mono;
    int32_t bytes;
  } cases[] = {
      {44100, 0, false, 1044},  // 320 kbps as asked
      {44100, 13, false, 208},  // 32 kbps too small: 64 kbps
      {44100, 13, true, 182},   // mono needs less: 56 kbps
      {48000, 13, true, 192},   // 56 kbps (168 bytes) too small at 48 kHz
      {32000, 13, false, 216},  // 48 kbps
      {32000, 13, true, 180},   // 40 kbps
      {22050, 0, true, 522},    // 320 asked, 160 the nearest MPEG-2 rate
      {24000, 13, true, 192},   // 64 kbps
      {16000, 13, false, 180},  // 40 kbps
      {11025, 5, false, 835},   // 128 kbps frame although the audio gets 64
      {8000, 0, true, 1440},    // 160 kbps frame
      {8000, 13, true, 288},
      {44100, 14, false, 208},  // VBR: the smallest that holds it
      {22050, 23, true, 182},
      {8000, 16, false, 216},
      {12345, 0, false, 0},     // no MPEG sample rate
  };
  for (const auto& c : cases)
    EXPECT_EQ(HeaderFrameBytes(c.choice, c.samplerate, c.mono), c.bytes)
        << c.samplerate << " Hz, choice " << c.choice << (c.mono ? " mono" : " stereo");
}

TEST(SizeEstimate, PlayTimeWithItsFractionAtTheRealRatePlusHeaderAndTags) {
  TSizeBasis tone;  // 78 frames of 1152 samples, 44.1 kHz stereo, an Info header
  tone.samples = 78 * 1152;
  tone.gapless = true;
  tone.samplerate = 44100;
  // 89856 / 44100 s x 16000 bytes/s = 32600.8, + 417 (Info frame); no tag of its own
  EXPECT_EQ(EstimateNewSize(tone, 5), 32601 + 417);

  TSizeBasis plain = tone;  // no Info header: LAME's delay and padding come on top
  plain.gapless = false;
  EXPECT_EQ(EstimateNewSize(plain, 5), (79 * 1152 * 16000 + 22050) / 44100 + 417);

  TSizeBasis v1 = tone;
  v1.id3v1 = true;
  EXPECT_EQ(EstimateNewSize(v1, 5), EstimateNewSize(tone, 5) + 128);

  // A copied ID3v2 tag that had padding is padded until the file (with 128
  // bytes for an ID3v1 tag, there or not) passes the next multiple of 2048.
  TSizeBasis v2 = tone;
  v2.id3v2Bytes = 1000000;
  v2.id3v2Padded = true;
  const int64_t with = 1000000 + 32601 + 417 + 128;
  EXPECT_EQ(EstimateNewSize(v2, 5), (with / 2048 + 1) * 2048 - 128);
  v2.id3v1 = true;
  EXPECT_EQ(EstimateNewSize(v2, 5), (with / 2048 + 1) * 2048);
  v2.id3v2Bytes += 2048 - with % 2048;  // exactly a multiple: a whole 2048 more
  EXPECT_EQ(EstimateNewSize(v2, 5), (with / 2048 + 2) * 2048);
  // One without padding is copied without: its exact size, whatever the file's.
  TSizeBasis unpadded = tone;
  unpadded.id3v2Bytes = 1000000;
  EXPECT_EQ(EstimateNewSize(unpadded, 5), 1000000 + 32601 + 417);
  unpadded.id3v1 = true;
  unpadded.appended_bytes = 3000;
  EXPECT_EQ(EstimateNewSize(unpadded, 5), 1000000 + 32601 + 417 + 3000 + 128);

  // A tag appended after the audio arrives byte for byte, before the ID3v1
  // tag; with a leading tag it counts in the padding as well.
  TSizeBasis appended = tone;
  appended.appended_bytes = 3000;
  EXPECT_EQ(EstimateNewSize(appended, 5), EstimateNewSize(tone, 5) + 3000);
  appended.id3v2Bytes = 1000000;
  appended.id3v2Padded = true;
  appended.id3v1 = true;
  EXPECT_EQ(EstimateNewSize(appended, 5), ((with + 3000) / 2048 + 1) * 2048);

  EXPECT_EQ(EstimateNewSize(TSizeBasis{}, 0), 0);  // not valid
  // The largest frame count at 320 kbps: far past 2^31 bytes, no wrap.
  TSizeBasis huge = tone;
  huge.samples = int64_t{INT32_MAX} * 1152;
  EXPECT_EQ(EstimateNewSize(huge, 0), (huge.samples * 320000 + 4 * 44100) / (8 * 44100) + 1044);
  EXPECT_GT(EstimateNewSize(huge, 0), INT64_C(1) << 40);
}

}  // namespace
}  // namespace brim::test
