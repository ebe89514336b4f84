// MPEG audio sources of every version, layer and sample rate, made at test
// time. FFmpeg encodes Layer III (LAME, all nine rates) and Layer II (its MP2
// encoder, MPEG-1 and MPEG-2 rates) but has no Layer I encoder and none for
// MPEG-2.5 Layer II; those two are made here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

namespace brim::test {

// One MPEG audio format: version 1 (MPEG-1), 2 (MPEG-2) or 3 (MPEG-2.5), layer
// 1 to 3, and a sample rate of that version.
struct TMpegFormat {
  int version = 1;
  int layer = 3;
  int sample_rate = 44100;
};
// "MPEG-2.5 Layer II 8000 Hz", for test output.
void PrintTo(const TMpegFormat& format, std::ostream* out);

// The three sample rates of a version (1, 2 or 3), lowest first.
std::vector<int> MpegSampleRates(int version);

// A stereo tone of about seconds in the given format, as bare frames with no
// tag and no Xing/Info header (Layer III: with LAME's Info header). Returns
// false and leaves no file when it cannot be made.
bool MakeMpegSource(const std::filesystem::path& out, const TMpegFormat& format, double seconds);

// The frames of a Layer I stream in stereo at 128 kbit/s: a tone in one
// subband, every frame with its header, bit allocation, scalefactors and
// samples, padded to the length its bit rate and sample rate give.
std::vector<uint8_t> LayerOneTone(int version, int sample_rate, int frames);

// Rewrites MPEG-2 Layer II frames at 128 kbit/s (16, 22.05 or 24 kHz) into
// MPEG-2.5 Layer II frames at 64 kbit/s and half the rate: both use the same
// allocation table, and halving rate and bit rate together keeps every
// frame's length, so only the headers change. False when bytes are not such
// frames from start to end (a CRC, another bit rate, trailing data).
bool RewriteMpeg2LayerTwoAsMpeg25(std::vector<uint8_t>& bytes);

}  // namespace brim::test
