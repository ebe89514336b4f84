#include "app/open_url.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "media/path_text.h"
#include "platform/file_ops.h"
#include "platform/path_split.h"

namespace brim {

namespace {
std::string& Opener() {
  static std::string opener = kDefaultOpener;
  return opener;
}
}  // namespace

void SetDesktopOpener(const std::string& program) { Opener() = program.empty() ? kDefaultOpener : program; }

const std::string& DesktopOpener() { return Opener(); }

bool OpenWithDesktop(const std::string& text) {
  // Started the way a detached process is: a child that starts the opener
  // as its own child and ends at once, so the opener belongs to init and
  // never stays behind as a zombie of ours. QProcess would take the argument
  // as a QString and lose bytes that are not UTF-8.
  std::string program = Opener();
  std::string argument = text;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    // Only calls that are safe after fork in a threaded process from here on.
    ::close(report[0]);
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const pid_t opener = ::fork();
    if (opener == 0) {
      ::execvp(argv[0], argv.data());
      const int error = errno;
      (void)!::write(report[1], &error, sizeof error);
      ::_exit(127);
    }
    ::_exit(opener < 0 ? 1 : 0);
  }
  ::close(report[1]);
  if (child < 0) {
    ::close(report[0]);
    return false;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when the opener's exec succeeded.
  int error = 0;
  ssize_t got;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

std::string NearestExistingFolder(const std::string& folder) {
  // A relative name would be looked up from our current folder, which is not
  // the user's.
  if (!IsFullPath(folder)) return {};
  for (std::string candidate = folder; !candidate.empty(); candidate = std::string(ParentFolder(candidate)))
    if (IsFolder(candidate)) return candidate;
  return {};
}

}  // namespace brim
