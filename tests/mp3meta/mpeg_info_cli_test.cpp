// brimtavel-cli info end to end on generated MP3 files, cross-checked with
// ffprobe, and its JSON checked with a real JSON parser.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace brim {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using test::Lines;
using test::MakeToneMp3;
using test::ReadAll;
using test::RunProgram;
using test::TTempDir;
using test::WriteAll;

// The number after "key": in a JSON line (first match), or -2 when absent.
long long Number(const std::string& json, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + key + "\": (-?[0-9]+)"))) return -2;
  return std::stoll(m[1]);
}

std::string Field(const std::string& json, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + key + "\": (true|false|\"[^\"]*\")"))) return "";
  return m[1];
}

// A small ID3v2.3 tag: one TIT2 frame of 6 body bytes and 100 bytes of padding.
Bytes Id3v2Tag() {
  Bytes tag = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 116};
  const Bytes frame = {'T', 'I', 'T', '2', 0, 0, 0, 6, 0, 0, 0, 'H', 'e', 'l', 'l', 'o'};
  tag.insert(tag.end(), frame.begin(), frame.end());
  tag.resize(tag.size() + 100, 0);
  return tag;
}

Bytes Id3v1Tag(uint8_t track, uint8_t genre) {
  Bytes b(128, 0);
  std::memcpy(b.data(), "TAGSong", 7);
  b[126] = track;
  b[127] = genre;
  return b;
}

TEST(InfoCommand, ReportsScanAndTagsOfATaggedVbrFile) {
  TTempDir dir;
  const fs::path plain = dir / "plain.mp3";
  ASSERT_TRUE(MakeToneMp3(plain, {.seconds = 5, .bitrate = "", .vbr_quality = 2}));
  Bytes bytes = Id3v2Tag();
  const Bytes audio = ReadAll(plain);
  bytes.insert(bytes.end(), audio.begin(), audio.end());
  const Bytes v1 = Id3v1Tag(7, 17);
  bytes.insert(bytes.end(), v1.begin(), v1.end());
  const fs::path file = dir / "tagged.mp3";
  WriteAll(file, bytes);

  std::string out;
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "info", "--json", "--stats", file.string()}, &out), 0) << out;
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 1u) << out;
  const std::string& j = lines[0];

  EXPECT_EQ(Field(j, "valid"), "true");
  EXPECT_EQ(Field(j, "vbr"), "true");
  EXPECT_EQ(Number(j, "version"), 1);
  EXPECT_EQ(Number(j, "layer"), 3);
  EXPECT_EQ(Number(j, "samplerate"), 44100);
  EXPECT_EQ(Number(j, "filesize"), static_cast<long long>(bytes.size()));
  EXPECT_EQ(Number(j, "first_header"), 126);  // right after the ID3v2 tag

  // The frame count comes from the encoder's Xing header; ffprobe counts the
  // audio packets it demuxes, which leave that header frame out.
  std::string probe;
  ASSERT_EQ(RunProgram({"ffprobe", "-v", "error", "-count_packets", "-show_entries",
                        "stream=nb_read_packets:format=duration", "-of", "default=nw=1", file.string()},
                       &probe),
            0);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(probe, m, std::regex("nb_read_packets=([0-9]+)"))) << probe;
  EXPECT_EQ(Number(j, "frames"), std::stoll(m[1]));
  ASSERT_TRUE(std::regex_search(probe, m, std::regex("duration=([0-9.]+)"))) << probe;
  EXPECT_NEAR(static_cast<double>(Number(j, "duration")), std::stod(m[1]), 1.0);

  // A few kilobytes, not the file.
  EXPECT_GT(Number(j, "scan_bytes_read"), 0);
  EXPECT_LT(Number(j, "scan_bytes_read"), 4096);
  EXPECT_GT(bytes.size(), 20000u);

  const std::string id3v1 = j.substr(j.find("\"id3v1\""));
  EXPECT_EQ(Field(id3v1, "exists"), "true");
  EXPECT_EQ(Number(id3v1, "version"), 1);
  EXPECT_EQ(Number(id3v1, "track"), 7);
  EXPECT_EQ(Number(id3v1, "genre"), 17);

  const std::string id3v2 = j.substr(j.find("\"id3v2\""));
  EXPECT_EQ(Field(id3v2, "exists"), "true");
  EXPECT_EQ(Number(id3v2, "result"), 0);
  EXPECT_EQ(Field(id3v2, "version"), "\"3.0\"");
  EXPECT_EQ(Number(id3v2, "size"), 126);
  EXPECT_EQ(Field(id3v2, "use_padding"), "true");
  EXPECT_NE(id3v2.find("\"frames\": [{\"id\": \"TIT2\", \"size\": 6}]"), std::string::npos) << id3v2;

  // The plain form shows the same facts.
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "info", file.string()}, (out.clear(), &out)), 0);
  EXPECT_NE(out.find("valid: yes"), std::string::npos) << out;
  EXPECT_NE(out.find("frames: " + std::to_string(Number(j, "frames")) + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("id3v1: version 1.1, track 7, genre 17"), std::string::npos) << out;
  EXPECT_NE(out.find("    TIT2 6\n"), std::string::npos) << out;
}

