#include "mp3meta/mpeg_info.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "mp3meta/byte_layout.h"
#include "platform/file_ops.h"

namespace brim {

namespace {

// kbit/s by bit-rate index. MPEG-2 and MPEG-2.5 share the lower-sample-rate
// tables, one for Layer I and one for Layers II and III.
constexpr std::array<int32_t, 16> kMpeg1Layer1 = {0,   32,  64,  96,  128, 160, 192, 224,
                                                  256, 288, 320, 352, 384, 416, 448, 0};
constexpr std::array<int32_t, 16> kMpeg1Layer2 = {0,   32,  48,  56,  64,  80,  96,  112,
                                                  128, 160, 192, 224, 256, 320, 384, 0};
constexpr std::array<int32_t, 16> kMpeg1Layer3 = {0,   32,  40,  48,  56,  64,  80,  96,
                                                  112, 128, 160, 192, 224, 256, 320, 0};
constexpr std::array<int32_t, 16> kMpeg2Layer1 = {0,   32,  48,  56,  64,  80,  96,  112,
                                                  128, 144, 160, 176, 192, 224, 256, 0};
constexpr std::array<int32_t, 16> kMpeg2Layer23 = {0,  8,  16, 24,  32,  40,  48,  56,
                                                   64, 80, 96, 112, 128, 144, 160, 0};

// Hz by version (1..3) and the 2-bit index; index 3 is reserved.
constexpr std::array<std::array<int32_t, 4>, 3> kSampleRates = {{
    {44100, 48000, 32000, 0},
    {22050, 24000, 16000, 0},
    {11025, 12000, 8000, 0},
}};

constexpr size_t kWindowSize = 512;

int32_t BitrateFromTable(int32_t version, int32_t layer, int index) {
  if (version == 1) {
    if (layer == 1) return kMpeg1Layer1[index];
    if (layer == 2) return kMpeg1Layer2[index];
    return kMpeg1Layer3[index];
  }
  return layer == 1 ? kMpeg2Layer1[index] : kMpeg2Layer23[index];
}

// The frame counts of the Xing and VBRI headers: 32 bits, signed as they
// have always been taken (a count with the top bit set reads as negative).
int32_t ReadCount(std::span<const uint8_t> buffer, size_t at) {
  return static_cast<int32_t>(ReadBigEndian<4>(buffer.data() + at));
}

bool BytesAre(std::span<const uint8_t> buffer, size_t at, const char (&tag)[5]) {
  return std::equal(tag, tag + 4, buffer.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

// Nearest whole number, an exact half going to the even neighbour. Written out
// rather than left to the floating-point environment's rounding mode.
double RoundHalfEven(double x) {
  const double low = std::floor(x);
  const double diff = x - low;
  if (diff > 0.5) return low + 1;
  if (diff < 0.5) return low;
  return std::fmod(low, 2.0) == 0 ? low : low + 1;
}

// Converts a rounded quotient into an integer field without undefined
// behaviour: values outside the field's range saturate; no value (NaN) is 0.
template <typename T>
T SaturateTo(double x) {
  if (std::isnan(x)) return 0;
  if (x <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (x >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(x);
}

template <typename T>
T SaturateTo(int64_t x) {
  return static_cast<T>(std::clamp<int64_t>(x, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// How many frames a stream whose VBR header gives no usable average is
// measured by. A fixed number keeps the scan's reads independent of the file's
// length (a few hundred header reads of 4 bytes), as for every other file.
constexpr int32_t kMeasuredFrames = 256;

// The frames that follow a header frame, walked header to header: how many
// there were (up to kMeasuredFrames), the sum of their bit rates and lengths,
// and whether the bit rate changed. The walk stops at the first position that
// is no frame of the same version, layer and sample rate (the end of the
// audio, a tag, damage). The stream's position afterwards is unspecified.
struct TFrameWalk {
  int32_t frames = 0;
  int64_t bitrateSum = 0;
  int64_t lengthSum = 0;
  bool varying = false;
  bool cancelled = false;  // the cancel check stopped the count: frames is no measure
};

TFrameWalk WalkFrames(TStream& stream, int64_t from, int64_t size, const TMpegFrameHeader& first) {
  TFrameWalk walk;
  std::array<uint8_t, 4> bytes{};
  int64_t at = from;
  while (walk.frames < kMeasuredFrames && at + 4 <= size) {
    stream.Seek(at);
    if (stream.Read(bytes.data(), 4) != 4) break;
    const TMpegFrameHeader h = TMpegInfo::GetValidatedHeader(bytes, 0);
    if (!h.valid || h.version != first.version || h.layer != first.layer || h.samplerate != first.samplerate)
      break;
    // Only whole frames measure the stream: a header whose frame runs past
    // the end would count bytes that are not there.
    if (h.framelength <= 0 || at + h.framelength > size) break;
    if (walk.frames > 0 && h.bitrate * walk.frames != walk.bitrateSum) walk.varying = true;
    ++walk.frames;
    walk.bitrateSum += h.bitrate;
    walk.lengthSum += h.framelength;
    at += h.framelength;
  }
  return walk;
}

bool SameFormat(const TMpegFrameHeader& h, const TMpegFrameHeader& first) {
  return h.valid && h.version == first.version && h.layer == first.layer && h.samplerate == first.samplerate;
}

// Whether the counts of a VBR header can be true of the stream that holds it.
// audioBytes follow the header's own frame; streamBytes are all there is from
// where the scan began. No frame of the stream's format is shorter than one at
// its lowest bit rate, and a header may or may not count its own frame; the
// stream size, where the header gives one, may or may not count tags before
// the audio, but never more than the whole stream.
bool HeaderFitsStream(const TVbrHeaderInfo& vbr, const TMpegFrameHeader& first, int64_t audioBytes,
                      int64_t streamBytes) {
  const int64_t shortest =
      TMpegInfo::GetFramelength(first.version, first.layer, false, first.samplerate,
                                BitrateFromTable(first.version, first.layer, 1));
  if (shortest > 0 && (int64_t{vbr.frames} - 1) * shortest > audioBytes) return false;
  return vbr.bytes <= streamBytes;
}

// A stream's bytes read forward through a window, for walking every frame of
// it: one read brings in many frame headers.
class TForwardReader {
 public:
  TForwardReader(TStream& stream, const std::function<bool()>& cancelled)
      : stream_(stream), cancelled_(cancelled), window_(kCountWindow) {}

  // The header whose four bytes start at position (invalid where the stream
  // ends before them).
  TMpegFrameHeader HeaderAt(int64_t position) {
    if (position < from_ || position + 4 > from_ + length_) Fill(position);
    return TMpegInfo::GetValidatedHeader(std::span<const uint8_t>(window_.data(), static_cast<size_t>(length_)),
                                         static_cast<size_t>(position - from_));
  }
  // The cancel check said stop: every header from then on reads as invalid.
  bool Stopped() const { return stopped_; }

 private:
  static constexpr int64_t kCountWindow = 64 * 1024;

  void Fill(int64_t position) {
    if (stopped_ || (cancelled_ && cancelled_())) {
      // Nothing more is read: the walk sees no header and ends.
      stopped_ = true;
      from_ = position;
      length_ = 0;
      return;
    }
    stream_.Seek(position);
    from_ = position;
    length_ = stream_.Read(window_.data(), kCountWindow);
  }

  TStream& stream_;
  const std::function<bool()>& cancelled_;
  bool stopped_ = false;
  std::vector<uint8_t> window_;
  int64_t from_ = 0;
  int64_t length_ = 0;
};

// Every frame from position from to the end, counted. Where something that
// is no frame comes between them (damage), the count goes on where three
// frames follow each other again, as a decoder finds its way back; where
// none do any more, the audio has ended. The stream's position afterwards is
// unspecified.
TFrameWalk CountFrames(TStream& stream, int64_t from, int64_t size, const TMpegFrameHeader& first,
                       const std::function<bool()>& cancelled) {
  TFrameWalk walk;
  TForwardReader reader(stream, cancelled);
  // The header at position when its whole frame lies in the stream.
  auto wholeFrameAt = [&](int64_t position, TMpegFrameHeader& h) {
    h = reader.HeaderAt(position);
    return SameFormat(h, first) && h.framelength > 0 && position + h.framelength <= size;
  };
  auto confirmedAt = [&](int64_t position) {
    TMpegFrameHeader h1, h2;
    if (!wholeFrameAt(position, h1) || !wholeFrameAt(position + h1.framelength, h2)) return false;
    return SameFormat(reader.HeaderAt(position + h1.framelength + h2.framelength), first);
  };
  int64_t at = from;
  while (at + 4 <= size) {
    TMpegFrameHeader h;
    if (!wholeFrameAt(at, h)) {
      int64_t next = at + 1;
      while (next + 4 <= size && !reader.Stopped() && !confirmedAt(next)) ++next;
      if (next + 4 > size || reader.Stopped()) break;
      at = next;
      continue;
    }
    if (walk.frames > 0 && int64_t{h.bitrate} * walk.frames != walk.bitrateSum) walk.varying = true;
    ++walk.frames;
    walk.bitrateSum += h.bitrate;
    walk.lengthSum += h.framelength;
    at += h.framelength;
  }
  walk.cancelled = reader.Stopped();
  return walk;
}

}  // namespace

int32_t TMpegInfo::GetFramelength(int32_t version, int32_t layer, bool padding, int32_t samplerate,
                                  int32_t bitrate) {
  if (samplerate == 0) return -2;
  const int32_t pad = padding ? 1 : 0;
  if (layer == 1) return (12000 * bitrate / samplerate + pad) * 4;
  if (layer == 2 || version == 1) return 144000 * bitrate / samplerate + pad;
  return 72000 * bitrate / samplerate + pad;
}

TMpegFrameHeader TMpegInfo::GetValidatedHeader(std::span<const uint8_t> buffer, size_t index) {
  TMpegFrameHeader h;
  if (index > buffer.size() || buffer.size() - index < 4) return h;
  const uint8_t b0 = buffer[index], b1 = buffer[index + 1], b2 = buffer[index + 2], b3 = buffer[index + 3];
  if (b0 != 0xFF || b1 < 0xE0) return h;

  switch ((b1 >> 3) & 0x03) {
    case 0: h.version = 3; break;
    case 1: h.version = 0; break;
    case 2: h.version = 2; break;
    default: h.version = 1; break;
  }
  h.layer = 4 - ((b1 >> 1) & 0x03);
  h.protection = (b1 & 0x01) == 0;

  const int bitrateIndex = b2 >> 4;
  const int samplerateIndex = (b2 >> 2) & 0x03;
  h.padding = (b2 & 0x02) != 0;
  h.channelmode = static_cast<uint8_t>(b3 >> 6);
  h.extension = static_cast<uint8_t>((b3 >> 4) & 0x03);
  h.copyright = (b3 & 0x08) != 0;
  h.original = (b3 & 0x04) != 0;
  h.emphasis = static_cast<uint8_t>(b3 & 0x03);

  if (h.version == 0 || h.layer == 4 || bitrateIndex == 15) return h;
  h.bitrate = BitrateFromTable(h.version, h.layer, bitrateIndex);
  h.samplerate = kSampleRates[static_cast<size_t>(h.version - 1)][static_cast<size_t>(samplerateIndex)];

  // Layer II allows only some bit rate / channel mode pairs.
  if (h.layer == 2) {
    const int32_t r = h.bitrate;
    const bool mono = h.channelmode == 3;
    if (!mono && (r == 32 || r == 48 || r == 56 || r == 80)) return h;
    if (mono && (r == 224 || r == 256 || r == 320 || r == 384)) return h;
  }

  const int32_t length = GetFramelength(h.version, h.layer, h.padding, h.samplerate, h.bitrate);
  if (length < 1) {
    h.framelength = 0xFFFF;
    return h;
  }
  h.framelength = static_cast<uint16_t>(length);
  h.valid = true;
  return h;
}

TVbrHeaderInfo TMpegInfo::GetXingHeader(const TMpegFrameHeader& header, std::span<const uint8_t> buffer,
                                        size_t index) {
  TVbrHeaderInfo info;
  const bool mono = header.channelmode == 3;
  const size_t offset = header.version == 1 ? (mono ? 21 : 36) : (mono ? 13 : 21);
  const size_t tag = index + offset;
  if (index > buffer.size() || tag > buffer.size() || buffer.size() - tag < 12) return info;
  const bool xing = BytesAre(buffer, tag, "Xing");
  if (!xing && !BytesAre(buffer, tag, "Info")) return info;

  const bool hasCount = (buffer[tag + 7] & 0x01) != 0;
  const int32_t count = hasCount ? ReadCount(buffer, tag + 8) : 0;
  // The stream size follows the count (or the flags, without a count).
  const size_t bytesAt = tag + (hasCount ? 12 : 8);
  if ((buffer[tag + 7] & 0x02) != 0 && buffer.size() - tag >= bytesAt - tag + 4)
    info.bytes = ReadBigEndian<4>(buffer.data() + bytesAt);
  info.frames = count;
  info.framelength = header.framelength;
  info.vbr = xing;
  info.found = count > 0;
  info.found_without_count = count == 0;
  return info;
}

TVbrHeaderInfo TMpegInfo::GetVBRIHeader(const TMpegFrameHeader& header, std::span<const uint8_t> buffer,
                                        size_t index) {
  TVbrHeaderInfo info;
  info.vbr = true;
  info.found_without_count = false;
  const size_t tag = index + 36;
  if (index > buffer.size() || tag > buffer.size() || buffer.size() - tag < 18) return info;
  if (!BytesAre(buffer, tag, "VBRI")) return info;
  info.bytes = ReadBigEndian<4>(buffer.data() + tag + 10);
  info.frames = ReadCount(buffer, tag + 14);
  info.framelength = header.framelength;
  info.found = true;
  return info;
}

TMP3Status TMpegInfo::LoadFromStream(TStream& stream, const std::function<bool()>& cancelled, int64_t skip) {
  valid_ = false;
  first_header_position_ = -1;

  const int64_t start = stream.Position();
  const int64_t searchFrom = start + std::max<int64_t>(skip, 0);
  stream.Seek(searchFrom);
  std::vector<uint8_t> window(kWindowSize);
  int64_t windowLength = stream.Read(window.data(), static_cast<int64_t>(kWindowSize));
  filesize_ = stream.Size();

  std::vector<uint8_t> frameBuffer;
  std::array<uint8_t, 4> syncBytes{};
  int64_t index = 0;

  for (int64_t p = searchFrom; p + 3 < filesize_; ++p, ++index) {
    if (index >= windowLength - 4) {
      // The candidate came within four bytes of the window's end: refill the
      // window from the candidate on. A short read shrinks it for good.
      stream.Seek(p);
      windowLength = stream.Read(window.data(), windowLength);
      index = 0;
      // Fewer than four bytes from p: no header can start here or later.
      if (windowLength < 4) break;
      if (cancelled && cancelled()) return {MPEGERR_NoFrame, TStatus::Cancelled()};
    }
    const std::span<const uint8_t> win(window.data(), static_cast<size_t>(std::max<int64_t>(windowLength, 0)));

    const TMpegFrameHeader first = GetValidatedHeader(win, static_cast<size_t>(index));
    if (!first.valid) continue;
    const int64_t l1 = first.framelength;

    // Second frame: its header must lie inside the stream.
    if (p + l1 + 4 > filesize_) continue;
    std::span<const uint8_t> frame;
    size_t frameIndex = 0;
    if (index + l1 + 4 <= windowLength) {
      frame = win;
      frameIndex = static_cast<size_t>(index);
    } else {
      frameBuffer.resize(static_cast<size_t>(l1 + 4));
      stream.Seek(p);
      const int64_t got = stream.Read(frameBuffer.data(), l1 + 4);
      stream.Seek(p);
      frame = std::span<const uint8_t>(frameBuffer.data(), static_cast<size_t>(got));
    }

    TVbrHeaderInfo vbr = GetXingHeader(first, frame, frameIndex);
    bool vbri = false;
    if (!vbr.found && !vbr.found_without_count) {
      vbr = GetVBRIHeader(first, frame, frameIndex);
      vbri = vbr.found;
    }
    // A VBR header that gives no usable average (no count, a count of 0 or
    // below, or one so large that the average rounds to 0) leaves the stream
    // to be measured from its frames.
    double vbrAverage = 0;
    if (vbr.found && vbr.frames > 0) {
      const double perFrame = first.version == 1 ? 144.0 : 72.0;
      vbrAverage = RoundHalfEven(first.samplerate / 1000.0 * static_cast<double>(filesize_ - p - l1) /
                                 (vbr.frames * perFrame));
    }
    const bool vbrUsable = vbr.found && SaturateTo<uint16_t>(vbrAverage) != 0;
    const bool measure = !vbrUsable && (vbr.found || vbr.found_without_count);
    if (measure) {
      TFrameWalk walk = WalkFrames(stream, p + l1, filesize_, first);
      stream.Seek(p);
      // The frames after the header confirm it as two following frames
      // confirm any other; without them the search goes on.
      if (walk.frames < 2) continue;
      const uint16_t average = SaturateTo<uint16_t>(
          RoundHalfEven(static_cast<double>(walk.bitrateSum) / walk.frames));
      if (average == 0) continue;
      AcceptHeader(first);
      const double d = static_cast<double>(filesize_ - p - l1);
      bitrate_ = average;
      vbr_ = walk.varying;
      frames_ = SaturateTo<int32_t>(
          RoundHalfEven(d * walk.frames / static_cast<double>(walk.lengthSum)));
      dauer_ = SaturateTo<int32_t>(RoundHalfEven(d * 8 / (average * 1000.0)));
      valid_ = true;
      first_header_position_ = p;
      return MP3ERR_None;
    }

    // A header that cannot be true of this stream (a file cut short keeps
    // the header of the whole): the frames really there are counted.
    if (vbrUsable && !HeaderFitsStream(vbr, first, filesize_ - p - l1, filesize_ - start)) {
      const TFrameWalk walk = CountFrames(stream, p + l1, filesize_, first, cancelled);
      if (walk.cancelled) return {MPEGERR_NoFrame, TStatus::Cancelled()};
      stream.Seek(p);
      if (walk.frames < 2) continue;
      const uint16_t average = SaturateTo<uint16_t>(
          RoundHalfEven(static_cast<double>(walk.bitrateSum) / walk.frames));
      if (average == 0) continue;
      AcceptHeader(first);
      bitrate_ = average;
      vbr_ = walk.varying;
      frames_ = walk.frames;
      frames_from_header_ = false;
      dauer_ = SaturateTo<int32_t>(
          RoundHalfEven(static_cast<double>(walk.frames) * SamplesPerFrame() / samplerate_));
      valid_ = true;
      first_header_position_ = p;
      return MP3ERR_None;
    }

    if (!vbri) {
      const TMpegFrameHeader second = GetValidatedHeader(frame, frameIndex + static_cast<size_t>(l1));
      if (!second.valid) continue;
      const int64_t l2 = second.framelength;

      // Third frame: only its sync bits are checked.
      const int64_t third = p + l1 + l2;
      if (third + 3 > filesize_) continue;
      uint8_t s0 = 0, s1 = 0;
      if (index + l1 + l2 + 2 <= windowLength) {
        s0 = window[static_cast<size_t>(index + l1 + l2)];
        s1 = window[static_cast<size_t>(index + l1 + l2 + 1)];
      } else {
        stream.Seek(third);
        const int64_t got = stream.Read(syncBytes.data(), 4);
        stream.Seek(p);
        if (got < 2) continue;
        s0 = syncBytes[0];
        s1 = syncBytes[1];
      }
      if (s0 != 0xFF || s1 < 0xE0) continue;
    }

    AcceptHeader(first);
    if (vbrUsable) {
      const double d = static_cast<double>(filesize_ - p - l1);
      const uint16_t bitrate = SaturateTo<uint16_t>(vbrAverage);
      bitrate_ = bitrate;
      vbr_ = vbr.vbr;
      dauer_ = SaturateTo<int32_t>(RoundHalfEven(d * 8 / (bitrate * 1000.0)));
      frames_ = vbr.frames;
      frames_from_header_ = true;
    } else {
      if (first.bitrate == 0) {
        valid_ = false;
        return {MPEGERR_NoFrame,
                TStatus::Failed("a free-format stream without a VBR header has no bit rate to time it by")};
      }
      const int64_t bytes = filesize_ - p;
      frames_ = SaturateTo<int32_t>(std::trunc(static_cast<double>(bytes) / static_cast<double>(l1)));
      bitrate_ = static_cast<uint16_t>(first.bitrate);
      frames_from_header_ = false;
      vbr_ = false;
      // bytes * 8 / (kbit/s * 1000), reduced so that the product cannot overflow.
      dauer_ = SaturateTo<int32_t>(bytes / (int64_t{first.bitrate} * 125));
    }
    valid_ = true;
    first_header_position_ = p;
    return MP3ERR_None;
  }
  return MPEGERR_NoFrame;
}

void TMpegInfo::AcceptHeader(const TMpegFrameHeader& first) {
  version_ = first.version;
  layer_ = first.layer;
  protection_ = first.protection;
  samplerate_ = first.samplerate;
  channelmode_ = first.channelmode;
  extension_ = first.extension;
  copyright_ = first.copyright;
  original_ = first.original;
  emphasis_ = first.emphasis;
}

TMP3Status TMpegInfo::LoadFromFile(const std::string& filename) {
  if (!IsRegularFile(filename)) return MP3ERR_NoFile;
  try {
    TFileStream stream(filename, TFileStream::Mode::Read);
    const TMP3Status scanned = LoadFromStream(stream);
    if (!scanned.Status().Ok()) return MP3ERR_FOpenR;
    return scanned;
  } catch (const std::exception&) {
    return MP3ERR_FOpenR;
  }
}

}  // namespace brim
