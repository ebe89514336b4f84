// TTranscoder end to end on real files made at test time: rate control, source
// formats, every kind of bad input, progress, cancellation, clean-up and
// several conversions at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/transcoder.h"
#include "engine_test_util.h"
#include "media/file_scan.h"
#include "mp3meta/mpeg_info.h"
#include "support/mpeg_sources.h"
#include "support/test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kFrameSamples = 1152;

fs::path Tone(const TTempDir& dir, const std::string& name, const TToneSpec& spec = {}) {
  const fs::path path = dir / name;
  EXPECT_TRUE(MakeToneMp3(path, spec)) << "fixture " << name;
  return path;
}

struct TRun {
  TStatusCode result;
  TEncoderSettings settings;
  std::string failure;
};

TRun Convert(const fs::path& in, const fs::path& out, int32_t bitrate, TRunHost* host = nullptr,
             int32_t index = 0) {
  TTranscoder transcoder;
  transcoder.InputPath = in.string();
  transcoder.OutputPath = out.string();
  transcoder.Bitrate = bitrate;
  transcoder.index = index;
  transcoder.Host = host;
  const TStatus result = transcoder.Start();
  return {result.Code(), transcoder.EncoderSettings(), result.Text()};
}

// The new file holds the source's audio: same rate and channels, and the same
// length give or take the encoder's frame granularity.
void ExpectSameAudio(const fs::path& source, const fs::path& converted) {
  const TAudioProbe in = ProbeAudio(source);
  const TAudioProbe out = ProbeAudio(converted);
  ASSERT_TRUE(in.opened) << source;
  ASSERT_TRUE(out.opened) << converted;
  EXPECT_EQ(out.codec, "mp3");
  EXPECT_EQ(out.sample_rate, in.sample_rate);
  EXPECT_EQ(out.channels, in.channels);
  EXPECT_NEAR(static_cast<double>(out.samples), static_cast<double>(in.samples), 2 * kFrameSamples);
  EXPECT_EQ(out.decode_errors, 0);
}

TEST(Transcoder, RateControlSelectsCbrAbove10AndLameVbrQualityUpTo10) {
  TTempDir dir;
  const fs::path src = Tone(dir, "src.mp3", {.seconds = 2.0});
  struct TCase {
    int32_t bitrate;
    bool vbr;
    int global_quality;  // VBR only
    const char* header;  // LAME writes "Xing" for VBR, "Info" for CBR
  } cases[] = {
      {128000, false, 0, "Info"}, {0, true, 0, "Xing"},  {9, true, 1062, "Xing"},
      {10, true, 1180, "Xing"},   {11, false, 0, "Info"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bitrate);
    const fs::path out = dir / ("out-" + std::to_string(c.bitrate) + ".mp3");
    const TRun run = Convert(src, out, c.bitrate);
    ASSERT_EQ(run.result, TStatusCode::Ok);
    EXPECT_EQ(run.settings.codec_name, "libmp3lame");
    if (c.vbr) {
      EXPECT_TRUE(run.settings.flags & AV_CODEC_FLAG_QSCALE);
      EXPECT_EQ(run.settings.global_quality, c.global_quality);
    } else {
      EXPECT_FALSE(run.settings.flags & AV_CODEC_FLAG_QSCALE);
      EXPECT_EQ(run.settings.bit_rate, c.bitrate);
      EXPECT_EQ(run.settings.compression_level, 2);
    }
    EXPECT_TRUE(Contains(ReadAll(out), c.header));
    ExpectSameAudio(src, out);
  }
  EXPECT_EQ(ProbeAudio(dir / "out-128000.mp3").stream_bit_rate, 128000);
}

TEST(Transcoder, KeepsRateAndChannelsOfMonoAndStereoSources) {
  TTempDir dir;
  const AVCodec* lame = avcodec_find_encoder_by_name("libmp3lame");
  ASSERT_NE(lame, nullptr);
  const TToneSpec specs[] = {
      {.seconds = 2.0, .sample_rate = 22050, .channels = 1, .bitrate = "64k"},
      {.seconds = 2.0, .sample_rate = 48000, .channels = 2},
      {.seconds = 2.0, .sample_rate = 44100, .channels = 2, .bitrate = "", .vbr_quality = 2},
  };
  for (const auto& spec : specs) {
    const std::string name = std::to_string(spec.sample_rate) + "-" + std::to_string(spec.channels);
    SCOPED_TRACE(name);
    const fs::path src = Tone(dir, name + ".mp3", spec);
    const fs::path out = dir / (name + ".lite.mp3");
    const TRun run = Convert(src, out, 96000);
    ASSERT_EQ(run.result, TStatusCode::Ok);
    // The filter graph hands the encoder its first supported sample format.
    EXPECT_EQ(run.settings.sample_fmt, lame->sample_fmts[0]);
    EXPECT_EQ(run.settings.sample_rate, spec.sample_rate);
    EXPECT_EQ(run.settings.channels, spec.channels);
    ExpectSameAudio(src, out);
  }
}

