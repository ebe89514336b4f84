// Ctrl-C and the other signals that end a command early (SIGTERM, SIGHUP when
// the terminal goes, SIGPIPE when the reader of the output goes): while a
// guard lives, each such signal only counts, and the command turns the count
// into the cancellation of its work, cleans up like the Cancel button and
// ends with 128 + the first signal's number. The previous handlers come back
// when the guard goes.
#pragma once

#include <signal.h>

#include <array>

namespace brim::cli {

class TInterruptGuard {
 public:
  TInterruptGuard();  // resets the count
  ~TInterruptGuard();
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

 private:
  std::array<struct sigaction, 4> old_{};
};

// How many of these signals arrived since the current guard was made.
int InterruptCount();

// The exit status for the first signal that arrived: 128 + its number (130
// for Ctrl-C). Only meaningful when InterruptCount() > 0.
int InterruptExitStatus();

}  // namespace brim::cli
