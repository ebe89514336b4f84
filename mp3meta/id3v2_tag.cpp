#include "mp3meta/id3v2_tag.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "mp3meta/byte_layout.h"
#include "platform/atomic_file.h"
#include "platform/file_ops.h"

namespace brim {

namespace {

constexpr int64_t kHeaderSize = 10;
constexpr int64_t kFooterSize = 10;
constexpr int64_t kInPlaceMargin = 30;  // in place only with more than this to spare
constexpr uint32_t kCluster = 2048;
constexpr uint32_t kMaxTagBody = 0x0FFFFFFF;  // what a syncsafe size can hold
constexpr int64_t kId3v1Size = 128;
constexpr int64_t kCopyChunk = 1 << 16;

// A failure whose result code is already decided by the step that failed.
// unexpected: the message is also one for the front end to show the user.
struct TWriteFailure {
  TMP3Error code;
  std::string message;
  bool unexpected = false;
};

// Appends count zero bytes to a stream or to the replacement file.
template <typename TSink>
void WriteZeros(TSink& sink, int64_t count) {
  const std::vector<uint8_t> zeros(static_cast<size_t>(std::min(count, kCopyChunk)), 0);
  while (count > 0) {
    const int64_t n = std::min(count, static_cast<int64_t>(zeros.size()));
    sink.Write(zeros.data(), n);
    count -= n;
  }
}

// Writes the new tag at the start of stream: header and frames as built in
// block, then the padding. A failure is a write error.
void WriteTagAtStart(TStream& stream, TStream& block, int64_t dataSize, int64_t padding) {
  try {
    stream.Seek(0);
    stream.CopyFrom(block, dataSize);
    WriteZeros(stream, padding);
  } catch (const TStreamError& e) {
    throw TWriteFailure{MP3ERR_SWrite, e.what()};
  }
}

// The room a rebuilt file keeps in its padding figure for an ID3v1 tag: none
// when its last 128 bytes already begin with "TAG", and none when a file that
// short has no 128 bytes to look at; otherwise 128. The file is what stream
// holds from contentStart on.
int64_t Id3v1Reserve(TStream& stream, int64_t contentStart = 0) {
  const int64_t size = stream.Size();
  if (size - contentStart < kId3v1Size) return 0;
  uint8_t marker[3] = {};
  stream.Seek(size - kId3v1Size);
  if (stream.Read(marker, 3) != 3) return 0;
  return std::memcmp(marker, "TAG", 3) == 0 ? 0 : kId3v1Size;
}

// The size of the tag at the start of stream (0 when it has none, or one whose
// size cannot be right because it is larger than the stream). Leaves the
// stream positioned there.
int64_t PresentTagSize(TStream& stream) {
  TID3v2Tag present;
  present.ReadHeader(stream);
  int64_t size = present.Exists() ? present.Size() : 0;
  if (size > stream.Size()) size = 0;
  stream.Seek(size);
  return size;
}

// The rebuilt file, written beside its target and renamed over it once
// complete, so the target is either the old file or the complete new one
// whatever fails. The new file gets the target's permissions and, where
// allowed, its owner. Failures are thrown with the file's text: creating as
// TFileOpenError, everything after it as TStreamError.
class TReplacementFile {
 public:
  explicit TReplacementFile(const std::string& target) : file_(target, Options()) {
    if (!file_.IsOpen()) throw TFileOpenError(file_.Error());
  }

  void Write(const void* data, int64_t count) {
    if (!file_.Write(data, static_cast<size_t>(count))) throw TStreamError(file_.Error());
  }
  // Copies count bytes from source's position; returns how many arrived.
  int64_t CopyFrom(TStream& source, int64_t count) {
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min(std::max<int64_t>(count, 1), kCopyChunk)));
    int64_t done = 0;
    while (done < count) {
      const int64_t n = source.Read(chunk.data(), std::min(count - done, static_cast<int64_t>(chunk.size())));
      if (n <= 0) break;
      Write(chunk.data(), n);
      done += n;
    }
    return done;
  }
  void Commit() {
    if (!file_.Commit()) throw TStreamError(file_.Error());
  }

 private:
  static TAtomicFile::TOptions Options() {
    TAtomicFile::TOptions options;
    options.suffix = ".tagnew";
    options.create_mode = 0600;
    options.keep_owner = true;
    return options;
  }

  TAtomicFile file_;
};

