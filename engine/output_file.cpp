/*
 * Takes a muxer's output through FFmpeg's write and seek callbacks and splits it between memory
 * and disk. Create opens the file and builds the I/O context; WriteMuxed then sends offsets below
 * held_limit_ to held_ and the rest to the descriptor with WriteAt, while Seek only moves
 * position_. Close flushes the context first, so that the last callbacks still find held_, and
 * then WriteHeldAndTags writes the held bytes and the tail. A muxer offset becomes a file offset
 * by adding lead_, so lead_ must be final before audio goes to disk.
 */
#include "engine/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "engine/new_file_tags.h"
#include "mp3meta/streams.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace brim {

namespace {
constexpr int kBufferSize = 32768;  // what FFmpeg's own file protocol uses
// The start of the muxer's output held back until the close: the Xing/Info
// frame its trailer rewrites is the first frame, well inside this.
constexpr int64_t kHeldStart = 65536;
constexpr int64_t kPiece = 1 << 20;
}  // namespace

// Bytes kept in memory in pieces: a long new file held until its tags can
// be made never needs one block of its whole size, nor a copy on growing.
class THeldBytes final : public TStream {
 public:
  int64_t Size() const override { return size_; }
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override {
    if (position < 0) throw TStreamError("seek before the start of the new file's audio");
    position_ = position;
  }
  int64_t Read(void* buffer, int64_t count) override {
    auto* out = static_cast<uint8_t*>(buffer);
    const int64_t n = std::max<int64_t>(0, std::min(count, size_ - position_));
    for (int64_t done = 0; done < n;) {
      const int64_t at = position_ + done;
      // Each round stops at a piece border: 10 bytes from position 1048570 take 6 from the first
      // piece and 4 from the second.
      const int64_t part = std::min(n - done, kPiece - at % kPiece);
      std::memcpy(out + done, pieces_[static_cast<size_t>(at / kPiece)].get() + at % kPiece,
                  static_cast<size_t>(part));
      done += part;
    }
    position_ += n;
    return n;
  }
  void Write(const void* buffer, int64_t count) override {
    const auto* in = static_cast<const uint8_t*>(buffer);
    if (count <= 0) return;
    const int64_t end = position_ + count;
    // Pieces are added up to the end of the write, so a gap left by an earlier Seek past size_
    // exists too and reads as zeros.
    while (static_cast<int64_t>(pieces_.size()) * kPiece < end)
      pieces_.push_back(std::make_unique<uint8_t[]>(static_cast<size_t>(kPiece)));  // zeros
    for (int64_t done = 0; done < count;) {
      const int64_t at = position_ + done;
      const int64_t part = std::min(count - done, kPiece - at % kPiece);
      std::memcpy(pieces_[static_cast<size_t>(at / kPiece)].get() + at % kPiece, in + done,
                  static_cast<size_t>(part));
      done += part;
    }
    position_ = end;
    size_ = std::max(size_, end);
  }
  void SetSize(int64_t size) override {
    if (size < 0) throw TStreamError("negative size for the new file's audio");
    if (size > size_) {
      const int64_t keep = position_;
      position_ = size_;
      const std::vector<uint8_t> zeros(static_cast<size_t>(size - size_), 0);
      Write(zeros.data(), size - size_);
      position_ = keep;
      return;
    }
    size_ = size;
    // Rounds up to whole pieces: a size of 1572864 keeps two. The unused half of the second is
    // then cleared, because a later write past size_ would otherwise expose old bytes in the gap.
    pieces_.resize(static_cast<size_t>((size + kPiece - 1) / kPiece));
    if (size % kPiece) std::memset(pieces_.back().get() + size % kPiece, 0, static_cast<size_t>(kPiece - size % kPiece));
    position_ = std::min(position_, size);
  }

  // The count bytes from offset from, in the pieces they lie in.
  template <typename TSink>
  int Each(int64_t from, int64_t count, TSink&& sink) const {
    for (int64_t done = 0; done < count;) {
      const int64_t at = from + done;
      const int64_t part = std::min(count - done, kPiece - at % kPiece);
      // sink gets the offset relative to from as its third argument, and its first nonzero result
      // ends the walk and is returned.
      if (const int err = sink(pieces_[static_cast<size_t>(at / kPiece)].get() + at % kPiece, part, done)) return err;
      done += part;
    }
    return 0;
  }

 private:
  std::vector<std::unique_ptr<uint8_t[]>> pieces_;
  int64_t size_ = 0;
  int64_t position_ = 0;
};

TOutputFile::TOutputFile() = default;
TOutputFile::~TOutputFile() { Release(); }

int TOutputFile::Create(const std::string& path, TNewFileTags* tags) {
  Release();
  created_ = false;
  failure_.clear();
  tags_ = tags;
  lead_ = 0;
  position_ = size_ = 0;
  held_ = std::make_unique<THeldBytes>();
  // With the largest limit no audio reaches the disk before Close, as lead_ is not known until
  // then.
  held_limit_ = tags_ && tags_->LeadDependsOnAudio() ? std::numeric_limits<int64_t>::max() : kHeldStart;
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return AVERROR(errno);
  fd_ = fd;
  struct stat st {};
  // The identity is taken from the descriptor, not the path, so IsAt compares against the file
  // really opened. Release leaves it alone, so IsAt still works after Close.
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
  // Bytes before the audio that do not depend on it go first: the muxer's
  // header follows them.
  if (tags_ && !tags_->LeadDependsOnAudio()) {
    std::vector<uint8_t> lead;
    try {
      THeldBytes nothing;
      failure_ = tags_->Lead(nothing, lead).Text();
    } catch (const std::bad_alloc&) {
      failure_ = "not enough memory for the tags of the new file";
    }
    if (!failure_.empty()) return AVERROR(EINVAL);
    if (const int err = WriteAt(lead.data(), static_cast<int64_t>(lead.size()), 0)) return AVERROR(err);
    lead_ = static_cast<int64_t>(lead.size());
  }
  return 0;
}

