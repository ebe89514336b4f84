// The per-file progress arithmetic: packets read against the expected frame
// count, published only when a new whole percent is reached.
#pragma once

#include <cstdint>
#include <optional>

namespace brim {

class TProgressStep {
 public:
  explicit TProgressStep(int32_t expected_frames) : expected_frames_(expected_frames) {}

  // Called at the start of every pass of the packet loop with the number of
  // packets read so far. Returns the percentage to publish, or nothing when
  // the frame count is unknown (0 or less) or the whole percent has not risen.
  // The value is not capped: a file with more packets than expected frames
  // passes 100.
  std::optional<int32_t> Step(int32_t packets_read) {
    if (expected_frames_ <= 0) return std::nullopt;
    // 32-bit arithmetic as the published values have always been computed;
    // the product wraps only past 21 million packets (about 150 hours).
    const int32_t percent = static_cast<int32_t>(
        static_cast<uint32_t>(packets_read) * 100u) / expected_frames_;
    if (percent <= last_published_) return std::nullopt;
    last_published_ = percent;
    return percent;
  }

 private:
  int32_t expected_frames_;
  int32_t last_published_ = 0;
};

}  // namespace brim
