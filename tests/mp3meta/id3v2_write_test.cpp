// Writing ID3v2 tags: in place versus rebuild with its padding figures, the
// empty tag, unsynchronisation on writing, frame flags, no temporary files,
// and targets that cannot take a rebuild.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "mp3meta/id3v2_tag.h"
#include "support/id3v2_fixtures.h"
#include "support/test_support.h"

namespace brim {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Points the temporary folder of tag writes at a folder of the test's own, so
// what the writes leave behind there can be checked.
class TTmpDirOverride {
 public:
  explicit TTmpDirOverride(const fs::path& dir) : env_("TMPDIR", (fs::create_directories(dir), dir.string())) {}

 private:
  TScopedEnv env_;
};

size_t CountEntries(const fs::path& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TBytes Slice(const TBytes& b, size_t from, size_t n = std::string::npos) {
  n = std::min(n, b.size() - from);
  return TBytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
}

// The source of the figures below: one 2.3 frame of 1990 bytes (2000 with the
// tag header) followed by padding.
const TBytes kFrame1990 = Frame(3, "PRIV", FakeAudio(1980, 7));

void ReadSource(TID3v2Tag& tag, const TBytes& bytes) {
  TMemoryStream s(bytes);
  ASSERT_EQ(tag.ReadFromStream(s), MP3ERR_None);
}

// A target whose present tag is oldTag bytes long, followed by audio.
TBytes Target(uint32_t oldTag, const TBytes& audio) {
  const TBytes frame = Frame(3, "TIT2", TextBody("old"));
  return Cat({Tag(3, 0, frame, oldTag - 10 - static_cast<uint32_t>(frame.size())), audio});
}

struct ID3v2Write : ::testing::Test {
  TTempDir dir;
  TTmpDirOverride tmp{dir / "tmp"};
  fs::path target = dir / "target.mp3";
};

TEST_F(ID3v2Write, FitsIntoTheOldTagWithRoomToSpare_WrittenInPlace) {
  TID3v2Tag tag;
  ReadSource(tag, Tag(3, 0, kFrame1990, 100));
  const TBytes audio = FakeAudio(3000);
  const TBytes before = Target(4096, audio);
  WriteAll(target, before);

  ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None);
  EXPECT_EQ(tag.DataSize(), 2000u);
  EXPECT_EQ(tag.PaddingSize(), 2096u);
  EXPECT_EQ(tag.Size(), 4096u);
  const TBytes after = ReadAll(target);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(Slice(after, 0, 2000), Tag(3, 0, kFrame1990, 0, 4086));
  EXPECT_EQ(Slice(after, 2000, 2096), TBytes(2096, 0));
  EXPECT_EQ(Slice(after, 4096), audio);
  EXPECT_EQ(CountEntries(dir / "tmp"), 0u) << "temporary files left behind";
}

TEST_F(ID3v2Write, RebuildPadsToAMultipleOf2048CountingAnID3v1Tag) {
  struct Case {
    const char* name;
    bool id3v1AtEnd;
    uint32_t padding;
    size_t length;
  } cases[] = {
      {"room kept for an ID3v1 tag", false, 1136, 5003136},  // 2000 + 5000000 + 128 = 5002128
      {"ID3v1 tag already there", true, 1264, 5003264},      // 2000 + 5000000 = 5002000
  };
  for (const auto& c : cases) {
    TID3v2Tag tag;
    ReadSource(tag, Tag(3, 0, kFrame1990, 100));
    TBytes audio = FakeAudio(5000000);
    if (c.id3v1AtEnd) std::copy_n("TAG", 3, audio.end() - 128);
    WriteAll(target, Target(2030, audio));  // 2000 + 30: not enough to spare

    ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None) << c.name;
    EXPECT_EQ(tag.PaddingSize(), c.padding) << c.name;
    EXPECT_EQ(tag.Size(), 2000 + c.padding) << c.name;
    const TBytes after = ReadAll(target);
    EXPECT_EQ(after.size(), c.length) << c.name;
    EXPECT_EQ((after.size() + (c.id3v1AtEnd ? 0 : 128)) % 2048, 0u) << c.name;
    EXPECT_EQ(Slice(after, 0, 2000), Tag(3, 0, kFrame1990, 0, 2000 + c.padding - 10)) << c.name;
    EXPECT_EQ(Slice(after, 2000, c.padding), TBytes(c.padding, 0)) << c.name;
    EXPECT_TRUE(Slice(after, 2000 + c.padding) == audio) << c.name;
  }
  EXPECT_EQ(CountEntries(dir / "tmp"), 0u);
  EXPECT_EQ(CountEntries(dir.path()), 2u) << "only the target and the temporary folder";
}

