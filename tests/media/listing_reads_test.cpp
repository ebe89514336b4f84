// What listing learns of each file, and what that costs: one open and a few
// reads of large blocks per file, whatever pictures its tags hold, with every
// fact of the row as a scan of the file gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "media/file_scan.h"
#include "media/media_controller.h"
#include "media_test_support.h"
#include "mp3meta/streams.h"
#include "support/id3v2_fixtures.h"
#include "support/mpeg_sources.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kCoverBytes = 1 << 20;
constexpr int64_t kBlock = TBlockReadStream::kBlockBytes;

// The read calls this process has made and the bytes they brought, as the
// kernel counts them (read and pread alike).
struct TReadCount {
  int64_t calls = 0;
  int64_t bytes = 0;
};
TReadCount ProcessReads() {
  std::ifstream io("/proc/self/io");
  TReadCount count;
  std::string key;
  int64_t value = 0;
  while (io >> key >> value) {
    if (key == "syscr:") count.calls = value;
    if (key == "rchar:") count.bytes = value;
  }
  return count;
}

// A stream that counts the reads made of it.
class TCountingStream final : public TStream {
 public:
  explicit TCountingStream(TStream& inner) : inner_(inner) {}
  int64_t Size() const override { return inner_.Size(); }
  int64_t Position() const override { return inner_.Position(); }
  void Seek(int64_t position) override { inner_.Seek(position); }
  int64_t Read(void* buffer, int64_t count) override {
    ++reads;
    const int64_t n = inner_.Read(buffer, count);
    bytes += n;
    return n;
  }
  void Write(const void* buffer, int64_t count) override { inner_.Write(buffer, count); }
  void SetSize(int64_t size) override { inner_.SetSize(size); }

  int64_t reads = 0;
  int64_t bytes = 0;

 private:
  TStream& inner_;
};

TBytes V3Text(const std::string& id, const std::string& text) { return Frame(3, id, TextBody(text)); }
TBytes V4Text(const std::string& id, const std::string& text) { return Frame(4, id, TextBody(text)); }
TBytes Cover(int version) {
  return Frame(version, "APIC", Cat({TBytes{0}, Text("image/jpeg"), TBytes{0, 3, 0}, FakeAudio(kCoverBytes, 5)}));
}
// A 2.4 tag with a footer around frames.
TBytes V4WithFooter(const TBytes& frames) {
  return Cat({Tag(4, 0x10, frames), Text("3DI"), TBytes{4, 0, 0x10}, Syncsafe(static_cast<uint32_t>(frames.size()))});
}
const TBytes kId3v1 = Cat({Text("TAG"), TBytes(125, 'a')});

// The shapes of file a listing meets, each with what its row must say beside
// what the bare audio says: the ID3v2 bytes a copy writes, whether it pads,
// the ID3v1 tag and the appended tag.
struct TShape {
  const char* name;
  TBytes before;  // ahead of the audio
  TBytes after;   // after the audio
  int64_t id3v2Bytes;
  bool padded;
  bool id3v1;
  int64_t appended_bytes;
};

std::vector<TShape> Shapes() {
  const TBytes v3Frames = Cat({V3Text("TIT2", "Title"), V3Text("TPE1", "Artist"), Cover(3)});
  const TBytes v4Frames = Cat({V4Text("TIT2", "Title"), Cover(4)});
  const TBytes appended = V4WithFooter(V4Text("TALB", "Album"));
  // A tag that carries MPEG frames of its own, an embedded clip in another
  // format: the audio is what follows the tag, as a decoder plays it.
  const TBytes clip = LayerOneTone(1, 48000, 20);
  const TBytes clipFrames =
      Cat({V3Text("TIT2", "Title"),
           Frame(3, "GEOB", Cat({TBytes{0}, Text("audio/mpeg"), TBytes{0}, Text("clip.mp2"), TBytes{0, 0}, clip}))});
  return {
      {"a 2.3 tag with a 1 MiB cover and padding, an ID3v1 tag", Tag(3, 0, v3Frames, 700), kId3v1,
       10 + static_cast<int64_t>(v3Frames.size()), true, true, 0},
      {"a 2.4 tag with a 1 MiB cover and a footer, an appended tag", V4WithFooter(v4Frames), appended,
       10 + static_cast<int64_t>(v4Frames.size()), true, false, static_cast<int64_t>(appended.size())},
      {"a tag holding MPEG frames of another format", Tag(3, 0, clipFrames), {},
       10 + static_cast<int64_t>(clipFrames.size()), false, false, 0},
      {"no tags", {}, {}, 0, false, false, 0},
  };
}

