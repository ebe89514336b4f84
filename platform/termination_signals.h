// The signals that ask a program to end (SIGTERM from a session or `kill`,
// SIGINT and SIGQUIT from the terminal, SIGHUP when the terminal goes) turned
// into a call on the main thread, so that the program can end as it does when
// the user closes it: nothing but a write to a pipe happens in the handler;
// the pipe's reading end wakes the Qt event loop, wherever it runs (the
// application's own loop, a batch's wait, a message box).
//
// One object per process, made on the main thread after the application
// object; the previous handlers come back when it goes.
#pragma once

#include <signal.h>

#include <array>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace brim {

class TTerminationSignals {
 public:
  // onSignal runs on the main thread, from the event loop, once for the
  // first of these signals (later ones are only counted).
  explicit TTerminationSignals(std::function<void(int signal)> onSignal);
  ~TTerminationSignals();
  TTerminationSignals(const TTerminationSignals&) = delete;
  TTerminationSignals& operator=(const TTerminationSignals&) = delete;

  // False when the pipe could not be made (the signals keep their defaults).
  bool Installed() const { return notifier_ != nullptr; }
  // The first signal that arrived, 0 when none did.
  int FirstSignal() const;
  // The status a program ends with: 128 + the first signal's number (143 for
  // SIGTERM, 130 for Ctrl-C) once one arrived, else normal.
  int ExitStatus(int normal) const;

  static constexpr std::array<int, 4> kSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

 private:
  void Drain();

  std::function<void(int)> on_signal_;
  int read_fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool reported_ = false;
  std::array<struct sigaction, kSignals.size()> old_{};
};

}  // namespace brim