// Opens the file a write or a removal works on; null, with the reason in
// error, when it cannot be opened.
std::unique_ptr<TFileStream> OpenTarget(const std::string& filename, TFileStream::Mode mode, std::string& error) {
  try {
    return std::make_unique<TFileStream>(filename, mode);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}


// How messages name what a tag is read from or written to: a file by its
// name, quoted.
std::string NameOf(const TStream& stream) {
  const auto* file = dynamic_cast<const TFileStream*>(&stream);
  return file ? "'" + file->Path() + "'" : std::string("the stream");
}

// The one way every write and removal turns what went wrong into its result
// code, keeping the reason's text in error. Running out of memory (a large
// cover under a memory limit) is no fault of the program's: the caller gets
// outOfMemory as the reason and fails the file, with no message box.
template <typename TBody>
TMP3Status GuardedWrite(std::string& error, const std::string& outOfMemory, TBody&& body) {
  error.clear();
  try {
    return body();
  } catch (const TWriteFailure& f) {
    error = f.message;
    if (f.unexpected) return {f.code, f.message};
    return f.code;
  } catch (const TFileOpenError& e) {
    error = e.what();
    return MP3ERR_FOpenCrt;
  } catch (const TStreamError& e) {
    error = e.what();
    return MP3ERR_SWrite;
  } catch (const std::bad_alloc&) {
    error = outOfMemory;
    return ID3ERR_Unclassified;
  } catch (const std::exception& e) {
    error = e.what();
    return {ID3ERR_Unclassified, e.what()};
  }
}

}  // namespace

uint32_t GetPaddingSize(const std::string& /*filename*/, bool /*clustered*/, int64_t size) {
  return kCluster - static_cast<uint32_t>(size % kCluster);
}

void SetStreamEnd(TStream& stream) { stream.SetSize(stream.Position()); }

// ---------------------------------------------------------------------------

TID3v2Tag::TID3v2Tag() { Clear(); }
TID3v2Tag::~TID3v2Tag() = default;

void TID3v2Tag::Clear() {
  version_ = TID3Version{};
  tag_size_ = data_size_ = padding_size_ = 0;
  exists_ = false;
  use_padding_ = true;
  flg_unsynch_ = flg_compression_ = flg_extended_ = flg_experimental_ = flg_footer_present_ =
      flg_unknown_ = false;
  use_clustered_padding_ = true;
  Frames.clear();
  prepared_.reset();
}

// ---- Reading --------------------------------------------------------------

TMP3Status TID3v2Tag::ReadFromFile(const std::string& filename) {
  read_error_.clear();
  if (!FileExists(filename)) return MP3ERR_NoFile;
  filename_ = filename;
  try {
    TFileStream stream(filename, TFileStream::Mode::Read);
    return ReadFromStream(stream);
  } catch (const TFileOpenError& e) {
    return FailRead(MP3ERR_FOpenR, e.what());
  } catch (const std::bad_alloc&) {
    return FailRead(ID3ERR_Unclassified, "not enough memory to read the ID3v2 tag of '" + filename + "'");
  } catch (const std::exception& e) {
    return FailRead(ID3ERR_Unclassified, "cannot read the ID3v2 tag of '" + filename + "': " + e.what(), e.what());
  }
}

TMP3Status TID3v2Tag::FailRead(TMP3Error code, std::string why, std::string unexpected) {
  Clear();
  read_error_ = std::move(why);
  if (!unexpected.empty()) return {code, std::move(unexpected)};
  return code;
}

TMP3Status TID3v2Tag::ReadFromStream(TStream& stream) {
  Clear();
  read_error_.clear();
  try {
    const TMP3Status header = ReadHeader(stream);
    if (!read_error_.empty() || !exists_ || header != MP3ERR_None) return header;

    // Only what is really there is read: a tag size past the end of the
    // stream gives the frames that are complete and a read error.
    const int64_t start = stream.Position();
    const int64_t end = std::min<int64_t>(tag_size_, stream.Size());
    TBuffer body(static_cast<size_t>(std::max<int64_t>(0, end - start)));
    stream.ReadBuffer(body.data(), static_cast<int64_t>(body.size()));
    if (version_.Major <= 3 && flg_unsynch_) body = SyncBytes(body);

    TMemoryStream bodyStream(std::move(body));
    const TMP3Status frames = ReadFrameList(0, bodyStream);
    if (frames == MP3ERR_None && tag_size_ > stream.Size()) return MP3ERR_SRead;
    return frames;
  } catch (const std::bad_alloc&) {
    return FailRead(ID3ERR_Unclassified, "not enough memory to read the ID3v2 tag of " + NameOf(stream));
  } catch (const TStreamError& e) {
    // The body is read from the stream whole before any frame is parsed, so
    // this is the stream failing (or shrinking under us), not a damaged tag.
    return FailRead(MP3ERR_SRead, e.what());
  } catch (const std::exception& e) {
    return FailRead(ID3ERR_Unclassified, "cannot read the ID3v2 tag of " + NameOf(stream) + ": " + e.what(), e.what());
  }
}

