#include "engine/source_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_ops.h"

namespace brim {

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// What differs between the file as opened and as it is now; empty when
// nothing that matters does.
std::string Difference(const struct stat& was, const struct stat& now) {
  if (was.st_size != now.st_size)
    return "its size went from " + std::to_string(was.st_size) + " to " + std::to_string(now.st_size) + " bytes";
  if (!SameTime(was.st_mtim, now.st_mtim)) return "it was written to";
  return {};
}

}  // namespace

TSourceFile::~TSourceFile() { Close(); }

TStatus TSourceFile::Open(const std::string& path) {
  Close();
  path_ = path;
  TResult<int> fd = OpenRegularFileToRead(path, opened_);
  if (!fd.Ok()) return fd.Status();
  fd_ = fd.Value();
  return {};
}

void TSourceFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string TSourceFile::OpenedFileName() const {
  return fd_ < 0 ? std::string() : "/proc/self/fd/" + std::to_string(fd_);
}

std::string TSourceFile::ChangeSinceOpen() const {
  const std::string changed = Quoted(path_) + " changed during its conversion: ";
  if (fd_ < 0) return changed + "it was not open";
  // Written to in place: the open file itself says so.
  struct stat now {};
  if (::fstat(fd_, &now) != 0) return changed + std::strerror(errno);
  std::string why = Difference(opened_, now);
  if (!why.empty()) return changed + why;
  // Replaced or removed: the name no longer leads to the file that was read.
  struct stat named {};
  if (::stat(path_.c_str(), &named) != 0) return changed + "it is gone (" + std::strerror(errno) + ")";
  if (named.st_dev != opened_.st_dev || named.st_ino != opened_.st_ino)
    return changed + "another file was put in its place";
  return {};
}

}  // namespace brim
