// Byte tables for the small ID3v2 helpers: the two unsynchronisation copies
// and the frame size field of each version (the syncsafe numbers themselves
// are in byte_layout_test.cpp).
#include <gtest/gtest.h>

#include "mp3meta/id3v2_frames.h"
#include "support/id3v2_fixtures.h"

namespace brim {
namespace {

using test::TBytes;

TEST(ID3v2Bytes, SyncDropsTheZeroOfEachFFZeroPair) {
  struct Case {
    TBytes in, out;
  } cases[] = {
      {{}, {}},
      {{0xFF, 0x00, 0xE0}, {0xFF, 0xE0}},
      {{0xFF, 0x00, 0x00}, {0xFF, 0x00}},        // scan resumes behind the dropped byte
      {{0x41, 0xFF, 0x00}, {0x41, 0xFF}},        // body ending in FF 00 ends in FF
      {{0x41, 0xFF}, {0x41, 0xFF}},              // trailing FF kept
      {{0x41}, {0x41}},                          // lone last byte kept
      {{0xFF, 0xFF, 0x00, 0x00}, {0xFF, 0xFF, 0x00}},
      {{0xFF, 0x01, 0x00, 0xFF}, {0xFF, 0x01, 0x00, 0xFF}},
  };
  for (const auto& c : cases) EXPECT_EQ(SyncBytes(c.in), c.out);
}

TEST(ID3v2Bytes, UnsyncInsertsZeroAfterFalseSyncsAndTrailingFF) {
  struct Case {
    TBytes in, out;
    bool inserted;
  } cases[] = {
      {{}, {}, false},
      {{0x41, 0x42}, {0x41, 0x42}, false},
      {{0xFF, 0xDF}, {0xFF, 0xDF}, false},  // below E0: not a false sync
      {{0xFF, 0xE0}, {0xFF, 0x00, 0xE0}, true},
      {{0xFF, 0xFB, 0x90}, {0xFF, 0x00, 0xFB, 0x90}, true},
      {{0xFF, 0x00}, {0xFF, 0x00, 0x00}, true},  // an existing FF 00 survives a round trip
      {{0x41, 0xFF}, {0x41, 0xFF, 0x00}, true},  // trailing FF
      {{0xFF, 0xFF, 0xFF}, {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}, true},
  };
  for (const auto& c : cases) {
    bool inserted = !c.inserted;
    EXPECT_EQ(UnSyncBytes(c.in, &inserted), c.out);
    EXPECT_EQ(inserted, c.inserted);
    EXPECT_EQ(SyncBytes(UnSyncBytes(c.in)), c.in) << "round trip";
  }
}

TEST(ID3v2Bytes, StreamFormsCopyFromThePositionAndAppend) {
  TMemoryStream src(TBytes{0x99, 0xFF, 0xE0, 0xFF});
  TMemoryStream dst(TBytes{0x01});
  dst.Seek(1);
  src.Seek(1);
  EXPECT_TRUE(UnSyncStream(src, dst));
  EXPECT_EQ(dst.Bytes(), (TBytes{0x01, 0xFF, 0x00, 0xE0, 0xFF, 0x00}));

  dst.Seek(1);
  TMemoryStream back;
  SyncStream(dst, back, 5);
  EXPECT_EQ(back.Bytes(), (TBytes{0xFF, 0xE0, 0xFF}));
  dst.Seek(4);
  EXPECT_THROW(SyncStream(dst, back, 5), TStreamError);  // only 2 bytes there
}

TEST(ID3v2Bytes, UpdateHeaderWritesTheSizeFieldOfEachVersion) {
  struct Case {
    uint8_t version;
    const char* id;
    int64_t size;
    TBytes header;
  } cases[] = {
      {2, "TT2", 0x012345, {'T', 'T', '2', 0x01, 0x23, 0x45}},
      {3, "TIT2", 0x01020304, {'T', 'I', 'T', '2', 0x01, 0x02, 0x03, 0x04, 0, 0}},
      {3, "APIC", 300, {'A', 'P', 'I', 'C', 0, 0, 0x01, 0x2C, 0, 0}},
      {4, "APIC", 300, {'A', 'P', 'I', 'C', 0, 0, 0x02, 0x2C, 0, 0}},
      {4, "TIT2", 0x0FFFFFFF, {'T', 'I', 'T', '2', 0x7F, 0x7F, 0x7F, 0x7F, 0, 0}},
  };
  for (const auto& c : cases) {
    TID3v2Frame f(c.id, c.version);
    f.UpdateHeader(c.size);
    EXPECT_EQ(f.Header(), c.header) << c.id << " v" << int(c.version);
    EXPECT_EQ(f.HeaderSize(), c.size);
  }
  // Sizes a version cannot express are refused rather than wrapped.
  EXPECT_THROW(TID3v2Frame("TT2", 2).UpdateHeader(0x1000000), TStreamError);
  EXPECT_THROW(TID3v2Frame("TIT2", 4).UpdateHeader(0x10000000), TStreamError);
}

TEST(ID3v2Bytes, FrameIDRules) {
  EXPECT_TRUE(ValidFrame("TIT2"));
  EXPECT_TRUE(ValidFrame("3DI"));
  EXPECT_FALSE(ValidFrame("Tit2"));
  EXPECT_FALSE(ValidFrame(std::string("TI\0 ", 4)));
  EXPECT_FALSE(ValidFrame(""));
  EXPECT_TRUE(ValidTextFrame("TT2"));
  EXPECT_FALSE(ValidTextFrame("TT"));
  EXPECT_FALSE(ValidTextFrame("APIC"));

  EXPECT_EQ(TID3v2Frame("TIT2", 2).IDString(), "XXX");  // wrong length for 2.2
  EXPECT_EQ(TID3v2Frame("ti2", 2).IDString(), "XXX");
  EXPECT_EQ(TID3v2Frame("TT2", 3).IDString(), "XXXX");
  EXPECT_EQ(TID3v2Frame("TIT2", 4).Header(), (TBytes{'T', 'I', 'T', '2', 0, 0, 0, 0, 0, 0}));

  EXPECT_EQ(ID3v2FrameIDString(IDv2_TITEL, 2), "TT2");
  EXPECT_EQ(ID3v2FrameIDString(IDv2_TITEL, 3), "TIT2");
  EXPECT_EQ(ID3v2FrameIDString(IDv2_TITEL, 4), "TIT2");
  EXPECT_EQ(ID3v2FrameIDString(IDv2_YEAR, 4), "TDRC");
  EXPECT_EQ(ID3v2FrameIDString(IDv2_UNKNOWN, 3), "XXXX");
  EXPECT_EQ(kFrameKindCount, 91);
}

TEST(ID3v2Bytes, SetTextChoosesLatin1OrUtf16) {
  TID3v2Frame f("TIT2", 3);
  f.SetText(" ");
  EXPECT_EQ(f.Data(), (TBytes{0x00, 0x20}));
  EXPECT_EQ(f.HeaderSize(), 2u);
  f.SetText("caf\xC3\xA9");  // é is 233: still one byte
  EXPECT_EQ(f.Data(), (TBytes{0x00, 'c', 'a', 'f', 0xE9}));
  f.SetText("\xE2\x82\xAC");  // € is above 255
  EXPECT_EQ(f.Data(), (TBytes{0x01, 0xFF, 0xFE, 0xAC, 0x20}));
  f.SetText("\xF0\x9F\x8E\xB5\xFF");  // U+1F3B5 as a surrogate pair; a stray byte as U+FFFD
  EXPECT_EQ(f.Data(), (TBytes{0x01, 0xFF, 0xFE, 0x3C, 0xD8, 0xB5, 0xDF, 0xFD, 0xFF}));
  f.SetAlwaysWriteUnicode(true);
  f.SetText("A");
  EXPECT_EQ(f.Data(), (TBytes{0x01, 0xFF, 0xFE, 'A', 0x00}));
}

}  // namespace
}  // namespace brim