TMP3Status TID3v2Tag::ReadHeader(TStream& stream) {
  try {
    uint8_t h[kHeaderSize];
    stream.Seek(0);
    if (stream.Read(h, kHeaderSize) != kHeaderSize) return MP3ERR_SRead;
    if (std::memcmp(h, "ID3", 3) != 0) return ID3ERR_NoTag;
    const uint8_t major = h[3];
    if (major < 2 || major > 4) return ID3ERR_Invalid_Header;

    tag_size_ = Int28ToInt32(h + 6) + kHeaderSize;
    exists_ = true;
    version_ = TID3Version{major, h[4]};
    const uint8_t flags = h[5];
    flg_unsynch_ = flags & 0x80;
    switch (major) {
      case 2:
        flg_compression_ = flags & 0x40;
        flg_unknown_ = flags & 0x3F;
        break;
      case 3:
        flg_extended_ = flags & 0x40;
        flg_experimental_ = flags & 0x20;
        flg_unknown_ = flags & 0x1F;
        break;
      default:
        flg_extended_ = flags & 0x40;
        flg_experimental_ = flags & 0x20;
        flg_footer_present_ = flags & 0x10;
        flg_unknown_ = flags & 0x0F;
        break;
    }
    // No compression scheme was ever defined for 2.2 tags: such a tag cannot be read.
    if (flg_compression_) return ID3ERR_Compression;
    if (flg_footer_present_) tag_size_ += kFooterSize;

    if (flg_extended_) {
      uint8_t s[4];
      if (stream.Read(s, 4) != 4) return MP3ERR_SRead;
      int64_t skip;
      if (major == 3) {
        // The size does not count its own four bytes.
        skip = ReadBigEndian<4>(s);
      } else {
        // The size counts its own four bytes.
        skip = std::max<int64_t>(0, int64_t{SyncsafeSum(s)} - 4);
      }
      if (skip > stream.Size() - stream.Position()) return MP3ERR_SRead;
      stream.Seek(stream.Position() + skip);
    }
    return MP3ERR_None;
  } catch (const TStreamError& e) {
    // A short header is a damaged tag and comes back as a count; a throw is
    // the stream itself failing.
    return FailRead(MP3ERR_SRead, e.what());
  } catch (const std::exception& e) {
    return FailRead(ID3ERR_Unclassified, "cannot read the ID3v2 tag of " + NameOf(stream) + ": " + e.what(), e.what());
  }
}

TMP3Status TID3v2Tag::ReadFrames(int64_t start, TStream& body) {
  read_error_.clear();
  try {
    return ReadFrameList(start, body);
  } catch (const std::bad_alloc&) {
    return FailRead(ID3ERR_Unclassified, "not enough memory to read the frames of an ID3v2 tag");
  } catch (const std::exception& e) {
    return FailRead(ID3ERR_Unclassified, std::string("cannot read the frames of an ID3v2 tag: ") + e.what(), e.what());
  }
}

TMP3Status TID3v2Tag::ReadFrameList(int64_t start, TStream& body) {
  use_padding_ = false;
  const int64_t idLength = version_.Major == 2 ? 3 : 4;
  body.Seek(start);
  Frames.clear();
  try {
    while (body.Position() < body.Size()) {
      std::string id(static_cast<size_t>(idLength), '\0');
      // Whatever does not start like a frame ID is padding (or a footer).
      if (body.Size() - body.Position() < idLength || body.Read(id.data(), idLength) != idLength ||
          !ValidFrame(id)) {
        use_padding_ = true;
        break;
      }
      auto frame = std::make_unique<TID3v2Frame>(id, version_.Major);
      frame->ReadFromStream(body);
      frame->SetAlwaysWriteUnicode(always_write_unicode_);
      Frames.push_back(std::move(frame));
    }
    return MP3ERR_None;
  } catch (const TStreamError&) {
    return MP3ERR_SRead;  // the cut frame is dropped, the ones before it stay
  }
}

// ---- Writing --------------------------------------------------------------

struct TID3v2Tag::TWritePlan {
  TMemoryStream block;    // header and frames
  int64_t oldTagSize = 0; // T: where the target's audio begins
  int64_t audioBytes = 0; // bytes of the target from T to its end
  bool rebuild = true;
};