// A target shorter than 128 bytes has no last 128 bytes to look at for an
// ID3v1 tag: no room is kept for one, and the rebuilt file itself is a whole
// number of clusters.
TEST_F(ID3v2Write, RebuildOfATargetShorterThan128BytesKeepsNoID3v1Room) {
  TID3v2Tag tag;
  ReadSource(tag, Tag(3, 0, kFrame1990, 100));
  const TBytes audio = FakeAudio(50);
  WriteAll(target, audio);
  ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None);
  EXPECT_EQ(tag.PaddingSize(), 2046u);  // 2048 - (2000 + 50) % 2048
  const TBytes after = ReadAll(target);
  EXPECT_EQ(after.size(), 4096u);
  EXPECT_EQ(Slice(after, 2000 + 2046), audio);
}

TEST_F(ID3v2Write, SourceWithoutPaddingIsRebuiltWithoutPadding) {
  TID3v2Tag tag;
  ReadSource(tag, Tag(3, 0, kFrame1990));  // the frame ends at the tag's end
  ASSERT_FALSE(tag.UsePadding());
  const TBytes audio = FakeAudio(10000);
  WriteAll(target, Target(4096, audio));  // in place would fit, but no padding: rebuild

  ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None);
  EXPECT_EQ(tag.PaddingSize(), 0u);
  EXPECT_EQ(tag.Size(), tag.DataSize());
  EXPECT_EQ(ReadAll(target), Cat({Tag(3, 0, kFrame1990), audio}));  // 2096 bytes shorter
}

TEST_F(ID3v2Write, TargetsWithoutATagOrWithNothingButATag) {
  const TBytes audio = FakeAudio(500);
  TID3v2Tag tag;
  ReadSource(tag, Tag(4, 0, Frame(4, "TIT2", TextBody("new")), 20));

  WriteAll(target, audio);  // no tag: everything is audio
  ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None);
  TBytes after = ReadAll(target);
  EXPECT_EQ(Slice(after, tag.Size()), audio);
  EXPECT_EQ((tag.DataSize() + 500 + 128 + tag.PaddingSize()) % 2048, 0u);

  WriteAll(target, Target(40, {}));  // only an old tag, nothing after it
  ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None);
  after = ReadAll(target);
  EXPECT_EQ(after.size(), tag.Size());
  TID3v2Tag back;
  ASSERT_EQ(back.ReadFromFile(target.string()), MP3ERR_None);
  ASSERT_EQ(back.Frames.size(), 1u);
  EXPECT_EQ(back.Frames[0]->Data(), TextBody("new"));

  // A target header claiming more than the file holds is not a usable tag:
  // nothing of the file is cut away.
  const TBytes broken = Tag(3, 0, {}, 0, 100000);
  WriteAll(target, broken);
  ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None);
  EXPECT_EQ(Slice(ReadAll(target), tag.Size()), broken);
}

TEST_F(ID3v2Write, EmptyTagGetsASingleSpaceTitle) {
  struct Case {
    TBytes source;
    TBytes frame;
  } cases[] = {
      {Tag(2, 0x40, Frame(2, "TT2", TextBody("zipped"))), {'T', 'T', '2', 0, 0, 2, 0x00, 0x20}},
      {Tag(3, 0, {}, 30), {'T', 'I', 'T', '2', 0, 0, 0, 2, 0, 0, 0x00, 0x20}},
  };
  for (const auto& c : cases) {
    TID3v2Tag tag;
    TMemoryStream s(c.source);
    tag.ReadFromStream(s);
    ASSERT_TRUE(tag.Exists());
    ASSERT_TRUE(tag.Frames.empty());
    WriteAll(target, FakeAudio(100));
    ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None);
    const TBytes after = ReadAll(target);
    EXPECT_EQ(Slice(after, 10, c.frame.size()), c.frame);
    EXPECT_EQ(tag.DataSize(), 10 + c.frame.size());
    ASSERT_EQ(tag.Frames.size(), 1u);
  }
}

