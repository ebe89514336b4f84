#include "media/bitrate_table.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace brim {

namespace {

struct TChoice {
  const char* text;
  int encoderValue;  // above 10: bit/s; 0..9: VBR quality level
  int estimateRate;  // bit/s the size estimate assumes
};

constexpr std::array<TChoice, kBitrateChoiceCount> kChoices{{
    {"320 kbps", 320000, 320000},
    {"256 kbps", 256000, 256000},
    {"224 kbps", 224000, 224000},
    {"192 kbps", 192000, 192000},
    {"160 kbps", 160000, 160000},
    {"128 kbps", 128000, 128000},
    {"112 kbps", 112000, 112000},
    {"96 kbps", 96000, 96000},
    {"80 kbps", 80000, 80000},
    {"64 kbps", 64000, 64000},
    {"56 kbps", 56000, 56000},
    {"48 kbps", 48000, 48000},
    {"40 kbps", 40000, 40000},
    {"32 kbps", 32000, 32000},
    // A VBR level has no fixed rate; the estimate assumes a typical average.
    {"VBR Quality 0, Highest Quality", 0, 245000},
    {"VBR Quality 1, Higher Quality", 1, 225000},
    {"VBR Quality 2, High Quality", 2, 190000},
    {"VBR Quality 3, High Quality", 3, 175000},
    {"VBR Quality 4, High Quality", 4, 165000},
    {"VBR Quality 5, Average Quality", 5, 130000},
    {"VBR Quality 6, Average Quality", 6, 115000},
    {"VBR Quality 7, Low Quality", 7, 100000},
    {"VBR Quality 8, Lower Quality", 8, 85000},
    {"VBR Quality 9, Lowest Quality", 9, 65000},
}};

bool InTable(int index) { return index >= 0 && index < kBitrateChoiceCount; }

}  // namespace

const std::vector<std::string>& BitrateChoiceTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (const auto& c : kChoices) t.emplace_back(c.text);
    return t;
  }();
  return texts;
}

int GetMP3BitrateForFFMPEG(int index) {
  return InTable(index) ? kChoices[static_cast<size_t>(index)].encoderValue : kFallbackEncoderValue;
}

int EstimateRateForChoice(int index) {
  return InTable(index) ? kChoices[static_cast<size_t>(index)].estimateRate : 0;
}

bool IsVbrChoice(int index) {
  return InTable(index) && std::string_view(kChoices[static_cast<size_t>(index)].text).find("VBR") !=
                               std::string_view::npos;
}

// What the transcoder (FFmpeg 5.1's libmp3lame and mp3 muxer) writes, as
// measured with `brimtavel-cli transcode --bitrate R` on generated pink-noise
// MP3 sources at 8, 11.025, 12, 16, 22.05, 24, 32, 44.1 and 48 kHz, mono and
// stereo, for each of the 14 constant rates, reading the written frames'
// headers (bench/estimate.sh measures the resulting estimate):
//   - the sample rate and the channel count are the source's (no resampling);
//   - every audio frame has the requested rate, except that the rate is
//     lowered to 160 kbps at 16-24 kHz and to 64 kbps at 8-12 kHz; mono and
//     stereo alike;
//   - as many audio frames as a LAME-made source has (its Info header's count);
//     from a source without such a header (every decoded sample kept), one
//     MPEG-1 frame or two MPEG-2/2.5 frames more: 1152 samples;
//   - one Xing/Info frame first, without padding, at the table rate nearest
//     the requested one (the lowest rate for VBR), raised until it holds 4
//     header bytes, the side information (MPEG-1: 17 mono, 32 stereo; MPEG-2
//     and 2.5: 9 mono, 17 stereo) and 156 bytes of Xing and LAME data;
//   - no tag of its own (the muxer is told to write none); the tags are
//     the source's, copied afterwards: an appended ID3v2 tag byte for byte,
//     the ID3v1 tag, then the leading ID3v2 tag.
int EncoderRateFor(int index, int32_t samplerate) {
  const int rate = EstimateRateForChoice(index);
  if (IsVbrChoice(index)) return rate;
  if (samplerate >= 32000) return rate;
  if (samplerate >= 16000) return std::min(rate, 160000);
  if (samplerate > 0) return std::min(rate, 64000);
  return rate;
}

namespace {

bool IsMpeg1Rate(int32_t samplerate) { return samplerate >= 32000; }

// Bytes of a frame without padding: samples per frame / 8 x rate / sample rate.
int64_t FrameBytes(int32_t samplerate, int64_t bitrate) {
  return (IsMpeg1Rate(samplerate) ? 144 : 72) * bitrate / samplerate;
}

}  // namespace

// LAME's encoder delay and end padding over a source whose decoder kept all
// samples, as measured (see above).
constexpr int64_t kEncoderPaddingSamples = 1152;

int32_t HeaderFrameBytes(int index, int32_t samplerate, bool mono) {
  switch (samplerate) {
    case 8000: case 11025: case 12000: case 16000: case 22050: case 24000:
    case 32000: case 44100: case 48000: break;
    default: return 0;
  }
  static constexpr std::array<int32_t, 14> kMpeg1 = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr std::array<int32_t, 14> kMpeg2 = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  const bool mpeg1 = IsMpeg1Rate(samplerate);
  const auto& table = mpeg1 ? kMpeg1 : kMpeg2;
  const int32_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  const int64_t needed = 4 + sideInfo + 156;
  // The muxer is told the requested constant rate; for VBR it is told none.
  const int64_t requested = IsVbrChoice(index) ? 0 : GetMP3BitrateForFFMPEG(index) / 1000;
  size_t best = 0;
  for (size_t i = 1; i < table.size(); ++i)
    if (std::abs(table[i] - requested) < std::abs(table[best] - requested)) best = i;
  for (size_t i = best; i < table.size(); ++i) {
    const int64_t bytes = FrameBytes(samplerate, int64_t{table[i]} * 1000);
    if (bytes >= needed || i + 1 == table.size()) return static_cast<int32_t>(bytes);
  }
  return 0;
}

int64_t EstimateNewSize(const TSizeBasis& basis, int index) {
  if (basis.samples <= 0 || basis.samplerate <= 0) return 0;
  const int64_t rate = EncoderRateFor(index, basis.samplerate);
  // samples / sample rate x rate / 8, rounded; below 2^63 for any 32-bit
  // frame count of 1152 samples at 320 kbps.
  const int64_t sr = basis.samplerate;
  const int64_t samples = basis.samples + (basis.gapless ? 0 : kEncoderPaddingSamples);
  const int64_t audio = (samples * rate + 4 * sr) / (8 * sr);
  const int64_t body = audio + HeaderFrameBytes(index, basis.samplerate, basis.mono);
  const int64_t v1 = basis.id3v1 ? kId3v1TagBytes : 0;
  const int64_t appended = std::max<int64_t>(basis.appendedBytes, 0);
  if (basis.id3v2Bytes <= 0) return body + appended + v1;
  // A leading tag without padding is copied without: its exact size.
  if (!basis.id3v2Padded) return basis.id3v2Bytes + body + appended + v1;
  // A padded one is padded again so that the file with an ID3v1 tag
  // (present, or 128 bytes kept for one) ends just past the next multiple of
  // 2048: a full 2048 more when it is one already.
  const int64_t withReserve = basis.id3v2Bytes + body + appended + kId3v1TagBytes;
  return (withReserve / kTagCluster + 1) * kTagCluster - (basis.id3v1 ? 0 : kId3v1TagBytes);
}

}  // namespace brim
