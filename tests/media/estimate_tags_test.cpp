// The tag part of the estimate against the copy itself: for each shape of
// ID3v2 tag a source may have, the file the copy makes from a new file of the
// estimated audio size must be exactly as large as the estimate.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/copy_tags.h"
#include "media/bitrate_table.h"
#include "media/file_scan.h"
#include "media_test_support.h"
#include "support/id3v2_fixtures.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

TBytes V3Text(const std::string& id, const std::string& text) { return Frame(3, id, TextBody(text)); }

TEST(EstimateTags, EveryTagShapeIsEstimatedAtTheSizeTheCopyWrites) {
  const TBytes frames = Cat({V3Text("TIT2", "Title"), V3Text("TPE1", "Artist"), Frame(3, "APIC", FakeAudio(3000, 7))});
  const TBytes id3v1 = Cat({Text("TAG"), TBytes(125, 'a')});
  const TBytes v4Title = Frame(4, "TIT2", TextBody("Title"));
  const struct {
    const char* name;
    TBytes tag;
    bool id3v1;
    bool padded;  // what the scan must report
  } cases[] = {
      {"frames then zero padding", Tag(3, 0, frames, 700), false, true},
      {"frames that fill the tag", Tag(3, 0, frames), false, false},
      {"frames that fill the tag, and an ID3v1 tag", Tag(3, 0, frames), true, false},
      {"2.2 frames that fill the tag", Tag(2, 0, Cat({Frame(2, "TT2", TextBody("Title")), Frame(2, "PIC", FakeAudio(900))})),
       false, false},
      {"2.4 frames that fill the tag", Tag(4, 0, v4Title), false, false},
      // The footer ends the frames as padding does.
      {"2.4 frames and a footer",
       Cat({Tag(4, 0x10, v4Title), Text("3DI"), TBytes{4, 0, 0x10}, Syncsafe(static_cast<uint32_t>(v4Title.size()))}),
       false, true},
      {"two bytes after the frames, fewer than an ID", Tag(3, 0, Cat({frames, TBytes{0, 0}})), false, true},
      // A frame whose body runs past the tag's end is dropped, and with it the padding.
      {"a last frame that runs past the end", Tag(3, 0, Cat({frames, Frame(3, "TALB", TextBody("Album"), 0, 500)})),
       false, false},
      {"a last frame header cut short", Tag(3, 0, Cat({frames, Text("TALB"), TBytes{0, 0}})), false, false},
      {"an empty tag", Tag(3, 0, {}), false, false},
      {"an empty tag with padding", Tag(3, 0, {}, 300), true, true},
      // Unreadable frames: a title alone, padded.
      {"a 2.2 tag with compression", Tag(2, 0x40, Frame(2, "TT2", TextBody("Title"))), false, true},
      // Unsynchronised as a whole (no 0xFF in it, so the copy keeps its size).
      {"unsynchronised, frames that fill it", Tag(3, 0x80, V3Text("TIT2", "Title")), false, false},
      {"unsynchronised, with padding", Tag(3, 0x80, V3Text("TIT2", "Title"), 100), false, true},
  };
  const TBytes audio = ReadAll(ToneFixture());
  TTempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path source = dir / "source.mp3", made = dir / "made.lite.mp3";
    WriteAll(source, Cat({c.tag, audio, c.id3v1 ? id3v1 : TBytes{}}));
    const TMpegScan scan = InspectMpegFile(source.string());
    ASSERT_TRUE(scan.valid);
    EXPECT_GT(scan.basis.id3v2Bytes, 0);
    EXPECT_EQ(scan.basis.id3v2Padded, c.padded);
    EXPECT_EQ(scan.basis.id3v1, c.id3v1);
    // A stand-in for the new file: as many audio bytes as the estimate counts.
    for (int choice : {5, 13, 14}) {
      TSizeBasis untagged = scan.basis;
      untagged.id3v2Bytes = 0;
      untagged.id3v1 = false;
      WriteAll(made, FakeAudio(static_cast<size_t>(EstimateNewSize(untagged, choice)), choice));
      const TStatus copied = CopyTags(source.string(), made.string());
      ASSERT_TRUE(copied.Ok()) << copied.Text();
      EXPECT_EQ(static_cast<int64_t>(fs::file_size(made)), EstimateNewSize(scan.basis, choice))
          << BitrateChoiceTexts()[choice];
    }
  }
}

}  // namespace
}  // namespace brim::test
