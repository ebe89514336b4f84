/*
 * Routes FFmpeg's log output and a run's progress into memory, where tests can read them back.
 * FFmpeg's callback takes no user pointer, so messages reach the living capture through one global
 * pointer. Recording and reading lock the same mutex, because conversions may log or publish from
 * other threads.
 */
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

// Text past 2047 bytes is cut off. No level filter applies here, so even debug messages are
// stored.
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

// The copy into all_ must come first, since the second push moves text away.
void TLogCapture::Add(bool has_context, int level, std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  all_.push_back({level, text});
  if (!has_context) lines_.push_back({level, std::move(text)});
}

std::vector<TLogCapture::TLine> TLogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

// Lines() locks and returns a copy; holding mutex_ here as well would deadlock.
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

// Both pushes share one lock, so entry i of each list belongs to the same call.
void TFakeHost::PublishProgress(int index, int percent) {
  std::lock_guard<std::mutex> lock(mutex_);
  progress_.push_back(percent);
  indexes_.push_back(index);
}

// With cancel_at_ 3, calls 1 and 2 return false, call 3 and later true.
bool TFakeHost::IsCancelled() {
  const int n = ++cancel_tests_;
  return cancel_at_ > 0 && n >= cancel_at_;
}

std::vector<int> TFakeHost::Progress() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

std::vector<int> TFakeHost::Indexes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return indexes_;
}

// ffmpeg picks the container by extension, so it writes Matroska to "x-video.mkv", which is then
// renamed to, say, "x.mp3".
bool MakeVideoOnly(const fs::path& out) {
  const fs::path mkv = out.parent_path() / (out.stem().string() + "-video.mkv");
  if (RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                  "-i", "color=c=blue:s=32x32:d=1", "-c:v", "mpeg4", mkv.string()}) != 0)
    return false;
  std::error_code ec;
  fs::rename(mkv, out, ec);
  return !ec;
}

}  // namespace brim::test
