// The ID3v1 / ID3v1.1 tag: versions, the exact copy a converted file gets,
// replace versus append, result codes, and the text accessors.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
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

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using test::ReadAll;
using test::TTempDir;
using test::WriteAll;

// Builds a 128-byte tag block. A zero b125 with a nonzero b126 makes it ID3v1.1 with b126 as the
// track; other pairs make it ID3v1. A magic other than "TAG" gives a block of the same size that
// must not be taken for a tag.
Bytes TagBlock(uint8_t b125, uint8_t b126, uint8_t genre, const char* magic = "TAG") {
  Bytes b(128, 0);
  std::memcpy(b.data(), magic, 3);
  std::memcpy(b.data() + 3, "Title", 5);
  std::memcpy(b.data() + 33, "Artist\0x", 8);  // bytes after a zero are kept too
  std::memcpy(b.data() + 63, "Album", 5);
  std::memcpy(b.data() + 93, "1999", 4);
  // Only 28 of the text's 30 characters are copied: they fill bytes 97 to 124 and stop just before
  // the two bytes the caller chooses.
  std::memcpy(b.data() + 97, "A comment that runs to the end", 28);
  b[125] = b125;
  b[126] = b126;
  b[127] = genre;
  return b;
}

// One repeated byte, so audio can never contain "TAG" by chance. The round brackets matter: braces
// would make a vector of two elements.
Bytes Audio(size_t n) { return Bytes(n, 0x5A); }

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// n must not exceed the size of b, or the start would lie before its beginning; the caller asserts
// the size first.
Bytes Tail(const Bytes& b, size_t n) { return Bytes(b.end() - static_cast<std::ptrdiff_t>(n), b.end()); }

// A memory stream whose reads or writes fail on request. A failing write
// stores part of its bytes first, as a full disk does; only the first write
// fails, since rewriting bytes that already exist needs no new space.
class TFailingStream final : public TStream {
 public:
  explicit TFailingStream(Bytes bytes) : inner_(std::move(bytes)) {}
  // Stays on until it is cleared, so every read fails, while failWrites counts down and lets later
  // writes through.
  bool failRead = false;
  int failWrites = 0;
  int64_t Size() const override { return inner_.Size(); }
  int64_t Position() const override { return inner_.Position(); }
  void Seek(int64_t p) override { inner_.Seek(p); }
  int64_t Read(void* b, int64_t n) override {
    if (failRead) throw TStreamError("input/output error");
    return inner_.Read(b, n);
  }
  void Write(const void* b, int64_t n) override {
    if (failWrites > 0) {
      // Lowered before the throw, so that the write which puts the old bytes back can succeed.
      --failWrites;
      inner_.Write(b, n / 2);
      throw TStreamError("no space left on device");
    }
    inner_.Write(b, n);
  }
  void SetSize(int64_t s) override { inner_.SetSize(s); }
  const Bytes& bytes() const { return inner_.Bytes(); }

 private:
  TMemoryStream inner_;
};

TEST(ID3v1Version, ByteTable) {
  struct Case { uint8_t b125, b126, version; };
  // Version 1 needs both a zero in byte 125 and a nonzero byte 126. With 0 and 0 there is no
  // track, and with 0x41 the comment runs on through both bytes.
  for (const Case c : {Case{0, 7, 1}, Case{0, 255, 1}, Case{0, 0, 0}, Case{0x41, 7, 0}, Case{0x41, 0, 0}}) {
    const Bytes block = TagBlock(c.b125, c.b126, 0);
    EXPECT_EQ(GetID3v1Version(block), c.version) << int(c.b125) << "/" << int(c.b126);
  }
  const Bytes block = TagBlock(0, 7, 0);
  // These 127 bytes still include bytes 125 and 126, which gave version 1 above, so it is the
  // length alone that makes the answer 0.
  EXPECT_EQ(GetID3v1Version(std::span(block).first(127)), 0);
}

