// Ctrl-C (and SIGTERM) for the long-running subcommands: while a guard lives,
// each signal only counts one interrupt, which the command turns into the
// cancellation of its conversions; the previous handlers come back when the
// guard goes.
#pragma once

#include <signal.h>

namespace brim::cli {

class TInterruptGuard {
 public:
  TInterruptGuard();  // resets the count
  ~TInterruptGuard();
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

 private:
  struct sigaction old_int_ {};
  struct sigaction old_term_ {};
};

// How many interrupts arrived since the current guard was made.
int InterruptCount();

}  // namespace brim::cli
