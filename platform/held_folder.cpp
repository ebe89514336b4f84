#include "platform/held_folder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/file_ops.h"

namespace brim {

namespace {

// "" stays "" (the current folder, named by nothing before a file name).
std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// Opens a folder to hold: readable where it may be read (so that it can be
// flushed), else only as a place to work in.
int OpenFolderAt(int at, const char* path, int extra_flags) {
  int fd;
  do {
    fd = ::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | extra_flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && errno == EACCES) fd = ::openat(at, path, O_PATH | O_DIRECTORY | O_CLOEXEC | extra_flags);
  return fd;
}

TStatus CannotOpen(const std::string& shown, int err) {
  return TStatus::Failed(ErrnoText("cannot open the folder", shown, err), err);
}

// One name beneath folder, opened without leaving it. The kernel resolves a
// link in the name as long as it stays beneath folder; where it cannot
// (before Linux 5.6), every link is refused.
int OpenOneBeneath(int folder, const std::string& name) {
  if (name == "..") {
    errno = EXDEV;
    return -1;
  }
  for (const uint64_t flags : {uint64_t{O_RDONLY}, uint64_t{O_PATH}}) {
    struct open_how how {};
    how.flags = flags | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long fd;
    do {
      fd = ::syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return static_cast<int>(fd);
    if (errno == ENOSYS) return OpenFolderAt(folder, name.c_str(), O_NOFOLLOW);
    if (errno != EACCES) return -1;
  }
  return -1;
}

}  // namespace

THeldFolder::THeldFolder(int fd, std::string shown) : fd_(fd), shown_(WithSlash(std::move(shown))) {}

THeldFolder::~THeldFolder() {
  if (fd_ >= 0) ::close(fd_);
}

THeldFolder::THeldFolder(THeldFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), shown_(std::move(other.shown_)) {}

THeldFolder& THeldFolder::operator=(THeldFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    shown_ = std::move(other.shown_);
  }
  return *this;
}

TResult<THeldFolder> THeldFolder::Open(const std::string& path) {
  const int fd = OpenFolderAt(AT_FDCWD, path.empty() ? "." : path.c_str(), 0);
  if (fd < 0) return CannotOpen(path, errno);
  return THeldFolder(fd, path);
}

TResult<THeldFolder> THeldFolder::Beneath(const std::string& relative, bool create, const std::string& shown) const {
  if (fd_ < 0) return CannotOpen(shown, EBADF);
  int current = OpenFolderAt(fd_, ".", 0);
  if (current < 0) return CannotOpen(shown, errno);
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string name = relative.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    // A folder made here gets the modes any new folder gets (the umask
    // applies); one that is there (or a link) is then opened, or refused.
    if (create && ::mkdirat(current, name.c_str(), 0777) != 0 && errno != EEXIST) {
      const int make_err = errno;
      ::close(current);
      return CannotOpen(shown, make_err);
    }
    const int next = OpenOneBeneath(current, name);
    const int open_err = errno;
    ::close(current);
    if (next < 0) return CannotOpen(shown, open_err);
    current = next;
  }
  return THeldFolder(current, shown);
}

std::string THeldFolder::PathOf(const std::string& name) const {
  return "/proc/self/fd/" + std::to_string(fd_) + "/" + name;
}

std::string THeldFolder::ShownText(std::string text) const {
  const std::string from = PathOf("");
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + shown_.size()))
    text.replace(at, from.size(), shown_);
  return text;
}

bool THeldFolder::Taken(const std::string& name) const {
  struct stat st {};
  return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

int THeldFolder::Remove(const std::string& name) const {
  return ::unlinkat(fd_, name.c_str(), 0) == 0 ? 0 : errno;
}

int THeldFolder::RenameNoReplace(const std::string& from, const std::string& to) const {
  // Through the held folder's own name in /proc, so that the fallbacks for
  // file systems that cannot refuse a rename onto a name work here as well.
  return brim::RenameNoReplace(PathOf(from), PathOf(to));
}

int THeldFolder::Rename(const std::string& from, const std::string& to) const {
  return ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0 ? 0 : errno;
}

void THeldFolder::Sync() const {
  if (fd_ >= 0) ::fsync(fd_);
}

}  // namespace brim
