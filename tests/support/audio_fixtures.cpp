/*
 * Makes audio fixtures and measures audio files for the tests. The makers run ffmpeg or join tag
 * and audio bytes by hand. The checks either decode through FFmpeg's libraries or walk the raw
 * bytes, so their results do not lean on the tag classes. Failure shows only in the return value:
 * false, 0, an empty vector or a probe whose opened is false.
 */
#include "support/audio_fixtures.h"

#include <algorithm>
#include <fstream>

#include "mp3meta/mpeg_info.h"
#include "support/id3v2_fixtures.h"
#include "support/test_support.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace brim::test {

namespace fs = std::filesystem;

// Counts every audio and video stream but decodes only the first audio stream. The codec and rate
// fields are filled before a decoder is tried, so they can be set while opened is still false.
TAudioProbe ProbeAudio(const fs::path& file) {
  TAudioProbe probe;
  AVFormatContext* fmt = nullptr;
  // A failed open frees the context itself, so there is nothing to close here; after it, each
  // return has to close fmt.
  if (avformat_open_input(&fmt, file.c_str(), nullptr, nullptr) < 0) return probe;
  if (avformat_find_stream_info(fmt, nullptr) < 0) {
    avformat_close_input(&fmt);
    return probe;
  }
  int audio_index = -1;
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    const AVMediaType type = fmt->streams[i]->codecpar->codec_type;
    if (type == AVMEDIA_TYPE_AUDIO) {
      if (audio_index < 0) audio_index = static_cast<int>(i);
      ++probe.audio_streams;
    } else if (type == AVMEDIA_TYPE_VIDEO) {
      ++probe.video_streams;
    }
  }
  AVCodecContext* dec = nullptr;
  if (audio_index >= 0) {
    const AVCodecParameters* par = fmt->streams[audio_index]->codecpar;
    probe.codec = avcodec_get_name(par->codec_id);
    probe.sample_rate = par->sample_rate;
    probe.channels = par->ch_layout.nb_channels;
    probe.stream_bit_rate = par->bit_rate;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    dec = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (dec) dec->pkt_timebase = fmt->streams[audio_index]->time_base;
    // Freeing also sets dec to null, which makes the decoding block below be skipped and leaves
    // opened false.
    if (dec && (avcodec_parameters_to_context(dec, par) < 0 || avcodec_open2(dec, codec, nullptr) < 0))
      avcodec_free_context(&dec);
  }
  if (dec) {
    probe.opened = true;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Receiving fails both when the decoder wants more input and at the end of the stream, so the
    // loop takes just what is ready now.
    auto drain = [&] {
      while (avcodec_receive_frame(dec, frame) >= 0) {
        probe.samples += frame->nb_samples;
        av_frame_unref(frame);
      }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
      if (pkt->stream_index == audio_index) {
        // Because the decoder is drained after each packet, its output is never full here, and a
        // refused packet counts as a real decode error.
        if (avcodec_send_packet(dec, pkt) < 0) ++probe.decode_errors;
        drain();
      }
      av_packet_unref(pkt);
    }
    // A null packet starts the flush: frames the decoder still holds come out in the last drain,
    // and without it samples would fall short.
    avcodec_send_packet(dec, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
  }
  avformat_close_input(&fmt);
  return probe;
}

// The picture is first written beside out, so a.mp3 gets a-cover.png, and it stays there. Both
// inputs are stream-copied, so the audio is not encoded again.
bool MakeMp3WithPicture(const fs::path& mp3, const fs::path& out) {
  const fs::path png = out.parent_path() / (out.stem().string() + "-cover.png");
  if (RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                  "-i", "color=c=red:s=32x32:d=1", "-frames:v", "1", png.string()}) != 0)
    return false;
  return RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i",
                     mp3.string(), "-i", png.string(), "-map", "0", "-map", "1", "-c", "copy",
                     "-id3v2_version", "3", "-disposition:v", "attached_pic", out.string()}) == 0;
}

// Tags and an Info header in mp3 are repeated with each copy. With copies at 0 the result is an
// empty file and still true.
bool RepeatFile(const fs::path& mp3, int copies, const fs::path& out) {
  const auto bytes = ReadAll(mp3);
  if (bytes.empty()) return false;
  std::ofstream stream(out, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < copies; ++i)
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(stream);
}

