// The two pieces of pure arithmetic in the transcoder: the filter source's
// argument text and the per-file progress step.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ffmpeg_class.h"
#include "engine/progress_step.h"

namespace brim {
namespace {

TEST(AbufferArgs, FormsTheSourceDescriptionWithUpperCaseHexLayout) {
  struct TCase {
    AVRational time_base;
    int rate;
    AVSampleFormat fmt;
    uint64_t layout;
    const char* expected;
  } cases[] = {
      {{1, 44100}, 44100, AV_SAMPLE_FMT_FLTP, 0x3,
       "time_base=1/44100:sample_rate=44100:sample_fmt=fltp:channel_layout=0x3"},
      {{1, 22050}, 22050, AV_SAMPLE_FMT_S16P, 0x4,
       "time_base=1/22050:sample_rate=22050:sample_fmt=s16p:channel_layout=0x4"},
      {{1, 48000}, 48000, AV_SAMPLE_FMT_S32, 0x60f,
       "time_base=1/48000:sample_rate=48000:sample_fmt=s32:channel_layout=0x60F"},
      {{1, 14112000}, 32000, AV_SAMPLE_FMT_FLT, 0xFFFFFFFFFFFFFFFFull,
       "time_base=1/14112000:sample_rate=32000:sample_fmt=flt:channel_layout=0xFFFFFFFFFFFFFFFF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AbufferArgs(c.time_base, c.rate, c.fmt, c.layout), c.expected);
}

// Runs the step for packet counts 0..last and returns (count, percent) pairs
// of every publication.
std::vector<std::pair<int, int>> Publications(int expected_frames, int last) {
  TProgressStep step(expected_frames);
  std::vector<std::pair<int, int>> out;
  for (int packets = 0; packets <= last; ++packets)
    if (auto percent = step.Step(packets)) out.emplace_back(packets, *percent);
  return out;
}

TEST(ProgressStep, ThousandFramesPublishEachWholePercentOnceAtItsPacket) {
  const auto pubs = Publications(1000, 1000);
  ASSERT_EQ(pubs.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(pubs[i].first, (i + 1) * 10);
    EXPECT_EQ(pubs[i].second, i + 1);
  }
}

TEST(ProgressStep, FiftyFramesPublishEveryOtherPercent) {
  const auto pubs = Publications(50, 50);
  ASSERT_EQ(pubs.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(pubs[i], std::make_pair(i + 1, 2 * (i + 1)));
}

TEST(ProgressStep, MorePacketsThanFramesPassHundred) {
  const auto pubs = Publications(1000, 1010);
  ASSERT_FALSE(pubs.empty());
  EXPECT_EQ(pubs.back(), std::make_pair(1010, 101));
}

TEST(ProgressStep, UnknownFrameCountPublishesNothing) {
  EXPECT_TRUE(Publications(0, 5000).empty());
  EXPECT_TRUE(Publications(-3, 5000).empty());
}

}  // namespace
}  // namespace brim
