// A converted file is written once: its source's tags go into it with its
// audio, through its one descriptor - the ID3v2 tag before the muxer's
// header, the appended ID3v2 tag and the ID3v1 tag after the trailer - so the
// bytes written for it are its size, and nothing is written anywhere else
// (no temporary file, no rebuild beside it). What it holds is byte for byte
// what copying the tags onto the plain conversion gives.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <string>

#include "batch/copy_tags.h"
#include "engine/transcoder.h"
#include "mp3meta/streams.h"
#include "support/id3v2_fixtures.h"
#include "support/test_support.h"

#include "batch_fixture.h"

extern "C" {
#include <libavutil/log.h>
}

namespace brim::test {
namespace {

namespace fs = std::filesystem;

constexpr size_t kCover = 1024 * 1024;

// Bytes this process has handed to write calls so far, all its threads.
int64_t BytesWrittenByProcess() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = -1;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return -1;
}

// Watches a folder for anything created in it, also what is removed again.
class TCreationWatch {
 public:
  explicit TCreationWatch(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) watch_ = ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
  }
  ~TCreationWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Watching() const { return fd_ >= 0 && watch_ >= 0; }
  // Names created since the watch began.
  std::vector<std::string> Created() const {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        names.emplace_back(event->len ? event->name : "");
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int fd_;
  int watch_ = -1;
};

// FFmpeg's log lines are writes of this process too: none while measured.
class TQuietFFmpeg {
 public:
  TQuietFFmpeg() { av_log_set_callback([](void*, int, const char*, va_list) {}); }
  ~TQuietFFmpeg() { av_log_set_callback(av_log_default_callback); }
};

TBytes Id3v1Block(const std::string& title) {
  TBytes block(128, 0);
  std::copy_n("TAG", 3, block.begin());
  std::copy(title.begin(), title.end(), block.begin() + 3);
  return block;
}

TBytes TagWithFooter(const std::string& title) {
  TBytes header = Tag(4, 0x10, Frame(4, "TIT2", TextBody(title)));
  TBytes footer(header.begin(), header.begin() + 10);
  std::copy_n("3DI", 3, footer.begin());
  return Cat({header, footer});
}

TBytes CoverFrames() {
  return Cat({Frame(3, "TIT2", TextBody("Written once")),
              Frame(3, "APIC", Cat({TBytes{0}, Text("image/jpeg"), TBytes{0, 3, 0}, FakeAudio(kCover, 9)}))});
}

TBytes Slice(const TBytes& bytes, size_t from, size_t count) {
  return TBytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// The conversion of a batch row: the run with the source's tags, then the
// check that the source is still the file it read.
TStatusCode ConvertWithTags(const fs::path& source, const fs::path& out, std::string& failure) {
  TConvertedTags tags;
  TTranscoder ffmpeg;
  ffmpeg.InputPath = source.string();
  ffmpeg.OutputPath = out.string();
  ffmpeg.Bitrate = 96000;
  ffmpeg.Tags = &tags;
  const TStatus status = ffmpeg.Start();
  failure = status.Ok() ? ffmpeg.Source().ChangeSinceOpen() : status.Text();
  return status.Code();
}

TEST(NewFileWrittenOnce, EveryByteOnceNothingElsewhereAndTheBytesOfACopy) {
  const struct {
    const char* name;
    TBytes leading, appended, id3v1;
  } cases[] = {
      // Padding far smaller than the cover: no room for the tag at the start.
      {"padded tag with a 1 MiB cover", Tag(3, 0, CoverFrames(), 300), TagWithFooter("after"), Id3v1Block("v1")},
      {"tag without padding", Tag(3, 0, CoverFrames(), 0), {}, Id3v1Block("v1")},
      {"only tags after the audio", {}, TagWithFooter("after"), Id3v1Block("v1")},
      {"no tags", {}, {}, {}},
  };
  TTempDir dir;
  const TBytes tone = ReadAll(CachedTone(2.0, 0));
  const fs::path tmp = dir / "tmp";
  fs::create_directories(tmp);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path source = dir / "source.mp3", out = dir / "new.mp3", plain = dir / "plain.mp3";
    fs::remove(out);
    fs::remove(plain);
    WriteAll(source, Cat({c.leading, tone, c.appended, c.id3v1}));
    {
      TTranscoder ffmpeg;
      ffmpeg.InputPath = source.string();
      ffmpeg.OutputPath = plain.string();
      ffmpeg.Bitrate = 96000;
      const TStatus status = ffmpeg.Start();
      ASSERT_TRUE(status.Ok()) << status.Text();
    }

    int64_t written = -1;
    std::vector<std::string> created;
    {
      const TScopedEnv tmpdir("TMPDIR", tmp.string());
      const TCreationWatch watch(tmp);
      ASSERT_TRUE(watch.Watching());
      const TQuietFFmpeg quiet;
      std::string failure;
      const int64_t before = BytesWrittenByProcess();
      ASSERT_GE(before, 0);
      ASSERT_EQ(ConvertWithTags(source, out, failure), TStatusCode::Ok) << failure;
      written = BytesWrittenByProcess() - before;
      EXPECT_EQ(failure, "");
      created = watch.Created();
    }
    const TBytes made = ReadAll(out);
    EXPECT_EQ(written, static_cast<int64_t>(made.size()));
    EXPECT_EQ(created, std::vector<std::string>{});
    EXPECT_EQ(fs::directory_iterator(tmp), fs::directory_iterator());

    // What copy-tags writes onto the plain conversion, byte for byte.
    const fs::path copy = dir / "copy.mp3";
    fs::copy_file(plain, copy, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(CopyTags(source.string(), copy.string()).Ok());
    EXPECT_TRUE(made == ReadAll(copy)) << made.size() << " bytes, a copy has " << fs::file_size(copy);

    // The source's tag frames, then the muxer's output - its Info frame
    // first, as its trailer left it - then the tags after the audio.
    const TBytes audio = ReadAll(plain);
    const TBytes tail = Cat({c.appended, c.id3v1});
    size_t tagSize = 0;
    if (!c.leading.empty()) {
      const TBytes frames = CoverFrames();
      ASSERT_GT(made.size(), 10 + frames.size());
      EXPECT_TRUE(Slice(made, 10, frames.size()) == frames);
      tagSize = made.size() - audio.size() - tail.size();
      EXPECT_GE(tagSize, 10 + frames.size());
    }
    ASSERT_EQ(made.size(), tagSize + audio.size() + tail.size());
    EXPECT_TRUE(Slice(made, tagSize, audio.size()) == audio);
    EXPECT_EQ(std::string(made.begin() + static_cast<std::ptrdiff_t>(tagSize + 36),
                          made.begin() + static_cast<std::ptrdiff_t>(tagSize + 40)),
              "Info");
    EXPECT_TRUE(Slice(made, tagSize + audio.size(), tail.size()) == tail);

    // And it is what an earlier run's result is recognised by.
    TCarriedTags carried;
    ASSERT_TRUE(carried.ReadFrom(source.string()).Ok());
    TFileStream file(out.string(), TFileStream::Mode::Read);
    int64_t audioStart = -1;
    EXPECT_TRUE(carried.CarriedBy(file, audioStart));
    EXPECT_EQ(audioStart, static_cast<int64_t>(tagSize));
  }
}

// A batch row's new file: converted with its tags although the temporary
// folder cannot be used at all, Info frame right after the ID3v2 tag, and
// nothing tried there.
TEST(NewFileWrittenOnce, BatchRowNeedsNoTemporaryFolder) {
  TBatchRig rig(1);
  const fs::path tagged = rig.MakeTaggedSource(1.0);
  const fs::path tmp = rig.dir / "tmp";
  fs::create_directories(tmp);
  rig.PlanToOut({tagged.string()});
  std::vector<std::string> created;
  {
    const TScopedEnv tmpdir("TMPDIR", tmp.string());
    const TCreationWatch watch(tmp);
    ASSERT_TRUE(watch.Watching());
    rig.Run();
    created = watch.Created();
  }
  EXPECT_EQ(created, std::vector<std::string>{});
  const TRowResult& r = rig.scheduler.RowResults()[0];
  ASSERT_EQ(r.outcome, TRowOutcome::Converted) << r.reason;
  TCarriedTags carried;
  ASSERT_TRUE(carried.ReadFrom(tagged.string()).Ok());
  TFileStream file(r.outfile, TFileStream::Mode::Read);
  int64_t audioStart = -1;
  ASSERT_TRUE(carried.CarriedBy(file, audioStart));
  EXPECT_GT(audioStart, 0);
  const TBytes made = ReadAll(r.outfile);
  ASSERT_GT(made.size(), static_cast<size_t>(audioStart) + 40);
  EXPECT_EQ(made[static_cast<size_t>(audioStart)], 0xFF);
  EXPECT_EQ(std::string(made.begin() + audioStart + 36, made.begin() + audioStart + 40), "Info");
}

}  // namespace
}  // namespace brim::test
