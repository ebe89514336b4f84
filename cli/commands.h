// The subcommands of brimtavel-cli. Each one lives in a file of its own and
// registers itself with a static TCommandRegistration, so adding a subcommand
// touches no other file.
#pragma once

#include <string>
#include <vector>

namespace brim::cli {

// Exit statuses shared by every subcommand. A command cancelled by a signal
// ends with 128 + its number (130 for Ctrl-C), see interrupt.h.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailed = 1,  // a file failed or was not valid
  kExitUsage = 2,   // wrong usage; a message on stderr names the bad argument
};

// args holds the subcommand's own arguments (without the program and subcommand names).
using TCommandFn = int (*)(const std::vector<std::string>& args);

struct TCommand {
  const char* name;
  const char* synopsis;  // one line for the overview
  const char* help;      // full text for "--help"
  TCommandFn run;
};

struct TCommandRegistration {
  explicit TCommandRegistration(const TCommand& command);
};

const std::vector<TCommand>& RegisteredCommands();

// Prints "brimtavel-cli: <message>" on stderr and returns kExitUsage.
int UsageError(const std::string& message);

// For the commands that convert: whether the loaded FFmpeg has everything a
// conversion needs. kExitOk when it has; otherwise the text naming what it
// lacks is printed on stderr and kExitUsage is returned, before any file is
// touched.
int RequireFFmpegComponents();

}  // namespace brim::cli
