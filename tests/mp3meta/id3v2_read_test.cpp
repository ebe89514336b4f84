// Reading ID3v2 tags: header facts, unsynchronisation at both levels, frame
// flags, extended headers, footers, padding, and lengths that point past the
// end of what is there.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "mp3meta/id3v2_tag.h"
#include "support/id3v2_fixtures.h"
#include "support/test_support.h"

namespace brim {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Debian's interpreter, where python3-mutagen lives (a python3 earlier on the
// PATH may not have it).
constexpr const char* kDebianPython = "/usr/bin/python3";

TMP3Error Read(TID3v2Tag& tag, const TBytes& bytes) {
  TMemoryStream s(bytes);
  return tag.ReadFromStream(s).Code();
}

TEST(ID3v2Read, HeaderFactsAndResults) {
  struct Case {
    const char* name;
    TBytes bytes;
    TMP3Error result;
    bool exists;
    uint32_t size;
  } cases[] = {
      {"2.3 size 257", Tag(3, 0, {}, 257), MP3ERR_None, true, 267},
      {"no tag", Text("TAG and more bytes"), ID3ERR_NoTag, false, 0},
      {"version 5", Tag(5, 0, {}), ID3ERR_Invalid_Header, false, 0},
      {"version 1", Tag(1, 0, {}), ID3ERR_Invalid_Header, false, 0},
      {"short header", Text("ID3\x03"), MP3ERR_SRead, false, 0},
      {"2.2 compressed", Tag(2, 0x40, Frame(2, "TT2", TextBody("x"))), ID3ERR_Compression, true, 18},
  };
  for (const auto& c : cases) {
    TID3v2Tag tag;
    EXPECT_EQ(Read(tag, c.bytes), c.result) << c.name;
    EXPECT_EQ(tag.Exists(), c.exists) << c.name;
    if (c.exists) {
      EXPECT_EQ(tag.Size(), c.size) << c.name;
    }
  }
}

TEST(ID3v2Read, CompressedVersion2KeepsVersionAndReadsNoFrames) {
  TID3v2Tag tag;
  ASSERT_EQ(Read(tag, Tag(2, 0x40, Frame(2, "TT2", TextBody("x")))), ID3ERR_Compression);
  EXPECT_TRUE(tag.FlgCompression());
  EXPECT_EQ(tag.Version().Major, 2);
  EXPECT_TRUE(tag.Frames.empty());
}

TEST(ID3v2Read, FlagsByVersion) {
  struct Case {
    int version;
    uint8_t flags;
    bool unsynch, extended, experimental, footer, unknown;
  } cases[] = {
      {3, 0x20, false, false, true, false, false},
      {3, 0x10, false, false, false, false, true},  // footer bit means nothing in 2.3
      {4, 0x10, false, false, false, true, false},
      {4, 0x01, false, false, false, false, true},
      {2, 0x20, false, false, false, false, true},
      {3, 0x80, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    TID3v2Tag tag;
    Read(tag, Tag(c.version, c.flags, {}, 20));
    EXPECT_EQ(tag.FlgUnsynch(), c.unsynch) << c.version << "/" << int(c.flags);
    EXPECT_EQ(tag.FlgExtended(), c.extended);
    EXPECT_EQ(tag.FlgExperimental(), c.experimental);
    EXPECT_EQ(tag.FlgFooterPresent(), c.footer);
    EXPECT_EQ(tag.FlgUnknown(), c.unknown);
  }
}

TEST(ID3v2Read, FramesOfEachVersionAndPaddingDetection) {
  {
    TID3v2Tag tag;
    const TBytes content = Cat({Frame(3, "TIT2", TextBody("Title")), Frame(3, "ZZZ9", Text("raw"))});
    ASSERT_EQ(Read(tag, Tag(3, 0, content, 100)), MP3ERR_None);
    ASSERT_EQ(tag.Frames.size(), 2u);
    EXPECT_EQ(tag.Frames[0]->IDString(), "TIT2");
    EXPECT_EQ(tag.Frames[0]->Data(), TextBody("Title"));
    EXPECT_EQ(tag.Frames[1]->IDString(), "ZZZ9");  // unknown kinds travel too
    EXPECT_EQ(tag.Frames[1]->Data(), Text("raw"));
    EXPECT_TRUE(tag.UsePadding());
  }
  {
    TID3v2Tag tag;  // last frame ends exactly at the tag's end
    ASSERT_EQ(Read(tag, Tag(2, 0, Frame(2, "TT2", TextBody("Hi")))), MP3ERR_None);
    ASSERT_EQ(tag.Frames.size(), 1u);
    EXPECT_EQ(tag.Frames[0]->Header(), (TBytes{'T', 'T', '2', 0, 0, 3}));
    EXPECT_FALSE(tag.UsePadding());
  }
  {
    TID3v2Tag tag;  // fewer bytes left than an ID: padding
    ASSERT_EQ(Read(tag, Tag(4, 0, Cat({Frame(4, "TIT2", TextBody("a")), Text("TI")}))), MP3ERR_None);
    EXPECT_EQ(tag.Frames.size(), 1u);
    EXPECT_TRUE(tag.UsePadding());
  }
}

TEST(ID3v2Read, TagLevelUnsynchronisationOfVersion3) {
  // FF 00 E0 in the body reads FF E0; a body ending in FF 00 ends in FF.
  const TBytes raw = Cat({TBytes{'P', 'R', 'I', 'V', 0, 0, 0, 3, 0, 0, 0xFF, 0x00, 0xE0, 0x41},
                          TBytes{'P', 'R', 'I', 'V', 0, 0, 0, 1, 0, 0, 0xFF, 0x00}});
  TID3v2Tag tag;
  ASSERT_EQ(Read(tag, Tag(3, 0x80, raw)), MP3ERR_None);
  ASSERT_EQ(tag.Frames.size(), 2u);
  EXPECT_EQ(tag.Frames[0]->Data(), (TBytes{0xFF, 0xE0, 0x41}));
  EXPECT_EQ(tag.Frames[1]->Data(), (TBytes{0xFF}));
  EXPECT_FALSE(tag.UsePadding());

  // Version 4 ignores the tag-level flag when reading: frames carry their own.
  TID3v2Tag v4;
  ASSERT_EQ(Read(v4, Tag(4, 0x80, Frame(4, "PRIV", TBytes{0xFF, 0x00, 0x41}))), MP3ERR_None);
  EXPECT_EQ(v4.Frames[0]->Data(), (TBytes{0xFF, 0x00, 0x41}));
}

TEST(ID3v2Read, FrameFlagsOfVersion4) {
  TID3v2Tag tag;
  const TBytes content = Cat({
      Frame(4, "PRIV", TBytes{0x41, 0xFF, 0x00, 0xE0, 0x42}, 0x02),              // unsynchronised
      Frame(4, "TIT2", Cat({TBytes{0, 0, 0, 10}, TextBody("123456789")}), 0x01),  // length indicator
      Frame(4, "TALB", Cat({TBytes{7}, TextBody("A")}), 0x40),                    // grouped
      Frame(4, "APIC", Text("zzzz"), 0x08),                                       // compressed: whole
      Frame(4, "TPE1", TBytes{1, 2}, 0x01),  // indicator the body cannot hold: whole
  });
  ASSERT_EQ(Read(tag, Tag(4, 0, content)), MP3ERR_None);
  ASSERT_EQ(tag.Frames.size(), 5u);
  EXPECT_EQ(tag.Frames[0]->Data(), (TBytes{0x41, 0xFF, 0xE0, 0x42}));
  EXPECT_EQ(tag.Frames[1]->DataLength(), 10);
  EXPECT_EQ(tag.Frames[1]->Data(), TextBody("123456789"));
  EXPECT_EQ(tag.Frames[2]->GroupID(), 7);
  EXPECT_EQ(tag.Frames[2]->Data(), TextBody("A"));
  EXPECT_FALSE(tag.Frames[3]->Parsable());
  EXPECT_EQ(tag.Frames[3]->Data(), Text("zzzz"));
  EXPECT_FALSE(tag.Frames[4]->Parsable());
  EXPECT_EQ(tag.Frames[4]->Data(), (TBytes{1, 2}));
  // Headers stay exactly as read.
  EXPECT_EQ(tag.Frames[1]->FormatFlags(), 0x01);
  EXPECT_EQ(tag.Frames[1]->HeaderSize(), 14u);
}

TEST(ID3v2Read, FrameFlagsOfVersion3) {
  TID3v2Tag tag;
  const TBytes content = Cat({
      Frame(3, "APIC", Cat({TBytes{0, 0, 0, 9}, Text("deflated")}), 0x80),  // compressed
      Frame(3, "TIT2", Cat({TBytes{3}, TextBody("G")}), 0x20),               // grouped
      Frame(3, "TALB", TextBody("B"), 0x02),                                 // unknown bit
  });
  ASSERT_EQ(Read(tag, Tag(3, 0, content)), MP3ERR_None);
  ASSERT_EQ(tag.Frames.size(), 3u);
  EXPECT_FALSE(tag.Frames[0]->Parsable());
  EXPECT_EQ(tag.Frames[0]->Data(), Cat({TBytes{0, 0, 0, 9}, Text("deflated")}));
  EXPECT_EQ(tag.Frames[0]->Header(), (TBytes{'A', 'P', 'I', 'C', 0, 0, 0, 12, 0, 0x80}));
  EXPECT_TRUE(tag.Frames[1]->Parsable());
  EXPECT_EQ(tag.Frames[1]->GroupID(), 3);
  EXPECT_EQ(tag.Frames[1]->Data(), TextBody("G"));
  EXPECT_FALSE(tag.Frames[2]->Parsable());
  EXPECT_EQ(tag.Frames[2]->Data(), TextBody("B"));
}

TEST(ID3v2Read, ExtendedHeadersAreSkipped) {
  const TBytes frame3 = Frame(3, "TIT2", TextBody("x"));
  const TBytes frame4 = Frame(4, "TIT2", TextBody("x"));
  {
    // 2.3: the size (6) does not count its own four bytes.
    TID3v2Tag tag;
    ASSERT_EQ(Read(tag, Tag(3, 0x40, Cat({TBytes{0, 0, 0, 6, 0, 0, 0, 0, 0, 0}, frame3}))), MP3ERR_None);
    EXPECT_TRUE(tag.FlgExtended());
    ASSERT_EQ(tag.Frames.size(), 1u);
    EXPECT_EQ(tag.Frames[0]->Data(), TextBody("x"));
  }
  {
    // 2.4: the size (6) counts them; the first frame starts 6 bytes after the header.
    TID3v2Tag tag;
    ASSERT_EQ(Read(tag, Tag(4, 0x40, Cat({TBytes{0, 0, 0, 6, 1, 0}, frame4}))), MP3ERR_None);
    ASSERT_EQ(tag.Frames.size(), 1u);
    EXPECT_EQ(tag.Frames[0]->IDString(), "TIT2");
  }
  {
    // Extended header larger than the tag but inside the stream: no frames.
    TID3v2Tag tag;
    TBytes bytes = Tag(3, 0x40, TBytes{0, 0, 0, 40}, 0, 4);
    bytes.resize(100, 0);
    EXPECT_EQ(Read(tag, bytes), MP3ERR_None);
    EXPECT_TRUE(tag.Frames.empty());
  }
  {
    // Extended header running past the end of the stream: read error, no over-read.
    TID3v2Tag tag;
    EXPECT_EQ(Read(tag, Tag(3, 0x40, TBytes{0x7F, 0xFF, 0xFF, 0xFF, 0, 0})), MP3ERR_SRead);
    TID3v2Tag cut;
    EXPECT_EQ(Read(cut, Tag(4, 0x40, TBytes{0, 0}, 0, 2)), MP3ERR_SRead);  // size field itself cut
  }
}

TEST(ID3v2Read, FooterEndsTheFrameListAsPaddingDoes) {
  const TBytes frame = Frame(4, "TIT2", TextBody("abc"));
  TBytes bytes = Tag(4, 0x10, frame);
  const TBytes footer = Cat({Text("3DI"), TBytes{4, 0, 0x10}, Syncsafe(static_cast<uint32_t>(frame.size()))});
  bytes.insert(bytes.end(), footer.begin(), footer.end());
  TID3v2Tag tag;
  ASSERT_EQ(Read(tag, bytes), MP3ERR_None);
  EXPECT_EQ(tag.Size(), frame.size() + 20);
  ASSERT_EQ(tag.Frames.size(), 1u);
  EXPECT_TRUE(tag.UsePadding());
}

TEST(ID3v2Read, LengthsPastTheEndAreReadErrorsKeepingEarlierFrames) {
  const TBytes good = Frame(3, "TIT2", TextBody("kept"));
  struct Case {
    const char* name;
    TBytes bytes;
    size_t frames;
  } cases[] = {
      // A frame whose size runs past the tag's end.
      {"frame size", Tag(3, 0, Cat({good, Frame(3, "TALB", TextBody("cut"), 0, 1000)})), 1},
      // A frame size near 4 GiB: refused before anything is allocated.
      {"huge frame", Tag(3, 0, Cat({good, Frame(3, "APIC", {}, 0, 0xFFFFFFF0)})), 1},
      // A frame header cut short.
      {"frame header", Tag(3, 0, Cat({good, Text(std::string("TALB\0\0", 6))})), 1},
      // Frame sizes of 2.4 with a group byte or indicator inside the frame.
      {"2.4 frame size", Tag(4, 0, Cat({Frame(4, "TIT2", TextBody("x")), Frame(4, "TPE1", {1}, 0, 50)})), 1},
  };
  for (const auto& c : cases) {
    TID3v2Tag tag;
    EXPECT_EQ(Read(tag, c.bytes), MP3ERR_SRead) << c.name;
    EXPECT_TRUE(tag.Exists()) << c.name;
    EXPECT_EQ(tag.Frames.size(), c.frames) << c.name;
  }

  // A tag size past the end of the file: the complete frames are kept.
  TBytes bytes = Tag(3, 0, good, 0, 5000);
  TID3v2Tag tag;
  EXPECT_EQ(Read(tag, bytes), MP3ERR_SRead);
  EXPECT_TRUE(tag.Exists());
  ASSERT_EQ(tag.Frames.size(), 1u);
  EXPECT_EQ(tag.Frames[0]->Data(), TextBody("kept"));

  // The largest size a header can claim on a tiny stream.
  TID3v2Tag huge;
  EXPECT_EQ(Read(huge, Tag(4, 0, {}, 0, 0xFFFFFFF)), MP3ERR_SRead);
}

TEST(ID3v2Read, FilesAndTheirErrors) {
  TTempDir dir;
  TID3v2Tag tag;
  EXPECT_EQ(tag.ReadFromFile((dir / "missing.mp3").string()), MP3ERR_NoFile);
  EXPECT_EQ(tag.ReadFromFile(dir.path().string()), MP3ERR_FOpenR);  // a folder
  const auto file = dir / "t.mp3";
  WriteAll(file, Cat({Tag(3, 0, Frame(3, "TIT2", TextBody("File")), 50), FakeAudio(1000)}));
  EXPECT_EQ(tag.ReadFromFile(file.string()), MP3ERR_None);
  EXPECT_EQ(tag.Filename(), file.string());
  ASSERT_EQ(tag.Frames.size(), 1u);
  EXPECT_EQ(tag.Frames[0]->Data(), TextBody("File"));
}

// Tags written by another implementation read frame for frame.
TEST(ID3v2Read, ReadsTagsWrittenByMutagen) {
  TTempDir dir;
  for (int version : {3, 4}) {
    const auto file = dir / ("m" + std::to_string(version) + ".mp3");
    WriteAll(file, FakeAudio(4000));
    const std::string script =
        "import sys\n"
        "from mutagen.id3 import ID3, TIT2, TPE1, COMM, APIC, TXXX\n"
        "t = ID3()\n"
        "t.add(TIT2(encoding=3, text='Grüße'))\n"
        "t.add(TPE1(encoding=1, text='Ünïcödé'))\n"
        "t.add(COMM(encoding=0, lang='eng', desc='', text='a comment'))\n"
        "t.add(TXXX(encoding=3, desc='k', text='v'))\n"
        "t.add(APIC(encoding=0, mime='image/png', type=3, desc='', data=bytes(range(256))*4))\n"
        "t.save(sys.argv[1], v2_version=int(sys.argv[2]))\n";
    std::string out;
    ASSERT_EQ(RunProgram({kDebianPython, "-c", script, file.string(), std::to_string(version)}, &out), 0) << out;

    TID3v2Tag tag;
    ASSERT_EQ(tag.ReadFromFile(file.string()), MP3ERR_None);
    EXPECT_EQ(tag.Version().Major, version);
    std::vector<std::string> ids;
    for (const auto& f : tag.Frames) ids.push_back(f->IDString());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"APIC", "COMM", "TIT2", "TPE1", "TXXX"}));
    for (const auto& f : tag.Frames) {
      // mutagen stores UTF-8 text as UTF-16 in 2.3, and ends texts with a terminator.
      const TBytes title = version == 4 ? Cat({TBytes{3}, Text("Grüße"), TBytes{0}})
                                        : TBytes{1, 0xFF, 0xFE, 'G', 0, 'r', 0, 0xFC, 0, 0xDF, 0, 'e', 0, 0, 0};
      if (f->IDString() == "TIT2") {
        EXPECT_EQ(f->Data(), title);
      }
      if (f->IDString() == "APIC") {
        EXPECT_EQ(f->Data().size(), 1024u + 1 + 10 + 1 + 1);
      }
    }
    EXPECT_TRUE(tag.UsePadding());  // mutagen leaves padding
  }
}