TEST_F(ID3v2Write, Version3UnsynchronisationCoversTheWholeFramesArea) {
  // A 255-byte frame: its size field ends in FF and the flags after it are 00,
  // a pair that only unsynchronising the frames together catches.
  TBytes body = FakeAudio(255, 3);
  body[10] = 0xFF, body[11] = 0xE0, body[20] = 0xFF, body[21] = 0x00, body[254] = 0xFF;
  const TBytes plain = Cat({Frame(3, "PRIV", body), Frame(3, "TIT2", TextBody("t"))});
  TID3v2Tag tag;
  ReadSource(tag, Tag(3, 0x80, UnSyncBytes(plain), 50));
  ASSERT_EQ(tag.Frames[0]->Data(), body);

  WriteAll(target, FakeAudio(100));
  ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None);
  const TBytes after = ReadAll(target);
  EXPECT_EQ(after[5], 0x80);
  EXPECT_EQ(Slice(after, 10, tag.DataSize() - 10), UnSyncBytes(plain));

  TID3v2Tag back;
  ASSERT_EQ(back.ReadFromFile(target.string()), MP3ERR_None);
  ASSERT_EQ(back.Frames.size(), 2u);
  EXPECT_EQ(back.Frames[0]->Data(), body);
}

TEST_F(ID3v2Write, Version4FrameFlagsOnWriting) {
  const TBytes withFF = {0x41, 0xFF, 0xE0, 0x42};
  const TBytes content = Cat({
      Frame(4, "TIT2", Cat({TBytes{0, 0, 0, 10}, TextBody("123456789")}), 0x01),  // indicator
      Frame(4, "TALB", TextBody("plain"), 0x02),                                  // flag, no FF
      Frame(4, "PRIV", UnSyncBytes(withFF), 0x02),
  });
  for (bool unsync : {false, true}) {
    TID3v2Tag tag;
    ReadSource(tag, Tag(4, unsync ? 0x80 : 0, content, 10));
    WriteAll(target, FakeAudio(100));
    ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None);
    const TBytes after = ReadAll(target);
    size_t at = 10;
    // Indicator taken out: flag 0x01 cleared, size 10.
    EXPECT_EQ(Slice(after, at, 20), Frame(4, "TIT2", TextBody("123456789")));
    at += 20;
    // Nothing to unsynchronise: flag 0x02 cleared, size as read.
    EXPECT_EQ(Slice(after, at, 16), Frame(4, "TALB", TextBody("plain")));
    at += 16;
    // Unsynchronised again only in a tag that asks for it.
    const TBytes priv = unsync ? Frame(4, "PRIV", UnSyncBytes(withFF), 0x02) : Frame(4, "PRIV", withFF);
    EXPECT_EQ(Slice(after, at, priv.size()), priv) << unsync;
    EXPECT_EQ(tag.DataSize(), at + priv.size());
    TID3v2Tag back;
    ASSERT_EQ(back.ReadFromFile(target.string()), MP3ERR_None);
    ASSERT_EQ(back.Frames.size(), 3u);
    EXPECT_EQ(back.Frames[2]->Data(), withFF);
  }
}

TEST_F(ID3v2Write, FrameOfVersion3WithGroupingKeepsItsGroupByte) {
  const TBytes content = Cat({Frame(3, "TIT2", Cat({TBytes{9}, TextBody("g")}), 0x20),
                              Frame(3, "APIC", Text("compressed"), 0x80)});
  TID3v2Tag tag;
  ReadSource(tag, Tag(3, 0, content, 10));
  WriteAll(target, FakeAudio(100));
  ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None);
  EXPECT_EQ(Slice(ReadAll(target), 10, content.size()), content);
}

TEST_F(ID3v2Write, MissingTargetIsNotCreated) {
  TID3v2Tag tag;
  ReadSource(tag, Tag(3, 0, kFrame1990, 10));
  EXPECT_EQ(tag.WriteToFile(target.string()), MP3ERR_NoFile);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(tag.WriteToFile(dir.path().string()), MP3ERR_FOpenRW);  // a folder
}

TEST_F(ID3v2Write, RebuildKeepsPermissionsAndSymbolicLinks) {
  TID3v2Tag tag;
  ReadSource(tag, Tag(3, 0, kFrame1990, 10));
  WriteAll(target, FakeAudio(1000));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path link = dir / "link.mp3";
  fs::create_symlink(target.filename(), link);

  ASSERT_EQ(tag.WriteToFile(link.string()), MP3ERR_None);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Slice(ReadAll(target), tag.Size()), FakeAudio(1000));
}