TEST(ID3v1Tag, VersionsTrackCommentAndByteExactCopy) {
  struct Case { uint8_t b125, b126; uint8_t version, track; std::string comment; };
  const std::string head = "A comment that runs to the end";
  // The comment is 30 bytes in every case. In the first, the 7 is the track and its place in the
  // comment reads as zero; in the second, 0x41 and 7 are both comment text, and the track is 0.
  // The zeros are added by count because a plain literal would end at the first one.
  const Case cases[] = {
      {0, 7, 1, 7, head.substr(0, 28) + std::string(2, '\0')},
      {0x41, 7, 0, 0, head.substr(0, 28) + "A\x07"},
      {0, 0, 0, 0, head.substr(0, 28) + std::string(2, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.b125) << "/" << int(c.b126));
    TTempDir dir;
    const Bytes block = TagBlock(c.b125, c.b126, 17);
    WriteAll(dir / "src.mp3", Concat(Audio(1000), block));
    WriteAll(dir / "dst.mp3", Audio(700));

    TID3v1Tag tag;
    ASSERT_EQ(tag.ReadFromFile((dir / "src.mp3").string()), MP3ERR_None);
    EXPECT_TRUE(tag.Exists());
    EXPECT_TRUE(tag.TagExists());
    EXPECT_EQ(tag.Version(), c.version);
    EXPECT_EQ(tag.TrackNumber(), c.track);
    EXPECT_EQ(tag.GenreNumber(), 17);
    EXPECT_EQ(tag.RawComment(), c.comment);
    // A field that was read keeps its full width: 8 given bytes and 22 zeros make 30. The explicit
    // length carries the text past its inner zero.
    EXPECT_EQ(tag.RawArtist(), std::string("Artist\0x", 8) + std::string(22, '\0'));
    EXPECT_EQ(tag.RawYear(), "1999");

    ASSERT_EQ(tag.WriteToFile((dir / "dst.mp3").string()), MP3ERR_None);
    const Bytes out = ReadAll(dir / "dst.mp3");
    ASSERT_EQ(out.size(), 700u + 128u);
    // Comparing the whole block also covers what the accessors don't show one by one, such as the
    // bytes after the artist's zero.
    EXPECT_EQ(Tail(out, 128), block);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 700), Audio(700));
  }
}

TEST(ID3v1Tag, WriteReplacesAnExistingTagAndAppendsOtherwise) {
  TTempDir dir;
  const Bytes newTag = TagBlock(0, 3, 9);
  TID3v1Tag tag;
  TMemoryStream source(Concat(Audio(10), newTag));
  ASSERT_EQ(tag.ReadFromStream(source), MP3ERR_None);

  // 500 + 128 bytes, and the file must still have 628 after the write. The lower-case file below
  // grows from 628 to 756.
  const Bytes tagged = Concat(Audio(500), TagBlock(0, 1, 1));
  WriteAll(dir / "tagged.mp3", tagged);
  ASSERT_EQ(tag.WriteToFile((dir / "tagged.mp3").string()), MP3ERR_None);
  EXPECT_EQ(ReadAll(dir / "tagged.mp3"), Concat(Audio(500), newTag));

  // "tag" in lower case is audio, not a tag: the new one goes after it.
  const Bytes lower = Concat(Audio(500), TagBlock(0, 1, 1, "tag"));
  WriteAll(dir / "lower.mp3", lower);
  ASSERT_EQ(tag.WriteToFile((dir / "lower.mp3").string()), MP3ERR_None);
  EXPECT_EQ(ReadAll(dir / "lower.mp3"), Concat(lower, newTag));

  // Streams shorter than a tag get one appended.
  TMemoryStream tiny(Bytes{1, 2, 3});
  ASSERT_EQ(tag.WriteToStream(tiny), MP3ERR_None);
  EXPECT_EQ(tiny.Bytes(), Concat(Bytes{1, 2, 3}, newTag));
}

