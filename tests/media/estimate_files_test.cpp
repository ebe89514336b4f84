// The estimate against what a conversion really writes, on generated files
// that the old rule (whole seconds x the chosen rate) got badly wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "media/media_controller.h"
#include "media/size_string.h"
#include "media_test_support.h"
#include "support/audio_fixtures.h"
#include "support/id3v2_fixtures.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

class EstimateFiles : public ::testing::Test {
 protected:
  TTempDir tmp;
  TFakeFrontEnd fe;
  TMediaController c{fe, fe};
  TLocaleScope locale{QLocale::c()};

  // Lists the file, chooses the rate and returns the estimate.
  int64_t Estimate(const fs::path& file, int choice) {
    c.ClearList();
    c.AddPaths({file.string()});
    c.SetRate(choice);
    EXPECT_EQ(c.Row(0).type, TRowType::Mp3) << file;
    return c.Row(0).new_size;
  }
  // Converts the file with brimtavel-cli at the choice; the new file's size.
  int64_t Written(const fs::path& file, int choice) {
    const fs::path out = tmp / ("out-" + std::to_string(choice));
    std::string log;
    EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "convert", "--rate", std::to_string(choice), "--jobs", "1", "--out",
                          out.string(), file.string()},
                         &log),
              0)
        << log;
    const fs::path made = out / (file.stem().string() + ".lite.mp3");
    return fs::exists(made) ? static_cast<int64_t>(fs::file_size(made)) : -1;
  }
  // Within percent of the written size (1 % for a constant rate).
  void ExpectClose(const fs::path& file, int choice, int percent = 1) {
    const int64_t estimate = Estimate(file, choice), written = Written(file, choice);
    EXPECT_LE(std::llabs(estimate - written), written * percent / 100)
        << file.filename() << " at " << BitrateChoiceTexts()[choice] << ": estimate " << estimate << ", written "
        << written;
  }
};

TEST_F(EstimateFiles, ACoverAndAnId3v1TagAreCounted) {
  TToneSpec spec;
  spec.seconds = 1.5;
  spec.bitrate = "64k";
  ASSERT_TRUE(MakeToneMp3(tmp / "plain.mp3", spec));
  // 300 KB of picture: the old rule showed about 18 KB for this file.
  std::vector<unsigned char> picture(300000);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<unsigned char>(i * 7919 % 251);
  ASSERT_TRUE(MakeMp3WithCover(tmp / "plain.mp3", "image/png", picture, tmp / "cover.mp3"));
  EXPECT_GT(Estimate(tmp / "cover.mp3", 7), 300000 + 18000);
  ExpectClose(tmp / "cover.mp3", 7);  // "96 kbps"
  ExpectClose(tmp / "cover.mp3", 0);  // "320 kbps"
}

TEST_F(EstimateFiles, ALowSampleRateIsEstimatedAtTheRateLameCanWrite) {
  TToneSpec spec;
  spec.seconds = 3;
  spec.sample_rate = 8000;
  spec.channels = 1;
  spec.bitrate = "16k";
  ASSERT_TRUE(MakeToneMp3(tmp / "low.mp3", spec));
  // 8 kHz is MPEG-2.5: 64 kbps at most, whatever is asked for.
  const int64_t at320 = Estimate(tmp / "low.mp3", 0), at64 = Estimate(tmp / "low.mp3", 9);
  EXPECT_LT(at320, 3 * 40000 / 2);  // less than half of 3 s x 40000 bytes/s
  EXPECT_EQ(at320 - HeaderFrameBytes(0, 8000, true), at64 - HeaderFrameBytes(9, 8000, true));
  ExpectClose(tmp / "low.mp3", 0);
  ExpectClose(tmp / "low.mp3", 9);
}

// A tag the copy writes without padding (its frames fill it) is counted at
// its size; one with padding still gets the copy's padding.
TEST_F(EstimateFiles, AnId3v2TagIsPaddedOnlyWhenTheSourceHadPadding) {
  TToneSpec spec;
  spec.seconds = 1.5;
  spec.bitrate = "64k";
  ASSERT_TRUE(MakeToneMp3(tmp / "plain.mp3", spec));
  const TBytes audio = ReadAll(tmp / "plain.mp3");
  const TBytes frames = Cat({Frame(3, "TIT2", TextBody("Title")), Frame(3, "TPE1", TextBody("Artist"))});
  WriteAll(tmp / "full.mp3", Cat({Tag(3, 0, frames), audio}));
  WriteAll(tmp / "padded.mp3", Cat({Tag(3, 0, frames, 500), audio}));
  for (const char* name : {"full.mp3", "padded.mp3"}) {
    ExpectClose(tmp / name, 7);   // "96 kbps": about 18 KB, where 2 KB of padding is 11 %
    ExpectClose(tmp / name, 13);  // "32 kbps"
  }
}

// A VBR level writes what the music needs at the source's sample rate and
// channels; the estimate is an approximation, but of the right size at
// 8 kHz mono as at 44.1 kHz stereo.
TEST_F(EstimateFiles, AVbrLevelIsEstimatedForTheSampleRateAndChannels) {
  const struct {
    int samplerate, channels;
  } sources[] = {{8000, 1}, {16000, 2}, {44100, 2}};
  for (const auto& source : sources) {
    TToneSpec spec;
    spec.music = true;
    spec.seconds = 4;
    spec.sample_rate = source.samplerate;
    spec.channels = source.channels;
    spec.vbr_quality = 2;
    const fs::path file = tmp / ("music-" + std::to_string(source.samplerate) + "-" +
                                 std::to_string(source.channels) + ".mp3");
    ASSERT_TRUE(MakeToneMp3(file, spec));
    for (int choice : {14, 18, 23}) ExpectClose(file, choice, 30);  // V0, V4, V9
  }
}

TEST_F(EstimateFiles, ASubSecondFileIsNotZero) {
  TToneSpec spec;
  spec.seconds = 0.4;
  ASSERT_TRUE(MakeToneMp3(tmp / "short.mp3", spec));
  c.AddPaths({(tmp / "short.mp3").string()});
  EXPECT_EQ(c.Row(0).seconds, 0);  // whole seconds, as shown
  EXPECT_NE(SizeString(c.Row(0).new_size), "0 b");
  ExpectClose(tmp / "short.mp3", 7);
}

}  // namespace
}  // namespace brim::test
