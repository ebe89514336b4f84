// brimtavel-cli transcode: one file through the transcoder, as a batch row
// would convert it. The file is written under a hidden unfinished name beside
// OUTPUT and gets the name OUTPUT only when it is complete, without ever
// replacing what is there. Ctrl-C (or SIGTERM, SIGHUP, SIGPIPE) cancels
// through the transcoder's own cancellation test, so the unfinished file is
// removed exactly as a cancelled row's is.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

#include "batch/conversion_lock.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "engine/transcoder.h"
#include "engine/new_file.h"
#include "platform/file_ops.h"
#include "platform/held_folder.h"
#include "platform/path_split.h"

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

  // An existing OUTPUT (the source itself, above all) is never taken. This
  // check only gives the clear message; what guarantees it is the final move,
  // which refuses a name that anything (a link included) has taken meanwhile.
  const std::string& output = paths[1];
  if (PathTaken(output)) return UsageError("transcode: OUTPUT '" + output + "' already exists");
  if (const int status = RequireFFmpegComponents(); status != kExitOk) return status;

  const std::string& input = paths[0];
  const std::string failed = "converting '" + input + "' to '" + output + "' failed: ";
  // OUTPUT's folder is held open: the unfinished file is made, named and
  // removed in that very folder, wherever it is moved meanwhile, and a run
  // converting the same file to the same name there is not doubled.
  TResult<THeldFolder> opened = THeldFolder::Open(std::string(FolderPart(output)));
  if (!opened.Ok()) {
    // Named as the folder it opens: without the last "/", "." for none.
    std::fprintf(stderr, "brimtavel-cli: transcode: %s%s\n", failed.c_str(),
                 ErrnoText("cannot open the folder", FolderToOpen(output), opened.Status().Errno()).c_str());
    return kExitFailed;
  }
  const THeldFolder folder = std::move(opened).Value();
  RemoveLeftoverUnfinishedFiles(folder);
  const std::string name(FileNamePart(output));
  const TResult<TConversionClaim> claimed = ClaimConversion(folder, input, name);
  if (!claimed.Ok()) {
    std::fprintf(stderr, "brimtavel-cli: transcode: %s%s\n", failed.c_str(), claimed.Status().Text().c_str());
    return kExitFailed;
  }
  if (claimed.Value().taken == TConversionLock::TTake::OtherRun) {
    std::fprintf(stderr, "brimtavel-cli: transcode: %sanother run is converting it into that folder\n",
                 failed.c_str());
    return kExitFailed;
  }
  const std::string& unfinished = claimed.Value().unfinished;

  TTerminalHost host(::isatty(STDERR_FILENO) == 1);
  TTranscoder transcoder;
  transcoder.InputPath = input;
  transcoder.OutputPath = folder.PathOf(unfinished);
  transcoder.Bitrate = bitrate;
  transcoder.Host = &host;

  // The last line of the output: 0 complete, 1 failed, -1 cancelled.
  int32_t result;
  std::string failure;
  {
    TInterruptGuard guard;
    const TStatus status = transcoder.Start();
    result = status.Ok() ? 0 : status.IsCancelled() ? -1 : 1;
    if (status.Ok()) {
      if (const int publish_err = PublishFinishedFile(transcoder.OutputPath, folder.PathOf(name))) {
        failure = failed + ErrnoText("cannot give the new file its name", output, publish_err);
        result = 1;
      }
    } else if (!status.IsCancelled()) {
      failure = failed + folder.ShownText(status.Text());
    }
    if (result != 0 && folder.Taken(unfinished)) {
      const int remove_err = folder.Remove(unfinished);
      if (remove_err != 0 && remove_err != ENOENT)
        failure += "; " + ErrnoText("its unfinished file could not be removed", folder.Shown() + unfinished, remove_err);
    }
    host.EndLine();
    if (!failure.empty()) std::fprintf(stderr, "brimtavel-cli: transcode: %s\n", failure.c_str());
    std::printf("%d\n", result);
    std::fflush(stdout);
  }
  if (result == 0) return kExitOk;
  if (result < 0) return InterruptExitStatus();
  return kExitFailed;
}

const TCommandRegistration kRegistration({
    "transcode",
    "convert one MP3 file at a bit rate or VBR quality",
    "usage: brimtavel-cli transcode --bitrate VALUE INPUT OUTPUT\n"
    "\n"
    "Converts INPUT into the new file OUTPUT with the transcoder of the window.\n"
    "VALUE above 10 is a constant bit rate in bit/s (e.g. 128000); 0 to 10 is a\n"
    "VBR quality level (0 best). OUTPUT must not exist yet; it is always an MP3\n"
    "file. The file is written under a hidden name beside OUTPUT ending in\n"
    "\".brimtavel-part\" and named OUTPUT only once it is complete, never over\n"
    "anything that has appeared there meanwhile.\n"
    "Prints the result as the last line: 0 complete, 1 failed (the reason goes to\n"
    "standard error), -1 cancelled. FFmpeg's warnings and errors go to standard\n"
    "error (with brimtavel-cli --verbose also its stream dumps). Ctrl-C, SIGTERM,\n"
    "SIGHUP and SIGPIPE cancel and delete the unfinished file.\n"
    "\n"
    "exit status: 0 complete, 1 failed, 2 wrong usage, 130 cancelled by Ctrl-C,\n"
    "128 + N cancelled by signal N\n",
    RunTranscode,
});

}  // namespace
}  // namespace brim::cli
