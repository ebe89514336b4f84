#include "platform/terminal_bell.h"

#include <unistd.h>

#include <initializer_list>

namespace brim {

int RingTerminalBell() {
  for (int fd : {STDERR_FILENO, STDOUT_FILENO}) {
    if (::isatty(fd)) {
      const char bel = '\a';
      // A bell that cannot be written is not worth reporting.
      [[maybe_unused]] ssize_t n = ::write(fd, &bel, 1);
      return fd;
    }
  }
  return -1;
}

}  // namespace brim
