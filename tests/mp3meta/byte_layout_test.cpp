// Byte tables for the byte layouts of the headers: big-endian integers and
// the ID3v2 syncsafe integers, and which readers use which syncsafe form.
#include <gtest/gtest.h>

#include <array>

#include "mp3meta/id3v2_frames.h"
#include "mp3meta/byte_layout.h"
#include "mp3meta/id3v2_tag.h"
#include "support/id3v2_fixtures.h"

namespace brim {
namespace {

using test::Cat;
using test::TBytes;

TEST(ByteLayout, BigEndianReadsTakeTheMostSignificantByteFirst) {
  struct Case {
    TBytes in;  // one byte more than read, which must not count
    uint32_t two, three, four;
  } cases[] = {
      {{0x00, 0x00, 0x00, 0x00, 0xAA}, 0, 0, 0},
      {{0x01, 0x02, 0x03, 0x04, 0xAA}, 0x0102, 0x010203, 0x01020304},
      {{0x00, 0x00, 0x01, 0x2C, 0xAA}, 0x0000, 0x000001, 0x0000012C},
      {{0x7F, 0x80, 0x7F, 0x80, 0xAA}, 0x7F80, 0x7F807F, 0x7F807F80},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xAA}, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF},
      {{0x80, 0x00, 0x00, 0x01, 0xAA}, 0x8000, 0x800000, 0x80000001},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadBigEndian<2>(c.in.data()), c.two) << c.four;
    EXPECT_EQ(ReadBigEndian<3>(c.in.data()), c.three) << c.four;
    EXPECT_EQ(ReadBigEndian<4>(c.in.data()), c.four) << c.four;
  }
  static_assert(ReadBigEndian<4>(std::array<uint8_t, 4>{0x12, 0x34, 0x56, 0x78}.data()) == 0x12345678);
}

TEST(ByteLayout, BigEndianWritesKeepTheLowBytesAndTouchNothingElse) {
  struct Case {
    uint32_t value;
    TBytes three, four;  // the written bytes and the guard byte behind them
  } cases[] = {
      {0, {0, 0, 0, 0xEE}, {0, 0, 0, 0, 0xEE}},
      {300, {0x00, 0x01, 0x2C, 0xEE}, {0x00, 0x00, 0x01, 0x2C, 0xEE}},
      {0x00FFFFFF, {0xFF, 0xFF, 0xFF, 0xEE}, {0x00, 0xFF, 0xFF, 0xFF, 0xEE}},
      {0x01020304, {0x02, 0x03, 0x04, 0xEE}, {0x01, 0x02, 0x03, 0x04, 0xEE}},  // the top byte is dropped from three
      {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xEE}, {0xFF, 0xFF, 0xFF, 0xFF, 0xEE}},
  };
  for (const auto& c : cases) {
    TBytes three(4, 0xEE), four(5, 0xEE);
    WriteBigEndian<3>(three.data(), c.value);
    WriteBigEndian<4>(four.data(), c.value);
    EXPECT_EQ(three, c.three) << c.value;
    EXPECT_EQ(four, c.four) << c.value;
    if (c.value <= 0xFFFFFF) {
      EXPECT_EQ(ReadBigEndian<3>(three.data()), c.value);
    }
    EXPECT_EQ(ReadBigEndian<4>(four.data()), c.value);
  }
  TBytes two(3, 0xEE);
  WriteBigEndian<2>(two.data(), 0xABCD);
  EXPECT_EQ(two, (TBytes{0xAB, 0xCD, 0xEE}));
}

