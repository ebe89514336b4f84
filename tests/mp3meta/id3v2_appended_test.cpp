// Where an ID3v2 tag after the audio is found, and what is not taken for one.
#include <gtest/gtest.h>

#include <algorithm>

#include "mp3meta/id3v2_appended.h"
#include "support/id3v2_fixtures.h"
#include "support/test_support.h"

namespace brim {
namespace {

using test::Cat;
using test::TBytes;

// The footer is the tag's first ten bytes with the ID turned into "3DI", so version, flags and
// size agree with the header. The caller must already have set flag 0x10 in the tag, since nothing
// here changes the flags.
TBytes WithFooter(const TBytes& tag) {
  TBytes footer(tag.begin(), tag.begin() + 10);
  std::copy_n("3DI", 3, footer.begin());
  return Cat({tag, footer});
}

TEST(AppendedId3v2, FoundOnlyWhereItEndsAtTheAudiosEnd) {
  const TBytes audio(3000, 0x11);
  const TBytes v1 = Cat({test::Text("TAG"), TBytes(125, 0)});
  const TBytes footed = WithFooter(test::Tag(4, 0x10, test::Frame(4, "TIT2", test::TextBody("x"))));
  const TBytes plain = test::Tag(3, 0, test::Frame(3, "TIT2", test::TextBody("y")));
  struct Case { const char* name; TBytes file; int64_t offset; bool footer; };
  // An offset of -1 stands for no appended tag. The one computed offset is 3022: the leading tag
  // takes 10 header bytes, 10 frame header bytes and 2 of text, then come 3000 of audio.
  const Case cases[] = {
      {"footer at the end", Cat({audio, footed}), 3000, true},
      {"footer before ID3v1", Cat({audio, footed, v1}), 3000, true},
      {"no footer, before ID3v1", Cat({audio, plain, v1}), 3000, false},
      {"after a leading tag", Cat({plain, audio, footed}), static_cast<int64_t>(plain.size() + 3000), true},
      {"leading tag only", Cat({footed, audio}), -1, false},
      {"leading 2.4 tag with footer and nothing else", footed, -1, false},
      {"a tag that does not reach the end", Cat({audio, plain, TBytes(5, 0x11)}), -1, false},
      {"footer whose header disagrees", Cat({audio, TBytes(plain.begin(), plain.end() - 1),
                                             TBytes(footed.end() - 10, footed.end())}), -1, false},
      {"no tag", audio, -1, false},
  };
  for (const Case& c : cases) {
    TMemoryStream stream(c.file);
    TID3v2AppendedTag tag;
    tag.ReadFromStream(stream);
    EXPECT_EQ(tag.Offset(), c.offset) << c.name;
    EXPECT_EQ(tag.HasFooter(), c.footer) << c.name;
    // With an offset of -1 the iterator would point before the file's first byte, so bytes are
    // compared only where a tag is expected.
    if (c.offset >= 0)
      EXPECT_TRUE(std::equal(tag.Bytes().begin(), tag.Bytes().end(), c.file.begin() + c.offset)) << c.name;
  }
}

TEST(AppendedId3v2, WrittenBeforeTheTargetsId3v1ReplacingItsAppendedTag) {
  test::TTempDir dir;
  const TBytes audio(3000, 0x11);
  const TBytes v1 = Cat({test::Text("TAG"), TBytes(125, 7)});
  const TBytes first = WithFooter(test::Tag(4, 0x10, test::Frame(4, "TIT2", test::TextBody("first"))));
  // Its text is five bytes longer than the first tag's, so replacing that one has to move the
  // ID3v1 tag behind it.
  const TBytes second = WithFooter(test::Tag(4, 0x10, test::Frame(4, "TIT2", test::TextBody("second one"))));
  test::WriteAll(dir / "source.mp3", Cat({audio, second}));
  test::WriteAll(dir / "target.mp3", Cat({audio, first, v1}));
  TID3v2AppendedTag tag;
  ASSERT_EQ(tag.ReadFromFile((dir / "source.mp3").string()), MP3ERR_None);
  ASSERT_EQ(tag.WriteToFile((dir / "target.mp3").string()), MP3ERR_None) << tag.WriteError();
  EXPECT_EQ(test::ReadAll(dir / "target.mp3"), Cat({audio, second, v1}));
  // Onto a file without one: after its audio.
  test::WriteAll(dir / "bare.mp3", Cat({audio, v1}));
  // The tag object is written a second time without being read again, so the earlier write must
  // have left its bytes intact.
  ASSERT_EQ(tag.WriteToFile((dir / "bare.mp3").string()), MP3ERR_None);
  EXPECT_EQ(test::ReadAll(dir / "bare.mp3"), Cat({audio, second, v1}));
}

}  // namespace
}  // namespace brim
