// The new file holds what the transcoder made and nothing of the muxer's own:
// no ID3v2 tag naming FFmpeg, the Xing/Info header in its first frame; and a
// source with no decodable audio is a failure, not an empty file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/transcoder.h"
#include "support/audio_fixtures.h"
#include "support/test_support.h"

namespace brim {
namespace {

namespace fs = std::filesystem;

TEST(TranscoderNewFile, StartsWithTheInfoFrameAndCarriesNoTagOfItsOwn) {
  test::TTempDir dir;
  for (const int32_t rate : {96000, 4}) {
    const fs::path out = dir / ("out" + std::to_string(rate) + ".mp3");
    TTranscoder ffmpeg;
    ffmpeg.InputPath = test::CachedTone(2.0, 0).string();
    ffmpeg.OutputPath = out.string();
    ffmpeg.Bitrate = rate;
    const TStatus status = ffmpeg.Start();
    ASSERT_TRUE(status.Ok()) << status.Text();
    const auto bytes = test::ReadAll(out);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes[0], 0xFF) << rate;
    EXPECT_GE(bytes[1], 0xE0) << rate;
    const std::string marker(bytes.begin() + 36, bytes.begin() + 40);  // MPEG-1 stereo side info
    EXPECT_EQ(marker, rate > 10 ? "Info" : "Xing") << rate;
    // (The Info frame names the encoder "Lavf…" itself; that is audio, no tag.)
    EXPECT_FALSE(test::Contains(bytes, "ID3")) << rate;
    EXPECT_FALSE(test::Contains(bytes, "TSSE")) << rate;
  }
}

TEST(TranscoderNewFile, SourceWithoutDecodableAudioFailsAndLeavesNothing) {
  test::TTempDir dir;
  std::vector<unsigned char> frames;
  for (int i = 0; i < 30; ++i) {
    frames.insert(frames.end(), {0xFF, 0xFB, 0x90, 0x64});
    frames.insert(frames.end(), 413, 0xFF);  // no valid side info
  }
  const fs::path source = dir / "silent.mp3";
  test::WriteAll(source, frames);
  TTranscoder ffmpeg;
  ffmpeg.InputPath = source.string();
  ffmpeg.OutputPath = (dir / "out.mp3").string();
  ffmpeg.Bitrate = 64000;
  const TStatus status = ffmpeg.Start();
  EXPECT_EQ(status.Code(), TStatusCode::Failed);
  EXPECT_EQ(status.Text(), "no audio could be decoded from '" + source.string() + "'");
  EXPECT_FALSE(fs::exists(dir / "out.mp3"));
}

}  // namespace
}  // namespace brim