// Loops because pwrite may take fewer bytes than asked; the explicit offset means the descriptor's
// own position plays no part.
int TOutputFile::WriteAt(const uint8_t* buffer, int64_t count, int64_t offset) {
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd_, buffer + done, static_cast<size_t>(count - done), offset + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;  // a full disk, a size limit (EFBIG), an I/O error
    }
    if (n == 0) return ENOSPC;
    done += n;
  }
  return 0;
}

int TOutputFile::Write(void* opaque, uint8_t* buffer, int size) {
  return static_cast<TOutputFile*>(opaque)->WriteMuxed(buffer, size);
}

int TOutputFile::WriteMuxed(const uint8_t* buffer, int size) {
  // Called from inside FFmpeg: nothing may be thrown through it.
  try {
    int64_t done = 0;
    while (done < size) {
      const int64_t at = position_ + done;
      int64_t n = size - done;
      // A buffer crossing the limit is split: 32768 bytes at position 65000 with a limit of 65536
      // put 536 in memory and send 32232 to disk from offset lead_ + 65536.
      if (at < held_limit_) {
        n = std::min(n, held_limit_ - at);
        held_->Seek(at);
        held_->Write(buffer + done, n);
      } else if (const int err = WriteAt(buffer + done, n, lead_ + at)) {
        return AVERROR(err);
      }
      done += n;
    }
  } catch (const std::exception& e) {
    return FailHolding(e);
  }
  // position_ moves only after the whole buffer is placed; size_ grows only when the furthest
  // offset does, so rewriting the first frame leaves it unchanged.
  position_ += size;
  size_ = std::max(size_, position_);
  return size;
}

int TOutputFile::FailHolding(const std::exception& e) {
  const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
  failure_ = memory ? "not enough memory to hold the new file" : e.what();
  return AVERROR(memory ? ENOMEM : EIO);
}

int64_t TOutputFile::Seek(void* opaque, int64_t offset, int whence) {
  auto* self = static_cast<TOutputFile*>(opaque);
  // Offsets are the muxer's: they count from the end of the bytes before
  // the audio, and the size is what it has written.
  if (whence & AVSEEK_SIZE) return self->size_;
  int64_t to;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: to = offset; break;
    case SEEK_CUR: to = self->position_ + offset; break;
    case SEEK_END: to = self->size_ + offset; break;
    default: return AVERROR(EINVAL);
  }
  if (to < 0) return AVERROR(EINVAL);
  self->position_ = to;
  return to;
}

int TOutputFile::WriteHeldAndTags() {
  std::vector<uint8_t> lead;
  try {
    if (tags_ && tags_->LeadDependsOnAudio()) {
      // All of the audio is here: the tail goes after it, and the bytes
      // before it are made for exactly what follows them.
      const std::vector<uint8_t>& tail = tags_->Tail();
      held_->Seek(size_);
      held_->Write(tail.data(), static_cast<int64_t>(tail.size()));
      failure_ = tags_->Lead(*held_, lead).Text();
      if (!failure_.empty()) return AVERROR(EINVAL);
      if (const int err = WriteAt(lead.data(), static_cast<int64_t>(lead.size()), 0)) return AVERROR(err);
      lead_ = static_cast<int64_t>(lead.size());
      // lead_ is known now, so the whole of held_, audio and tail, goes to disk in order;
      // AVERROR(0) is 0, so success passes through.
      return AVERROR(held_->Each(0, held_->Size(), [&](const uint8_t* bytes, int64_t count, int64_t at) {
        return WriteAt(bytes, count, lead_ + at);
      }));
    }
  } catch (const std::exception& e) {
    return FailHolding(e);
  }
  // A file shorter than the limit is held whole: 40000 bytes give 40000 here, while 100000 give
  // 65536 with the rest already on disk.
  const int64_t held = std::min(size_, held_limit_);
  if (const int err = held_->Each(0, held, [&](const uint8_t* bytes, int64_t count, int64_t at) {
        return WriteAt(bytes, count, lead_ + at);
      }))
    return AVERROR(err);
  if (tags_) {
    const std::vector<uint8_t>& tail = tags_->Tail();
    if (const int err = WriteAt(tail.data(), static_cast<int64_t>(tail.size()), lead_ + size_)) return AVERROR(err);
  }
  return 0;
}

int TOutputFile::Close() {
  int ret = 0;
  if (io_) {
    avio_flush(io_);
    // avio_flush returns nothing; a failure of this or an earlier write stays in the context's
    // error field.
    ret = io_->error;
  }
  if (ret == 0 && fd_ >= 0) ret = WriteHeldAndTags();
  if (fd_ >= 0) {
    const int fd = fd_;
    // Cleared before closing so that Release cannot close the same number again. EINTR counts as
    // closed, and an earlier error is kept over one from close.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR && ret == 0) ret = AVERROR(errno);
  }
  Release();
  return ret;
}

void TOutputFile::Release() {
  if (io_) {
    // FFmpeg may have replaced the buffer given in Create, so the context's current one is freed,
    // and before the context, which does not free it.
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  held_.reset();
  tags_ = nullptr;
}

bool TOutputFile::IsAt(const std::string& path) const {
  struct stat st {};
  // lstat does not follow a link at path, so a symbolic link to the created file does not match.
  return created_ && ::lstat(path.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

}  // namespace brim
