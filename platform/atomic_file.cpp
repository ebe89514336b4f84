#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <random>

#include "platform/file_ops.h"
#include "platform/path_split.h"

namespace brim {

namespace {

// The real file behind a path whose own name is a link; the path itself when
// that name is no link (so that a path through a folder held open, such as
// /proc/self/fd/7/name, keeps working in that very folder) or when the link
// cannot be resolved (it leads nowhere, and is then replaced).
std::string ResolveLinks(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(std::filesystem::path(path), ec);
  return ec ? path : real.string();
}

std::string RandomLetters(size_t count) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::string letters(count, '\0');
  for (char& c : letters) c = kAlphabet[pick(generator)];
  return letters;
}

constexpr size_t kRandomLetters = 6;

std::string TempNameFor(const std::string& target, const TAtomicFile::TOptions& options,
                        const std::string& letters) {
  return HiddenSiblingName(target, options.suffix + "-" + letters);
}

bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Removes the entry name of the open folder folder_fd when it is a leftover:
// a regular file, unlocked, unchanged since before oldest.
bool RemoveIfLeftover(int folder_fd, const char* name, time_t oldest) {
  const int fd = ::openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat st {};
  // Holding the lock while removing: a writer never locks again, so whoever
  // had it is gone for good.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime <= oldest &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat now {};
    // Still the same file under that name, not one put there meanwhile.
    if (::fstatat(folder_fd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino)
      removed = ::unlinkat(folder_fd, name, 0) == 0;
  }
  ::close(fd);
  return removed;
}

}  // namespace

TAtomicFile::TAtomicFile(const std::string& target) : TAtomicFile(target, TOptions{}) {}

TAtomicFile::TAtomicFile(const std::string& target, const TOptions& options) : target_(ResolveLinks(target)) {
  // The name is claimed by creating it exclusively: a name someone else has
  // just taken is answered with EEXIST, and the next one is tried.
  int err = EEXIST;
  for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
    const std::string name = TempNameFor(target_, options, RandomLetters(kRandomLetters));
    do {
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, options.create_mode);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ >= 0) {
      temp_ = name;
      // Tells RemoveLeftoverTempFiles that this file is still being written;
      // the lock goes with the descriptor, also when the program is killed.
      ::flock(fd_, LOCK_EX | LOCK_NB);
      break;
    }
    err = errno;
  }
  if (fd_ < 0) {
    Fail("cannot create a file beside", target_, err);
    return;
  }
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (options.keep_owner && ::fchown(fd_, st.st_uid, st.st_gid) != 0) {
      // Not ours to give away: the file stays ours, as any new file would.
    }
    ::fchmod(fd_, st.st_mode & 07777);
  }
}

TAtomicFile::~TAtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void TAtomicFile::Fail(const std::string& what, const std::string& path, int err) {
  if (error_.empty()) error_ = ErrnoText(what, path, err);
}

bool TAtomicFile::Write(const void* data, size_t count) {
  if (fd_ < 0 || !error_.empty()) return false;
  const auto* p = static_cast<const unsigned char*>(data);
  while (count > 0) {
    const ssize_t n = ::write(fd_, p, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing without an error has run out of room.
      Fail("cannot write", temp_, n < 0 ? errno : ENOSPC);
      return false;
    }
    p += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

bool TAtomicFile::Commit() {
  if (fd_ < 0 || !error_.empty()) return false;
  if (::fsync(fd_) != 0) {
    Fail("cannot flush", temp_, errno);
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  // After EINTR the descriptor is closed all the same, and the data has
  // already reached the disk.
  if (::close(fd) != 0 && errno != EINTR) {
    Fail("cannot close", temp_, errno);
    return false;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    Fail("cannot replace", target_, errno);
    return false;
  }
  committed_ = true;
  SyncFolderOf(target_);  // the rename itself survives a power cut
  return true;
}

TStatus ReplaceFileAtomically(const std::string& target, const std::vector<unsigned char>& bytes,
                              const TAtomicFile::TOptions& options) {
  TAtomicFile file(target, options);
  if (file.Write(bytes.data(), bytes.size()) && file.Commit()) return {};
  return TStatus::Failed(file.Error());
}

int RemoveLeftoverTempFiles(const std::string& target, const TAtomicFile::TOptions& options,
                            std::chrono::seconds min_age) {
  const std::string resolved = ResolveLinks(target);
  // The form of every name TAtomicFile gives: the same stem, then the letters.
  const std::string form = TempNameFor(resolved, options, std::string(kRandomLetters, 'X'));
  const std::string stem(FileNamePart(form).substr(0, FileNamePart(form).size() - kRandomLetters));
  DIR* folder = ::opendir(FolderToOpen(resolved).c_str());
  if (!folder) return 0;
  const time_t oldest = std::time(nullptr) - static_cast<time_t>(min_age.count());
  int removed = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name(entry->d_name);
    if (name.size() != stem.size() + kRandomLetters || name.substr(0, stem.size()) != stem) continue;
    bool letters = true;
    for (char c : name.substr(stem.size())) letters = letters && IsLetterOrDigit(c);
    if (letters && RemoveIfLeftover(::dirfd(folder), entry->d_name, oldest)) ++removed;
  }
  ::closedir(folder);
  return removed;
}

}  // namespace brim