TEST(Transcoder, MissingSourceFailsWithItsMessageAndLeavesNoFile) {
  TTempDir dir;
  const fs::path out = dir / "new.mp3";
  TLogCapture log;
  TFakeHost host;
  EXPECT_EQ(Convert(dir / "absent.mp3", out, 128000, &host, 4).result, TStatusCode::Failed);
  EXPECT_EQ(log.CountAtLevel("Cannot open input file\n", AV_LOG_ERROR), 1) << log.Dump();
  EXPECT_FALSE(fs::exists(out));
  EXPECT_TRUE(host.Progress().empty());  // the row keeps "-1"
  for (const auto& line : log.Lines()) EXPECT_NE(line.text.rfind("Error occurred:", 0), 0u);
}

TEST(Transcoder, OutputFolderThatCannotBeWrittenFailsNamingTheUtf8Path) {
  TTempDir dir;
  const fs::path src = Tone(dir, "src.mp3", {.seconds = 1.0});
  std::vector<fs::path> targets = {dir / "fehlt ü" / "neu ß.mp3"};
  if (::geteuid() != 0) {  // root writes into read-only folders anyway
    fs::create_directory(dir / "nur lesen é");
    fs::permissions(dir / "nur lesen é", fs::perms::owner_read | fs::perms::owner_exec);
    targets.push_back(dir / "nur lesen é" / "neu.mp3");
  }
  for (const auto& out : targets) {
    SCOPED_TRACE(out);
    TLogCapture log;
    TFakeHost host;
    EXPECT_EQ(Convert(src, out, 128000, &host).result, TStatusCode::Failed);
    EXPECT_EQ(log.CountAtLevel("Could not open output file '" + out.string() + "'\n", AV_LOG_ERROR), 1)
        << log.Dump();
    EXPECT_FALSE(fs::exists(out));
  }
}

// A cover picture is no audio: whatever it holds - a PNG, a JPEG, or bytes no
// decoder understands under a JPEG label, as old taggers wrote - the audio
// converts and the new file has no picture stream (the picture travels with
// the copied tag).
TEST(Transcoder, SourcesWithAnyCoverPictureConvertTheirAudioOnly) {
  TTempDir dir;
  const fs::path plain = Tone(dir, "plain.mp3", {.seconds = 2.0});
  const std::string bogus = "not a picture at all; a tagger put text here. ";
  struct TCase {
    const char* name;
    const char* mime;
    std::vector<unsigned char> picture;
  } cases[] = {
      {"png", "image/png", MakePicture(dir.path(), "png")},
      {"jpeg", "image/jpeg", MakePicture(dir.path(), "mjpeg")},
      {"undecodable", "image/jpeg", std::vector<unsigned char>(bogus.begin(), bogus.end())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.picture.empty());
    const fs::path src = dir / (std::string(c.name) + ".mp3");
    ASSERT_TRUE(MakeMp3WithCover(plain, c.mime, c.picture, src));
    ASSERT_EQ(ProbeAudio(src).video_streams, 1);  // FFmpeg sees the picture as a stream
    const fs::path out = dir / (std::string(c.name) + ".lite.mp3");
    TFakeHost host;
    ASSERT_EQ(Convert(src, out, 128000, &host).result, TStatusCode::Ok);
    const TAudioProbe probe = ProbeAudio(out);
    EXPECT_EQ(probe.audio_streams, 1);
    EXPECT_EQ(probe.video_streams, 0);
    ExpectSameAudio(plain, out);
  }
}