// Syncsafe bytes with the top bit set are invalid; the two readers treat them
// as they always have, ORed in by Int28ToInt32 and added by SyncsafeSum.
TEST(ByteLayout, SyncsafeReadsOrAndAddTheirBytes) {
  struct Case {
    TBytes in;
    uint32_t ored, summed;
  } cases[] = {
      {{0x00, 0x00, 0x00, 0x00}, 0, 0},
      {{0x00, 0x00, 0x02, 0x01}, 257, 257},
      {{0x00, 0x00, 0x01, 0x7F}, 255, 255},
      {{0x00, 0x00, 0x00, 0x7F}, 0x7F, 0x7F},
      {{0x00, 0x00, 0x01, 0x00}, 0x80, 0x80},  // the first value past one byte
      {{0x00, 0x7F, 0x7F, 0x7F}, 0x1FFFFF, 0x1FFFFF},
      {{0x7F, 0x7F, 0x7F, 0x7F}, 0x0FFFFFFF, 0x0FFFFFFF},
      {{0x00, 0x00, 0x00, 0x80}, 0x80, 0x80},                  // top bit kept
      {{0x00, 0x00, 0x01, 0x80}, 0x80, 0x100},                 // 1<<7 and 0x80 overlap
      {{0x00, 0x01, 0xFF, 0x00}, 0x7F80, 0xBF80},              // byte 2's top bit meets byte 1's
      {{0xFF, 0xFF, 0xFF, 0xFF}, 0x1FFFFFFF, 0x2020407F},          // the largest invalid bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Int28ToInt32(c.in.data()), c.ored) << c.ored;
    EXPECT_EQ(SyncsafeSum(c.in.data()), c.summed) << c.summed;
  }
}

TEST(ByteLayout, Int32ToInt28EncodesSevenBitsPerByte) {
  struct Case {
    uint32_t in;
    std::array<uint8_t, 4> out;
  } cases[] = {
      {0, {0, 0, 0, 0}},
      {0x7F, {0, 0, 0, 0x7F}},
      {0x80, {0, 0, 1, 0}},
      {257, {0, 0, 2, 1}},
      {2038, {0, 0, 0x0F, 0x76}},
      {0x0FFFFFFF, {0x7F, 0x7F, 0x7F, 0x7F}},
      {0x10000000, {0, 0, 0, 0}},            // above 28 bits: dropped
      {0xFFFFFFFF, {0x7F, 0x7F, 0x7F, 0x7F}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Int32ToInt28(c.in), c.out) << c.in;
    const auto b = Int32ToInt28(c.in);
    EXPECT_EQ(Int28ToInt32(b.data()), c.in & 0x0FFFFFFF) << c.in;
    EXPECT_EQ(SyncsafeSum(b.data()), c.in & 0x0FFFFFFF) << c.in;
  }
}

// The tag header's size is ORed; a 2.4 frame's size and a 2.4 extended
// header's size are added. Bytes 00 00 01 80 tell the two apart.
TEST(ByteLayout, EachReaderKeepsItsSyncsafeForm) {
  const TBytes odd = {0x00, 0x00, 0x01, 0x80};
  {
    TBytes bytes = Cat({TBytes{'I', 'D', '3', 4, 0, 0}, odd});
    bytes.resize(400, 0);
    TID3v2Tag tag;
    TMemoryStream s(bytes);
    ASSERT_EQ(tag.ReadHeader(s), MP3ERR_None);
    EXPECT_EQ(tag.Size(), 0x80u + 10);
  }
  {
    TBytes rest = Cat({odd, TBytes{0, 0}});
    rest.resize(rest.size() + 0x100, 0x41);
    TMemoryStream s(rest);
    TID3v2Frame frame("PRIV", 4);
    frame.ReadFromStream(s);
    EXPECT_EQ(frame.HeaderSize(), 0x100u);
    EXPECT_EQ(frame.Data().size(), 0x100u);
  }
  {
    // The extended header counts its own size bytes: 0x100 - 4 more to skip.
    const TBytes frame = test::Frame(4, "TIT2", test::TextBody("x"));
    TBytes extended = odd;
    extended.resize(0x100, 0);
    TID3v2Tag tag;
    TMemoryStream s(test::Tag(4, 0x40, Cat({extended, frame})));
    ASSERT_EQ(tag.ReadFromStream(s), MP3ERR_None);
    ASSERT_EQ(tag.Frames.size(), 1u);
    EXPECT_EQ(tag.Frames[0]->Data(), test::TextBody("x"));
  }
}

}  // namespace
}  // namespace brim
