#include "support/mpeg_sources.h"

#include <cmath>
#include <numbers>
#include <string>
#include <system_error>

#include "support/test_support.h"

namespace brim::test {

namespace fs = std::filesystem;

namespace {

// Writes bits most significant first into zeroed bytes from start on; bits
// past the end are dropped and counted as an overflow.
class TBitWriter {
 public:
  TBitWriter(std::vector<uint8_t>& bytes, size_t start) : bytes_(bytes), bit_(start * 8) {}
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i, ++bit_) {
      if (bit_ / 8 >= bytes_.size()) {
        overflow_ = true;
        continue;
      }
      if ((value >> i) & 1) bytes_[bit_ / 8] |= static_cast<uint8_t>(0x80 >> (bit_ % 8));
    }
  }
  bool Overflow() const { return overflow_; }

 private:
  std::vector<uint8_t>& bytes_;
  size_t bit_;
  bool overflow_ = false;
};

// The header's 2-bit version code: 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5.
uint8_t VersionCode(int version) { return version == 1 ? 3 : version == 2 ? 2 : 0; }

// The 2-bit sample-rate index of a rate within its version; -1 if it is none of them.
int SampleRateIndex(int version, int sample_rate) {
  const std::vector<int> rates = MpegSampleRates(version);
  // The index order is 44.1/48/32 kHz and the halves and quarters of those.
  const int order[3] = {rates[1], rates[2], rates[0]};
  for (int i = 0; i < 3; ++i)
    if (order[i] == sample_rate) return i;
  return -1;
}

constexpr int kLayerOneKbps = 128;
// 128 kbit/s in the Layer I tables of MPEG-1 and of MPEG-2/2.5.
int LayerOneBitrateIndex(int version) { return version == 1 ? 4 : 8; }

// The tone lives in one subband, quantised with 8 bits per sample.
constexpr int kToneSubband = 1;
constexpr int kToneAllocation = 7;  // coded as bits - 1
constexpr int kToneScalefactor = 6;  // 2 * 2^(-6/3) = 0.5, well below full scale

// A 440 Hz stereo tone through one of FFmpeg's encoders into a bare stream.
bool FfmpegEncode(const fs::path& out, int sample_rate, double seconds,
                      const std::vector<std::string>& codec_args, const std::string& format) {
  std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                                   "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=" + std::to_string(sample_rate) +
                                       ":duration=" + std::to_string(seconds),
                                   "-ac", "2"};
  argv.insert(argv.end(), codec_args.begin(), codec_args.end());
  argv.insert(argv.end(), {"-map_metadata", "-1", "-id3v2_version", "0", "-f", format, out.string()});
  return RunProgram(argv) == 0;
}

}  // namespace

void PrintTo(const TMpegFormat& format, std::ostream* out) {
  static const char* const kVersions[] = {"?", "MPEG-1", "MPEG-2", "MPEG-2.5"};
  static const char* const kLayers[] = {"?", "I", "II", "III"};
  const auto name = [](const char* const* names, int i) { return i >= 1 && i <= 3 ? names[i] : names[0]; };
  *out << name(kVersions, format.version) << " Layer " << name(kLayers, format.layer) << ' '
       << format.sample_rate << " Hz";
}

std::vector<int> MpegSampleRates(int version) {
  if (version == 1) return {32000, 44100, 48000};
  if (version == 2) return {16000, 22050, 24000};
  return {8000, 11025, 12000};
}