TEST(ID3v1Tag, ReadResultsForMissingShortAndUntaggedInput) {
  TTempDir dir;
  TID3v1Tag tag;
  // The same object goes through all the steps, so it must hold a real tag first; otherwise "left
  // as it was" and "cleared" would look alike.
  TMemoryStream tagged(Concat(Audio(10), TagBlock(0, 5, 2)));
  ASSERT_EQ(tag.ReadFromStream(tagged), MP3ERR_None);

  // A missing file leaves the object as it was.
  EXPECT_EQ(tag.ReadFromFile((dir / "missing.mp3").string()), MP3ERR_NoFile);
  EXPECT_TRUE(tag.Exists());
  EXPECT_EQ(tag.TrackNumber(), 5);
  EXPECT_EQ(tag.ReadFromFile(dir.path().string()), MP3ERR_NoFile);  // a folder is no file

  // One byte short of a tag. This is a read error, whereas the 138-byte file below is long enough
  // and merely has no tag, which gives a different code.
  WriteAll(dir / "short.mp3", Bytes(127, 'T'));
  EXPECT_EQ(tag.ReadFromFile((dir / "short.mp3").string()), MP3ERR_SRead);
  EXPECT_FALSE(tag.Exists());
  EXPECT_EQ(tag.RawTitle(), std::string(30, '\0'));  // the read began with Clear

  WriteAll(dir / "lower.mp3", Concat(Audio(10), TagBlock(0, 5, 2, "tag")));
  EXPECT_EQ(tag.ReadFromFile((dir / "lower.mp3").string()), ID3ERR_NoTag);
  EXPECT_FALSE(tag.Exists());

  TMemoryStream empty;
  EXPECT_EQ(tag.ReadFromStream(empty), MP3ERR_SRead);
}

TEST(ID3v1Tag, WriteToMissingFileCreatesNothing) {
  TTempDir dir;
  TID3v1Tag tag;
  // The folder is checked as well as the result, since opening a file for writing could create it.
  EXPECT_EQ(tag.WriteToFile((dir / "none.mp3").string()), MP3ERR_NoFile);
  EXPECT_FALSE(fs::exists(dir / "none.mp3"));
  EXPECT_EQ(tag.RemoveFromFile((dir / "none.mp3").string()), MP3ERR_NoFile);
}

TEST(ID3v1Tag, FailingWriteLeavesTheStreamAsItWas) {
  TID3v1Tag tag;
  tag.SetTitle("New");
  const Bytes appendTo = Audio(300);
  const Bytes replaceIn = Concat(Audio(300), TagBlock(0, 1, 1));
  // The two originals need different repairs. After a failed append the stream must shrink back to
  // 300 bytes; after a failed replacement the old tag's bytes must be put back over the part
  // already written.
  for (const Bytes* original : {&appendTo, &replaceIn}) {
    TFailingStream stream(*original);
    stream.failWrites = 1;
    EXPECT_EQ(tag.WriteToStream(stream), MP3ERR_SWrite);
    EXPECT_EQ(stream.bytes(), *original) << "original of " << original->size() << " bytes";
  }
}

// Each operation's status carries the message for the front end, naming
// the operation and the stream's own error.
TEST(ID3v1Tag, StreamErrorsBecomeUnclassifiedAndAreReported) {
  TFailingStream stream(Concat(Audio(300), TagBlock(0, 1, 1)));
  stream.failRead = true;
  TID3v1Tag tag;
  const TMP3Status read = tag.ReadFromStream(stream);
  // Writing fails on a read too, because it has to look for an existing tag before it can choose
  // between replacing and appending. So all three messages end with the same stream error.
  const TMP3Status written = tag.WriteToStream(stream);
  const TMP3Status removed = tag.RemoveFromStream(stream);
  EXPECT_EQ(read, ID3ERR_Unclassified);
  EXPECT_EQ(written, ID3ERR_Unclassified);
  EXPECT_EQ(removed, ID3ERR_Unclassified);
  EXPECT_EQ(read.Status().Alert(), "Reading the ID3v1 tag failed: input/output error");
  EXPECT_EQ(written.Status().Alert(), "Writing the ID3v1 tag failed: input/output error");
  EXPECT_EQ(removed.Status().Alert(), "Removing the ID3v1 tag failed: input/output error");
  // A read that merely found no tag has nothing to report.
  TMemoryStream untagged(Audio(300));
  EXPECT_FALSE(tag.ReadFromStream(untagged).Unexpected());
}

TEST(ID3v1Tag, RemoveCutsOnlyATag) {
  TTempDir dir;
  WriteAll(dir / "a.mp3", Concat(Audio(200), TagBlock(0, 1, 1)));
  TID3v1Tag tag;
  EXPECT_EQ(tag.RemoveFromFile((dir / "a.mp3").string()), MP3ERR_None);
  EXPECT_EQ(ReadAll(dir / "a.mp3"), Audio(200));
  // The tag is gone by now, so a second removal must report that and not cut 128 bytes of audio.
  EXPECT_EQ(tag.RemoveFromFile((dir / "a.mp3").string()), ID3ERR_NoTag);
  EXPECT_EQ(ReadAll(dir / "a.mp3"), Audio(200));
}

