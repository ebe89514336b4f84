// Running a piece of a test in a child process, for what cannot be undone in
// the test program itself: dropping root, or a file-size limit that makes
// the disk look full.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace brim::test {

// Runs body in a child process and returns its exit status (body's result, or
// 100 when the child could not drop root; -1 when it did not exit normally).
// As root the body runs as "nobody", since root may write into read-only
// folders and read unreadable files. limit runs in the child before body.
inline int InChild(const std::function<int()>& body, const std::function<void()>& limit = {}) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
    if (limit) limit();
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace brim::test
