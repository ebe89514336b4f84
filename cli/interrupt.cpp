#include "cli/interrupt.h"

#include <atomic>

namespace brim::cli {

namespace {
constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

std::atomic<int> g_interrupts{0};
std::atomic<int> g_first_signal{0};

extern "C" void OnInterrupt(int signal) {
  int none = 0;
  g_first_signal.compare_exchange_strong(none, signal);
  g_interrupts.fetch_add(1);
}
}  // namespace

TInterruptGuard::TInterruptGuard() {
  g_interrupts.store(0);
  g_first_signal.store(0);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESTART;  // reads in progress carry on; the count is tested per packet
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &old_[i]);
}

TInterruptGuard::~TInterruptGuard() {
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &old_[i], nullptr);
  // A cancelled command is about to end with its status; output still
  // buffered for a reader that has gone must not kill it on the way out.
  if (g_interrupts.load() > 0) ::signal(SIGPIPE, SIG_IGN);
}

int InterruptCount() { return g_interrupts.load(); }

int InterruptExitStatus() { return 128 + g_first_signal.load(); }

}  // namespace brim::cli
