// A source with a 50 MiB cover, converted and its tags copied under an
// address-space limit (what `ulimit -v` sets), at limits from just enough to
// start the program upwards: every run either gives the new file the whole
// ID3v2 tag, cover byte for byte, or fails with exit status 1, naming the file
// (or, too short of memory to begin, saying so) and leaving no new file. A
// file with part of its tag is never published, and nothing aborts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/id3v2_fixtures.h"
#include "support/test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

constexpr long long kMiB = 1024 * 1024;

TBytes Id3v1Block(const std::string& title) {
  TBytes block(128, 0);
  std::copy_n("TAG", 3, block.begin());
  std::copy(title.begin(), title.end(), block.begin() + 3);
  return block;
}

// The source: a 2.3 tag of a title, an artist and a 50 MiB picture (with
// padding), the audio of a tone, an ID3v1 tag.
struct TCoverSource {
  fs::path path;
  TBytes frames;  // what every copy of the tag must start with after its header
  TBytes id3v1;
};

TCoverSource MakeCoverSource(const fs::path& path) {
  TCoverSource source;
  source.path = path;
  source.frames = Cat({Frame(3, "TIT2", TextBody("Big Cover")), Frame(3, "TPE1", TextBody("Artist")),
                       Frame(3, "APIC", Cat({TBytes{0}, Text("image/jpeg"), TBytes{0, 3, 0}, FakeAudio(50 * kMiB, 7)}))});
  source.id3v1 = Id3v1Block("cover");
  WriteAll(path, Cat({Tag(3, 0, source.frames, 2048), ReadAll(CachedTone(2.0, 0)), source.id3v1}));
  return source;
}

// Whether file carries the source's tags whole: its ID3v2 tag (of the same
// version) begins with every frame of the source's, byte for byte, and it
// ends with the source's ID3v1 tag.
bool CarriesTheWholeTag(const fs::path& file, const TCoverSource& source) {
  const TBytes bytes = ReadAll(file);
  const TBytes head = {'I', 'D', '3', 3, 0};
  return bytes.size() > 10 + source.frames.size() + source.id3v1.size() &&
         std::equal(head.begin(), head.end(), bytes.begin()) &&
         std::equal(source.frames.begin(), source.frames.end(), bytes.begin() + 10) &&
         std::equal(source.id3v1.begin(), source.id3v1.end(), bytes.end() - 128);
}

// A run of program under an address-space limit: its exit status (1000 + the
// signal when one ended it) and everything it wrote.
struct TLimitedRun {
  int status = -1;
  std::string output;
};

TLimitedRun RunWithLimit(const std::vector<std::string>& argv, long long bytes) {
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return {};
  TSpawnOptions options;
  options.address_space_limit = bytes;
  const pid_t pid = SpawnProgram(argv, pipefd[1], pipefd[1], options);
  ::close(pipefd[1]);
  TLimitedRun run;
  run.output = ReadToEnd(pipefd[0]);
  if (pid > 0) run.status = WaitForChild(pid);
  return run;
}

// The limits to try: from the smallest at which brimtavel-cli starts at all
// (found by halving, to the MiB) upwards in 40 MiB steps, and the 400000 KiB
// of the report this guards against. How much a run needs depends on the
// libraries' sizes, so the figures are found, not written down; once for
// both tests.
const std::vector<long long>& LimitsFromStartUp() {
  static const std::vector<long long> limits = [] {
    auto starts = [](long long bytes) { return RunWithLimit({BRIM_CLI_PATH, "--help"}, bytes).status == 0; };
    long long low = 16 * kMiB, high = 4096 * kMiB;
    std::vector<long long> found;
    if (!starts(high)) return found;
    while (high - low > kMiB) {
      const long long mid = low + (high - low) / 2;
      (starts(mid) ? high : low) = mid;
    }
    for (long long bytes = high; bytes <= high + 440 * kMiB; bytes += 40 * kMiB) found.push_back(bytes);
    found.push_back(400000 * 1024LL);
    std::sort(found.begin(), found.end());
    return found;
  }();
  return limits;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TagsUnderAMemoryLimit, ConvertPublishesTheWholeTagOrFailsTheFileByName) {
  TTempDir dir;
  const TCoverSource source = MakeCoverSource(dir / "cover.mp3");
  const std::vector<long long> limits = LimitsFromStartUp();
  ASSERT_FALSE(limits.empty()) << "brimtavel-cli does not start even with 4 GiB";
  int converted = 0, failed = 0;
  for (const long long limit : limits) {
    SCOPED_TRACE("limit " + std::to_string(limit / 1024) + " KiB");
    const fs::path out = dir / ("out-" + std::to_string(limit));
    fs::create_directories(out);
    const TLimitedRun run =
        RunWithLimit({BRIM_CLI_PATH, "convert", "--jobs", "1", "--out", out.string(), source.path.string()}, limit);
    if (run.status == 0) {
      ++converted;
      EXPECT_EQ(FilesIn(out), std::vector<std::string>{"cover.lite.mp3"}) << run.output;
      EXPECT_TRUE(CarriesTheWholeTag(out / "cover.lite.mp3", source)) << run.output;
    } else {
      ++failed;
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_EQ(FilesIn(out), std::vector<std::string>{}) << run.output;
      // The file failed by name; or, with too little memory to begin, the
      // command said so before any file was touched.
      const bool named = run.output.find("failed: " + source.path.string() + ": ") != std::string::npos &&
                         run.output.find("0 converted, 1 failed") != std::string::npos;
      const bool notBegun = run.output.find("brimtavel-cli: convert: not enough memory to go on") != std::string::npos ||
                            run.output.find("brimtavel-cli: convert: cannot go on: ") != std::string::npos;
      EXPECT_TRUE(named || notBegun) << run.output;
    }
    fs::remove_all(out);
  }
  // Both ends were reached: the limits span a failure and a success.
  EXPECT_GT(converted, 0);
  EXPECT_GT(failed, 0);
}

TEST(TagsUnderAMemoryLimit, CopyTagsCopiesTheWholeTagOrLeavesTheTargetAsItWas) {
  TTempDir dir;
  const TCoverSource source = MakeCoverSource(dir / "cover.mp3");
  const TBytes target = Cat({Tag(3, 0, Frame(3, "TIT2", TextBody("the target's own")), 0), ReadAll(CachedTone(2.0, 1))});
  const std::vector<long long> limits = LimitsFromStartUp();
  ASSERT_FALSE(limits.empty()) << "brimtavel-cli does not start even with 4 GiB";
  int copied = 0, failed = 0;
  for (const long long limit : limits) {
    SCOPED_TRACE("limit " + std::to_string(limit / 1024) + " KiB");
    const fs::path copy = dir / "target.mp3";
    WriteAll(copy, target);
    const TLimitedRun run = RunWithLimit({BRIM_CLI_PATH, "copy-tags", source.path.string(), copy.string()}, limit);
    if (run.status == 0) {
      ++copied;
      EXPECT_TRUE(CarriesTheWholeTag(copy, source)) << run.output;
    } else {
      ++failed;
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_TRUE(ReadAll(copy) == target) << "the target was changed: " << run.output;
      // The reason names the file it is about, the source or the target.
      EXPECT_TRUE(run.output.find("'" + source.path.string() + "'") != std::string::npos ||
                  run.output.find("'" + copy.string() + "'") != std::string::npos)
          << run.output;
    }
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"cover.mp3", "target.mp3"})) << run.output;
  }
  EXPECT_GT(copied, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace brim::test
