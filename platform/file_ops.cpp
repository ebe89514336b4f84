/*
 * Asks the kernel what is at a path, tidies paths as lists of names, and does the small steps of
 * putting a finished file under its name. No state is kept between calls, so an answer holds only
 * for the moment it was asked. Depending on the function, a failure comes back as a status with
 * text, an errno value, or a plain false or -1. For a new name to outlast a power cut, the order
 * is SyncFile, then the rename, then SyncFolderOf.
 */
#include "platform/file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/path_split.h"

namespace brim {

namespace {
constexpr std::size_t kNameMax = 255;  // bytes in one name on Linux file systems
}

std::string ErrnoText(const std::string& what, const std::string& path, int err) {
  return what + " '" + path + "': " + std::strerror(err);
}

std::string NotRegularFileText(const std::string& path) { return "'" + path + "' is not a regular file"; }

TResult<int> OpenRegularFileToRead(const std::string& path, struct stat& st) {
  int fd;
  do {
    // O_NOCTTY keeps a terminal at this path from becoming the controlling terminal of the
    // process.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return TStatus::Failed(ErrnoText("cannot open", path, errno));
  // The text is built before the close below, which may change errno.
  std::string error;
  if (::fstat(fd, &st) != 0) {
    error = ErrnoText("cannot open", path, errno);
  } else if (S_ISDIR(st.st_mode)) {
    // Opening a folder read-only succeeds, so the refusal has to be made here, with the errno that
    // fits.
    error = ErrnoText("cannot open", path, EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    error = NotRegularFileText(path);
  } else {
    // Reads of a regular file never wait anyway; the flag goes so that the
    // descriptor behaves as any other wherever it is handed on.
    const int flags = ::fcntl(fd, F_GETFL);
    // From here the caller owns the descriptor and must close it; the other outcomes fall through
    // to the close below.
    if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) return fd;
    error = ErrnoText("cannot open", path, errno);
  }
  ::close(fd);
  return TStatus::Failed(std::move(error));
}

namespace {

// Splits at each "/" and keeps empty names: "/a//b/" gives "", "a", "", "b", "". The callers drop
// the empty ones; AbsolutePath also uses a last empty one to notice a trailing "/".
std::vector<std::string> PathNames(std::string_view path) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at <= path.size()) {
    const size_t slash = std::min(path.find('/', at), path.size());
    names.emplace_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  return names;
}

std::string JoinedPath(const std::vector<std::string>& names) {
  if (names.empty()) return "/";
  std::string path;
  for (const auto& name : names) path += "/" + name;
  return path;
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  // ERANGE means the buffer is too small, so it is doubled and tried again; other failures give an
  // empty string.
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  std::vector<std::string> names;  // the result, from the root down
  if (path.front() != '/') {
    const std::string current = CurrentFolder();
    // Without a current folder there is nothing to put in front, so the relative path goes back
    // unchanged.
    if (current.empty()) return path;
    for (auto& name : PathNames(current))
      if (!name.empty()) names.push_back(std::move(name));
  }
  bool literal = false;  // a ".." the kernel could not follow came: the rest stays as written
  bool trailing = false;
  for (const auto& name : PathNames(path)) {
    trailing = name.empty() || name == "." || name == "..";
    if (name.empty() || name == ".") continue;
    // Once literal is set, a later ".." is appended like an ordinary name.
    if (name != ".." || literal) {
      names.push_back(name);
      continue;
    }
    if (names.empty()) continue;  // the root's ".." is the root
    const std::string before = JoinedPath(names);
    struct stat st {};
    // lstat, not stat: a link to a folder must not pass here, as dropping its name would lead to
    // the link's own parent.
    if (::lstat(before.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      names.pop_back();
      continue;
    }
    // With /a/link leading to /x/y, "/a/link/.." becomes /x: realpath gives /x/y, its names
    // replace the list, and the last one is dropped. The buffer comes from malloc, hence free as
    // the deleter.
    std::unique_ptr<char, decltype(&std::free)> real(
        ::lstat(before.c_str(), &st) == 0 && S_ISLNK(st.st_mode) ? ::realpath(before.c_str(), nullptr) : nullptr,
        &std::free);
    if (real && ::stat(real.get(), &st) == 0 && S_ISDIR(st.st_mode)) {
      names.clear();
      for (auto& part : PathNames(real.get()))
        if (!part.empty()) names.push_back(std::move(part));
      if (!names.empty()) names.pop_back();
      continue;
    }
    literal = true;
    names.push_back(name);
  }
  std::string result = JoinedPath(names);
  if (trailing && result.back() != '/') result += '/';
  return result;
}

bool PathTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An inode number is unique only within its device, so both are compared.
bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

std::string HiddenSiblingName(const std::string& path, const std::string& suffix) {
  const std::string_view folder = FolderPart(path);
  std::string name(FileNamePart(path));
  // One byte goes to the leading dot: a 4-byte suffix leaves room for 250 bytes of the name.
  const std::size_t room = kNameMax > suffix.size() + 1 ? kNameMax - suffix.size() - 1 : 0;
  if (name.size() > room) {
    // name[cut] is the first byte dropped. If it continues a UTF-8 character, cut moves back to
    // that character's first byte, so the whole character goes.
    std::size_t cut = room;
    // Back to the start of a character, so the name stays readable.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return std::string(folder) + "." + name + suffix;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  // These errors mean that the flag or the call is not supported here; others, EEXIST among them,
  // are final.
  if (err != EINVAL && err != ENOSYS && err != ENOTSUP && err != EOPNOTSUPP) return err;
  // A file system that cannot refuse a rename onto a name: a new link fails
  // on a taken name just as well.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  err = errno;
  if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP && err != ENOSYS) return err;
  if (PathTaken(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  // errno is saved before close can overwrite it.
  const int rc = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return rc;
}

void SyncFolderOf(const std::string& path) {
  const int fd = ::open(FolderToOpen(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace brim
