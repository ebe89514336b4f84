#include "cli/interrupt.h"

#include <atomic>

namespace brim::cli {

namespace {
std::atomic<int> g_interrupts{0};  // written by the signal handler only

extern "C" void OnInterrupt(int) { g_interrupts.fetch_add(1); }
}  // namespace

TInterruptGuard::TInterruptGuard() {
  g_interrupts.store(0);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESTART;  // reads in progress carry on; the count is tested per packet
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &old_int_);
  sigaction(SIGTERM, &action, &old_term_);
}

TInterruptGuard::~TInterruptGuard() {
  sigaction(SIGINT, &old_int_, nullptr);
  sigaction(SIGTERM, &old_term_, nullptr);
}

int InterruptCount() { return g_interrupts.load(); }

}  // namespace brim::cli