// What a read in a child process under an address-space limit of its present
// size plus headroom saw: the result, whether the tag exists, its frames, and
// ReadError().
std::string ReadUnderMemoryLimit(const fs::path& file, int64_t headroom) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    int64_t kib = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmSize:", 0) == 0) kib = std::stoll(line.substr(7));
    const rlim_t limit = static_cast<rlim_t>(kib * 1024 + headroom);
    const rlimit memory{limit, limit};
    if (kib == 0 || ::setrlimit(RLIMIT_AS, &memory) != 0) ::_exit(2);
    TID3v2Tag tag;
    const TMP3Error result = tag.ReadFromFile(file.string()).Code();
    std::string seen = "result " + std::to_string(result) + ", exists " + std::to_string(tag.Exists()) + ", frames";
    for (const auto& f : tag.Frames) seen += " " + f->IDString();
    seen += ", why: " + tag.ReadError();
    const bool sent = ::write(fds[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
    ::_exit(sent ? 0 : 3);
  }
  ::close(fds[1]);
  std::string seen;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seen : "the child failed: " + seen;
}

// A tag with a 50 MiB picture read without the memory for it: whether memory
// ran out for the whole body or for the picture's frame after the title's, the
// tag is empty and says it does not exist, and ReadError names the file; none
// of the frames read before stays to be copied as if it were the tag.
TEST(ID3v2Read, ARunOutOfMemoryKeepsNothingOfTheTagAndSaysSo) {
  TTempDir dir;
  const fs::path file = dir / "cover.mp3";
  constexpr int64_t kMiB = 1024 * 1024;
  WriteAll(file, Cat({Tag(3, 0,
                          Cat({Frame(3, "TIT2", TextBody("Big Cover")),
                               Frame(3, "APIC", Cat({TBytes{0}, Text("image/jpeg"), TBytes{0, 3, 0}, FakeAudio(50 * kMiB)}))}),
                          100),
                      FakeAudio(4000)}));
  const std::string failed = "result " + std::to_string(ID3ERR_Unclassified) +
                             ", exists 0, frames, why: not enough memory to read the ID3v2 tag of '" + file.string() + "'";
  // Room for neither copy of the picture, and room for the tag's body only.
  for (const int64_t headroom : {20 * kMiB, 80 * kMiB}) EXPECT_EQ(ReadUnderMemoryLimit(file, headroom), failed) << headroom;
  // With room for it the same file reads whole.
  EXPECT_EQ(ReadUnderMemoryLimit(file, 400 * kMiB),
            "result " + std::to_string(MP3ERR_None) + ", exists 1, frames TIT2 APIC, why: ");
}

}  // namespace
}  // namespace brim
