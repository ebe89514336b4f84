/*
 * Gives the MP3 tag and frame readers one positioned byte interface over a file, a memory block,
 * or a cached view of another stream. Each stream keeps its own position, which Seek sets without
 * touching the data and which successful reads and writes move forward. A short read is a normal
 * result of Read, while ReadBuffer and CopyFrom turn it into an exception. Other failures are
 * thrown as TStreamError too, and the two open helpers at the end turn a failed open into a result
 * code.
 */
#include "mp3meta/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_ops.h"

namespace brim {

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count < 0 || Read(buffer, count) != count) throw TStreamError("stream read error");
}

// Chunks hold at most 65536 bytes, so 150000 bytes go as 65536, 65536 and 18928. When the source
// ends early this throws, and the chunks already written stay in the destination.
void TStream::CopyFrom(TStream& source, int64_t count) {
  if (count < 0) throw TStreamError("stream copy of a negative length");
  std::vector<uint8_t> chunk(static_cast<size_t>(std::min<int64_t>(count, 1 << 16)));
  while (count > 0) {
    const int64_t n = std::min<int64_t>(count, static_cast<int64_t>(chunk.size()));
    source.ReadBuffer(chunk.data(), n);
    Write(chunk.data(), n);
    count -= n;
  }
}

TFileStream::TFileStream(const std::string& path, Mode mode) : path_(path) {
  if (mode == Mode::Read) {
    // Never waits in open: a FIFO is refused, whatever the name led to when
    // it was looked at before.
    struct stat st {};
    const TResult<int> opened = OpenRegularFileToRead(path, st);
    if (!opened.Ok()) throw TFileOpenError(opened.Status().Text());
    fd_ = opened.Value();
    return;
  }
  // O_NONBLOCK: opening a FIFO would wait for the other end for good; this
  // way it returns at once and is refused below.
  int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (mode == Mode::ReadWrite) flags |= O_RDWR;
  // O_TRUNC empties an existing regular file during open itself, before the checks below run.
  if (mode == Mode::Create) flags |= O_RDWR | O_CREAT | O_TRUNC;
  do {
    fd_ = ::open(path.c_str(), flags, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) throw TFileOpenError(ErrnoText("cannot open", path, errno));
  struct stat st {};
  // The reason is collected rather than thrown at once because a constructor that throws never
  // gets its destructor run, so the descriptor has to be closed here first.
  std::string refusal;
  if (::fstat(fd_, &st) != 0)
    refusal = ErrnoText("cannot open", path, errno);
  else if (S_ISDIR(st.st_mode))
    refusal = ErrnoText("cannot open", path, EISDIR);
  else if (!S_ISREG(st.st_mode))
    refusal = NotRegularFileText(path);
  else if (const int fl = ::fcntl(fd_, F_GETFL); fl < 0 || ::fcntl(fd_, F_SETFL, fl & ~O_NONBLOCK) != 0)
    refusal = ErrnoText("cannot open", path, errno);
  if (!refusal.empty()) {
    ::close(fd_);
    fd_ = -1;
    throw TFileOpenError(refusal);
  }
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

void TFileStream::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Forgotten before closing, so that neither a second Close nor the destructor closes a number
  // the system may have handed out again.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw TStreamError(ErrnoText("cannot close", path_, errno));
}

int64_t TFileStream::Size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw TStreamError(ErrnoText("cannot read the size of", path_, errno));
  return static_cast<int64_t>(st.st_size);
}

void TFileStream::Seek(int64_t position) {
  if (position < 0) throw TStreamError("seek before the start of '" + path_ + "'");
  position_ = position;
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  int64_t done = 0;
  while (done < count) {
    // pread takes its offset explicitly, so the descriptor's own offset plays no part. position_
    // moves only after the loop, so a read that throws leaves it where it was.
    const ssize_t n = ::pread(fd_, out + done, static_cast<size_t>(count - done), position_ + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw TStreamError(ErrnoText("cannot read", path_, errno));
    }
    if (n == 0) break;
    done += n;
  }
  position_ += done;
  bytes_read_ += done;
  return done;
}

void TFileStream::Write(const void* buffer, int64_t count) {
  const auto* in = static_cast<const uint8_t*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd_, in + done, static_cast<size_t>(count - done), position_ + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw TStreamError(ErrnoText("cannot write", path_, errno));
    }
    // Treated as a full disk; going round again with no progress could loop forever.
    if (n == 0) throw TStreamError(ErrnoText("cannot write", path_, ENOSPC));
    done += n;
  }
  position_ += done;
}

void TFileStream::SetSize(int64_t size) {
  if (size < 0) throw TStreamError("negative size for '" + path_ + "'");
  if (::ftruncate(fd_, size) != 0) throw TStreamError(ErrnoText("cannot resize", path_, errno));
  position_ = std::min(position_, size);
}

void TFileStream::Sync() {
  if (::fsync(fd_) != 0) throw TStreamError(ErrnoText("cannot flush", path_, errno));
}