std::vector<uint8_t> LayerOneTone(int version, int sample_rate, int frames) {
  const int rate_index = SampleRateIndex(version, sample_rate);
  if (rate_index < 0) return {};
  const int64_t bits_per_second = int64_t{kLayerOneKbps} * 1000;
  std::vector<uint8_t> out;
  int64_t remainder = 0;
  for (int frame = 0; frame < frames; ++frame) {
    // A Layer I slot is 4 bytes; a frame has 12 * bit rate / sample rate of
    // them, and the padding bit adds the one the fraction owes so far.
    const int64_t slots = 12 * bits_per_second / sample_rate;
    remainder += 12 * bits_per_second % sample_rate;
    const bool padding = remainder >= sample_rate;
    if (padding) remainder -= sample_rate;
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>((slots + (padding ? 1 : 0)) * 4), 0);

    TBitWriter bits(out, start);
    bits.Put(0x7FF, 11);
    bits.Put(VersionCode(version), 2);
    bits.Put(3, 2);  // Layer I
    bits.Put(1, 1);  // no CRC
    bits.Put(static_cast<uint32_t>(LayerOneBitrateIndex(version)), 4);
    bits.Put(static_cast<uint32_t>(rate_index), 2);
    bits.Put(padding ? 1 : 0, 1);
    bits.Put(0, 1);  // private
    bits.Put(0, 2);  // stereo
    bits.Put(0, 2);  // mode extension
    bits.Put(0, 4);  // copyright, original, emphasis
    for (int sb = 0; sb < 32; ++sb)
      for (int ch = 0; ch < 2; ++ch) bits.Put(sb == kToneSubband ? kToneAllocation : 0, 4);
    for (int ch = 0; ch < 2; ++ch) bits.Put(kToneScalefactor, 6);
    // Twelve samples per subband and channel. A code c of n bits stands for
    // c - (2^(n-1) - 1) steps, so codes 0 .. 2^n - 2 cover -1 .. 1.
    constexpr int kBits = kToneAllocation + 1;
    constexpr int kZero = (1 << (kBits - 1)) - 1;
    for (int s = 0; s < 12; ++s) {
      const double phase = 2 * std::numbers::pi * 0.15 * (frame * 12 + s);
      const auto code = static_cast<uint32_t>(kZero + std::lround(0.8 * kZero * std::sin(phase)));
      for (int ch = 0; ch < 2; ++ch) bits.Put(code, kBits);
    }
    if (bits.Overflow()) return {};  // the frame cannot hold its bits
  }
  return out;
}

bool RewriteMpeg2LayerTwoAsMpeg25(std::vector<uint8_t>& bytes) {
  constexpr int kMpeg2Rates[3] = {22050, 24000, 16000};
  // 128 and 64 kbit/s in the table that MPEG-2 and MPEG-2.5 share.
  constexpr int kFromIndex = 12, kToIndex = 8;
  size_t pos = 0;
  int frames = 0;
  while (pos < bytes.size()) {
    if (bytes.size() - pos < 4) return false;
    uint8_t* h = bytes.data() + pos;
    // MPEG-2, Layer II, no CRC, 128 kbit/s, one of the three rates.
    if (h[0] != 0xFF || h[1] != 0xF5 || (h[2] >> 4) != kFromIndex || ((h[2] >> 2) & 3) == 3) return false;
    const int rate = kMpeg2Rates[(h[2] >> 2) & 3];
    const size_t length = static_cast<size_t>(144000 * 128 / rate + ((h[2] >> 1) & 1));
    if (bytes.size() - pos < length) return false;
    // MPEG-2.5 at half the rate (same index) and 64 kbit/s: the frame length
    // 144000 * 64 / (rate / 2) is the same number of bytes.
    h[1] = 0xE5;
    h[2] = static_cast<uint8_t>((kToIndex << 4) | (h[2] & 0x0F));
    pos += length;
    ++frames;
  }
  return frames > 0;
}

bool MakeMpegSource(const fs::path& out, const TMpegFormat& format, double seconds) {
  std::error_code ec;
  bool made = false;
  if (format.layer == 1) {
    const int frames = static_cast<int>(std::ceil(seconds * format.sample_rate / 384));
    const std::vector<uint8_t> bytes = LayerOneTone(format.version, format.sample_rate, frames);
    if (!bytes.empty()) {
      WriteAll(out, bytes);
      made = fs::file_size(out, ec) == bytes.size();
    }
  } else if (format.layer == 2 && format.version == 3) {
    // MPEG-2 Layer II at twice the rate, headers rewritten.
    const fs::path mpeg2 = out.string() + ".mpeg2.mp2";
    if (FfmpegEncode(mpeg2, format.sample_rate * 2, seconds / 2, {"-c:a", "mp2", "-b:a", "128k"}, "mp2")) {
      std::vector<uint8_t> bytes = ReadAll(mpeg2);
      if (RewriteMpeg2LayerTwoAsMpeg25(bytes)) {
        WriteAll(out, bytes);
        made = fs::file_size(out, ec) == bytes.size();
      }
    }
    fs::remove(mpeg2, ec);
  } else if (format.layer == 2) {
    made = FfmpegEncode(out, format.sample_rate, seconds, {"-c:a", "mp2", "-b:a", "64k"}, "mp2");
  } else if (format.layer == 3) {
    made = FfmpegEncode(out, format.sample_rate, seconds, {"-c:a", "libmp3lame", "-b:a", "32k"}, "mp3");
  }
  if (!made) fs::remove(out, ec);
  return made;
}

}  // namespace brim::test