// An empty text is found in any non-empty bytes, but not in empty ones.
bool Contains(const std::vector<unsigned char>& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

bool MakeMp3WithCover(const fs::path& mp3, const std::string& mime, const std::vector<unsigned char>& picture,
                      const fs::path& out) {
  const TBytes audio = ReadAll(mp3);
  if (audio.empty()) return false;
  // APIC body order: text encoding 0, MIME type and its zero, picture type 3 (front cover),
  // description and its zero, then the picture bytes.
  const TBytes apic = Cat({TBytes{0}, Text(mime), TBytes{0, 3}, Text("cover"), TBytes{0}, picture});
  TBytes v1 = Cat({Text("TAG"), Text("Cover test")});
  // The zero fill also leaves byte 125 at 0, which is what marks byte 126 as an ID3v1.1 track
  // number.
  v1.resize(128, 0);
  v1[126] = 4;    // track 4 (ID3v1.1)
  v1[127] = 17;   // Rock
  WriteAll(out, Cat({Tag(3, 0, Cat({Frame(3, "TIT2", TextBody("With a cover")), Frame(3, "APIC", apic)}), 64),
                     audio, v1}));
  return true;
}

std::vector<unsigned char> MakePicture(const fs::path& folder, const std::string& codec) {
  const fs::path file = folder / ("picture." + codec);
  if (RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                  "color=c=green:s=48x48:d=1", "-frames:v", "1", "-c:v", codec, "-f", "image2", file.string()}) != 0)
    return {};
  return ReadAll(file);
}

int AudioFrameKbps(const fs::path& mp3) {
  TMpegInfo info;
  if (info.LoadFromFile(mp3.string()) != MP3ERR_None || !info.Valid()) return 0;
  const auto bytes = ReadAll(mp3);
  const auto at = static_cast<size_t>(info.FirstHeaderPosition());
  const TMpegFrameHeader first = TMpegInfo::GetValidatedHeader(bytes, at);
  // The first frame's length is the step to the second, so it has to be valid before it is used.
  if (!first.valid) return 0;
  const TMpegFrameHeader next = TMpegInfo::GetValidatedHeader(bytes, at + first.framelength);
  return next.valid ? next.bitrate : 0;
}

TTagBytes ReadTagBytes(const fs::path& file) {
  // Read from the bytes, not through the tag classes under test.
  TTagBytes tags;
  const auto f = ReadAll(file);
  // Taken before the ID3v2 check, so a file with only an ID3v1 block still returns it.
  if (f.size() >= 128 && std::equal(f.end() - 128, f.end() - 125, "TAG")) tags.id3v1.assign(f.end() - 128, f.end());
  if (f.size() < 10 || f[0] != 'I' || f[1] != 'D' || f[2] != '3' || (f[3] != 3 && f[3] != 4)) return tags;
  // The size has 7 bits per byte and leaves out the 10-byte header: bytes 0 0 2 1 mean 257, so the
  // tag ends at 267, or at the end of a shorter file.
  const size_t end = std::min(f.size(), 10 + ((size_t{f[6]} << 21) | (size_t{f[7]} << 14) | (size_t{f[8]} << 7) | f[9]));
  size_t pos = 10;
  // A zero where a frame ID would start is padding.
  while (pos + 10 <= end && f[pos] != 0) {
    // Version 3 has a plain 32-bit size, version 4 has 7 bits per byte: 0 0 1 0 means 256 in the
    // first and 128 in the second.
    const size_t body = f[3] == 3 ? (size_t{f[pos + 4]} << 24) | (size_t{f[pos + 5]} << 16) | (size_t{f[pos + 6]} << 8) | f[pos + 7]
                                  : (size_t{f[pos + 4]} << 21) | (size_t{f[pos + 5]} << 14) | (size_t{f[pos + 6]} << 7) | f[pos + 7];
    if (pos + 10 + body > end) break;
    tags.id3v2_frames.emplace_back(f.begin() + static_cast<long>(pos), f.begin() + static_cast<long>(pos + 10 + body));
    pos += 10 + body;
  }
  return tags;
}

bool DamageMiddleFrameHeader(const fs::path& file) {
  static constexpr int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static constexpr int kRates[4] = {44100, 48000, 32000, 0};
  auto bytes = ReadAll(file);
  std::vector<size_t> frames;
  size_t pos = 0;
  // The mask ignores the CRC bit, so both 0xFA and 0xFB pass as MPEG-1 Layer III.
  while (pos + 4 <= bytes.size() && bytes[pos] == 0xFF && (bytes[pos + 1] & 0xFE) == 0xFA) {
    const int kbps = kBitrates[bytes[pos + 2] >> 4];
    const int rate = kRates[(bytes[pos + 2] >> 2) & 3];
    // Stopping on a zero entry also keeps the division below from dividing by zero.
    if (kbps == 0 || rate == 0) break;
    frames.push_back(pos);
    // At 128 kbit/s and 44100 Hz this gives 417 bytes, or 418 with the padding bit set.
    pos += static_cast<size_t>(144000 * kbps / rate + ((bytes[pos + 2] >> 1) & 1));
  }
  // With fewer than 10 frames the file is left as it was.
  if (frames.size() < 10) return false;
  const size_t middle = frames[frames.size() / 2];
  for (size_t i = 0; i < 4; ++i) bytes[middle + i] = 0;
  WriteAll(file, bytes);
  return true;
}

}  // namespace brim::test
