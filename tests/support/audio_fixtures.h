// Audio fixtures and checks shared by the test programs: what a file really
// decodes to, long sources made in no time, sources with cover pictures, and
// the tags a file carries.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brim::test {

// What a file decodes to, measured with FFmpeg's own demuxer and decoder.
struct TAudioProbe {
  bool opened = false;
  std::string codec;
  int sample_rate = 0;
  int channels = 0;
  int64_t samples = 0;       // decoded samples per channel
  int64_t stream_bit_rate = 0;
  int audio_streams = 0;
  int video_streams = 0;
  int decode_errors = 0;
};
TAudioProbe ProbeAudio(const std::filesystem::path& file);

// A copy of mp3 with a PNG picture attached as an ID3v2 APIC frame.
bool MakeMp3WithPicture(const std::filesystem::path& mp3, const std::filesystem::path& out);
// A copy of mp3 (which must have no tags) with an ID3v2.3 tag holding a title
// and an APIC frame of the given MIME type and picture bytes, and an ID3v1
// tag at its end.
bool MakeMp3WithCover(const std::filesystem::path& mp3, const std::string& mime,
                      const std::vector<unsigned char>& picture, const std::filesystem::path& out);
// The bytes of a small picture of the given ffmpeg image format ("png", "mjpeg").
std::vector<unsigned char> MakePicture(const std::filesystem::path& folder, const std::string& codec);

// mp3's bytes written copies times in a row: a long source made in no time.
bool RepeatFile(const std::filesystem::path& mp3, int copies, const std::filesystem::path& out);

bool Contains(const std::vector<unsigned char>& bytes, const std::string& text);

// Zeroes the 4-byte header of the MPEG frame in the middle of a CBR MPEG-1
// Layer III file without ID3v2 tag; returns false if no frames were found.
bool DamageMiddleFrameHeader(const std::filesystem::path& file);

// The bit rate (kbit/s) of the audio frame that follows the first frame, the
// one that holds the Xing/Info header in the files LAME and the muxer write:
// a constant rate's own. 0 when the file has no two such frames.
int AudioFrameKbps(const std::filesystem::path& mp3);

// The tags of a file as bytes, to compare a new file's with its source's: each
// frame of the ID3v2 tag (header and body, in order) and the 128-byte ID3v1
// block (empty when there is none).
struct TTagBytes {
  std::vector<std::vector<unsigned char>> id3v2_frames;
  std::vector<unsigned char> id3v1;
  bool operator==(const TTagBytes&) const = default;
};
TTagBytes ReadTagBytes(const std::filesystem::path& file);

}  // namespace brim::test