// The new file is always MP3 made by LAME: an MPEG Layer II stream in a
// ".mp3" file (listed as valid) becomes Layer III, not Layer II again.
TEST(Transcoder, LayerTwoSourceBecomesLayerThree) {
  TTempDir dir;
  const fs::path src = dir / "layer2.mp3";
  ASSERT_EQ(RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                        "-i", "sine=frequency=440:duration=2", "-ac", "2", "-c:a", "mp2", "-b:a", "192k",
                        "-f", "mp2", src.string()}),
            0);
  TMpegInfo in;
  ASSERT_EQ(in.LoadFromFile(src.string()), MP3ERR_None);
  ASSERT_EQ(in.Layer(), 2);
  const fs::path out = dir / "layer2.lite.mp3";
  const TRun run = Convert(src, out, 96000);
  ASSERT_EQ(run.result, TStatusCode::Ok);
  EXPECT_EQ(run.settings.codec_name, "libmp3lame");
  TMpegInfo made;
  ASSERT_EQ(made.LoadFromFile(out.string()), MP3ERR_None);
  EXPECT_EQ(made.Layer(), 3);
  ExpectSameAudio(src, out);
}

// Every MPEG version, layer and sample rate that the list takes as valid
// converts, at the lowest bit rate, a middle one and a VBR quality. The
// decoders hand out 384 (Layer I), 1152 (Layer II, MPEG-1 Layer III) or 576
// (MPEG-2/2.5 Layer III) samples at a time and LAME takes 1152 (MPEG-1 rates)
// or 576 (lower rates), so the audio has to be cut anew on its way; the new
// file keeps the source's rate and plays exactly as long, its last short
// frame neither lost nor filled up.
class TSourceFormatTest : public testing::TestWithParam<TMpegFormat> {};

TEST_P(TSourceFormatTest, ConvertsAtLowMiddleAndVbrRatesKeepingRateAndLength) {
  const TMpegFormat format = GetParam();
  TTempDir dir;
  const fs::path src = dir / "src.mp3";
  ASSERT_TRUE(MakeMpegSource(src, format, 1.0));
  TMpegInfo info;
  ASSERT_EQ(info.LoadFromFile(src.string()), MP3ERR_None);
  ASSERT_EQ(info.Version(), format.version);
  ASSERT_EQ(info.Layer(), format.layer);
  ASSERT_EQ(info.Samplerate(), format.sample_rate);
  ASSERT_TRUE(ScanMpegFile(src.string()).valid);
  const TAudioProbe in = ProbeAudio(src);
  ASSERT_TRUE(in.opened);
  ASSERT_EQ(in.decode_errors, 0);
  ASSERT_EQ(in.sample_rate, format.sample_rate);
  ASSERT_GE(in.samples, format.sample_rate);  // at least the second asked for

  for (const int32_t bitrate : {32000, 96000, 4}) {
    SCOPED_TRACE(bitrate);
    const fs::path out = dir / ("out-" + std::to_string(bitrate) + ".mp3");
    const TRun run = Convert(src, out, bitrate);
    ASSERT_EQ(run.result, TStatusCode::Ok) << run.failure;
    EXPECT_EQ(run.settings.sample_rate, format.sample_rate);
    TMpegInfo made;
    ASSERT_EQ(made.LoadFromFile(out.string()), MP3ERR_None);
    EXPECT_EQ(made.Layer(), 3);
    EXPECT_EQ(made.Samplerate(), format.sample_rate);
    EXPECT_TRUE(ScanMpegFile(out.string()).valid);
    const TAudioProbe probe = ProbeAudio(out);
    ASSERT_TRUE(probe.opened);
    EXPECT_EQ(probe.codec, "mp3");
    EXPECT_EQ(probe.channels, 2);
    EXPECT_EQ(probe.decode_errors, 0);
    EXPECT_EQ(probe.samples, in.samples);
  }
}

std::vector<TMpegFormat> EveryMpegFormat() {
  std::vector<TMpegFormat> formats;
  for (int version = 1; version <= 3; ++version)
    for (int layer = 1; layer <= 3; ++layer)
      for (const int rate : MpegSampleRates(version)) formats.push_back({version, layer, rate});
  return formats;
}

std::string FormatName(const testing::TestParamInfo<TMpegFormat>& info) {
  static const char* const kVersions[] = {"", "Mpeg1", "Mpeg2", "Mpeg25"};
  return std::string(kVersions[info.param.version]) + "Layer" + std::to_string(info.param.layer) + "At" +
         std::to_string(info.param.sample_rate);
}

INSTANTIATE_TEST_SUITE_P(EveryVersionLayerAndRate, TSourceFormatTest, testing::ValuesIn(EveryMpegFormat()),
                         FormatName);

