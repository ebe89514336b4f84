#include "platform/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>

namespace brim {

namespace {

// Written by the handler, read by the main thread: plain lock-free atomics
// and a descriptor are all a handler may touch.
std::atomic<int> g_write_fd{-1};
std::atomic<int> g_first_signal{0};

extern "C" void OnTerminationSignal(int signal) {
  const int saved_errno = errno;  // the interrupted code may be about to read it
  int none = 0;
  g_first_signal.compare_exchange_strong(none, signal);
  const int fd = g_write_fd.load();
  if (fd >= 0) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a wake-up; losing this byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

}  // namespace

TTerminationSignals::TTerminationSignals(std::function<void(int)> onSignal) : on_signal_(std::move(onSignal)) {
  g_first_signal.store(0);
  int fds[2] = {-1, -1};
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_fd_ = fds[0];
  g_write_fd.store(fds[1]);
  notifier_ = std::make_unique<QSocketNotifier>(read_fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });

  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  // A system call the signal interrupts carries on; the main thread learns
  // of the signal from the pipe.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &old_[i]);
}

TTerminationSignals::~TTerminationSignals() {
  if (!notifier_) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &old_[i], nullptr);
  notifier_.reset();
  const int write_fd = g_write_fd.exchange(-1);
  ::close(write_fd);
  ::close(read_fd_);
}

int TTerminationSignals::FirstSignal() const { return g_first_signal.load(); }

int TTerminationSignals::ExitStatus(int normal) const {
  const int first = FirstSignal();
  return first != 0 ? 128 + first : normal;
}

void TTerminationSignals::Drain() {
  unsigned char bytes[64];
  while (::read(read_fd_, bytes, sizeof bytes) > 0) {
  }
  if (reported_ || FirstSignal() == 0) return;
  reported_ = true;
  if (on_signal_) on_signal_(FirstSignal());
}

}  // namespace brim
