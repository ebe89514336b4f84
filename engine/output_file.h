// The new file of one conversion. It is created exclusively - never an
// existing file, never through a link - and FFmpeg writes it through an I/O
// context of ours, so the file the muxer fills is exactly the one created
// here, and a failed write or close is reported rather than lost.
#pragma once

#include <sys/types.h>

#include <string>

extern "C" {
#include <libavformat/avio.h>
}

namespace brim {

class TOutputFile {
 public:
  TOutputFile() = default;
  ~TOutputFile();  // closes and frees whatever is still open; errors are not reported
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // Creates the file (O_EXCL | O_NOFOLLOW) and its I/O context. Returns 0 or
  // a negative FFmpeg status (AVERROR(EEXIST) when anything is at path).
  int Create(const std::string& path);
  AVIOContext* Io() const { return io_; }

  // Flushes what FFmpeg still buffers and closes the file. Returns 0 or the
  // negative FFmpeg status of the first failed write or of the close.
  int Close();
  // Frees the I/O context and closes the file without looking at errors.
  void Release();

  // path still names the file created here (nobody has put another in its place).
  bool IsAt(const std::string& path) const;

 private:
  static int Write(void* opaque, uint8_t* buffer, int size);
  static int64_t Seek(void* opaque, int64_t offset, int whence);

  int fd_ = -1;
  AVIOContext* io_ = nullptr;
  bool created_ = false;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
};

}  // namespace brim