class ListingReads : public ::testing::Test {
 protected:
  TTempDir tmp;
  TFakeFrontEnd fe;
  TMediaController c{fe, fe};

  fs::path Make(const TShape& shape) {
    const fs::path path = tmp / "source.mp3";
    WriteAll(path, Cat({shape.before, ReadAll(ToneFixture()), shape.after}));
    return path;
  }
};

// Listing a file reads it in a few blocks: its first, the one where the audio
// begins past the cover, its last. The cover itself is skipped, where it used
// to be read whole, twice, 512 bytes at a time (bench/plan_syscalls.sh counts
// the opens as well).
TEST_F(ListingReads, AFileWithALargeCoverTakesAFewReadsOfBlocks) {
  for (const TShape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const fs::path path = Make(shape);
    c.ClearList();
    const TReadCount before = ProcessReads();
    ASSERT_EQ(c.AddPaths({path.string()}).count, 1);
    const TReadCount after = ProcessReads();
    ASSERT_EQ(Types(c), std::vector<TRowType>{TRowType::Mp3});
    EXPECT_LE(after.calls - before.calls, 4);
    EXPECT_LE(after.bytes - before.bytes, 4 * kBlock);

    // The scan of a stream open already, through a stream that counts.
    TFileStream file(path.string(), TFileStream::Mode::Read);
    TCountingStream counted(file);
    EXPECT_TRUE(InspectMpegStream(counted).valid);
    EXPECT_LE(counted.reads, 4);
    EXPECT_LE(counted.bytes, 4 * kBlock);
  }
}

// Each row gets from its one scan the type, the size, the play time and the
// size basis with the tags' facts; the audio's own facts are those of the
// bare audio, whatever comes before or after it.
TEST_F(ListingReads, EachRowGetsTheFactsOfItsFile) {
  const TMpegScan bare = InspectMpegFile(ToneFixture().string());
  ASSERT_TRUE(bare.valid);
  ASSERT_EQ(bare.basis.samplerate, 44100);
  for (const TShape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const fs::path path = Make(shape);
    c.ClearList();
    ASSERT_EQ(c.AddPaths({path.string()}).count, 1);
    EXPECT_EQ(c.Row(0).type, TRowType::Mp3);
    EXPECT_EQ(c.Row(0).size, static_cast<int64_t>(fs::file_size(path)));
    EXPECT_EQ(c.Row(0).seconds, bare.duration);
    TSizeBasis expected = bare.basis;
    expected.id3v2Bytes = shape.id3v2Bytes;
    expected.id3v2Padded = shape.padded;
    expected.id3v1 = shape.id3v1;
    expected.appended_bytes = shape.appended_bytes;
    ASSERT_EQ(c.RowCount(), 1u);
    EXPECT_EQ(c.Row(0).basis, expected);

    const TMpegScan scan = InspectMpegFile(path.string());
    EXPECT_TRUE(scan.opened);
    EXPECT_EQ(scan.size, static_cast<int64_t>(fs::file_size(path)));
    EXPECT_EQ(scan.basis, expected);
  }
}

// A tag whose size claims more than it holds, past all the audio but short
// of the file's end, hides the audio from a search that starts after it; the
// audio is then found where it is, as before.
TEST_F(ListingReads, ATagThatClaimsTheAudioStillLeavesItFound) {
  const TBytes frames = V3Text("TIT2", "Title");
  const TBytes audio = ReadAll(ToneFixture());
  const TBytes trailer(300, 0);
  const fs::path path = tmp / "claims.mp3";
  WriteAll(path, Cat({Tag(3, 0, frames, 0, static_cast<int64_t>(frames.size() + audio.size() + 100)), audio, trailer}));
  const TMpegScan bare = InspectMpegFile(ToneFixture().string());
  const TMpegScan scan = InspectMpegFile(path.string());
  ASSERT_TRUE(scan.valid);
  EXPECT_EQ(scan.basis.samples, bare.basis.samples);
  EXPECT_EQ(scan.basis.samplerate, bare.basis.samplerate);
  EXPECT_EQ(scan.size, static_cast<int64_t>(fs::file_size(path)));
}

}  // namespace
}  // namespace brim::test
