// The byte streams the MP3 metadata classes read and write: a file or a block
// of memory, with size, position, seek, read, write and truncation.
//
// Errors are thrown as TStreamError: the tag classes turn them into result
// codes at their own boundary, so a caller of the metadata classes never sees
// an exception.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "mp3meta/mp3_error.h"

namespace brim {

class TStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown when opening a file fails; the message names the file and the reason.
class TFileOpenError : public TStreamError {
 public:
  using TStreamError::TStreamError;
};

class TStream {
 public:
  virtual ~TStream() = default;

  virtual int64_t Size() const = 0;
  virtual int64_t Position() const = 0;
  // Moves to an absolute position; past the end is allowed (a later write extends).
  virtual void Seek(int64_t position) = 0;
  // Reads up to count bytes; returns how many were read (fewer only at the end).
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Writes all count bytes or throws.
  virtual void Write(const void* buffer, int64_t count) = 0;
  // Cuts or extends the stream to size bytes; the position is kept unless it
  // lay past the new end, in which case it moves to the end.
  virtual void SetSize(int64_t size) = 0;

  // Reads exactly count bytes or throws TStreamError.
  void ReadBuffer(void* buffer, int64_t count);
  // Copies count bytes from the current position of source into this stream.
  void CopyFrom(TStream& source, int64_t count);
};

class TFileStream final : public TStream {
 public:
  enum class Mode {
    Read,       // existing file, read only
    ReadWrite,  // existing file, read and write, never created
    Create,     // created, or truncated when it exists
  };

  // Throws TFileOpenError when the file cannot be opened.
  TFileStream(const std::string& path, Mode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int64_t Size() const override;
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override;
  int64_t Read(void* buffer, int64_t count) override;
  void Write(const void* buffer, int64_t count) override;
  void SetSize(int64_t size) override;

  // Flushes written data to the disk; throws when that fails (a full disk may
  // only show here).
  void Sync();
  // Closes the file, reporting a failed close; the destructor closes silently.
  void Close();

  const std::string& Path() const { return path_; }
  // Bytes read through this stream so far (the benchmark reports it).
  int64_t BytesRead() const { return bytes_read_; }

 private:
  std::string path_;
  int fd_ = -1;
  int64_t position_ = 0;
  int64_t bytes_read_ = 0;
};

class TMemoryStream final : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

  int64_t Size() const override { return static_cast<int64_t>(data_.size()); }
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override;
  int64_t Read(void* buffer, int64_t count) override;
  void Write(const void* buffer, int64_t count) override;
  void SetSize(int64_t size) override;

  const std::vector<uint8_t>& Bytes() const { return data_; }
  std::vector<uint8_t>& Bytes() { return data_; }

 private:
  std::vector<uint8_t> data_;
  int64_t position_ = 0;
};

// A read-only view of another stream that reads it in large blocks and keeps
// the last few. A scan that looks at many small places near each other - a
// tag's header and frame headers, the frame headers after them, the last
// bytes of the file - costs one read of the source per block instead of one
// per look. A block near the end is taken so that it ends at the end, so the
// tags there come with one read too. A read of a block's length or more goes
// to the source as it is. The size is the source's when the view was made;
// Write and SetSize throw.
class TBlockReadStream final : public TStream {
 public:
  static constexpr int64_t kBlockBytes = 64 * 1024;

  explicit TBlockReadStream(TStream& source);

  int64_t Size() const override { return size_; }
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override;
  int64_t Read(void* buffer, int64_t count) override;
  void Write(const void* buffer, int64_t count) override;
  void SetSize(int64_t size) override;

 private:
  struct TBlock {
    int64_t from = -1;  // -1: empty
    std::vector<uint8_t> bytes;
    uint64_t used = 0;  // when it last served a read
  };
  TBlock* BlockWith(int64_t position);
  TBlock& Fill(int64_t position);

  TStream& source_;
  int64_t size_ = 0;
  int64_t position_ = 0;
  uint64_t clock_ = 0;
  TBlock blocks_[4];
};

// Opens filename for one of the tag readers: MP3ERR_NoFile when it is no
// regular file (a FIFO would block the open), MP3ERR_FOpenR when it cannot
// be opened (error, when given, then says why), MP3ERR_None with the open
// stream in stream.
TMP3Error OpenToRead(const std::string& filename, std::optional<TFileStream>& stream,
                     std::string* error = nullptr);
// The same for a writer of a tag onto an existing file: MP3ERR_NoFile or
// MP3ERR_FOpenRW, with the reason in error.
TMP3Error OpenToWrite(const std::string& filename, std::optional<TFileStream>& stream, std::string& error);

}  // namespace brim