void TID3v2Tag::BuildFramesBlock(TMemoryStream& block) {
  // Room for all of it at once: a tag with a large picture is never copied
  // over into a larger block on the way.
  size_t expected = kHeaderSize;
  for (const auto& f : Frames) expected += f->Header().size() + f->Data().size() + 1;
  block.Bytes().reserve(expected);
  uint8_t header[kHeaderSize] = {'I', 'D', '3', version_.Major, version_.Minor,
                                 static_cast<uint8_t>(flg_unsynch_ ? 0x80 : 0x00), 0, 0, 0, 0};
  block.Write(header, kHeaderSize);
  if (flg_unsynch_ && version_.Major <= 3) {
    // Unsynchronised as one piece, so a pair spanning two frames is caught too.
    TMemoryStream frames;
    for (auto& f : Frames) f->WriteToStream(frames);
    frames.Seek(0);
    UnSyncStream(frames, block);
  } else if (flg_unsynch_) {
    for (auto& f : Frames) f->WriteUnsyncedToStream(block);
  } else {
    for (auto& f : Frames) f->WriteToStream(block);
  }
}

void TID3v2Tag::PrepareWrite(TStream& target, TWritePlan& plan) {
  // Built in memory: the tag is held there anyway, and nothing is written
  // beyond the file it goes onto.
  TMemoryStream& block = plan.block;
  if (prepared_) {
    block = std::move(*prepared_);
    prepared_.reset();
  } else {
    if (Frames.empty()) SetTitle(" ");
    BuildFramesBlock(block);
  }
  const int64_t blockSize = block.Size();

  plan.oldTagSize = PresentTagSize(target);
  plan.rebuild = !use_padding_ || plan.oldTagSize <= blockSize + kInPlaceMargin;
  plan.audioBytes = target.Size() - plan.oldTagSize;

  uint32_t padding = 0;
  if (use_padding_)
    padding = plan.rebuild ? RebuiltPadding(blockSize, plan.audioBytes, Id3v1Reserve(target))
                           : static_cast<uint32_t>(plan.oldTagSize - blockSize);
  SetWrittenSizes(blockSize, padding);

  const auto size = Int32ToInt28(tag_size_ - kHeaderSize);
  block.Seek(6);
  block.Write(size.data(), 4);
  block.Seek(0);
}

uint32_t TID3v2Tag::RebuiltPadding(int64_t blockSize, int64_t contentBytes, int64_t reserve) const {
  return GetPaddingSize(filename_, use_clustered_padding_, blockSize + contentBytes + reserve);
}

void TID3v2Tag::SetWrittenSizes(int64_t blockSize, uint32_t padding) {
  const int64_t tagSize = blockSize + padding;
  if (tagSize - kHeaderSize > kMaxTagBody) {
    throw TWriteFailure{MP3ERR_SWrite, "the tag is too large to be written (" + std::to_string(tagSize) + " bytes)",
                        /*unexpected=*/true};
  }
  data_size_ = static_cast<uint32_t>(blockSize);
  padding_size_ = padding;
  tag_size_ = static_cast<uint32_t>(tagSize);
}

TMP3Status TID3v2Tag::PrepareBlock() {
  prepared_.reset();
  const std::string of = filename_.empty() ? "" : " of '" + filename_ + "'";
  return GuardedWrite(write_error_, "not enough memory to build the ID3v2 tag" + of, [&] {
    if (Frames.empty()) SetTitle(" ");
    auto block = std::make_unique<TMemoryStream>();
    BuildFramesBlock(*block);
    prepared_ = std::move(block);
    return MP3ERR_None;
  });
}

TMP3Status TID3v2Tag::RenderBefore(TStream& stream, int64_t contentStart, std::vector<uint8_t>& bytes) {
  bytes.clear();
  return GuardedWrite(write_error_, "not enough memory to build the ID3v2 tag of " + NameOf(stream), [&] {
    if (Frames.empty()) SetTitle(" ");
    TMemoryStream block;
    BuildFramesBlock(block);
    const int64_t blockSize = block.Size();
    // A file without a tag is always rebuilt by a write (see PrepareWrite).
    uint32_t padding = 0;
    try {
      const int64_t contentBytes = std::max<int64_t>(stream.Size() - contentStart, 0);
      if (use_padding_) padding = RebuiltPadding(blockSize, contentBytes, Id3v1Reserve(stream, contentStart));
    } catch (const TStreamError& e) {
      throw TWriteFailure{MP3ERR_SRead, e.what()};
    }
    SetWrittenSizes(blockSize, padding);
    bytes = std::move(block.Bytes());
    const auto size = Int32ToInt28(tag_size_ - kHeaderSize);
    std::copy(size.begin(), size.end(), bytes.begin() + 6);
    bytes.resize(tag_size_, 0);
    return MP3ERR_None;
  });
}

