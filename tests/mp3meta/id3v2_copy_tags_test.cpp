// Copying tags from a source MP3 onto a converted file, end to end through
// brimtavel-cli copy-tags, checked with another implementation (mutagen).
#include <gtest/gtest.h>

#include "batch/copy_tags.h"
#include "mp3meta/id3v2_tag.h"
#include "support/id3v2_fixtures.h"
#include "support/test_support.h"

namespace brim {
namespace {

using namespace test;
namespace fs = std::filesystem;

constexpr const char* kDebianPython = "/usr/bin/python3";  // has python3-mutagen

// The script goes in through -c, so the entries of args reach it as sys.argv[1] onwards. The
// result is the program's exit status, and callers print out when that is not 0.
int Python(const std::string& script, const std::vector<std::string>& args, std::string* out) {
  std::vector<std::string> argv = {kDebianPython, "-c", script};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, out);
}

TEST(ID3v2CopyTags, CopyTagsCommandCarriesBothTagsOntoTheNewFile) {
  TTempDir dir;
  const fs::path source = dir / "source.mp3", target = dir / "target.lite.mp3";
  ASSERT_TRUE(MakeToneMp3(source, {.seconds = 1.0}));
  // Bitrate and pitch differ from the source's, so audio copied over along with the tags would
  // show up in the comparison below.
  ASSERT_TRUE(MakeToneMp3(target, {.seconds = 1.0, .bitrate = "64k", .frequency = 880.0}));
  std::string out;
  // The source: a 2.3 tag with text and a picture, and an ID3v1 tag. The
  // target already has a tag of its own (as an encoder may write), to be replaced.
  ASSERT_EQ(Python("import sys\n"
                   "from mutagen.id3 import ID3, TIT2, TPE1, APIC, TRCK\n"
                   "t = ID3()\n"
                   "t.add(TIT2(encoding=1, text='Stra\\u00dfe \\u266b'))\n"
                   "t.add(TPE1(encoding=0, text='Artist'))\n"
                   "t.add(TRCK(encoding=0, text='7'))\n"
                   "t.add(APIC(encoding=0, mime='image/jpeg', type=3, desc='', data=bytes(range(256))*40))\n"
                   "t.save(sys.argv[1], v2_version=3, v1=2)\n"
                   "o = ID3()\n"
                   "o.add(TIT2(encoding=3, text='encoder title'))\n"
                   "o.add(TPE1(encoding=3, text='x' * 5000))\n"
                   "o.save(sys.argv[2], v2_version=4, padding=lambda info: 0)\n",
                   {source.string(), target.string()}, &out),
            0)
      << out;
  // Taken before the command runs, because it serves twice: to show that the source stays
  // unwritten, and to supply the 128 ID3v1 bytes expected at the target's end.
  const TBytes sourceBefore = ReadAll(source);
  TID3v2Tag old;
  ASSERT_EQ(old.ReadFromFile(target.string()), MP3ERR_None);
  // The audio starts where the target's own tag ends, and old.Size() gives that place only for the
  // file as it is now. This must therefore be cut out before copy-tags replaces the tag.
  const TBytes targetAudio = [&] {
    const TBytes all = ReadAll(target);
    return TBytes(all.begin() + old.Size(), all.end());
  }();

  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "copy-tags", source.string(), target.string()}, &out), 0) << out;

  EXPECT_TRUE(ReadAll(source) == sourceBefore) << "the source was written";
  // Reading back with mutagen keeps an error shared by this program's reader and writer from
  // hiding itself. The version printed must be 3, the source's, although the target's own tag was
  // 2.4; the picture is 256 * 40 = 10240 bytes.
  ASSERT_EQ(Python("import sys\n"
                   "from mutagen.id3 import ID3\n"
                   "t = ID3(sys.argv[1])\n"
                   "print(t.version[1], str(t['TIT2']), str(t['TPE1']), str(t['TRCK']),\n"
                   "      len(t.getall('APIC')[0].data), t.getall('APIC')[0].data == bytes(range(256))*40)\n",
                   {target.string()}, &out),
            0)
      << out;
  // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
  // the "e" of the title is one.
  EXPECT_EQ(out, "3 Stra\xC3\x9F" "e \xE2\x99\xAB Artist 7 10240 True\n");

  // Audio untouched behind the new tag; the ID3v1 tag appended after it.
  TID3v2Tag now;
  ASSERT_EQ(now.ReadFromFile(target.string()), MP3ERR_None);
  const TBytes after = ReadAll(target);
  // Size() counts the header and the padding as well as the frames, so tag, audio and the 128
  // bytes of ID3v1 must account for the whole file.
  ASSERT_EQ(after.size(), now.Size() + targetAudio.size() + 128);
  EXPECT_TRUE(TBytes(after.begin() + now.Size(), after.end() - 128) == targetAudio);
  EXPECT_TRUE(TBytes(after.end() - 128, after.end()) == TBytes(sourceBefore.end() - 128, sourceBefore.end()));
  EXPECT_EQ(after.size() % 2048, 0u) << "rebuilt with padding to a whole cluster";
}

