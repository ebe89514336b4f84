/*
 * Carries what a forked body saw back to the parent as text through a pipe, and prepares commands
 * and files for a run without root's rights.
 */
#include "support/as_nobody.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/child_process.h"

namespace brim::test {

namespace fs = std::filesystem;

TChildReport ReportAsNobody(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  // InChild waits for the child before the pipe is read: room for the whole
  // report, so the child never blocks on a full pipe.
  ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
  TChildReport report;
  report.status = InChild([&] {
    ::close(fds[0]);
    const std::string text = body();
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
      // A nonzero status tells a broken transfer from a body that returned.
      if (n <= 0) return 101;
      done += static_cast<std::size_t>(n);
    }
    return 0;
  });
  ::close(fds[1]);
  char buffer[4096];
  // End of file comes only when no write end is open, so the parent has to close its own first.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    report.text.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  return report;
}

std::vector<std::string> AsNobody(std::vector<std::string> argv) {
  // The final "--" ends setpriv's options, so those of the program reach it untouched.
  if (::geteuid() == 0)
    argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"});
  return argv;
}

void OpenToAll(const fs::path& folder) {
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

fs::path RunnableCopy(const fs::path& program, const fs::path& folder) {
  const fs::path copy = folder / program.filename();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  // The same mode includes the execute bits that the copy needs.
  OpenToAll(copy);
  return copy;
}

}  // namespace brim::test