TEST(ID3v1Tag, TextAccessorsConvertThroughTheCodePage) {
  TID3v1Tag tag;
  tag.SetTitle("Caf\u00e9 del Mar");  // default code page: ISO-8859-1 bytes
  // The two UTF-8 bytes of the accented letter become one. A field that was set is not padded,
  // unlike one that was read.
  EXPECT_EQ(tag.RawTitle(), "Caf\xe9 del Mar");
  EXPECT_EQ(tag.Title(), "Caf\u00e9 del Mar");

  tag.SetArtist(std::string(40, 'x'));
  EXPECT_EQ(tag.RawArtist().size(), 30u);
  tag.SetYear("20245");
  EXPECT_EQ(tag.Year(), "2024");

  TMemoryStream padded(Concat(Audio(1), [] {
    Bytes b = TagBlock(0, 0, 0);
    // 14 bytes: the text, three spaces, a zero and "junk". Title() ends at the zero and then drops
    // the trailing spaces.
    std::memcpy(b.data() + 3, "Spaced   \0junk", 14);
    return b;
  }()));
  ASSERT_EQ(tag.ReadFromStream(padded), MP3ERR_None);
  EXPECT_EQ(tag.Title(), "Spaced");

  tag.SetCharCode({1251});
  tag.SetAlbum("\u041c\u0438\u0440");  // three letters, three bytes in windows-1251
  EXPECT_EQ(tag.RawAlbum(), "\xcc\xe8\xf0");
  EXPECT_EQ(tag.Album(), "\u041c\u0438\u0440");

  // UTF-8 written by another tagger reads right only with the correction on.
  tag.SetCharCode(TCodePage{65001});
  tag.SetComment("\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fcX");
  EXPECT_EQ(tag.RawComment().size(), 30u);  // 15 whole letters of two bytes, none cut in half
  // Changing the code page leaves the stored bytes alone and only changes how they are read. Each
  // letter's two UTF-8 bytes now come out as two separate characters, until the correction
  // recognises them.
  tag.SetCharCode({});
  EXPECT_NE(tag.Comment().substr(0, 2), "\u00fc");
  tag.SetAutoCorrectCodepage(true);
  EXPECT_EQ(tag.Comment().substr(0, 2), "\u00fc");
}

TEST(ID3v1Tag, GenreAndTrackAccessors) {
  TID3v1Tag tag;
  // The name is matched without regard to case, and Genre() gives back the spelling of the table.
  tag.SetGenre("rock");
  EXPECT_EQ(tag.GenreNumber(), 17);
  EXPECT_EQ(tag.Genre(), "Rock");
  tag.SetGenre("Synthpop");  // number 147, beyond the names the accessors know
  EXPECT_EQ(tag.GenreNumber(), 255);
  EXPECT_EQ(tag.Genre(), "");
  EXPECT_STREQ(ID3v1GenreName(0), "Blues");
  EXPECT_STREQ(ID3v1GenreName(147), "Synthpop");
  EXPECT_EQ(ID3v1GenreName(148), nullptr);

  tag.SetComment(std::string(30, 'c'));
  // The track must be set after the comment here, as it is SetTrack that cuts the 30 characters to
  // 28.
  tag.SetTrack("12");
  EXPECT_EQ(tag.TrackNumber(), 12);
  EXPECT_EQ(tag.Track(), "12");
  EXPECT_EQ(tag.RawComment().size(), 28u);  // ID3v1.1 keeps two bytes for the track
  // Only whole numbers from 1 to 255 are tracks, since the track has one byte and zero there means
  // none. Refused text sets the track to 0; the 12 set before does not survive.
  for (const char* bad : {"0", "256", "7a", "", "-1"}) {
    tag.SetTrack(bad);
    EXPECT_EQ(tag.TrackNumber(), 0) << bad;
  }

  TMemoryStream stream(Audio(50));
  // A valid track again after the refused ones, so that the tag is written as ID3v1.1 and both
  // version and track can be read back.
  tag.SetTrack("9");
  ASSERT_EQ(tag.WriteToStream(stream), MP3ERR_None);
  TID3v1Tag back;
  ASSERT_EQ(back.ReadFromStream(stream), MP3ERR_None);
  EXPECT_EQ(back.Version(), 1);
  EXPECT_EQ(back.TrackNumber(), 9);
}

}  // namespace
}  // namespace brim
