// What a converted file carries: every tag its source had, at the same place,
// and no other; a source with no decodable audio, or one changed while it was
// converted, fails its row and leaves no file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "batch/batch_fixture.h"
#include "mp3meta/id3v2_appended.h"
#include "support/id3v2_fixtures.h"

namespace brim::test {
namespace {

// A source's tags, as the bytes around its audio.
struct TTagLayout {
  const char* name;
  TBytes leading;   // an ID3v2 tag at the start
  TBytes appended;  // an ID3v2 tag after the audio
  TBytes id3v1;
};

TBytes Id3v1(const std::string& title) {
  TBytes block(128, 0);
  std::copy_n("TAG", 3, block.begin());
  std::copy(title.begin(), title.end(), block.begin() + 3);
  return block;
}

// A 2.4 tag with a footer: header, frames, "3DI" footer repeating the header.
TBytes TagWithFooter(const std::string& title) {
  const TBytes frames = Frame(4, "TIT2", TextBody(title));
  TBytes header = Tag(4, 0x10, frames);
  TBytes footer(header.begin(), header.begin() + 10);
  std::copy_n("3DI", 3, footer.begin());
  return Cat({header, footer});
}

TBytes AppendedWithoutFooter(const std::string& title) { return Tag(3, 0, Frame(3, "TIT2", TextBody(title))); }

std::vector<TTagLayout> Layouts() {
  return {
      {"appended-footer", {}, TagWithFooter("after the audio"), {}},
      {"appended-before-v1", {}, TagWithFooter("before v1"), Id3v1("v1 title")},
      {"appended-no-footer", {}, AppendedWithoutFooter("no footer"), Id3v1("v1")},
      {"leading-and-appended", Tag(3, 0, Frame(3, "TIT2", TextBody("leading")), 64), TagWithFooter("trailing"),
       Id3v1("both")},
      {"no-tags", {}, {}, {}},
  };
}

fs::path MakeSource(const fs::path& folder, const TTagLayout& layout, double seconds) {
  const fs::path p = folder / (std::string(layout.name) + ".mp3");
  WriteAll(p, Cat({layout.leading, ReadAll(CachedTone(seconds, 1)), layout.appended, layout.id3v1}));
  return p;
}

bool EndsWith(const TBytes& bytes, const TBytes& tail) {
  return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<long>(tail.size()));
}

// The new file has exactly the source's tags: the appended tag's bytes right
// before the ID3v1 block (or the end), the leading tag's frames, and audio
// beginning with a frame sync when there is no leading tag.
void ExpectSameTags(const TTagLayout& layout, const fs::path& source, const fs::path& made) {
  SCOPED_TRACE(layout.name);
  const TBytes bytes = ReadAll(made);
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_TRUE(EndsWith(bytes, Cat({layout.appended, layout.id3v1})));
  TID3v2AppendedTag appended;
  appended.ReadFromFile(made.string());
  EXPECT_EQ(appended.Exists(), !layout.appended.empty());
  EXPECT_EQ(TBytes(appended.Bytes()), layout.appended);
  if (layout.leading.empty()) {
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_GE(bytes[1], 0xE0);
  } else {
    EXPECT_EQ(ReadTagBytes(made).id3v2_frames, ReadTagBytes(source).id3v2_frames);
  }
  if (layout.id3v1.empty()) {
    EXPECT_NE(TBytes(bytes.end() - 128, bytes.end() - 125), Text("TAG"));
  }
  ExpectCompleteMp3(made.string(), 2);
}

TEST(ConvertedTags, EveryTagOfTheSourceAndOnlyThoseInTheBatch) {
  TBatchRig rig;
  std::vector<std::string> paths;
  for (const auto& layout : Layouts()) paths.push_back(MakeSource(rig.src, layout, 2.0).string());
  rig.PlanToOut(paths);
  ASSERT_TRUE(rig.Run().Started());
  const auto layouts = Layouts();
  for (size_t i = 0; i < layouts.size(); ++i) {
    ASSERT_EQ(rig.scheduler.RowResults()[i].outcome, TRowOutcome::Converted) << rig.scheduler.RowResults()[i].reason;
    ExpectSameTags(layouts[i], paths[i], rig.out / (std::string(layouts[i].name) + ".lite.mp3"));
  }
}

TEST(ConvertedTags, EveryTagOfTheSourceAndOnlyThoseThroughTheCli) {
  TTempDir dir;
  fs::create_directories(dir / "src");
  for (const auto& layout : Layouts()) MakeSource(dir / "src", layout, 2.0);
  std::string out;
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--out", (dir / "out").string(), (dir / "src").string()}, &out), 0)
      << out;
  for (const auto& layout : Layouts()) {
    const fs::path source = dir / "src" / (std::string(layout.name) + ".mp3");
    ExpectSameTags(layout, source, dir / "out" / (std::string(layout.name) + ".lite.mp3"));

    // copy-tags gives a plain transcoded file the same tags.
    const fs::path target = dir / (std::string(layout.name) + ".copy.mp3");
    ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "transcode", "--bitrate", "96000", source.string(), target.string()}), 0);
    ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "copy-tags", source.string(), target.string()}, &out), 0) << out;
    ExpectSameTags(layout, source, target);
  }
  // info shows the appended tag.
  const fs::path both = dir / "src" / "leading-and-appended.mp3";
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "info", "--json", both.string()}, &out), 0);
  const size_t offset = fs::file_size(both) - 128 - TagWithFooter("trailing").size();
  EXPECT_NE(out.find("\"id3v2_appended\": {\"exists\": true, \"offset\": " + std::to_string(offset) + ", \"size\": " +
                     std::to_string(TagWithFooter("trailing").size()) +
                     ", \"version\": \"4.0\", \"footer\": true, \"frames\": [{\"id\": \"TIT2\", \"size\": 9}]}"),
            std::string::npos)
      << out;
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "info", both.string()}, &out), 0);
  EXPECT_NE(out.find("  id3v2 appended: version 2.4.0, offset " + std::to_string(offset)), std::string::npos) << out;
}

