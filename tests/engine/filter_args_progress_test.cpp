// The two pieces of pure arithmetic in the transcoder: the filter source's
// argument text and the per-file progress step.
#include <gtest/gtest.h>

#include <vector>

#include "engine/transcoder.h"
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

// Each whole percent is published once, at the packet that reaches it; the
// last packet past the frame count goes past 100; no frame count, nothing.
TEST(ProgressStep, PublishesEachWholePercentOnceAtItsPacket) {
  const struct {
    int frames, packets;
    size_t publications;
    int packet_step, percent_step;  // publication i is at packet (i+1)*packet_step with (i+1)*percent_step
  } cases[] = {
      {1000, 1000, 100, 10, 1},  // ten packets per percent
      {50, 50, 50, 1, 2},        // every packet two percents
      {1000, 1010, 101, 10, 1},  // more packets than frames pass 100
      {0, 5000, 0, 0, 0},        // unknown frame count
      {-3, 5000, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames, " + std::to_string(c.packets) + " packets");
    const auto pubs = Publications(c.frames, c.packets);
    ASSERT_EQ(pubs.size(), c.publications);
    for (size_t i = 0; i < pubs.size(); ++i)
      EXPECT_EQ(pubs[i], std::make_pair(static_cast<int>(i + 1) * c.packet_step, static_cast<int>(i + 1) * c.percent_step))
          << i;
  }
}

}  // namespace
}  // namespace brim
