#include "media/file_scan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>

#include "mp3meta/Mp3FileUtils.h"
#include "platform/file_ops.h"

namespace brim {

TMpegScan ScanMpegFile(const std::string& path, const std::function<bool()>& cancelled) {
  TMpegScan scan;
  // Only regular files are opened: opening a FIFO named "x.mp3" would block
  // the refresh for good, and a device or folder is no audio file either.
  if (!IsRegularFile(path)) return scan;
  // Linux has no share modes that keep other writers out; the file is opened
  // read-only and closed before the next row, as everywhere else.
  try {
    TFileStream stream(path, TFileStream::Mode::Read);
    scan.opened = true;
    TMpegInfo info;
    if (info.LoadFromStream(stream, cancelled) == MP3ERR_None && info.Valid()) {
      scan.valid = true;
      scan.duration = info.Duration();
    }
  } catch (const TScanCancelled&) {
    throw;
  } catch (const std::exception&) {
    // Cannot open, cannot read, or no play time (bit rate 0): not usable.
    scan.valid = false;
    scan.duration = 0;
  }
  return scan;
}

int64_t GetFileSizeSymLink(const std::string& AFileName) {
  // Opening follows a symbolic link, so the size is that of the file it leads to.
  // O_NONBLOCK: a FIFO must not block the refresh; it is refused below.
  const int fd = ::open(AFileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  const int rc = ::fstat(fd, &st);
  ::close(fd);
  if (rc != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

}  // namespace brim