void TMemoryStream::Seek(int64_t position) {
  if (position < 0) throw TStreamError("seek before the start of a memory stream");
  position_ = position;
}

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  // The position may lie past the end, and the subtraction below would then go negative and become
  // a huge size for memcpy.
  if (count <= 0 || position_ >= Size()) return 0;
  const int64_t n = std::min(count, Size() - position_);
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

void TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return;
  // Writing past the end fills the gap with zeros: with 10 bytes held, 5 bytes written at position
  // 15 grow the data to 20, and bytes 10 to 14 are 0.
  if (position_ + count > Size()) data_.resize(static_cast<size_t>(position_ + count));
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
}

void TMemoryStream::SetSize(int64_t size) {
  if (size < 0) throw TStreamError("negative size for a memory stream");
  data_.resize(static_cast<size_t>(size));
  position_ = std::min(position_, size);
}

// Only a reference is kept, so the source must outlive the view. Reads move the source's position,
// and blocks already held do not follow later changes to the source.
TBlockReadStream::TBlockReadStream(TStream& source) : source_(source), size_(source.Size()) {}

void TBlockReadStream::Seek(int64_t position) {
  if (position < 0) throw TStreamError("seek before the start of a stream");
  position_ = position;
}

TBlockReadStream::TBlock* TBlockReadStream::BlockWith(int64_t position) {
  for (TBlock& block : blocks_)
    if (block.from >= 0 && position >= block.from && position < block.from + static_cast<int64_t>(block.bytes.size()))
      return &block;
  return nullptr;
}

// Replaces the least recently used block; one that never served a read has used 0 and goes first.
// The position must lie below size_. With a size of 100000, position 50000 loads from 34464 to the
// end, while position 10000 loads 65536 bytes from 10000.
TBlockReadStream::TBlock& TBlockReadStream::Fill(int64_t position) {
  TBlock* oldest = &blocks_[0];
  for (TBlock& block : blocks_)
    if (block.used < oldest->used) oldest = &block;
  // Starts at position, or earlier so that the block ends with the stream.
  const int64_t from = std::min(position, std::max<int64_t>(0, size_ - kBlockBytes));
  // Marked empty until the read succeeds, so an exception cannot leave a block that claims bytes
  // it does not hold.
  oldest->from = -1;
  oldest->bytes.resize(static_cast<size_t>(std::min(kBlockBytes, size_ - from)));
  source_.Seek(from);
  const int64_t got = source_.Read(oldest->bytes.data(), static_cast<int64_t>(oldest->bytes.size()));
  oldest->bytes.resize(static_cast<size_t>(got));
  oldest->from = from;
  return *oldest;
}

int64_t TBlockReadStream::Read(void* buffer, int64_t count) {
  if (count <= 0 || position_ >= size_) return 0;
  count = std::min(count, size_ - position_);
  auto* out = static_cast<uint8_t*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const int64_t at = position_ + done;
    TBlock* block = BlockWith(at);
    if (!block) {
      // Tested on what is still missing, not on the whole request: if a held block supplies the
      // first 10000 of 100000 bytes, the other 90000 go straight into the caller's buffer and are
      // not kept.
      if (count - done >= kBlockBytes) {
        source_.Seek(at);
        done += source_.Read(out + done, count - done);
        break;
      }
      block = &Fill(at);
      // The source ended before position (it shrank since the view was made).
      if (at >= block->from + static_cast<int64_t>(block->bytes.size())) break;
    }
    // Counted up before use, so a block that has served a read ranks above the untouched ones at
    // 0.
    block->used = ++clock_;
    const int64_t offset = at - block->from;
    // Stops at the block's end; the next round looks up the block that follows.
    const int64_t n = std::min(count - done, static_cast<int64_t>(block->bytes.size()) - offset);
    std::memcpy(out + done, block->bytes.data() + offset, static_cast<size_t>(n));
    done += n;
  }
  position_ += done;
  return done;
}

void TBlockReadStream::Write(const void*, int64_t) { throw TStreamError("write to a read-only stream"); }

void TBlockReadStream::SetSize(int64_t) { throw TStreamError("resize of a read-only stream"); }

TMP3Error OpenToRead(const std::string& filename, std::optional<TFileStream>& stream, std::string* error) {
  if (!IsRegularFile(filename)) return MP3ERR_NoFile;
  try {
    // The constructor checks the file type again on the opened descriptor, since the name may lead
    // elsewhere by now. If it throws, the optional is left empty.
    stream.emplace(filename, TFileStream::Mode::Read);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return MP3ERR_FOpenR;
  }
  return MP3ERR_None;
}

TMP3Error OpenToWrite(const std::string& filename, std::optional<TFileStream>& stream, std::string& error) {
  if (!IsRegularFile(filename)) {
    // Anything that is not a regular file, a folder included, is reported with the ENOENT text.
    error = ErrnoText("cannot write the tag onto", filename, ENOENT);
    return MP3ERR_NoFile;
  }
  try {
    stream.emplace(filename, TFileStream::Mode::ReadWrite);
  } catch (const std::exception& e) {
    error = e.what();
    return MP3ERR_FOpenRW;
  }
  return MP3ERR_None;
}

}  // namespace brim
