// The new file of one conversion. It is created exclusively - never an
// existing file, never through a link - and FFmpeg writes it through an I/O
// context of ours, so the file the muxer fills is exactly the one created
// here, and a failed write or close is reported rather than lost.
//
// The file gets its source's tags through the same descriptor: the bytes
// before the audio come first, and the muxer's offsets (its seeks, the size
// it asks for) count from where they end, so that its trailer's update of
// the Xing/Info frame lands on that frame; the bytes after the audio follow
// the trailer. The start of the muxer's output, where that update lands, is
// kept in memory until the close, and all of it when the bytes before the
// audio depend on its length: every byte of the new file is written once.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

extern "C" {
#include <libavformat/avio.h>
}

namespace brim {

class TNewFileTags;
class THeldBytes;

class TOutputFile {
 public:
  TOutputFile();
  ~TOutputFile();  // closes and frees whatever is still open; errors are not reported
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // Creates the file (O_EXCL | O_NOFOLLOW) and its I/O context, and writes
  // the bytes tags puts before the audio when they do not depend on it.
  // tags, when given, must live until Close or Release. Returns 0 or a
  // negative FFmpeg status (AVERROR(EEXIST) when anything is at path).
  int Create(const std::string& path, TNewFileTags* tags = nullptr);
  AVIOContext* Io() const { return io_; }

  // Flushes what FFmpeg still buffers, writes what is held and the tags,
  // and closes the file. Returns 0 or the negative FFmpeg status of the
  // first failed write or of the close.
  int Close();
  // Why Create or Close failed when it was not the file refusing a write:
  // the tags could not be made, or memory ran out holding the audio. Empty
  // otherwise.
  const std::string& Failure() const { return failure_; }

  // Frees the I/O context and closes the file without looking at errors.
  void Release();

  // path still names the file created here (nobody has put another in its place).
  bool IsAt(const std::string& path) const;

 private:
  static int Write(void* opaque, uint8_t* buffer, int size);
  static int64_t Seek(void* opaque, int64_t offset, int whence);
  int WriteMuxed(const uint8_t* buffer, int size);
  // What holding the muxer's bytes in memory reports when it throws: the
  // reason kept for Failure, and the FFmpeg status to return.
  int FailHolding(const std::exception& e);
  // Writes count bytes at offset of the file; 0 or the errno.
  int WriteAt(const uint8_t* buffer, int64_t count, int64_t offset);
  // What Close writes after the muxer's last byte: the held bytes, the tags.
  int WriteHeldAndTags();

  int fd_ = -1;
  TNewFileTags* tags_ = nullptr;
  int64_t lead_ = 0;        // bytes before the audio, once written
  int64_t held_limit_ = 0;  // muxer offsets below this are held in memory
  std::unique_ptr<THeldBytes> held_;
  int64_t position_ = 0;    // the muxer's offset
  int64_t size_ = 0;        // bytes the muxer has written, up to its furthest offset
  std::string failure_;
  AVIOContext* io_ = nullptr;
  bool created_ = false;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
};

}  // namespace brim
