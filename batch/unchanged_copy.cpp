#include "batch/unchanged_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/run_host.h"
#include "engine/source_file.h"
#include "platform/file_ops.h"

namespace brim {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

// Closes a descriptor when it goes out of scope.
class TOwnedFd {
 public:
  explicit TOwnedFd(int fd) : fd_(fd) {}
  ~TOwnedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TOwnedFd(const TOwnedFd&) = delete;
  TOwnedFd& operator=(const TOwnedFd&) = delete;
  int Get() const { return fd_; }
  // Closes now; 0 or the errno of a failed close (a write the disk refused
  // late, on a network file system).
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Reads up to count bytes at offset; the number read (0 at the end), or -1
// with errno set.
ssize_t ReadAt(int fd, uint8_t* buffer, std::size_t count, int64_t offset) {
  ssize_t n;
  do {
    n = ::pread(fd, buffer, count, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  return n;
}

// Writes all of buffer; 0 or the errno of the failure.
int WriteAll(int fd, const uint8_t* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd, buffer + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

TStatus WriteFailed(int err) {
  return TStatus::Failed(std::string("cannot write the new file: ") + std::strerror(err), err);
}

}  // namespace

TStatus CopySourceUnchanged(const TSourceFile& source, const std::string& path, TRunHost& host, int index) {
  struct stat st {};
  if (!source.IsOpen() || ::fstat(source.Fd(), &st) != 0)
    return TStatus::Failed(ErrnoText("cannot read", source.Path(), source.IsOpen() ? errno : EBADF));
  const auto size = static_cast<int64_t>(st.st_size);
  int created;
  do {
    created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (created < 0 && errno == EINTR);
  if (created < 0) {
    const int err = errno;
    return TStatus::Failed(std::string("cannot create the new file: ") + std::strerror(err), err);
  }
  TOwnedFd out(created);
  std::vector<uint8_t> block(kBlockBytes);
  int64_t copied = 0;
  int published = -1;
  for (;;) {
    if (host.IsCancelled()) return TStatus::Cancelled();
    const ssize_t n = ReadAt(source.Fd(), block.data(), block.size(), copied);
    if (n < 0) return TStatus::Failed(ErrnoText("cannot read", source.Path(), errno), errno);
    if (n == 0) break;
    if (const int err = WriteAll(out.Get(), block.data(), static_cast<std::size_t>(n))) return WriteFailed(err);
    copied += n;
    // A source that grew meanwhile is caught before the move; the bar stays full.
    const int percent = size > 0 ? static_cast<int>(std::min<int64_t>(copied * 100 / size, 100)) : 100;
    if (percent != published) host.PublishProgress(index, published = percent);
  }
  if (published < 100) host.PublishProgress(index, 100);  // an empty source
  if (const int err = out.Close()) return WriteFailed(err);
  return {};
}

bool IsUnchangedCopyOf(const std::string& path, const std::string& source) {
  struct stat copy_st {};
  if (::lstat(path.c_str(), &copy_st) != 0 || !S_ISREG(copy_st.st_mode)) return false;
  struct stat source_st {};
  if (::stat(source.c_str(), &source_st) != 0 || !S_ISREG(source_st.st_mode)) return false;
  if (copy_st.st_size != source_st.st_size) return false;
  // Both opened as regular files only: nothing here waits on a FIFO.
  struct stat source_opened {};
  TResult<int> source_fd = OpenRegularFileToRead(source, source_opened);
  if (!source_fd.Ok()) return false;
  const TOwnedFd a(source_fd.Value());
  const TOwnedFd b(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat copy_opened {};
  if (b.Get() < 0 || ::fstat(b.Get(), &copy_opened) != 0 || !S_ISREG(copy_opened.st_mode)) return false;
  std::vector<uint8_t> left(kBlockBytes), right(kBlockBytes);
  for (int64_t at = 0;;) {
    const ssize_t n = ReadAt(a.Get(), left.data(), left.size(), at);
    if (n < 0) return false;
    // Read right as much as left gave: a short read of one is no difference.
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(n)) {
      const ssize_t m =
          ReadAt(b.Get(), right.data() + got, static_cast<std::size_t>(n) - got, at + static_cast<int64_t>(got));
      if (m <= 0) return false;
      got += static_cast<std::size_t>(m);
    }
    if (n == 0) return ReadAt(b.Get(), right.data(), 1, at) == 0;  // both end here
    if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(n)) != 0) return false;
    at += n;
  }
}

}  // namespace brim
