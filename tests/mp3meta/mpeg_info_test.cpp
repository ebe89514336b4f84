// The MPEG frame scan: header decoding, frame lengths, VBR headers and the
// search with its three-frame confirmation, on hand-built byte streams.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_tag.h"
#include "mp3meta/mp3_error.h"
#include "mp3meta/mpeg_info.h"
#include "mp3meta/streams.h"
#include "support/test_support.h"

namespace brim {
namespace {

using Bytes = std::vector<uint8_t>;

// MPEG-1 Layer III, no CRC, 128 kbit/s, 44100 Hz, no padding, stereo: 417 bytes.
constexpr uint8_t kCbr128[4] = {0xFF, 0xFB, 0x90, 0x00};
constexpr int kLen128 = 417;

Bytes Frame(const uint8_t (&header)[4], size_t length) {
  Bytes f(length, 0);
  std::memcpy(f.data(), header, 4);
  return f;
}

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

Bytes Frames(const uint8_t (&header)[4], size_t length, int count) {
  Bytes out;
  out.reserve(length * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) Append(out, Frame(header, length));
  return out;
}

void PutBE32(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 24);
  b[at + 1] = static_cast<uint8_t>(v >> 16);
  b[at + 2] = static_cast<uint8_t>(v >> 8);
  b[at + 3] = static_cast<uint8_t>(v);
}

// A first frame carrying a Xing/Info header at offset 36 (MPEG-1 stereo).
Bytes XingFrame(const char* tag, bool withCount, uint32_t count) {
  Bytes f = Frame(kCbr128, kLen128);
  std::memcpy(f.data() + 36, tag, 4);
  f[36 + 7] = withCount ? 0x0F : 0x0E;  // flags: bit 0 says a frame count follows
  PutBE32(f, 36 + 8, withCount ? count : 0);
  return f;
}

Bytes VbriFrame(uint32_t count) {
  Bytes f = Frame(kCbr128, kLen128);
  std::memcpy(f.data() + 36, "VBRI", 4);
  PutBE32(f, 36 + 14, count);
  return f;
}

struct TScan {
  TMP3Error result;
  TMpegInfo info;
};

TScan Scan(const Bytes& bytes) {
  TMemoryStream stream(bytes);
  TScan s{MPEGERR_NoFrame, {}};
  s.result = s.info.LoadFromStream(stream).Code();
  return s;
}

// ---------------------------------------------------------------------------

TEST(MpegFramelength, TableOfLengths) {
  struct Case { int32_t version, layer; bool padding; int32_t samplerate, bitrate, expected; };
  const Case cases[] = {
      {1, 3, false, 44100, 128, 417},  {1, 3, true, 44100, 128, 418},
      {2, 3, false, 22050, 64, 208},   {3, 3, false, 8000, 8, 72},
      {1, 1, false, 44100, 384, 416},  {1, 1, true, 44100, 384, 420},
      {1, 2, false, 48000, 192, 576},  {2, 2, false, 22050, 64, 417},  // Layer II: 144000 in every version
      {1, 3, false, 0, 128, -2},       {1, 3, true, 44100, 0, 1},       // reserved rate; free format
      {1, 1, true, 44100, 0, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMpegInfo::GetFramelength(c.version, c.layer, c.padding, c.samplerate, c.bitrate), c.expected)
        << "version " << c.version << " layer " << c.layer << " rate " << c.bitrate;
}

TEST(MpegHeader, DecodesFieldsAndRejectsReservedCodes) {
  struct Case {
    uint8_t b[4];
    bool valid;
    int32_t version, layer, bitrate, samplerate;
    uint16_t framelength;
  };
  const Case cases[] = {
      {{0xFF, 0xFB, 0x90, 0x00}, true, 1, 3, 128, 44100, 417},
      {{0xFF, 0xFB, 0x92, 0x00}, true, 1, 3, 128, 44100, 418},   // padding
      {{0xFF, 0xF3, 0x80, 0x00}, true, 2, 3, 64, 22050, 208},    // MPEG-2
      {{0xFF, 0xE3, 0x18, 0xC0}, true, 3, 3, 8, 8000, 72},       // MPEG-2.5, index 2
      {{0xFF, 0xFF, 0xE0, 0x00}, true, 1, 1, 448, 44100, 121 * 4},  // Layer I: whole slots of 4 bytes
      {{0xFF, 0xEB, 0x90, 0x00}, false, 0, 3, 0, 0, 0},          // version code 01
      {{0xFF, 0xF9, 0x90, 0x00}, false, 1, 4, 0, 0, 0},          // layer code 00
      {{0xFF, 0xFB, 0xF0, 0x00}, false, 1, 3, 0, 0, 0},          // bit-rate index 15
      {{0xFF, 0xFB, 0x9C, 0x00}, false, 1, 3, 128, 0, 0},        // sample-rate index 3
      {{0xFF, 0xDB, 0x90, 0x00}, false, 0, 0, 0, 0, 0},          // only ten sync bits
      {{0xFE, 0xFB, 0x90, 0x00}, false, 0, 0, 0, 0, 0},
      {{0xFF, 0xFB, 0x00, 0x00}, false, 1, 3, 0, 44100, 0xFFFF}, // free format, no padding: length 0
      {{0xFF, 0xFB, 0x02, 0x00}, true, 1, 3, 0, 44100, 1},       // free format with padding
  };
  for (const auto& c : cases) {
    const TMpegFrameHeader h = TMpegInfo::GetValidatedHeader(c.b, 0);
    SCOPED_TRACE(testing::Message() << std::hex << int(c.b[0]) << " " << int(c.b[1]) << " " << int(c.b[2]));
    EXPECT_EQ(h.valid, c.valid);
    if (c.valid || c.framelength == 0xFFFF) {
      EXPECT_EQ(h.version, c.version);
      EXPECT_EQ(h.layer, c.layer);
      EXPECT_EQ(h.bitrate, c.bitrate);
      EXPECT_EQ(h.samplerate, c.samplerate);
      EXPECT_EQ(h.framelength, c.framelength);
    }
  }
}

TEST(MpegHeader, ReadsFlagBitsAndStaysInsideTheBuffer) {
  const uint8_t b[] = {0x00, 0xFF, 0xFA, 0x93, 0x6F};  // CRC, padding, private bit, joint stereo...
  const TMpegFrameHeader h = TMpegInfo::GetValidatedHeader(b, 1);
  ASSERT_TRUE(h.valid);
  EXPECT_TRUE(h.protection);
  EXPECT_TRUE(h.padding);
  EXPECT_EQ(h.channelmode, 1);
  EXPECT_EQ(h.extension, 2);
  EXPECT_TRUE(h.copyright);
  EXPECT_TRUE(h.original);
  EXPECT_EQ(h.emphasis, 3);
  EXPECT_FALSE(TMpegInfo::GetValidatedHeader(b, 2).valid);   // only three bytes left
  EXPECT_FALSE(TMpegInfo::GetValidatedHeader(b, 5).valid);
  EXPECT_FALSE(TMpegInfo::GetValidatedHeader(b, 99).valid);
}

TEST(MpegHeader, LayerTwoRateAndChannelModeRules) {
  // MPEG-1 Layer II: 0xFD; b2 high nibble picks the rate, b3 0xC0 is single channel.
  struct Case { uint8_t b2, b3; bool valid; };
  const Case cases[] = {
      {0x10, 0x00, false}, {0x10, 0xC0, true},   // 32 kbit/s
      {0x20, 0x40, false}, {0x20, 0xC0, true},   // 48
      {0x30, 0x80, false}, {0x50, 0x00, false},  // 56, 80 in stereo
      {0x40, 0x00, true},  {0x40, 0xC0, true},   // 64 in both
      {0xB0, 0x00, true},  {0xB0, 0xC0, false},  // 224
      {0xE0, 0x00, true},  {0xE0, 0xC0, false},  // 384
  };
  for (const auto& c : cases) {
    const uint8_t b[4] = {0xFF, 0xFD, c.b2, c.b3};
    EXPECT_EQ(TMpegInfo::GetValidatedHeader(b, 0).valid, c.valid) << std::hex << int(c.b2) << " " << int(c.b3);
  }
  // The rule holds in MPEG-2 as well (its Layer II table has 32 at index 4).
  const uint8_t lsfStereo[4] = {0xFF, 0xF5, 0x40, 0x00}, lsfMono[4] = {0xFF, 0xF5, 0x40, 0xC0};
  EXPECT_FALSE(TMpegInfo::GetValidatedHeader(lsfStereo, 0).valid);
  EXPECT_TRUE(TMpegInfo::GetValidatedHeader(lsfMono, 0).valid);
}

TEST(MpegVbrHeader, XingInfoAndVbriOffsetsAndCounts) {
  const TMpegFrameHeader h = TMpegInfo::GetValidatedHeader(kCbr128, 0);

  TVbrHeaderInfo x = TMpegInfo::GetXingHeader(h, XingFrame("Xing", true, 10000), 0);
  EXPECT_TRUE(x.found);
  EXPECT_TRUE(x.vbr);
  EXPECT_EQ(x.frames, 10000);
  EXPECT_EQ(x.framelength, kLen128);

  x = TMpegInfo::GetXingHeader(h, XingFrame("Info", true, 7), 0);
  EXPECT_TRUE(x.found);
  EXPECT_FALSE(x.vbr);

  x = TMpegInfo::GetXingHeader(h, XingFrame("Xing", false, 0), 0);
  EXPECT_FALSE(x.found);
  EXPECT_TRUE(x.found_without_count);

  x = TMpegInfo::GetXingHeader(h, XingFrame("Xing", true, 0x80000000u), 0);  // negative count
  EXPECT_FALSE(x.found);
  EXPECT_FALSE(x.found_without_count);

  x = TMpegInfo::GetXingHeader(h, XingFrame("xing", true, 5), 0);
  EXPECT_FALSE(x.found);

  // Single-channel MPEG-1 puts the tag at 21, MPEG-2 at 21, MPEG-2 mono at 13.
  struct Offset { uint8_t b1, b3; size_t at; };
  for (const Offset o : {Offset{0xFB, 0xC0, 21}, Offset{0xF3, 0x00, 21}, Offset{0xF3, 0xC0, 13}}) {
    const uint8_t hb[4] = {0xFF, o.b1, 0x80, o.b3};
    const TMpegFrameHeader oh = TMpegInfo::GetValidatedHeader(hb, 0);
    Bytes f(300, 0);
    std::memcpy(f.data(), hb, 4);
    std::memcpy(f.data() + o.at, "Info", 4);
    f[o.at + 7] = 1;
    PutBE32(f, o.at + 8, 42);
    EXPECT_EQ(TMpegInfo::GetXingHeader(oh, f, 0).frames, 42) << "offset " << o.at;
  }

  // The 12 bytes from the tag must fit in the buffer.
  const Bytes full = XingFrame("Xing", true, 10000);
  EXPECT_TRUE(TMpegInfo::GetXingHeader(h, std::span(full).first(48), 0).found);
  EXPECT_FALSE(TMpegInfo::GetXingHeader(h, std::span(full).first(47), 0).found);

  const Bytes vbri = VbriFrame(0);
  TVbrHeaderInfo v = TMpegInfo::GetVBRIHeader(h, vbri, 0);
  EXPECT_TRUE(v.found);  // found whatever the count
  EXPECT_EQ(v.frames, 0);
  EXPECT_TRUE(TMpegInfo::GetVBRIHeader(h, std::span(vbri).first(54), 0).found);
  EXPECT_FALSE(TMpegInfo::GetVBRIHeader(h, std::span(vbri).first(53), 0).found);
}

// ---------------------------------------------------------------------------

TEST(MpegScan, TenThousandCbrFrames) {
  const Bytes stream = Frames(kCbr128, kLen128, 10000);
  ASSERT_EQ(stream.size(), 4170000u);
  const TScan s = Scan(stream);
  EXPECT_EQ(s.result, MP3ERR_None);
  EXPECT_TRUE(s.info.Valid());
  EXPECT_EQ(s.info.Frames(), 10000);
  EXPECT_EQ(s.info.Bitrate(), 128);
  EXPECT_EQ(s.info.Duration(), 260);
  EXPECT_EQ(s.info.Dauer(), 260);
  EXPECT_FALSE(s.info.Vbr());
  EXPECT_EQ(s.info.FirstHeaderPosition(), 0);
  EXPECT_EQ(s.info.Filesize(), 4170000);
  EXPECT_EQ(s.info.Version(), 1);
  EXPECT_EQ(s.info.Layer(), 3);
  EXPECT_EQ(s.info.Samplerate(), 44100);
}

TEST(MpegScan, SameFramesBehindATagWithFalseSyncs) {
  Bytes stream(4096, 0);
  std::memcpy(stream.data(), "ID3", 3);
  // Sync-like patterns inside the tag that no following frame confirms.
  for (size_t at : {10u, 500u, 509u, 1000u, 2000u, 3000u}) std::memcpy(stream.data() + at, kCbr128, 4);
  Append(stream, Frames(kCbr128, kLen128, 10000));
  const TScan s = Scan(stream);
  EXPECT_EQ(s.result, MP3ERR_None);
  EXPECT_EQ(s.info.FirstHeaderPosition(), 4096);
  EXPECT_EQ(s.info.Frames(), 10000);
  EXPECT_EQ(s.info.Bitrate(), 128);
  EXPECT_EQ(s.info.Duration(), 260);
  EXPECT_FALSE(s.info.Vbr());
}

TEST(MpegScan, FindsTheFirstFrameAroundEveryWindowBoundary) {
  for (size_t prefix : {1u, 100u, 507u, 508u, 509u, 510u, 511u, 512u, 513u, 1015u, 1016u, 1017u, 5000u}) {
    Bytes stream(prefix, 0x11);
    Append(stream, Frames(kCbr128, kLen128, 5));
    const TScan s = Scan(stream);
    EXPECT_EQ(s.result, MP3ERR_None) << "prefix " << prefix;
    EXPECT_EQ(s.info.FirstHeaderPosition(), static_cast<int64_t>(prefix));
    EXPECT_EQ(s.info.Frames(), 5) << "prefix " << prefix;
  }
}

TEST(MpegScan, StartsAtTheStreamsPosition) {
  const Bytes stream = Frames(kCbr128, kLen128, 6);
  TMemoryStream ms(stream);
  ms.Seek(1);
  TMpegInfo info;
  EXPECT_EQ(info.LoadFromStream(ms), MP3ERR_None);
  EXPECT_EQ(info.FirstHeaderPosition(), kLen128);
  EXPECT_EQ(info.Frames(), 5);
}

TEST(MpegScan, XingHeaderGivesAverageRateAndCount) {
  // 5000417 bytes: a 417-byte first frame with the header, then valid frames.
  for (const char* tag : {"Xing", "Info"}) {
    Bytes stream = XingFrame(tag, true, 10000);
    Append(stream, Frames(kCbr128, kLen128, 11990));
    stream.resize(5000417, 0);
    const TScan s = Scan(stream);
    SCOPED_TRACE(tag);
    EXPECT_EQ(s.result, MP3ERR_None);
    EXPECT_EQ(s.info.Bitrate(), 153);  // 153.125
    EXPECT_EQ(s.info.Duration(), 261);  // 261.44
    EXPECT_EQ(s.info.Frames(), 10000);
    EXPECT_EQ(s.info.Vbr(), std::string(tag) == "Xing");
    EXPECT_EQ(s.info.FirstHeaderPosition(), 0);
  }
}

TEST(MpegScan, AverageRateRoundsHalfToEven) {
  // At 48000 Hz the average is 48 * D / (N * 144) = D / (3 N), exact in
  // floating point: with N = 2, D = 6x + 3 gives exactly x.5.
  const uint8_t cbr48k[4] = {0xFF, 0xFB, 0x94, 0x00};  // 128 kbit/s, 48000 Hz: 384 bytes
  // D must still hold the second frame and the third sync: x >= 64.
  for (const auto& [x, expected] : {std::pair{128, 128}, std::pair{127, 128}, std::pair{65, 66}, std::pair{64, 64}}) {
    Bytes stream = Frame(cbr48k, 384);
    std::memcpy(stream.data() + 36, "Xing", 4);
    stream[36 + 7] = 1;
    PutBE32(stream, 36 + 8, 2);
    const int64_t d = 6LL * x + 3;
    stream.resize(static_cast<size_t>(384 + d), 0);
    std::memcpy(stream.data() + 384, cbr48k, 4);
    std::memcpy(stream.data() + 768, cbr48k, 4);
    const TScan s = Scan(stream);
    ASSERT_TRUE(s.info.Valid()) << x;
    EXPECT_EQ(s.info.Bitrate(), expected) << x << ".5";
  }
}

// A VBR header that gives no usable average no longer rejects the stream or
// skips its first frame: the frames after it are measured.
TEST(MpegScan, VbrHeaderWithoutUsableAverageIsMeasuredFromItsFrames) {
  const uint8_t cbr64[4] = {0xFF, 0xFB, 0x50, 0x00};  // 64 kbit/s, 208 bytes
  constexpr int kLen64 = 208;
  Bytes varying;  // 50 frames of 128 and 50 of 64 kbit/s: 96 on average
  for (int i = 0; i < 50; ++i) {
    Append(varying, Frame(kCbr128, kLen128));
    Append(varying, Frame(cbr64, kLen64));
  }
  struct Case { const char* name; Bytes header; Bytes frames; uint16_t bitrate; int32_t count; bool vbr; };
  const Case cases[] = {
      {"Xing without count", XingFrame("Xing", false, 0), Frames(kCbr128, kLen128, 99), 128, 99, false},
      {"Xing count 0", XingFrame("Xing", true, 0), Frames(kCbr128, kLen128, 99), 128, 99, false},
      {"Info count 0", XingFrame("Info", true, 0), Frames(kCbr128, kLen128, 99), 128, 99, false},
      {"count too large to average", XingFrame("Xing", true, 0x7FFFFFFF), Frames(kCbr128, kLen128, 3), 128, 3, false},
      {"VBRI count 0", VbriFrame(0), Frames(kCbr128, kLen128, 10), 128, 10, false},
      {"VBRI count negative", VbriFrame(0xFFFFFFF0u), Frames(kCbr128, kLen128, 10), 128, 10, false},
      {"varying bit rates", XingFrame("Xing", true, 0), varying, 96, 100, true},
  };
  for (const Case& c : cases) {
    Bytes stream = c.header;
    Append(stream, c.frames);
    const TScan s = Scan(stream);
    EXPECT_EQ(s.result, MP3ERR_None) << c.name;
    ASSERT_TRUE(s.info.Valid()) << c.name;
    EXPECT_EQ(s.info.FirstHeaderPosition(), 0) << c.name;
    EXPECT_EQ(s.info.Bitrate(), c.bitrate) << c.name;
    EXPECT_EQ(s.info.Frames(), c.count) << c.name;
    EXPECT_EQ(s.info.Vbr(), c.vbr) << c.name;
    const int64_t audio = static_cast<int64_t>(c.frames.size());
    EXPECT_EQ(s.info.Duration(), (audio * 8 + c.bitrate * 500) / (c.bitrate * 1000)) << c.name;
  }
}

// The measuring walk reads a fixed number of frame headers, however long the
// stream: a long file costs what a short one does.
TEST(MpegScanFile, MeasuredStreamIsReadOnlyInPart) {
  test::TTempDir dir;
  Bytes stream = XingFrame("Xing", true, 0);
  Append(stream, Frames(kCbr128, kLen128, 5000));
  test::WriteAll(dir / "long.mp3", stream);
  TFileStream file((dir / "long.mp3").string(), TFileStream::Mode::Read);
  TMpegInfo info;
  ASSERT_EQ(info.LoadFromStream(file), MP3ERR_None);
  EXPECT_EQ(info.Frames(), 5000);
  EXPECT_EQ(info.Duration(), 5000 * kLen128 * 8 / 128000);
  EXPECT_LT(file.BytesRead(), 4096);
}

// A first frame whose Xing header gives the frame count and the stream size
// (flags 0x03), as LAME and FFmpeg's muxer write it.
Bytes XingFrameWithSize(uint32_t count, uint32_t bytes) {
  Bytes f = Frame(kCbr128, kLen128);
  std::memcpy(f.data() + 36, "Xing", 4);
  f[36 + 7] = 0x03;
  PutBE32(f, 36 + 8, count);
  PutBE32(f, 36 + 12, bytes);
  return f;
}

Bytes VbriFrameWithSize(uint32_t count, uint32_t bytes) {
  Bytes f = VbriFrame(count);
  PutBE32(f, 36 + 10, bytes);
  return f;
}

// A file cut short keeps the VBR header of the whole. A header whose counts
// cannot be true of the stream is not believed: every frame really there is
// counted, so that the play time (and with it the estimate and the check for
// a file converted before) is that of the audio that a decoder will find. A
// header that fits its stream is still taken as it is.
TEST(MpegScan, VbrHeaderThatCannotBeTrueOfItsStreamIsNotBelieved) {
  const uint8_t cbr64[4] = {0xFF, 0xFB, 0x50, 0x00};  // 64 kbit/s, 208 bytes
  constexpr int kLen64 = 208;
  Bytes varying;  // 40 frames of 128 and 40 of 64 kbit/s: 96 on average
  for (int i = 0; i < 40; ++i) {
    Append(varying, Frame(kCbr128, kLen128));
    Append(varying, Frame(cbr64, kLen64));
  }
  const uint32_t whole = 101 * kLen128;  // a header frame and 100 frames
  Bytes damaged = Frames(kCbr128, kLen128, 60);
  Append(damaged, Bytes(700, 0x11));  // no frame: a decoder skips it
  Append(damaged, Frames(kCbr128, kLen128, 40));
  Bytes tag(kLen128, 0);  // a tag's bytes before the audio, holding no frame
  std::memcpy(tag.data(), "ID3", 3);
  struct Case {
    const char* name;
    Bytes lead, header, frames;
    int32_t frameCount;
    uint16_t bitrate;
    bool fromHeader, vbr;
  };
  const Case cases[] = {
      // 10000 frames need at least 10000 x 104 bytes at 32 kbit/s.
      {"more frames than the bytes can hold", {}, XingFrame("Xing", true, 10000), Frames(kCbr128, kLen128, 100), 100,
       128, false, false},
      {"stream size beyond the file", {}, XingFrameWithSize(200, 2 * whole), Frames(kCbr128, kLen128, 100), 100, 128,
       false, false},
      {"VBRI stream size beyond the file", {}, VbriFrameWithSize(200, 2 * whole), Frames(kCbr128, kLen128, 100), 100,
       128, false, false},
      {"cut short with varying rates", {}, XingFrameWithSize(160, 2 * (kLen128 + 40 * (kLen128 + kLen64))), varying,
       80, 96, false, true},
      {"damaged in the middle", {}, XingFrameWithSize(300, 3 * whole), damaged, 100, 128, false, false},
      // Sound headers: the size counts the whole stream, or more than the
      // audio but not more than the file (the tag before it, here).
      {"sound", {}, XingFrameWithSize(100, whole), Frames(kCbr128, kLen128, 100), 100, 128, true, true},
      {"sound, size with a tag", tag, XingFrameWithSize(100, whole), Frames(kCbr128, kLen128, 99), 100, 126, true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes stream = c.lead;
    Append(stream, c.header);
    Append(stream, c.frames);
    const TScan s = Scan(stream);
    EXPECT_EQ(s.result, MP3ERR_None);
    ASSERT_TRUE(s.info.Valid());
    EXPECT_EQ(s.info.Frames(), c.frameCount);
    EXPECT_EQ(s.info.Bitrate(), c.bitrate);
    EXPECT_EQ(s.info.FramesFromHeader(), c.fromHeader);
    EXPECT_EQ(s.info.Vbr(), c.vbr);
    // Whole seconds of frames x 1152 samples at 44100 Hz.
    EXPECT_EQ(s.info.Duration(), (c.frameCount * 1152 + 22050) / 44100);
  }
}

// A scan stopped by its cancel check - in the search through bytes holding no
// frame, or in the count of the frames after a header that cannot be believed
// - ends with no frame and a Cancelled status, never with an exception, and
// stops at the first "stop". The same streams scan to their end when the
// check never says stop.
TEST(MpegScan, CancelledScanReturnsCancelledInsteadOfThrowing) {
  Bytes unbelieved = XingFrame("Xing", true, 10000);
  Append(unbelieved, Frames(kCbr128, kLen128, 100));
  const struct Case {
    const char* name;
    Bytes bytes;
    TMP3Error uncancelled;
  } cases[] = {
      {"no frame in it", Bytes(1 << 20, 0), MPEGERR_NoFrame},
      {"frames counted", unbelieved, MP3ERR_None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    const std::function<bool()> stop = [&] { return ++asked > 0; };
    TMemoryStream stream(c.bytes);
    TMpegInfo info;
    TMP3Status result;
    ASSERT_NO_THROW(result = info.LoadFromStream(stream, stop));
    EXPECT_EQ(result, MPEGERR_NoFrame);
    EXPECT_TRUE(result.Status().IsCancelled());
    EXPECT_FALSE(info.Valid());
    EXPECT_EQ(asked, 1);

    TMemoryStream again(c.bytes);
    const TMP3Status whole = info.LoadFromStream(again, [] { return false; });
    EXPECT_EQ(whole, c.uncancelled);
    EXPECT_TRUE(whole.Status().Ok());
  }
}

// A header with nothing measurable after it is no frame to accept.
TEST(MpegScan, VbrHeaderWithoutFramesAfterItIsNoFrame) {
  Bytes vbriZero = VbriFrame(0);
  vbriZero.resize(2000, 0);
  Bytes xingZero = XingFrame("Xing", true, 0);
  Append(xingZero, Frame(kCbr128, kLen128));  // one frame only: not confirmed
  // 500 frames cannot fit in 20000 bytes, and no frame follows to count.
  Bytes vbriTooMany = VbriFrame(500);
  vbriTooMany.resize(kLen128 + 20000, 0x00);
  for (const Bytes* b : {&vbriZero, &xingZero, &vbriTooMany}) {
    const TScan s = Scan(*b);
    EXPECT_EQ(s.result, MPEGERR_NoFrame);
    EXPECT_FALSE(s.info.Valid());
  }
}

// The bytes after the header are room enough for its 500 frames (at least
// 104 bytes each at 32 kbit/s), so the header is believed.
TEST(MpegScan, VbriFrameIsAcceptedWithoutFollowingFrames) {
  Bytes stream = VbriFrame(500);
  stream.resize(kLen128 + 60000, 0x00);
  const TScan s = Scan(stream);
  EXPECT_EQ(s.result, MP3ERR_None);
  EXPECT_EQ(s.info.FirstHeaderPosition(), 0);
  EXPECT_EQ(s.info.Frames(), 500);
  EXPECT_TRUE(s.info.Vbr());
  EXPECT_EQ(s.info.Bitrate(), 37);  // 44.1 * 60000 / (500 * 144) = 36.75
  EXPECT_EQ(s.info.Duration(), 13);  // 480000 / 37000 = 12.97
}

TEST(MpegScan, ThirdFrameNeedsItsSyncBitsInsideTheStream) {
  struct Case { Bytes tail; bool accepted; };
  const Case cases[] = {
      {{0xFF, 0xE0, 0x00}, true},    // sync only; the rest of a header is not looked at
      {{0xFF, 0xDF, 0x00}, false},   // one sync bit missing
      {{0x00, 0x00, 0x00}, false},
      {{0xFF, 0xFB}, false},         // p + L1 + L2 + 3 beyond the end
      {{}, false},
  };
  for (const auto& c : cases) {
    Bytes stream = Frames(kCbr128, kLen128, 2);
    Append(stream, c.tail);
    const TScan s = Scan(stream);
    EXPECT_EQ(s.info.Valid(), c.accepted) << "tail of " << c.tail.size();
    EXPECT_EQ(s.result, c.accepted ? MP3ERR_None : MPEGERR_NoFrame);
  }
}

TEST(MpegScan, ThirdSyncFoundBeyondTheWindow) {
  // The first frame starts near the window's end, so the second header and
  // the third sync come from separate reads.
  Bytes stream(400, 0);
  Append(stream, Frames(kCbr128, kLen128, 2));
  stream.push_back(0xFF);
  stream.push_back(0xE2);
  stream.push_back(0x00);
  EXPECT_EQ(Scan(stream).info.FirstHeaderPosition(), 400);
  stream[stream.size() - 2] = 0x00;
  EXPECT_FALSE(Scan(stream).info.Valid());
}

TEST(MpegScan, ReservedCodesAreNeverAccepted) {
  const uint8_t headers[][4] = {
      {0xFF, 0xEB, 0x90, 0x00},  // version 01
      {0xFF, 0xF9, 0x90, 0x00},  // layer 00
      {0xFF, 0xFB, 0xF0, 0x00},  // bit-rate index 15
      {0xFF, 0xFB, 0x9C, 0x00},  // sample-rate index 3
      {0xFF, 0xFD, 0x10, 0x00},  // Layer II, 32 kbit/s stereo
      {0xFF, 0xFD, 0xE0, 0xC0},  // Layer II, 384 kbit/s single channel
  };
  for (const auto& h : headers) {
    Bytes stream;
    for (int i = 0; i < 40; ++i) {  // repeated at every plausible distance
      Append(stream, Bytes(h, h + 4));
      stream.resize(stream.size() + 413, 0);
    }
    const TScan s = Scan(stream);
    EXPECT_EQ(s.result, MPEGERR_NoFrame) << std::hex << int(h[1]) << " " << int(h[2]);
    EXPECT_FALSE(s.info.Valid());
    EXPECT_EQ(s.info.FirstHeaderPosition(), -1);
  }
}

TEST(MpegScan, LayerTwoMonoStreamIsAccepted) {
  const uint8_t mono32[4] = {0xFF, 0xFD, 0x18, 0xC0};  // 32 kbit/s, 32000 Hz: 144 bytes
  const TScan s = Scan(Frames(mono32, 144, 10));
  EXPECT_EQ(s.result, MP3ERR_None);
  EXPECT_EQ(s.info.Layer(), 2);
  EXPECT_EQ(s.info.Channelmode(), 3);
  EXPECT_EQ(s.info.Frames(), 10);
}

TEST(MpegScan, ZeroPlayTimeBitRateIsAnErrorNotAResult) {
  // Free-format Layer I frames with padding: 4 bytes each, bit rate 0.
  const uint8_t freeFormat[4] = {0xFF, 0xFF, 0x02, 0x00};
  TMemoryStream ms(Frames(freeFormat, 4, 10));
  TMpegInfo info;
  TMP3Status result;
  ASSERT_NO_THROW(result = info.LoadFromStream(ms));
  EXPECT_EQ(result, MPEGERR_NoFrame);
  EXPECT_EQ(result.Status().Code(), TStatusCode::Failed);
  EXPECT_EQ(result.Status().Text(), "a free-format stream without a VBR header has no bit rate to time it by");
  EXPECT_FALSE(info.Valid());
  EXPECT_EQ(info.FirstHeaderPosition(), -1);
}

TEST(MpegScan, ShortAndEmptyStreams) {
  const Bytes cases[] = {
      {},
      {0xFF},
      {0xFF, 0xFB, 0x90},        // ends inside the first header
      {0xFF, 0xFB, 0x90, 0x00},  // a whole header and nothing after it
  };
  for (const Bytes& b : cases) {
    const TScan s = Scan(b);
    EXPECT_EQ(s.result, MPEGERR_NoFrame);
    EXPECT_EQ(s.info.Filesize(), static_cast<int64_t>(b.size()));
    EXPECT_EQ(s.info.Frames(), 0);
    EXPECT_EQ(s.info.Duration(), 0);
    EXPECT_EQ(s.info.FirstHeaderPosition(), -1);
  }
  // A stream that ends inside the second frame's header.
  Bytes cut = Frame(kCbr128, kLen128);
  Append(cut, {0xFF, 0xFB, 0x90});
  EXPECT_EQ(Scan(cut).result, MPEGERR_NoFrame);
}

TEST(MpegScan, FailedScanKeepsEarlierFormatFields) {
  TMpegInfo info;
  TMemoryStream good(Frames(kCbr128, kLen128, 10));
  ASSERT_EQ(info.LoadFromStream(good), MP3ERR_None);
  TMemoryStream bad(Bytes(100, 0));
  EXPECT_EQ(info.LoadFromStream(bad), MPEGERR_NoFrame);
  EXPECT_FALSE(info.Valid());
  EXPECT_EQ(info.FirstHeaderPosition(), -1);
  EXPECT_EQ(info.Filesize(), 100);
  EXPECT_EQ(info.Frames(), 10);  // only an accepted frame overwrites these
  EXPECT_EQ(info.Bitrate(), 128);
}

// A FIFO is never waited for in open (for a writer that may never come):
// the file stream refuses it at once, naming it, and the scan of a file name
// finds no file. In a child with a time limit, so that a wait fails the test
// instead of blocking it.
TEST(MpegScanFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  test::TTempDir dir;
  const std::string fifo = (dir / "pipe.mp3").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const int failures = test::RunInChildWithin(
      [&] {
        int wrong = 0;
        for (const auto mode : {TFileStream::Mode::Read, TFileStream::Mode::ReadWrite}) {
          try {
            TFileStream stream(fifo, mode);
            ++wrong;
          } catch (const TFileOpenError& e) {
            wrong += std::string(e.what()) != "'" + fifo + "' is not a regular file";
          }
        }
        wrong += TMpegInfo().LoadFromFile(fifo) != MP3ERR_NoFile;
        return wrong;
      },
      30);
  EXPECT_EQ(failures, 0);
}

TEST(MpegScanFile, TextFileIsReadToItsEndAndFileResults) {
  test::TTempDir dir;
  std::string text;
  for (int i = 0; i < 300; ++i) text += "not audio, line " + std::to_string(i) + "\n";
  const auto textPath = dir / "notes.mp3";
  test::WriteAll(textPath, Bytes(text.begin(), text.end()));

  TFileStream stream(textPath.string(), TFileStream::Mode::Read);
  TMpegInfo info;
  EXPECT_EQ(info.LoadFromStream(stream), MPEGERR_NoFrame);
  EXPECT_FALSE(info.Valid());
  EXPECT_EQ(info.Frames(), 0);
  EXPECT_GE(stream.BytesRead(), static_cast<int64_t>(text.size()));  // no limit on the search

  EXPECT_EQ(TMpegInfo().LoadFromFile(textPath.string()), MPEGERR_NoFrame);
  EXPECT_EQ(TMpegInfo().LoadFromFile((dir / "missing.mp3").string()), MP3ERR_NoFile);
  EXPECT_EQ(TMpegInfo().LoadFromFile(dir.path().string()), MP3ERR_NoFile);

  // The zero-bit-rate error surfaces from a file as a failed open/scan.
  const uint8_t freeFormat[4] = {0xFF, 0xFF, 0x02, 0x00};
  test::WriteAll(dir / "free.mp3", Frames(freeFormat, 4, 10));
  TMpegInfo freeInfo;
  EXPECT_EQ(freeInfo.LoadFromFile((dir / "free.mp3").string()), MP3ERR_FOpenR);
  EXPECT_FALSE(freeInfo.Valid());

  // A valid file is scanned from a few kilobytes, however long it is.
  test::WriteAll(dir / "long.mp3", Frames(kCbr128, kLen128, 3000));
  TFileStream longStream((dir / "long.mp3").string(), TFileStream::Mode::Read);
  TMpegInfo longInfo;
  ASSERT_EQ(longInfo.LoadFromStream(longStream), MP3ERR_None);
  EXPECT_EQ(longInfo.Frames(), 3000);
  EXPECT_LT(longStream.BytesRead(), 2048);
}

}  // namespace
}  // namespace brim
