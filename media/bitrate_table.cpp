#include "media/bitrate_table.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace brim {

namespace {

struct TChoice {
  const char* text;
  int encoderValue;  // above 10: bit/s; 0..9: VBR quality level
};

constexpr std::array<TChoice, kBitrateChoiceCount> kChoices{{
    {"320 kbps", 320000},
    {"256 kbps", 256000},
    {"224 kbps", 224000},
    {"192 kbps", 192000},
    {"160 kbps", 160000},
    {"128 kbps", 128000},
    {"112 kbps", 112000},
    {"96 kbps", 96000},
    {"80 kbps", 80000},
    {"64 kbps", 64000},
    {"56 kbps", 56000},
    {"48 kbps", 48000},
    {"40 kbps", 40000},
    {"32 kbps", 32000},
    {"VBR Quality 0, Highest Quality", 0},
    {"VBR Quality 1, Higher Quality", 1},
    {"VBR Quality 2, High Quality", 2},
    {"VBR Quality 3, High Quality", 3},
    {"VBR Quality 4, High Quality", 4},
    {"VBR Quality 5, Average Quality", 5},
    {"VBR Quality 6, Average Quality", 6},
    {"VBR Quality 7, Low Quality", 7},
    {"VBR Quality 8, Lower Quality", 8},
    {"VBR Quality 9, Lowest Quality", 9},
}};

bool InTable(int index) { return index >= 0 && index < kBitrateChoiceCount; }

// The average bit rate LAME writes at each VBR level, V0 ... V9, by the
// sample rate it encodes at (the source's: the transcoder hands LAME the
// decoder's rate and channel layout, and LAME is told to keep them) and the
// channel count. A VBR rate follows the music; these are the means over four
// generated music-like pieces (bench/music_source.sh, variants 0-3: lead
// with overtones, chords, bass, drums, noise floor, echoes; from sparse to
// dense), each made into a LAME MP3 source at every sample rate, mono and
// stereo, and converted with `brimtavel-cli transcode --bitrate 0..9`: audio
// bytes after the Xing/Info frame x 8 / play time. Single pieces lay up to
// about 15 % from these means, and real recordings spread wider still, so a
// VBR estimate stays an approximation. Re-measure with bench/vbr_rates.sh,
// which prints these rows; bench/estimate.sh checks them on other pieces.
// V0 at 12 kHz stereo is held at 64 kbit/s, the highest rate of MPEG-2.5.
struct TVbrRow {
  int32_t samplerate;
  std::array<int32_t, 10> rate;  // bit/s at V0 ... V9
};
constexpr std::array<TVbrRow, 9> kVbrMono{{
    { 8000, { 31300,  28700,  25500,  24000,  22300,  20300,  18400,  17000,  16600,  16600}},
    {11025, { 39600,  36400,  32300,  30500,  28100,  25600,  23300,  21500,  21100,  20900}},
    {12000, { 43300,  39600,  35300,  33400,  30800,  28000,  25600,  23500,  23100,  22800}},
    {16000, { 54900,  50100,  44500,  42000,  38500,  35000,  32100,  29900,  29400,  29100}},
    {22050, { 72600,  66100,  58500,  55100,  50400,  46000,  42200,  39300,  38500,  31600}},
    {24000, { 79200,  72000,  63500,  59500,  54100,  49500,  45700,  42400,  41400,  32400}},
    {32000, {101200,  92000,  81000,  75300,  67900,  62100,  57100,  52500,  50000,  36300}},
    {44100, {121500, 108200,  93500,  86200,  77700,  70900,  65400,  58800,  56200,  43100}},
    {48000, {124100, 111100,  95600,  88900,  79900,  73000,  67300,  60300,  57800,  44400}},
}};
constexpr std::array<TVbrRow, 9> kVbrStereo{{
    { 8000, { 51800,  47400,  42000,  39700,  36600,  31900,  29000,  26600,  25800,  25400}},
    {11025, { 62100,  57700,  51800,  48800,  45000,  40000,  36300,  33600,  32300,  31700}},
    {12000, { 64000,  61900,  56300,  53000,  48600,  43500,  39500,  36400,  35100,  34300}},
    {16000, { 89700,  81500,  71900,  67100,  61400,  53900,  48300,  44300,  43000,  42100}},
    {22050, {118200, 107500,  94300,  87200,  79500,  68700,  61300,  56300,  54300,  46700}},
    {24000, {128300, 116600, 101500,  94300,  85700,  73100,  65200,  60000,  57900,  48700}},
    {32000, {160800, 143900, 123100, 114100, 104000,  87000,  78000,  71100,  68600,  54800}},
    {44100, {193000, 170300, 144300, 131100, 120000, 101700,  91100,  82400,  79200,  65800}},
    {48000, {197400, 174800, 147200, 135800, 123300, 105000,  94400,  85500,  81500,  68200}},
}};

// The average of a VBR choice at the table's sample rate nearest the given one.
int VbrAverage(int index, int32_t samplerate, bool mono) {
  const auto& rows = mono ? kVbrMono : kVbrStereo;
  const TVbrRow* nearest = &rows[0];
  for (const auto& row : rows)
    if (std::abs(int64_t{row.samplerate} - samplerate) < std::abs(int64_t{nearest->samplerate} - samplerate))
      nearest = &row;
  return nearest->rate[static_cast<size_t>(GetMP3BitrateForFFMPEG(index))];
}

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
  if (!InTable(index)) return 0;
  return IsVbrChoice(index) ? VbrAverage(index, 44100, false) : GetMP3BitrateForFFMPEG(index);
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
//     stereo alike (a VBR level writes its average, kVbrMono/kVbrStereo);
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
int EncoderRateFor(int index, int32_t samplerate, bool mono) {
  if (IsVbrChoice(index)) return VbrAverage(index, samplerate, mono);
  const int rate = EstimateRateForChoice(index);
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
  const int64_t rate = EncoderRateFor(index, basis.samplerate, basis.mono);
  // samples / sample rate x rate / 8, rounded; below 2^63 for any 32-bit
  // frame count of 1152 samples at 320 kbps.
  const int64_t sr = basis.samplerate;
  const int64_t samples = basis.samples + (basis.gapless ? 0 : kEncoderPaddingSamples);
  const int64_t audio = (samples * rate + 4 * sr) / (8 * sr);
  const int64_t body = audio + HeaderFrameBytes(index, basis.samplerate, basis.mono);
  const int64_t v1 = basis.id3v1 ? kId3v1TagBytes : 0;
  const int64_t appended = std::max<int64_t>(basis.appended_bytes, 0);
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