TMP3Status TID3v2Tag::WriteToFile(const std::string& filename) {
  write_error_.clear();
  if (!FileExists(filename)) {
    write_error_ = ErrnoText("cannot write the tag onto", filename, ENOENT);
    return MP3ERR_NoFile;
  }
  filename_ = filename;
  const auto target = OpenTarget(filename, TFileStream::Mode::ReadWrite, write_error_);
  if (!target) return MP3ERR_FOpenRW;
  return GuardedWrite(write_error_, "not enough memory to write the ID3v2 tag onto '" + filename + "'", [&] {
    TWritePlan plan;
    PrepareWrite(*target, plan);
    TMemoryStream& block = plan.block;

    if (!plan.rebuild) {
      WriteTagAtStart(*target, block, data_size_, padding_size_);
      try {
        target->Sync();
      } catch (const TStreamError& e) {
        throw TWriteFailure{MP3ERR_SWrite, e.what()};
      }
      return MP3ERR_None;
    }

    // Rebuild beside the target and rename over it: nothing is written into
    // the target itself, so a full disk or any failure leaves it as it was.
    TReplacementFile replacement(filename);
    try {
      if (replacement.CopyFrom(block, data_size_) != data_size_)
        throw TStreamError("the ID3v2 tag for '" + filename + "' was not built whole");
      WriteZeros(replacement, padding_size_);
    } catch (const TStreamError& e) {
      throw TWriteFailure{MP3ERR_SWrite, e.what()};
    }
    try {
      target->Seek(plan.oldTagSize);
      if (replacement.CopyFrom(*target, plan.audioBytes) != plan.audioBytes)
        throw TWriteFailure{ID3ERR_Cache, "the audio of '" + filename + "' could not be read whole"};
    } catch (const TStreamError& e) {
      throw TWriteFailure{ID3ERR_Cache, e.what()};
    }
    try {
      replacement.Commit();
    } catch (const TStreamError& e) {
      throw TWriteFailure{MP3ERR_SWrite, e.what()};
    }
    return MP3ERR_None;
  });
}

TMP3Status TID3v2Tag::WriteToStream(TStream& stream) {
  return GuardedWrite(write_error_, "not enough memory to write the ID3v2 tag onto " + NameOf(stream), [&] {
    TWritePlan plan;
    PrepareWrite(stream, plan);
    TMemoryStream& block = plan.block;

    if (!plan.rebuild) {
      WriteTagAtStart(stream, block, data_size_, padding_size_);
      return MP3ERR_None;
    }

    // Save the audio in memory first; until that has worked the stream is
    // not touched.
    TMemoryStream cache;
    try {
      stream.Seek(plan.oldTagSize);
      cache.CopyFrom(stream, plan.audioBytes);
    } catch (const TStreamError& e) {
      throw TWriteFailure{ID3ERR_Cache, e.what()};
    }

    WriteTagAtStart(stream, block, data_size_, padding_size_);
    try {
      cache.Seek(0);
      stream.CopyFrom(cache, plan.audioBytes);
      SetStreamEnd(stream);
    } catch (const TStreamError& e) {
      throw TWriteFailure{MP3ERR_FOpenR, e.what()};
    }
    return MP3ERR_None;
  });
}

// ---- Text frames ----------------------------------------------------------

std::string TID3v2Tag::GetFrameIDString(TFrameIDs kind) const {
  return ID3v2FrameIDString(kind, version_.Major);
}

int TID3v2Tag::GetFrameIndex(const std::string& id) const {
  for (size_t i = 0; i < Frames.size(); ++i)
    if (Frames[i]->IDString() == id) return static_cast<int>(i);
  return -1;
}

void TID3v2Tag::SetText(TFrameIDs kind, const std::string& text) {
  const std::string id = GetFrameIDString(kind);
  if (!ValidTextFrame(id) || id == "XXX" || id == "XXXX") return;
  int index = GetFrameIndex(id);
  if (index < 0) {
    auto frame = std::make_unique<TID3v2Frame>(id, version_.Major);
    frame->SetAlwaysWriteUnicode(always_write_unicode_);
    Frames.push_back(std::move(frame));
    index = static_cast<int>(Frames.size()) - 1;
  }
  Frames[static_cast<size_t>(index)]->SetText(text);
}

}  // namespace brim
