// The 24 rate choices of the bit-rate box, the value each hands to the
// transcoder, and the byte rate the size estimate assumes for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brim {

inline constexpr int kBitrateChoiceCount = 24;
inline constexpr int kDefaultBitrateChoice = 7;  // "96 kbps"
// An index outside the table hands this to the transcoder.
inline constexpr int kFallbackEncoderValue = 128000;

// The 24 texts in table order (index 0 "320 kbps" ... 23 "VBR Quality 9, Lowest Quality").
const std::vector<std::string>& BitrateChoiceTexts();

// The transcoder's Bitrate for a choice: above 10 a constant bit rate in bit/s,
// 0..9 a VBR quality level; 128000 for an index outside 0..23.
int GetMP3BitrateForFFMPEG(int index);

// Bits per second the size estimate assumes for a choice: the constant rate
// itself, or the assumed average of a VBR level. 0 for an index outside 0..23.
int EstimateRateForChoice(int index);

// True for the variable-bit-rate choices (their texts contain "VBR").
bool IsVbrChoice(int index);

// Estimated new size in bytes: seconds x (rate / 8). Computed in 64 bits, so
// long files never wrap; negative play times count as 0.
int64_t EstimateNewSize(int64_t seconds, int index);

}  // namespace brim
