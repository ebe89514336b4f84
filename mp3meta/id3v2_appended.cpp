#include "mp3meta/id3v2_appended.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

#include "mp3meta/byte_layout.h"
#include "platform/file_ops.h"

namespace brim {

namespace {

constexpr int64_t kHeaderSize = 10;
constexpr int64_t kId3v1Size = 128;

// The end of the audio: the start of an ID3v1 tag, else the end of the stream.
int64_t AudioEnd(TStream& stream) {
  const int64_t size = stream.Size();
  if (size < kId3v1Size) return size;
  uint8_t marker[3] = {};
  stream.Seek(size - kId3v1Size);
  if (stream.Read(marker, 3) != 3) return size;
  return std::memcmp(marker, "TAG", 3) == 0 ? size - kId3v1Size : size;
}

bool Syncsafe(const uint8_t* b) { return ((b[0] | b[1] | b[2] | b[3]) & 0x80) == 0; }

// A header or footer of the given marker ("ID3", "3DI") at b: a known
// version, a revision below 0xFF, a syncsafe size. Returns the whole tag's
// length (header, body and a footer if its flag says so), or nothing.
std::optional<int64_t> TagLength(const uint8_t* b, const char* marker) {
  if (std::memcmp(b, marker, 3) != 0 || b[3] < 2 || b[3] > 4 || b[4] == 0xFF || !Syncsafe(b + 6))
    return std::nullopt;
  const bool footer = b[3] == 4 && (b[5] & 0x10) != 0;
  return kHeaderSize + Int28ToInt32(b + 6) + (footer ? kHeaderSize : 0);
}

// Where the leading tag ends (0 without one): an appended tag starts after it.
int64_t LeadingTagEnd(TStream& stream) {
  uint8_t h[kHeaderSize];
  stream.Seek(0);
  if (stream.Read(h, kHeaderSize) != kHeaderSize) return 0;
  const auto length = TagLength(h, "ID3");
  return length ? *length : 0;
}

}  // namespace

std::optional<TAppendedTagPlace> FindAppendedID3v2(TStream& stream, bool searchWithoutFooter) {
  const int64_t end = AudioEnd(stream);
  const int64_t first = std::max<int64_t>(1, LeadingTagEnd(stream));
  if (end - first < kHeaderSize * 2) return std::nullopt;

  // A footer just before the end points back to its header.
  uint8_t footer[kHeaderSize];
  stream.Seek(end - kHeaderSize);
  stream.ReadBuffer(footer, kHeaderSize);
  if (TagLength(footer, "3DI") && footer[3] == 4) {
    // Header, body, footer; the footer repeats the header's version, flags and size.
    const int64_t start = end - 2 * kHeaderSize - Int28ToInt32(footer + 6);
    uint8_t header[kHeaderSize];
    if (start >= first) {
      stream.Seek(start);
      stream.ReadBuffer(header, kHeaderSize);
      if (TagLength(header, "ID3") && (header[5] & 0x10) && std::memcmp(header + 3, footer + 3, 7) == 0)
        return TAppendedTagPlace{start, end, true};
    }
  }

  // No footer: a header whose tag ends exactly at the end.
  if (!searchWithoutFooter) return std::nullopt;
  const int64_t from = std::max(first, end - kAppendedSearchBytes);
  std::vector<uint8_t> tail(static_cast<size_t>(end - from));
  stream.Seek(from);
  stream.ReadBuffer(tail.data(), static_cast<int64_t>(tail.size()));
  for (size_t i = 0; i + kHeaderSize <= tail.size(); ++i) {
    if (tail[i] != 'I') continue;
    const auto length = TagLength(tail.data() + i, "ID3");
    if (length && from + static_cast<int64_t>(i) + *length == end) {
      const bool withFooter = tail[i + 3] == 4 && (tail[i + 5] & 0x10) != 0;
      return TAppendedTagPlace{from + static_cast<int64_t>(i), end, withFooter};
    }
  }
  return std::nullopt;
}

TMP3Error TID3v2AppendedTag::ReadFromStream(TStream& stream) {
  place_.reset();
  bytes_.clear();
  read_error_.clear();
  try {
    const auto place = FindAppendedID3v2(stream);
    if (!place) return ID3ERR_NoTag;
    std::vector<uint8_t> bytes(static_cast<size_t>(place->end - place->start));
    stream.Seek(place->start);
    stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    bytes_ = std::move(bytes);
    place_ = place;
    return MP3ERR_None;
  } catch (const std::bad_alloc&) {
    const auto* file = dynamic_cast<const TFileStream*>(&stream);
    read_error_ = "not enough memory to read the ID3v2 tag after the audio" +
                  (file ? " of '" + file->Path() + "'" : std::string());
    return MP3ERR_SRead;
  } catch (const std::exception& e) {
    read_error_ = e.what();
    return MP3ERR_SRead;
  }
}

TMP3Error TID3v2AppendedTag::ReadFromFile(const std::string& filename) {
  read_error_.clear();
  std::optional<TFileStream> stream;
  const TMP3Error opened = OpenToRead(filename, stream, &read_error_);
  return opened == MP3ERR_None ? ReadFromStream(*stream) : opened;
}

TMP3Error TID3v2AppendedTag::WriteToFile(const std::string& filename) {
  write_error_.clear();
  std::optional<TFileStream> stream;
  if (const TMP3Error opened = OpenToWrite(filename, stream, write_error_); opened != MP3ERR_None) return opened;

  // Everything from where the tag goes to the end is kept, to put the ID3v1
  // tag back after the new bytes and the whole back should a write fail.
  int64_t at = 0, size = 0, audioEnd = 0;
  std::vector<uint8_t> old;
  try {
    size = stream->Size();
    audioEnd = AudioEnd(*stream);
    const auto present = FindAppendedID3v2(*stream);
    at = present ? present->start : audioEnd;
    old.resize(static_cast<size_t>(size - at));
    stream->Seek(at);
    stream->ReadBuffer(old.data(), static_cast<int64_t>(old.size()));
  } catch (const std::bad_alloc&) {
    write_error_ = "not enough memory to write the ID3v2 tag after the audio of '" + filename + "'";
    return MP3ERR_SRead;
  } catch (const std::exception& e) {
    write_error_ = "cannot read '" + filename + "': " + e.what();
    return MP3ERR_SRead;
  }

  try {
    stream->Seek(at);
    stream->Write(bytes_.data(), static_cast<int64_t>(bytes_.size()));
    const int64_t id3v1At = audioEnd - at;
    stream->Write(old.data() + id3v1At, static_cast<int64_t>(old.size()) - id3v1At);
    stream->SetSize(stream->Position());
    stream->Sync();
    stream->Close();
    return MP3ERR_None;
  } catch (const std::exception& e) {
    write_error_ = e.what();
    try {
      stream->Seek(at);
      stream->Write(old.data(), static_cast<int64_t>(old.size()));
      stream->SetSize(size);
    } catch (const std::exception&) {
    }
    return MP3ERR_SWrite;
  }
}

}  // namespace brim