// The new file is created by the run itself, exclusively: a file, a link or a
// dangling link at the output path fails the run and is left exactly as it
// was - never truncated, never followed, never deleted as "unfinished".
TEST(Transcoder, OutputIsCreatedExclusivelyAndWhatIsThereIsLeftAlone) {
  TTempDir dir;
  const fs::path src = Tone(dir, "src.mp3", {.seconds = 1.0});
  WriteAll(dir / "victim.mp3", {1, 2, 3});
  WriteAll(dir / "taken.mp3", {4, 5});
  fs::create_symlink(dir / "victim.mp3", dir / "link.mp3");
  fs::create_symlink(dir / "nowhere.mp3", dir / "dangling.mp3");
  for (const char* name : {"taken.mp3", "link.mp3", "dangling.mp3"}) {
    SCOPED_TRACE(name);
    TTranscoder transcoder;
    transcoder.InputPath = src.string();
    transcoder.OutputPath = (dir / name).string();
    transcoder.Bitrate = 128000;
    TFakeHost host;
    transcoder.Host = &host;
    const TStatus result = transcoder.Start();
    EXPECT_EQ(result.Code(), TStatusCode::Failed);
    EXPECT_EQ(result.Text(), "cannot create the new file: " + AvErrorText(AVERROR(EEXIST)));
  }
  EXPECT_EQ(ReadAll(dir / "victim.mp3"), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(ReadAll(dir / "taken.mp3"), (std::vector<unsigned char>{4, 5}));
  EXPECT_TRUE(fs::is_symlink(dir / "link.mp3"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.mp3"));
  EXPECT_FALSE(fs::exists(dir / "nowhere.mp3"));
}

TEST(Transcoder, DamagedFrameInTheMiddleIsSkippedOnce) {
  TTempDir dir;
  const fs::path src = Tone(dir, "src.mp3", {.seconds = 3.0});
  ASSERT_TRUE(DamageMiddleFrameHeader(src));
  const fs::path out = dir / "out.mp3";
  TLogCapture log;
  EXPECT_EQ(Convert(src, out, 128000).result, TStatusCode::Ok);
  EXPECT_EQ(log.CountAtLevel("Decoding failed\n", AV_LOG_ERROR), 1) << log.Dump();
  EXPECT_TRUE(ProbeAudio(out).opened);
}

TEST(Transcoder, SourceWithoutAudioFails) {
  TTempDir dir;
  const fs::path src = dir / "video.mp3";
  ASSERT_TRUE(MakeVideoOnly(src));
  const fs::path out = dir / "out.mp3";
  TFakeHost host;
  EXPECT_EQ(Convert(src, out, 128000, &host).result, TStatusCode::Failed);
  EXPECT_FALSE(fs::exists(out));
}

TEST(Transcoder, NonAsciiPathsReachFfmpegAsUtf8) {
  TTempDir dir;
  fs::create_directory(dir / "Grüße 音楽");
  const fs::path src = Tone(dir, "Grüße 音楽/Ærø – ñ.mp3", {.seconds = 1.0});
  const fs::path out = dir / "Grüße 音楽" / "Ærø – ñ.lite.mp3";
  ASSERT_EQ(Convert(src, out, 64000).result, TStatusCode::Ok);
  ExpectSameAudio(src, out);
}

TEST(Transcoder, UnreadableInputFailsAndLeavesNoFile) {
  TTempDir dir;
  std::mt19937 random(7);
  std::vector<unsigned char> noise(20000);
  for (auto& b : noise) b = static_cast<unsigned char>(random());
  WriteAll(dir / "noise.mp3", noise);
  WriteAll(dir / "empty.mp3", {});
  fs::create_directory(dir / "folder.mp3");
  for (const char* name : {"noise.mp3", "empty.mp3", "folder.mp3"}) {
    SCOPED_TRACE(name);
    const fs::path out = dir / (std::string(name) + ".lite.mp3");
    TFakeHost host;
    EXPECT_EQ(Convert(dir / name, out, 128000, &host).result, TStatusCode::Failed);
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(Transcoder, TruncatedSourceConvertsThePartThatIsThere) {
  TTempDir dir;
  const fs::path full = Tone(dir, "full.mp3", {.seconds = 3.0});
  auto bytes = ReadAll(full);
  bytes.resize(bytes.size() * 3 / 5 + 111);  // cut inside a frame
  WriteAll(dir / "cut.mp3", bytes);
  const fs::path out = dir / "cut.lite.mp3";
  ASSERT_EQ(Convert(dir / "cut.mp3", out, 128000).result, TStatusCode::Ok);
  const TAudioProbe whole = ProbeAudio(full);
  const TAudioProbe part = ProbeAudio(out);
  ASSERT_TRUE(part.opened);
  EXPECT_GT(part.samples, whole.samples / 2);
  EXPECT_LT(part.samples, whole.samples * 3 / 4);
}

// A file-size limit stands in for a full disk: writes past it fail with EFBIG.
TStatus ConvertWithFileSizeLimit(rlim_t bytes, const fs::path& src, const fs::path& out, TFakeHost* host) {
  rlimit old_limit{};
  EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old_limit;
  limit.rlim_cur = bytes;
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  TTranscoder transcoder;
  transcoder.InputPath = src.string();
  transcoder.OutputPath = out.string();
  transcoder.Bitrate = 128000;
  transcoder.Host = host;
  const TStatus result = transcoder.Start();
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  return result;
}

TEST(Transcoder, WriteFailureFailsTheRunAndLeavesNoFile) {
  // A file-size limit stands in for a full disk. The small case only fails
  // when the trailer flushes the buffered tail of the file.
  TTempDir dir;
  struct TCase {
    double seconds;
    rlim_t limit;
  } cases[] = {{6.0, 40000}, {1.5, 8000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const fs::path src = Tone(dir, "src" + std::to_string(c.limit) + ".mp3", {.seconds = c.seconds});
    const fs::path out = dir / ("out" + std::to_string(c.limit) + ".mp3");
    TLogCapture log;
    TFakeHost host;
    const TStatus result = ConvertWithFileSizeLimit(c.limit, src, out, &host);
    const std::string& failure = result.Text();
    EXPECT_EQ(result.Code(), TStatusCode::Failed);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_NE(failure.find(AvErrorText(AVERROR(EFBIG))), std::string::npos) << failure;
    EXPECT_EQ(log.CountAtLevel("Error occurred: " + AvErrorText(AVERROR(EFBIG)) + "\n", AV_LOG_ERROR), 1)
        << log.Dump();
  }
}

TEST(Transcoder, WriteFailureAtTheLastBytesFailsTheRun) {
  // The muxer keeps the last bytes of the file buffered until the file is
  // closed; a disk that fills up exactly there must not leave a short file
  // that passes for a finished one.
  TTempDir dir;
  const fs::path src = Tone(dir, "src.mp3", {.seconds = 3.0});
  ASSERT_EQ(Convert(src, dir / "whole.mp3", 128000).result, TStatusCode::Ok);
  const auto whole_size = static_cast<rlim_t>(fs::file_size(dir / "whole.mp3"));
  for (rlim_t short_by : {rlim_t{1}, rlim_t{80}, rlim_t{160}}) {
    SCOPED_TRACE(short_by);
    const fs::path out = dir / ("out" + std::to_string(short_by) + ".mp3");
    TFakeHost host;
    const TStatus result = ConvertWithFileSizeLimit(whole_size - short_by, src, out, &host);
    EXPECT_EQ(result.Code(), TStatusCode::Failed);
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(Transcoder, PublishesRisingWholePercentsOnceEachThenHundred) {
  TTempDir dir;
  const fs::path src = Tone(dir, "src.mp3", {.seconds = 3.0});
  ASSERT_GT(TTranscoder::GetFrameCount(src.string()), 100);
  TFakeHost host;
  ASSERT_EQ(Convert(src, dir / "out.mp3", 128000, &host, 9).result, TStatusCode::Ok);
  const auto progress = host.Progress();
  ASSERT_GE(progress.size(), 50u);  // about 115 frames: most percents are reached
  ASSERT_LE(progress.size(), 102u);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_GE(progress.front(), 1);
  for (size_t i = 1; i + 1 < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  EXPECT_GE(progress[progress.size() - 2], 97);  // the frame count matches what is read
  for (int index : host.Indexes()) EXPECT_EQ(index, 9);
}

// Counts the threads of this process each time a run calls back.
class TThreadCountingHost final : public TRunHost {
 public:
  void PublishProgress(int, int) override { Count(); }
  bool IsCancelled() override {
    Count();
    return false;
  }
  std::size_t Most() const { return most_; }

 private:
  void Count() {
    const auto threads = std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
    most_ = std::max(most_, static_cast<std::size_t>(threads));
  }
  std::size_t most_ = 0;
};

// A conversion runs on the thread that starts it and starts none of its own:
// helper threads (one per core, each with a stack's worth of address space)
// would make a conversion that fits a memory limit on a small machine fail
// on one with many cores.
TEST(Transcoder, ConvertsOnTheCallingThreadAlone) {
  TTempDir dir;
  const fs::path src = Tone(dir, "src.mp3", {.seconds = 2.0});
  const auto before = std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
  TThreadCountingHost host;
  ASSERT_EQ(Convert(src, dir / "out.mp3", 128000, &host).result, TStatusCode::Ok);
  EXPECT_EQ(host.Most(), static_cast<std::size_t>(before));
}

TEST(Transcoder, FrameCountIsZeroWhenItCannotBeTold) {
  TTempDir dir;
  WriteAll(dir / "text.mp3", std::vector<unsigned char>(5000, 'a'));
  EXPECT_EQ(TTranscoder::GetFrameCount((dir / "absent.mp3").string()), 0);
  EXPECT_EQ(TTranscoder::GetFrameCount((dir / "text.mp3").string()), 0);
}

TEST(Transcoder, CancellationStopsAtTheNextPacketAndDeletesTheFile) {
  TTempDir dir;
  const fs::path src = Tone(dir, "src.mp3", {.seconds = 3.0});
  for (int cancel_at : {1, 20}) {
    SCOPED_TRACE(cancel_at);
    const fs::path out = dir / ("out" + std::to_string(cancel_at) + ".mp3");
    TFakeHost host(cancel_at);
    EXPECT_EQ(Convert(src, out, 128000, &host).result, TStatusCode::Cancelled);
    EXPECT_EQ(host.CancelTests(), cancel_at);  // noticed at the first test that says so
    EXPECT_FALSE(fs::exists(out));
    ASSERT_FALSE(host.Progress().empty());
    EXPECT_EQ(host.Progress().back(), -1);
  }
}

TEST(Transcoder, RemoveUnfinishedFileRemovesOnlyARegularFileOrLink) {
  TTempDir dir;
  WriteAll(dir / "target.mp3", {1, 2, 3});
  fs::create_symlink(dir / "target.mp3", dir / "link.mp3");
  fs::create_directory(dir / "folder");
  RemoveUnfinishedFile((dir / "link.mp3").string());
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "link.mp3")));
  EXPECT_TRUE(fs::exists(dir / "target.mp3"));  // the link goes, not what it points to
  RemoveUnfinishedFile((dir / "folder").string());
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  RemoveUnfinishedFile((dir / "absent.mp3").string());  // nothing there: nothing happens
  RemoveUnfinishedFile((dir / "target.mp3").string());
  EXPECT_FALSE(fs::exists(dir / "target.mp3"));
}

TEST(Transcoder, SeveralConversionsRunAtOnceOnThreads) {
  TTempDir dir;
  const TToneSpec specs[] = {
      {.seconds = 2.0, .sample_rate = 44100, .channels = 2},
      {.seconds = 2.0, .sample_rate = 22050, .channels = 1, .bitrate = "48k"},
      {.seconds = 2.0, .sample_rate = 48000, .channels = 2, .bitrate = "", .vbr_quality = 4},
      {.seconds = 2.0, .sample_rate = 32000, .channels = 1},
  };
  constexpr int kRuns = 4;
  std::vector<fs::path> sources;
  for (int i = 0; i < kRuns; ++i) sources.push_back(Tone(dir, "src" + std::to_string(i) + ".mp3", specs[i]));
  std::vector<TStatusCode> results(kRuns, TStatusCode::Unexpected);
  TFakeHost hosts[kRuns];
  std::vector<std::thread> threads;
  for (int i = 0; i < kRuns; ++i)
    threads.emplace_back([&, i] {
      results[i] = Convert(sources[i], dir / ("out" + std::to_string(i) + ".mp3"),
                           i % 2 ? 5 : 96000, &hosts[i], i)
                       .result;
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < kRuns; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i], TStatusCode::Ok);
    EXPECT_EQ(hosts[i].Progress().back(), 100);
    ExpectSameAudio(sources[i], dir / ("out" + std::to_string(i) + ".mp3"));
  }
}

}  // namespace
}  // namespace brim::test