TEST(ID3v2CopyTags, SourceWithoutTagsLeavesTheTargetAlone) {
  TTempDir dir;
  const fs::path source = dir / "plain.bin", target = dir / "t.mp3";
  WriteAll(source, FakeAudio(4000));
  const TBytes before = Cat({Tag(3, 0, Frame(3, "TIT2", TextBody("mine")), 20), FakeAudio(3000, 2)});
  WriteAll(target, before);
  EXPECT_TRUE(CopyTags(source.string(), target.string()).Ok());
  EXPECT_EQ(ReadAll(target), before);
  // A source that does not exist is treated like one without tags: there is nothing to copy, so
  // the result is Ok and the target keeps its bytes.
  EXPECT_TRUE(CopyTags((dir / "missing.mp3").string(), target.string()).Ok());
  EXPECT_EQ(ReadAll(target), before);
  // A target that is gone is a failure, not a silent success.
  const TStatus gone = CopyTags(source.string(), (dir / "gone.mp3").string());
  EXPECT_FALSE(gone.Ok());
  EXPECT_NE(gone.Text().find("gone.mp3"), std::string::npos) << gone.Text();
}

// A full temporary folder plays no part: copy-tags builds the new tag in
// memory and rebuilds the target beside itself, writing nothing there.
TEST(ID3v2CopyTags, FullTemporaryFolderPlaysNoPart) {
  TTempDir dir;
  const fs::path source = dir / "s.mp3", target = dir / "t.mp3", tmp = dir / "tmp";
  fs::create_directories(tmp);
  const TBytes frame = Frame(3, "TIT2", TextBody("from the source"));
  WriteAll(source, Cat({Tag(3, 0, frame, 0), FakeAudio(3000)}));
  const TBytes audio = FakeAudio(2000, 2);
  // The target's tag is 25 bytes and the source's 36, neither with padding, so the new tag does
  // not fit in the old one's place and the file has to be rebuilt.
  WriteAll(target, Cat({Tag(3, 0, Frame(3, "TIT2", TextBody("mine")), 0), audio}));
  TSpawnOptions full;
  // TMPDIR and BRIM_FULL_DIR must name the same folder; otherwise a temporary file could land
  // elsewhere and the test would not notice it.
  full.env = {std::string("LD_PRELOAD=") + BRIM_FULL_DISK_SHIM, "BRIM_FULL_DIR=" + tmp.string(),
              "TMPDIR=" + tmp.string()};
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "copy-tags", source.string(), target.string()}, &out, full), 0) << out;
  // No padding is expected, as the source's tag has none: the result is 36 + 2000 = 2036 bytes,
  // not rounded up to 2048 as in the first test.
  EXPECT_EQ(ReadAll(target), Cat({Tag(3, 0, frame, 0), audio}));
  // A default-constructed directory_iterator is the end iterator, so equality means that the
  // folder is empty.
  EXPECT_EQ(fs::directory_iterator(tmp), fs::directory_iterator());
}

// Exit status 1 reports a copy that failed, and 2 a command line that was refused before any
// copying.
TEST(ID3v2CopyTags, CommandErrors) {
  TTempDir dir;
  const fs::path source = dir / "s.mp3";
  const TBytes bytes = Cat({Tag(3, 0, Frame(3, "TIT2", TextBody("s")), 20), FakeAudio(1000)});
  WriteAll(source, bytes);
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "copy-tags", source.string(), (dir / "none.mp3").string()}, &out), 1);
  EXPECT_NE(out.find("none.mp3"), std::string::npos) << out;
  // The failed copy must not leave a new file under the target's name.
  EXPECT_FALSE(fs::exists(dir / "none.mp3"));
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "copy-tags", source.string()}, &out), 2);
  // The source stands in both places, so the byte comparison that follows shows whether the
  // refused command touched it.
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "copy-tags", "--force", source.string(), source.string()}, &out), 2);
  EXPECT_EQ(ReadAll(source), bytes);
}

}  // namespace
}  // namespace brim