// Frame headers whose bodies no decoder accepts: the scan takes the file,
// nothing can be decoded from it.
TEST(ConvertedTags, SourceWithoutDecodableAudioFailsItsRowAndLeavesNoFile) {
  TBatchRig rig;
  const TBytes tone = ReadAll(CachedTone(2.0, 0));
  TBytes noAudio;
  for (int i = 0; i < 40; ++i) {
    noAudio.insert(noAudio.end(), {0xFF, 0xFB, 0x90, 0x64});  // 128 kbit/s, 417 bytes
    noAudio.insert(noAudio.end(), 413, 0xFF);
  }
  const fs::path bad = rig.src / "bad.mp3";
  WriteAll(bad, Cat({Tag(3, 0, Frame(3, "TIT2", TextBody("t"))), noAudio, Id3v1("t")}));
  const auto paths = rig.MakeSources(1);
  rig.PlanToOut({bad.string(), paths[0]});
  ASSERT_EQ(rig.media.Row(0).type == TRowType::NotValid, false);
  rig.Run();
  const auto& results = rig.scheduler.RowResults();
  EXPECT_EQ(results[0].outcome, TRowOutcome::Failed);
  EXPECT_NE(results[0].reason.find("no audio could be decoded from '" + bad.string() + "'"), std::string::npos)
      << results[0].reason;
  EXPECT_EQ(results[1].outcome, TRowOutcome::Converted);
  EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{"tone0.lite.mp3"});
}

// A source changed while it is converted: the row fails with the reason and
// no new file is left.
TEST(ConvertedTags, SourceChangedDuringItsConversionFailsItsRow) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&, const fs::path&)> change;
    const char* reason;
  };
  const Case cases[] = {
      {"replaced",
       [](const fs::path& source, const fs::path& folder) {
         const fs::path other = folder / "other.tmp";
         fs::copy_file(CachedTone(2.0, 3), other);
         fs::rename(other, source);
       },
       "another file was put in its place"},
      {"overwritten in place",
       [](const fs::path& source, const fs::path&) {
         // Same size, other bytes: only the modification time tells.
         const int fd = ::open(source.c_str(), O_WRONLY);
         ASSERT_GE(fd, 0);
         const TBytes junk(4096, 0x55);
         ASSERT_EQ(::pwrite(fd, junk.data(), junk.size(), 20000), static_cast<ssize_t>(junk.size()));
         ::close(fd);
       },
       "it was written to"},
      {"grown",
       [](const fs::path& source, const fs::path&) {
         const TBytes more = ReadAll(CachedTone(2.0, 3));
         const TBytes all = Cat({ReadAll(source), more});
         WriteAll(source, all);
       },
       "its size went from"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBatchRig rig;
    const fs::path source = rig.MakeTaggedSource(4.0);
    rig.PlanToOut({source.string()});
    const auto ran = rig.OnceAtProgress(0, "50", [&] { c.change(source, rig.src); });
    rig.Run();
    ASSERT_TRUE(*ran);
    const TRowResult& r = rig.scheduler.RowResults()[0];
    EXPECT_EQ(r.outcome, TRowOutcome::Failed);
    EXPECT_NE(r.reason.find("'" + source.string() + "' changed during its conversion: " + c.reason), std::string::npos)
        << r.reason;
    EXPECT_EQ(rig.OutFiles(), std::vector<std::string>{});
  }
}

// A source that became a FIFO after it was listed fails its row at once,
// saying why, and the other rows convert: the batch never waits in open for
// a writer that never comes. The batch runs in a child with a time limit, so
// that such a wait fails the test instead of blocking it.
TEST(ConvertedTags, SourceThatBecameAFifoFailsItsRowAtOnce) {
  // Made here, so that the child only copies them.
  CachedTone(2.0, 0);
  CachedTone(2.0, 1);
  const int wrong = RunInChildWithin(
      [] {
        TBatchRig rig;
        const auto paths = rig.MakeSources(2);
        rig.PlanToOut(paths);
        fs::remove(paths[0]);
        if (::mkfifo(paths[0].c_str(), 0644) != 0) return 10;
        rig.Run();
        const auto& results = rig.scheduler.RowResults();
        int failures = 0;
        if (results.size() != 2) return 11;
        if (results[0].outcome != TRowOutcome::Failed) ++failures;
        if (results[0].reason.find("'" + paths[0] + "' is not a regular file") == std::string::npos) {
          std::fprintf(stderr, "reason: %s\n", results[0].reason.c_str());
          ++failures;
        }
        if (results[1].outcome != TRowOutcome::Converted) ++failures;
        if (rig.OutFiles() != std::vector<std::string>{"tone1.lite.mp3"}) ++failures;
        return failures;
      },
      120);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace brim::test
