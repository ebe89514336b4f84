// brimtavel-cli plan and convert with --fit: the rate chosen is one whose
// real new files fit into the size, and the next higher rate's would not.
#include <algorithm>
#include <regex>

#include "batch_fixture.h"
#include "media/bitrate_table.h"
#include "media/size_fit.h"
#include "support/audio_fixtures.h"

namespace brim::test {
namespace {

// The bytes of the files in folder.
int64_t FolderBytes(const fs::path& folder) {
  int64_t total = 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) total += static_cast<int64_t>(e.file_size());
  return total;
}

// The estimated new total "plan --json" gives at a rate.
int64_t PlannedTotal(const std::string& rate, const fs::path& out, const fs::path& src) {
  std::string text;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "plan", "--json", "--rate", rate, "--out", out.string(), src.string()}, &text),
            0)
      << text;
  std::smatch m;
  static const std::regex re(R"("new_total": (\d+))");
  EXPECT_TRUE(std::regex_search(text, m, re)) << text;
  return m.empty() ? 0 : std::stoll(m[1]);
}

// The rate a fit line names ("At 128 kbps the ...").
std::string RateOfLine(const std::string& text) {
  std::smatch m;
  static const std::regex re(R"(At (\d+ kbps) the (\d+) files need )");
  return std::regex_search(text, m, re) ? std::string(m[1]) : std::string();
}

// A varied set: 8 to 48 kHz, mono and stereo, one with a cover and tags.
// Sizes are given in kB with three decimals, so the exact byte count is the
// one typed and the decimal unit is what is read.
TEST(FitCli, TheChosenRateFitsAndTheNextHigherWouldNot) {
  TBatchRig rig;
  const struct {
    int rate;
    int channels;
  } kinds[] = {{8000, 1}, {11025, 2}, {22050, 1}, {32000, 2}, {44100, 2}, {48000, 1}};
  int n = 0;
  for (const auto& k : kinds) {
    TToneSpec spec;
    spec.seconds = 2.5 + n;
    spec.sample_rate = k.rate;
    spec.channels = k.channels;
    spec.bitrate = k.rate < 16000 ? "32k" : k.rate < 32000 ? "64k" : "192k";
    spec.frequency = 330.0 + 55.0 * n;
    ASSERT_TRUE(MakeToneMp3(rig.src / ("s" + std::to_string(n++) + ".mp3"), spec));
  }
  ASSERT_TRUE(MakeMp3WithCover(CachedTone(3.0, 1), "image/png", MakePicture(rig.dir.path(), "png"),
                               rig.src / "covered.mp3"));

  // A size between the estimates of 128 and 160 kbps.
  const int64_t at128 = PlannedTotal("128k", rig.out, rig.src), at160 = PlannedTotal("160k", rig.out, rig.src);
  ASSERT_LT(at128, at160);
  const int64_t size = (at128 + at160) / 2;
  char typed[64];
  std::snprintf(typed, sizeof typed, "%lld.%03lld kB", static_cast<long long>(size / 1000),
                static_cast<long long>(size % 1000));

  std::string planned;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "plan", "--fit", typed, "--out", rig.out.string(), rig.src.string()}, &planned,
                       {{"LC_ALL=C"}}),
            0)
      << planned;
  const std::string rate = RateOfLine(planned);
  ASSERT_FALSE(rate.empty()) << planned;
  EXPECT_EQ(planned.find("At " + rate + " the 7 files need "), 0u) << "the line comes first: " << planned;
  const auto& texts = BitrateChoiceTexts();
  const int chosen = static_cast<int>(std::find(texts.begin(), texts.end(), rate) - texts.begin());
  ASSERT_GT(chosen, 0) << rate;
  ASSERT_FALSE(IsVbrChoice(chosen));

  // Beside JSON rows the line goes to standard error; the summary object
  // holds the fit, and the rows are estimated at its rate.
  const TProgramOutput json = RunProgramApart(
      {BRIM_CLI_PATH, "plan", "--json", "--fit", typed, "--out", rig.out.string(), rig.src.string()}, {{"LC_ALL=C"}});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err.find("At " + rate + " the 7 files need "), 0u) << json.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(json.out, m,
                                std::regex(R"re("new_total": (\d+).*"fit": \{"rate": "([^"]+)", "files": 7, "needed": (\d+), "limit": (\d+), "text": "At )re")))
      << json.out;
  EXPECT_EQ(m[1], m[3]) << "the rows are estimated at the rate chosen";
  EXPECT_EQ(std::string(m[2]), rate);
  EXPECT_EQ(std::stoll(m[4]), size);
  EXPECT_LE(std::stoll(m[3]), size);

  // convert --fit chooses the same and converts at it: the new files fit.
  std::string converted;
  const fs::path fitted = rig.dir / "fitted";
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--fit", typed, "--out", fitted.string(), rig.src.string()},
                       &converted, {{"LC_ALL=C"}}),
            0)
      << converted;
  EXPECT_EQ(RateOfLine(converted), rate) << converted;
  EXPECT_NE(converted.find("7 converted, 0 failed"), std::string::npos) << converted;
  const int64_t real = FolderBytes(fitted);
  EXPECT_LE(real, size) << converted;

  // The next higher rate's real files would not have fitted.
  const fs::path higher = rig.dir / "higher";
  const std::string next = texts[static_cast<size_t>(chosen - 1)];
  std::string more;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--rate", next, "--out", higher.string(), rig.src.string()}, &more),
            0)
      << more;
  EXPECT_GT(FolderBytes(higher), size) << next;
}

