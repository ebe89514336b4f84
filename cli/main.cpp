// brimtavel-cli: the command-line companion of the window, on the same core.
#include "cli/commands.h"

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>

#include "engine/ffmpeg_check.h"
#include "engine/ffmpeg_log.h"

namespace brim::cli {

namespace {
std::vector<TCommand>& Registry() {
  static std::vector<TCommand> commands;
  return commands;
}

void PrintOverview(std::FILE* to) {
  std::fprintf(to,
               "usage: brimtavel-cli [--verbose] <command> [arguments]\n"
               "       brimtavel-cli <command> --help\n"
               "       brimtavel-cli --version\n\ncommands:\n");
  auto commands = Registry();
  std::sort(commands.begin(), commands.end(),
            [](const TCommand& a, const TCommand& b) { return std::strcmp(a.name, b.name) < 0; });
  for (const auto& c : commands) std::fprintf(to, "  %-10s %s\n", c.name, c.synopsis);
  std::fprintf(to,
               "\noptions:\n"
               "  --verbose  FFmpeg's information log on standard error, with the stream\n"
               "             dump of every source and new file (by default only its\n"
               "             warnings and errors)\n"
               "  --version  print the version and exit\n"
               "\nexit status: 0 success, 1 a file failed or was not valid, 2 wrong usage,\n"
               "130 cancelled by Ctrl-C, 128 + N cancelled by signal N (SIGTERM, SIGHUP, SIGPIPE)\n");
}
}  // namespace

TCommandRegistration::TCommandRegistration(const TCommand& command) {
  Registry().push_back(command);
}

const std::vector<TCommand>& RegisteredCommands() { return Registry(); }

int RequireFFmpegComponents() {
  const std::string text =
      brim::MissingFFmpegText(brim::MissingFFmpegComponents(brim::RequiredFFmpegComponents()));
  if (text.empty()) return kExitOk;
  std::cerr << "brimtavel-cli: " << text << "\n";
  return kExitUsage;
}

int UsageError(const std::string& message) {
  std::cerr << "brimtavel-cli: " << message << "\n";
  return kExitUsage;
}

}  // namespace brim::cli

int main(int argc, char** argv) {
  using namespace brim::cli;
  // A file-size limit must fail the write that crosses it (EFBIG), so the
  // file fails like one on a full disk, instead of killing the process in
  // the middle of it.
  ::signal(SIGXFSZ, SIG_IGN);
  // Options for every command come before its name.
  int first = 1;
  bool verbose = false;
  if (first < argc && std::strcmp(argv[first], "--verbose") == 0) {
    verbose = true;
    ++first;
  }
  brim::SetFFmpegVerbose(verbose);
  if (argc <= first) {
    PrintOverview(stderr);
    return kExitUsage;
  }
  const std::string name = argv[first];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintOverview(stdout);
    return kExitOk;
  }
  if (name == "--version") {
    // The project's one version (project() in the top CMakeLists.txt).
    std::printf("brimtavel-cli %s\n", BRIM_PRODUCT_VERSION);
    return kExitOk;
  }
  for (const auto& c : RegisteredCommands()) {
    if (name != c.name) continue;
    std::vector<std::string> args(argv + first + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
      std::fputs(c.help, stdout);
      return kExitOk;
    }
    // What a command cannot go on without - memory, a thread under a tight
    // `ulimit -v` - ends it with a message rather than an abort. Every file is
    // written under a hidden name and published only whole, so none is left
    // half written.
    try {
      return c.run(args);
    } catch (const std::bad_alloc&) {
      std::fprintf(stderr, "brimtavel-cli: %s: not enough memory to go on\n", c.name);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brimtavel-cli: %s: cannot go on: %s\n", c.name, e.what());
    }
    return kExitFailed;
  }
  return UsageError("unknown command '" + name + "' (see brimtavel-cli --help)");
}
