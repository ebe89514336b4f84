#include "engine/ffmpeg_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace brim {

namespace {
std::atomic<bool> verbose{false};

// What FFmpeg has logged on this thread: the file it is about, the start of a
// line it has not ended yet, and FFmpeg's own note whether the next piece
// begins a line (and so gets the "[codec @ 0x...]" prefix).
struct TThreadLog {
  std::string file;
  std::string pending;
  int print_prefix = 1;
};
thread_local TThreadLog thread_log;

std::mutex sink_mutex;
TFFmpegLineSink line_sink;  // set before any conversion, read under sink_mutex

void WriteLine(const std::string& file, const std::string& text) {
  if (text.empty()) return;  // a bare line end adds nothing to read
  std::string line = file.empty() ? std::string() : file + ": ";
  // The text can carry a file's own tags (in the stream dump): nothing in it
  // may steer the terminal.
  for (const char c : text) line += (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f ? '?' : c;
  std::lock_guard lock(sink_mutex);
  if (line_sink) {
    line_sink(line);
  } else {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
}

// Writes every ended line of the thread's pending text.
void WriteEndedLines(TThreadLog& log) {
  std::size_t start = 0;
  for (std::size_t end; (end = log.pending.find_first_of("\r\n", start)) != std::string::npos; start = end + 1)
    WriteLine(log.file, log.pending.substr(start, end - start));
  log.pending.erase(0, start);
}

void LogByFile(void* context, int level, const char* format, va_list args) {
  if (level > av_log_get_level()) return;
  TThreadLog& log = thread_log;
  const int print_prefix = log.print_prefix;
  char small[1024];
  va_list copy;
  va_copy(copy, args);
  const int length = av_log_format_line2(context, level, format, copy, small, sizeof small, &log.print_prefix);
  va_end(copy);
  if (length < 0) return;
  if (static_cast<std::size_t>(length) < sizeof small) {
    log.pending.append(small, static_cast<std::size_t>(length));
  } else {
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    log.print_prefix = print_prefix;
    va_copy(copy, args);
    av_log_format_line2(context, level, format, copy, large.data(), static_cast<int>(large.size()), &log.print_prefix);
    va_end(copy);
    log.pending.append(large.data(), static_cast<std::size_t>(length));
  }
  WriteEndedLines(log);
}

}  // namespace

void SetFFmpegVerbose(bool on) {
  verbose = on;
  av_log_set_level(on ? AV_LOG_INFO : AV_LOG_WARNING);
}

bool FFmpegVerbose() { return verbose; }

TFFmpegLogFile::TFFmpegLogFile(const std::string& file) : outer_(thread_log.file) {
  WriteEndedLines(thread_log);
  thread_log.file = file;
}

TFFmpegLogFile::~TFFmpegLogFile() {
  TThreadLog& log = thread_log;
  WriteEndedLines(log);
  WriteLine(log.file, log.pending);  // FFmpeg ends its lines; should one be cut short, it still counts
  log.pending.clear();
  log.print_prefix = 1;
  log.file = std::move(outer_);
}

void RouteFFmpegLogByFile(TFFmpegLineSink sink) {
  {
    std::lock_guard lock(sink_mutex);
    line_sink = std::move(sink);
  }
  av_log_set_callback(LogByFile);
}

}  // namespace brim