TEST_F(ID3v2Write, StreamWriteMatchesFileWrite) {
  const TBytes before = Target(100, FakeAudio(3000));
  WriteAll(target, before);
  TID3v2Tag a, b;
  ReadSource(a, Tag(4, 0x80, Frame(4, "PRIV", TBytes{0xFF, 0xFF}), 40));
  ReadSource(b, Tag(4, 0x80, Frame(4, "PRIV", TBytes{0xFF, 0xFF}), 40));
  ASSERT_EQ(a.WriteToFile(target.string()), MP3ERR_None);
  TMemoryStream mem(before);
  ASSERT_EQ(b.WriteToStream(mem), MP3ERR_None);
  EXPECT_EQ(mem.Bytes(), ReadAll(target));
  EXPECT_EQ(CountEntries(dir / "tmp"), 0u);
}

// The bytes a write would put before a file's content, built in memory, are
// byte for byte those a write onto that untagged file puts there: with
// padding up to the cluster (an ID3v1 tag at the end counted or not), without
// padding, unsynchronised, an empty tag given its title, a short file. No
// temporary file is made and the stream is only read.
TEST_F(ID3v2Write, RenderBeforeIsWhatAWriteOntoAnUntaggedFilePutsThere) {
  TBytes id3v1 = Text("TAG");
  id3v1.resize(128, 'x');
  const struct {
    const char* what;
    TBytes tag;
    TBytes content;
  } cases[] = {
      {"padded", Tag(3, 0, kFrame1990, 100), FakeAudio(3000)},
      {"padded, ID3v1 at the end", Tag(3, 0, kFrame1990, 100), Cat({FakeAudio(3000), id3v1})},
      {"no padding", Tag(3, 0, kFrame1990), FakeAudio(5000)},
      {"2.4 unsynchronised", Tag(4, 0x80, Frame(4, "PRIV", TBytes{0xFF, 0xFF}), 40), FakeAudio(3000)},
      {"2.3 unsynchronised", Tag(3, 0x80, Frame(3, "PRIV", TBytes{0xFF, 0xE0, 0xFF}), 40), FakeAudio(2500)},
      {"empty", Tag(3, 0, {}, 64), FakeAudio(3000)},
      {"short file", Tag(2, 0, Frame(2, "TT2", TextBody("t")), 10), FakeAudio(60)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TID3v2Tag written, rendered, renderedAlone;
    ReadSource(written, c.tag);
    ReadSource(rendered, c.tag);
    ReadSource(renderedAlone, c.tag);

    // Built from the untagged content alone, and from the tagged file past
    // its tag: the same bytes.
    TMemoryStream content(c.content);
    TBytes alone;
    ASSERT_EQ(renderedAlone.RenderBefore(content, 0, alone), MP3ERR_None);
    EXPECT_EQ(content.Bytes(), c.content);
    EXPECT_EQ(CountEntries(dir / "tmp"), 0u);

    WriteAll(target, c.content);
    ASSERT_EQ(written.WriteToFile(target.string()), MP3ERR_None);
    const TBytes file = ReadAll(target);
    ASSERT_EQ(Slice(file, written.Size()), c.content);
    TMemoryStream tagged(file);
    TBytes bytes;
    ASSERT_EQ(rendered.RenderBefore(tagged, written.Size(), bytes), MP3ERR_None);
    EXPECT_EQ(bytes, Slice(file, 0, written.Size()));
    EXPECT_EQ(alone, bytes);
  }
}

// The new tag is built in memory: a write needs no temporary folder, even
// one that cannot be used at all - in place, rebuilt beside a file, or
// rebuilt on a stream - and creates nothing there.
TEST_F(ID3v2Write, WritesNeedNoTemporaryFolder) {
  WriteAll(dir / "not-a-folder", {1});
  const TScopedEnv unusable("TMPDIR", (dir / "not-a-folder").string());
  const TBytes audio = FakeAudio(6000);
  const struct {
    const char* what;
    uint32_t oldTag;  // the target's tag: room for the new one, or not
    bool stream;
  } cases[] = {
      {"in place", 4096, false},
      {"rebuilt beside the file", 2030, false},
      {"rebuilt on a stream", 2030, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TID3v2Tag tag;
    ReadSource(tag, Tag(3, 0, kFrame1990, 100));
    TBytes after;
    if (c.stream) {
      TMemoryStream mem(Target(c.oldTag, audio));
      ASSERT_EQ(tag.WriteToStream(mem), MP3ERR_None) << tag.WriteError();
      after = mem.Bytes();
    } else {
      WriteAll(target, Target(c.oldTag, audio));
      ASSERT_EQ(tag.WriteToFile(target.string()), MP3ERR_None) << tag.WriteError();
      after = ReadAll(target);
    }
    EXPECT_EQ(Slice(after, 0, 2000), Tag(3, 0, kFrame1990, 0, tag.Size() - 10));
    EXPECT_EQ(Slice(after, tag.Size()), audio);
  }
  EXPECT_EQ(CountEntries(dir.path()), 3u) << "only the target, the folder set up and the file";
  EXPECT_EQ(CountEntries(dir / "tmp"), 0u);
}

TEST_F(ID3v2Write, ParallelWritesEachGetTheirOwnTemporaryFiles) {
  constexpr int kWriters = 6;
  std::vector<TBytes> audio;
  for (int i = 0; i < kWriters; ++i) audio.push_back(FakeAudio(20000, 100 + i));
  std::vector<TMP3Error> results(kWriters * 5, ID3ERR_Unclassified);
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    const fs::path file = dir / ("t" + std::to_string(w) + ".mp3");
    WriteAll(file, audio[w]);
    threads.emplace_back([&, w, file] {
      for (int round = 0; round < 5; ++round) {
        TID3v2Tag tag;
        const TBytes src = Tag(3, 0, Frame(3, "TIT2", TextBody("writer " + std::to_string(w))), round ? 0 : 10);
        TMemoryStream s(src);
        tag.ReadFromStream(s);
        results[w * 5 + round] = tag.WriteToFile(file.string()).Code();
      }
    });
  }
  for (auto& t : threads) t.join();
  for (auto r : results) EXPECT_EQ(r, MP3ERR_None);
  for (int w = 0; w < kWriters; ++w) {
    TID3v2Tag back;
    const fs::path file = dir / ("t" + std::to_string(w) + ".mp3");
    ASSERT_EQ(back.ReadFromFile(file.string()), MP3ERR_None);
    ASSERT_EQ(back.Frames.size(), 1u);
    EXPECT_EQ(back.Frames[0]->Data(), TextBody("writer " + std::to_string(w)));
    EXPECT_EQ(Slice(ReadAll(file), back.Size()), audio[w]);
  }
  EXPECT_EQ(CountEntries(dir / "tmp"), 0u);
}

// Runs a write in a child process under the given restriction and returns the
// child's result code (or -1 when it did not exit normally).
template <typename Restrict>
int WriteInChild(TID3v2Tag& tag, const fs::path& target, Restrict restrict) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    restrict();
    ::_exit(tag.WriteToFile(target.string()).Code());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ID3v2Write, RebuildOntoAFullDiskLeavesTheTargetAsItWas) {
  TID3v2Tag tag;
  ReadSource(tag, Tag(3, 0, kFrame1990, 10));
  const TBytes before = Target(100, FakeAudio(300000));
  WriteAll(target, before);

  // Files may not grow past 64 KiB: the new file runs out of room part-way.
  const int result = WriteInChild(tag, target, [] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(result, ID3ERR_Cache);
  EXPECT_TRUE(ReadAll(target) == before);
  EXPECT_EQ(CountEntries(dir.path()), 2u) << "no half-written file beside the target";
  EXPECT_EQ(CountEntries(dir / "tmp"), 0u);
}

TEST_F(ID3v2Write, RebuildInAReadOnlyFolderLeavesTheTargetAsItWas) {
  TID3v2Tag tag;
  ReadSource(tag, Tag(3, 0, kFrame1990, 10));
  const fs::path folder = dir / "ro";
  fs::create_directory(folder);
  const fs::path file = folder / "target.mp3";
  const TBytes before = Target(100, FakeAudio(5000));
  WriteAll(file, before);
  fs::permissions(file, fs::perms::all);  // the file itself may be written
  fs::permissions(dir / "tmp", fs::perms::all);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  // Root may write anywhere; the write runs as an ordinary user then.
  const int result = WriteInChild(tag, file, [] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
  });
  EXPECT_EQ(result, MP3ERR_FOpenCrt);
  EXPECT_TRUE(ReadAll(file) == before);
  EXPECT_EQ(CountEntries(folder), 1u);
}

}  // namespace
}  // namespace brim
