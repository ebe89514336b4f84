#include "engine/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace brim {

namespace {
constexpr int kBufferSize = 32768;  // what FFmpeg's own file protocol uses
}

TOutputFile::~TOutputFile() { Release(); }

int TOutputFile::Create(const std::string& path) {
  Release();
  created_ = false;
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return AVERROR(errno);
  fd_ = fd;
  struct stat st {};
  if (::fstat(fd_, &st) == 0) {
    created_ = true;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
  }
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
  if (buffer) io_ = avio_alloc_context(buffer, kBufferSize, 1, this, nullptr, &Write, &Seek);
  if (!io_) {
    av_free(buffer);
    return AVERROR(ENOMEM);
  }
  return 0;
}

int TOutputFile::Write(void* opaque, uint8_t* buffer, int size) {
  auto* self = static_cast<TOutputFile*>(opaque);
  int done = 0;
  while (done < size) {
    const ssize_t n = ::write(self->fd_, buffer + done, static_cast<size_t>(size - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return AVERROR(errno);  // a full disk, a size limit (EFBIG), an I/O error
    }
    if (n == 0) return AVERROR(ENOSPC);
    done += static_cast<int>(n);
  }
  return size;
}

int64_t TOutputFile::Seek(void* opaque, int64_t offset, int whence) {
  auto* self = static_cast<TOutputFile*>(opaque);
  if (whence & AVSEEK_SIZE) {
    struct stat st {};
    return ::fstat(self->fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : AVERROR(errno);
  }
  const off_t pos = ::lseek(self->fd_, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
  return pos < 0 ? AVERROR(errno) : static_cast<int64_t>(pos);
}

int TOutputFile::Close() {
  int ret = 0;
  if (io_) {
    avio_flush(io_);
    ret = io_->error;
  }
  if (fd_ >= 0) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR && ret == 0) ret = AVERROR(errno);
  }
  Release();
  return ret;
}

void TOutputFile::Release() {
  if (io_) {
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

bool TOutputFile::IsAt(const std::string& path) const {
  struct stat st {};
  return created_ && ::lstat(path.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

}  // namespace brim