// Not even 32 kbps fits: said on standard error, nothing converted, exit 1.
// A size that is no size, or --fit with --rate, is wrong usage.
TEST(FitCli, NothingFitsConvertsNothingAndBadSizesAreRefused) {
  TBatchRig rig;
  rig.MakeSources(2, 3.0);
  const TProgramOutput none = RunProgramApart(
      {BRIM_CLI_PATH, "convert", "--fit", "10 KiB", "--out", rig.out.string(), rig.src.string()}, {{"LC_ALL=C"}});
  EXPECT_EQ(none.status, 1) << none.out << none.err;
  EXPECT_NE(none.err.find("Even at 32 kbps the 2 files need "), std::string::npos) << none.err;
  EXPECT_NE(none.err.find(" of 10.2 kB (10.0 KiB): they do not fit"), std::string::npos) << none.err;
  EXPECT_EQ(none.out.find("converted"), std::string::npos) << none.out;
  EXPECT_FALSE(fs::exists(rig.out) && !fs::is_empty(rig.out)) << "nothing may be written";

  const TProgramOutput plan = RunProgramApart({BRIM_CLI_PATH, "plan", "--fit", "10 KiB", rig.src.string()});
  EXPECT_EQ(plan.status, 1);
  EXPECT_EQ(plan.out, "") << "no rows at a rate that does not fit";

  const struct {
    std::vector<std::string> args;
    const char* says;
  } refused[] = {
      {{"--fit", "8G"}, "\"8G\" is not a size"},
      {{"--fit", "-1 GB"}, "cannot be negative"},
      {{"--fit", "0 MB"}, "more than 0 bytes"},
      {{"--fit", "1 GB", "--rate", "128k"}, "cannot be used with --rate"},
      {{"--fit"}, "--fit needs a value"},
  };
  for (const std::string command : {"plan", "convert"}) {
    for (const auto& c : refused) {
      std::vector<std::string> args = {BRIM_CLI_PATH, command};
      args.insert(args.end(), c.args.begin(), c.args.end());
      if (c.args.size() > 1) args.push_back(rig.src.string());
      const TProgramOutput usage = RunProgramApart(args);
      EXPECT_EQ(usage.status, 2) << command << " " << c.says;
      EXPECT_NE(usage.err.find(c.says), std::string::npos) << usage.err;
    }
  }
  EXPECT_FALSE(fs::exists(rig.out));
}

// --fit free: the free space of a small file system the output folder is on.
TEST(FitCli, FitsIntoTheFreeSpaceOfTheOutputFolder) {
  TBatchRig rig;
  rig.MakeSources(3, 4.0);
  const fs::path stick = rig.dir / "stick";
  fs::create_directories(stick);
  std::string mount;
  ASSERT_EQ(RunProgram({"/usr/bin/mount", "-t", "tmpfs", "-o", "size=160k", "tmpfs", stick.string()}, &mount), 0)
      << mount;
  struct TUnmount {
    fs::path at;
    ~TUnmount() { RunProgram({"/usr/bin/umount", at.string()}); }
  } unmount{stick};

  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--fit", "free", "--out", (stick / "new").string(), rig.src.string()},
                       &out, {{"LC_ALL=C"}}),
            0)
      << out;
  const std::string rate = RateOfLine(out);
  ASSERT_FALSE(rate.empty()) << out;
  EXPECT_NE(out.find(" of 164 kB (160 KiB)"), std::string::npos) << out;
  EXPECT_NE(out.find("3 converted, 0 failed"), std::string::npos) << out;
  // The next higher rate's files would not have fitted in its blocks, with
  // the margin the batch wants free.
  const auto& texts = BitrateChoiceTexts();
  const int chosen = static_cast<int>(std::find(texts.begin(), texts.end(), rate) - texts.begin());
  ASSERT_GT(chosen, 0) << rate;
  std::string more;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--rate", texts[static_cast<size_t>(chosen - 1)], "--out",
                        (rig.dir / "higher").string(), rig.src.string()},
                       &more),
            0)
      << more;
  int64_t blocks = 0;
  for (const auto& e : fs::directory_iterator(rig.dir / "higher"))
    blocks += (static_cast<int64_t>(e.file_size()) + 4095) / 4096 * 4096;
  EXPECT_GT(WithSpaceMargin(blocks, 3, 4096), 160 * 1024);
}

}  // namespace
}  // namespace brim::test
