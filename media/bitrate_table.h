// The 24 rate choices of the bit-rate box, the value each hands to the
// transcoder, and the size estimate of a new file made with one of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/media_info.h"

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

// Bits per second a choice stands for: the constant rate itself, or the
// average a VBR level writes at 44.1 kHz stereo (see EncoderRateFor for other
// sources). 0 for an index outside 0..23.
int EstimateRateForChoice(int index);

// True for the variable-bit-rate choices (their texts contain "VBR").
bool IsVbrChoice(int index);

// Bits per second LAME really writes for a choice at a sample rate, mono or
// not (the new file keeps the source's rate and channels). A constant rate
// above what the sample rate's MPEG version allows is lowered to its highest:
// 160 kbps for MPEG-2 (16, 22.05, 24 kHz), 64 kbps for MPEG-2.5 (8, 11.025,
// 12 kHz); mono or stereo makes no difference. A VBR level gives the average
// measured for that sample rate and channel count on music-like sources, an
// approximation for any one file. 0 for an index outside 0..23.
int EncoderRateFor(int index, int32_t samplerate, bool mono);

// Bytes of the Xing/Info frame the muxer puts before the audio of every new
// file; 0 for a sample rate that is no MPEG one.
int32_t HeaderFrameBytes(int index, int32_t samplerate, bool mono);

inline constexpr int64_t kId3v1TagBytes = 128;
// A copied ID3v2 tag that had padding is padded so that the whole file ends
// on a multiple of this (see GetPaddingSize in mp3meta/id3v2_tag.h); one
// without keeps none.
inline constexpr int64_t kTagCluster = 2048;

// Estimated size in bytes of the new file made from a source with this basis:
// its play time (with its fraction) x the rate the encoder uses / 8, plus the
// header frame, plus the tags it receives. 0 for a basis without play time
// (a row that is not valid). 64-bit throughout, so long files never wrap.
int64_t EstimateNewSize(const TSizeBasis& basis, int index);

}  // namespace brim
