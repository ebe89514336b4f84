// brimtavel-cli transcode: one file through the transcoder, as a batch row
// would convert it. Ctrl-C (or SIGTERM) cancels through the transcoder's own
// cancellation test, so the unfinished output is removed exactly as a
// cancelled row's is.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/interrupt.h"
#include "engine/ffmpeg_class.h"

namespace brim::cli {
namespace {

class TTerminalHost final : public TRunHost {
 public:
  explicit TTerminalHost(bool show_progress) : show_progress_(show_progress) {}

  void PublishProgress(int, int percent) override {
    if (!show_progress_ || percent < 0) return;
    std::fprintf(stderr, "\r%3d%%", percent);
    std::fflush(stderr);
    shown_ = true;
  }
  bool IsCancelled() override { return InterruptCount() > 0; }
  void ReportFailure(int) override {}

  void EndLine() {
    if (shown_) std::fputc('\n', stderr);
  }

 private:
  bool show_progress_;
  bool shown_ = false;
};

bool ParseBitrate(const std::string& text, int32_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last && value >= 0;
}

int RunTranscode(const std::vector<std::string>& args) {
  std::string bitrate_text;
  bool have_bitrate = false;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--bitrate") {
      if (i + 1 >= args.size()) return UsageError("transcode: --bitrate needs a VALUE");
      bitrate_text = args[++i];
      have_bitrate = true;
    } else if (a.rfind("--bitrate=", 0) == 0) {
      bitrate_text = a.substr(10);
      have_bitrate = true;
    } else if (a == "--") {
      paths.insert(paths.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    } else if (a.size() > 1 && a[0] == '-') {
      return UsageError("transcode: unknown option '" + a + "'");
    } else {
      paths.push_back(a);
    }
  }
  if (!have_bitrate) return UsageError("transcode: --bitrate VALUE is required");
  int32_t bitrate = 0;
  if (!ParseBitrate(bitrate_text, bitrate))
    return UsageError("transcode: --bitrate '" + bitrate_text +
                      "' is not a bit rate in bit/s (above 10) or a VBR quality (0 to 10)");
  if (paths.size() < 2) return UsageError("transcode: INPUT and OUTPUT are required");
  if (paths.size() > 2) return UsageError("transcode: unexpected argument '" + paths[2] + "'");

  // The transcoder deletes its output after a failure, and opening it
  // truncates it: an existing file (the source itself, above all) is never
  // taken as OUTPUT.
  std::error_code ec;
  if (std::filesystem::symlink_status(paths[1], ec).type() != std::filesystem::file_type::not_found)
    return UsageError("transcode: OUTPUT '" + paths[1] + "' already exists");

  TTerminalHost host(::isatty(STDERR_FILENO) == 1);
  TFFMPEG transcoder;
  transcoder.InputPath = paths[0];
  transcoder.OutputPath = paths[1];
  transcoder.Bitrate = bitrate;
  transcoder.Host = &host;

  int32_t result;
  {
    TInterruptGuard guard;
    result = transcoder.Start();
  }
  host.EndLine();
  std::printf("%d\n", result);
  std::fflush(stdout);
  if (result == 0) return kExitOk;
  if (result < 0) return kExitCancelled;
  return kExitFailed;
}

const TCommandRegistration kRegistration({
    "transcode",
    "convert one MP3 file at a bit rate or VBR quality",
    "usage: brimtavel-cli transcode --bitrate VALUE INPUT OUTPUT\n"
    "\n"
    "Converts INPUT into the new file OUTPUT with the transcoder of the window.\n"
    "VALUE above 10 is a constant bit rate in bit/s (e.g. 128000); 0 to 10 is a\n"
    "VBR quality level (0 best). OUTPUT must not exist yet.\n"
    "Prints the result as the last line: 0 complete, 1 failed, -1 cancelled.\n"
    "FFmpeg's log goes to standard error. Ctrl-C cancels and deletes the\n"
    "unfinished OUTPUT.\n"
    "\n"
    "exit status: 0 complete, 1 failed, 2 wrong usage, 130 cancelled\n",
    RunTranscode,
});

}  // namespace
}  // namespace brim::cli