TEST(InfoCommand, CbrFileCountsFramesLikeFfprobe) {
  TTempDir dir;
  const fs::path file = dir / "cbr.mp3";
  ASSERT_TRUE(MakeToneMp3(file, {.seconds = 4, .sample_rate = 22050, .channels = 1, .bitrate = "64k"}));
  std::string out;
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "info", "--json", file.string()}, &out), 0) << out;
  std::string probe;
  ASSERT_EQ(RunProgram({"ffprobe", "-v", "error", "-count_packets", "-show_entries", "stream=nb_read_packets",
                        "-of", "csv=p=0", file.string()},
                       &probe),
            0);
  EXPECT_EQ(Number(out, "frames"), std::stoll(probe));
  EXPECT_EQ(Number(out, "version"), 2);
  EXPECT_EQ(Number(out, "bitrate"), 64);
  EXPECT_EQ(Number(out, "channelmode"), 3);
  EXPECT_EQ(Number(out, "duration"), 4);
  EXPECT_EQ(Field(out, "vbr"), "false");  // LAME writes "Info" for a constant rate
}

TEST(InfoCommand, BadFilesAreReportedAndTheOthersStillPrinted) {
  TTempDir dir;
  const fs::path good = dir / "good.mp3";
  ASSERT_TRUE(MakeToneMp3(good, {.seconds = 1}));
  WriteAll(dir / "text.mp3", Bytes{'h', 'e', 'l', 'l', 'o', '\n'});
  // Names that JSON must escape, one of them not UTF-8 at all.
  const std::string odd = (dir / "q\"b\\s\x01\xff.mp3").string();
  fs::copy_file(good, odd);

  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "info", "--json", (dir / "missing.mp3").string(), good.string(),
                        (dir / "text.mp3").string(), odd},
                       &out),
            1);
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 4u) << out;
  EXPECT_NE(lines[0].find("\"error\": "), std::string::npos);
  EXPECT_EQ(Field(lines[1], "valid"), "true");
  EXPECT_EQ(Field(lines[2], "valid"), "false");
  EXPECT_EQ(Number(lines[2], "frames"), 0);
  EXPECT_EQ(Number(lines[2], "first_header"), -1);
  EXPECT_EQ(Field(lines[3], "valid"), "true");

  // Every line is valid JSON, and the odd name can be recovered from it.
  WriteAll(dir / "out.jsonl", Bytes(out.begin(), out.end()));
  const char* script =
      "import json,sys\n"
      "rows=[json.loads(l) for l in open(sys.argv[1],encoding='utf-8')]\n"
      "assert 'error' in rows[0] and 'valid' not in rows[0]\n"
      "assert os.fsencode(sys.argv[2]) == bytes.fromhex(rows[3]['path_hex'])\n"
      "assert rows[1]['path'] == sys.argv[3] and 'path_hex' not in rows[1]\n";
  std::string py;
  EXPECT_EQ(RunProgram({"python3", "-c", std::string("import os\n") + script, (dir / "out.jsonl").string(), odd,
                        good.string()},
                       &py),
            0)
      << py;
}

TEST(InfoCommand, UsageErrors) {
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "info"}, &out), 2);
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "info", "--jsn", "x.mp3"}, (out.clear(), &out)), 2);
  EXPECT_NE(out.find("--jsn"), std::string::npos) << out;
  // After "--" a name that starts with a dash is a file.
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "info", "--json", "--", "-missing.mp3"}, (out.clear(), &out)), 1);
  EXPECT_NE(out.find("\"error\""), std::string::npos) << out;
}

}  // namespace
}  // namespace brim
