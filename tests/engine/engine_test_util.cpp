#include "engine_test_util.h"

#include <algorithm>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/test_support.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace brim::test {

namespace fs = std::filesystem;

namespace {

std::atomic<TLogCapture*> g_capture{nullptr};

void CaptureCallback(void* avcl, int level, const char* fmt, va_list vl) {
  char text[2048];
  std::vsnprintf(text, sizeof text, fmt, vl);
  if (TLogCapture* capture = g_capture.load()) capture->Add(avcl != nullptr, level, text);
}

}  // namespace

TLogCapture::TLogCapture() {
  g_capture.store(this);
  av_log_set_callback(CaptureCallback);
}

TLogCapture::~TLogCapture() {
  av_log_set_callback(av_log_default_callback);
  g_capture.store(nullptr);
}

void TLogCapture::Add(bool has_context, int level, std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  all_.push_back({level, text});
  if (!has_context) lines_.push_back({level, std::move(text)});
}

std::vector<TLogCapture::TLine> TLogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

int TLogCapture::Count(const std::string& text) const {
  int n = 0;
  for (const auto& line : Lines()) n += line.text == text;
  return n;
}

int TLogCapture::CountAtLevel(const std::string& text, int level) const {
  int n = 0;
  for (const auto& line : Lines()) n += line.text == text && line.level == level;
  return n;
}

std::string TLogCapture::Dump() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string out;
  for (const auto& line : all_) out += "[" + std::to_string(line.level) + "] " + line.text;
  return out;
}

void TFakeHost::PublishProgress(int index, int percent) {
  std::lock_guard<std::mutex> lock(mutex_);
  progress_.push_back(percent);
  indexes_.push_back(index);
}

bool TFakeHost::IsCancelled() {
  const int n = ++cancel_tests_;
  return cancel_at_ > 0 && n >= cancel_at_;
}

void TFakeHost::ReportFailure(int index) {
  std::lock_guard<std::mutex> lock(mutex_);
  failures_.push_back(index);
}

std::vector<int> TFakeHost::Progress() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

std::vector<int> TFakeHost::Failures() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failures_;
}

std::vector<int> TFakeHost::Indexes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return indexes_;
}

TAudioProbe ProbeAudio(const fs::path& file) {
  TAudioProbe probe;
  AVFormatContext* fmt = nullptr;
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
    if (dec && (avcodec_parameters_to_context(dec, par) < 0 || avcodec_open2(dec, codec, nullptr) < 0))
      avcodec_free_context(&dec);
  }
  if (dec) {
    probe.opened = true;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto drain = [&] {
      while (avcodec_receive_frame(dec, frame) >= 0) {
        probe.samples += frame->nb_samples;
        av_frame_unref(frame);
      }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
      if (pkt->stream_index == audio_index) {
        if (avcodec_send_packet(dec, pkt) < 0) ++probe.decode_errors;
        drain();
      }
      av_packet_unref(pkt);
    }
    avcodec_send_packet(dec, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
  }
  avformat_close_input(&fmt);
  return probe;
}

bool MakeMp3WithPicture(const fs::path& mp3, const fs::path& out) {
  const fs::path png = out.parent_path() / (out.stem().string() + "-cover.png");
  if (RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                  "-i", "color=c=red:s=32x32:d=1", "-frames:v", "1", png.string()}) != 0)
    return false;
  return RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i",
                     mp3.string(), "-i", png.string(), "-map", "0", "-map", "1", "-c", "copy",
                     "-id3v2_version", "3", "-disposition:v", "attached_pic", out.string()}) == 0;
}

bool MakeVideoOnly(const fs::path& out) {
  const fs::path mkv = out.parent_path() / (out.stem().string() + "-video.mkv");
  if (RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                  "-i", "color=c=blue:s=32x32:d=1", "-c:v", "mpeg4", mkv.string()}) != 0)
    return false;
  std::error_code ec;
  fs::rename(mkv, out, ec);
  return !ec;
}

bool RepeatFile(const fs::path& mp3, int copies, const fs::path& out) {
  const auto bytes = ReadAll(mp3);
  if (bytes.empty()) return false;
  std::ofstream stream(out, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < copies; ++i)
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(stream);
}

bool DamageMiddleFrameHeader(const fs::path& file) {
  static constexpr int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static constexpr int kRates[4] = {44100, 48000, 32000, 0};
  auto bytes = ReadAll(file);
  std::vector<size_t> frames;
  size_t pos = 0;
  while (pos + 4 <= bytes.size() && bytes[pos] == 0xFF && (bytes[pos + 1] & 0xFE) == 0xFA) {
    const int kbps = kBitrates[bytes[pos + 2] >> 4];
    const int rate = kRates[(bytes[pos + 2] >> 2) & 3];
    if (kbps == 0 || rate == 0) break;
    frames.push_back(pos);
    pos += static_cast<size_t>(144000 * kbps / rate + ((bytes[pos + 2] >> 1) & 1));
  }
  if (frames.size() < 10) return false;
  const size_t middle = frames[frames.size() / 2];
  for (size_t i = 0; i < 4; ++i) bytes[middle + i] = 0;
  WriteAll(file, bytes);
  return true;
}

bool Contains(const std::vector<unsigned char>& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

}  // namespace brim::test
