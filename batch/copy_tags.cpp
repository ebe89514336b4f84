#include "batch/copy_tags.h"

#include <cerrno>
#include <new>

#include "engine/source_file.h"
#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_appended.h"
#include "mp3meta/id3v2_tag.h"
#include "platform/file_ops.h"

namespace brim {

namespace {

// A tag that could not be read fails the copy as one that could not be
// written does: the new file would lack a tag its source has, or carry only
// the part read before memory ran out. The readers name the file they opened;
// a converted source is opened under a name of its descriptor, which tells the
// user nothing, so the message names the source instead.
TCopyTagsResult ReadFailure(std::string why, const std::string& opened, const std::string& shown) {
  if (opened != shown) {
    const std::string from = "'" + opened + "'", to = "'" + shown + "'";
    for (size_t at = why.find(from); at != std::string::npos; at = why.find(from, at + to.size()))
      why.replace(at, from.size(), to);
  }
  return {false, why};
}

// CopyTags, reading the tags from opened and naming the source shown. Every
// tag is read before anything is written, so a tag that cannot be read leaves
// dest as it was.
TCopyTagsResult CopyTagsNamed(const std::string& opened, const std::string& shown, const std::string& dest) {
  if (!IsRegularFile(dest)) return {false, ErrnoText("cannot copy the tags onto", dest, ENOENT)};
  // Onto itself a copy would change nothing but rewrite the file (and its
  // modification time), against the promise that a source is only read.
  if (IsSameFile(opened, dest)) return {false, "'" + shown + "' and '" + dest + "' are the same file"};
  TID3v2AppendedTag appended;
  appended.ReadFromFile(opened);
  if (!appended.ReadError().empty()) return ReadFailure(appended.ReadError(), opened, shown);
  TID3v1Tag v1;
  v1.ReadFromFile(opened);
  if (!v1.ReadError().empty()) return ReadFailure(v1.ReadError(), opened, shown);
  TID3v2Tag v2;
  v2.ReadFromFile(opened);
  if (!v2.ReadError().empty()) return ReadFailure(v2.ReadError(), opened, shown);

  // The ID3v2 tag is built before anything is written: one that cannot be
  // (not enough memory for a large cover) leaves dest as it was.
  if (v2.Exists() && v2.PrepareBlock() != MP3ERR_None)
    return {false, "the ID3v2 tag could not be written: " + v2.WriteError()};
  // The appended tag goes first: it belongs between the audio and the ID3v1
  // tag, and dest has no ID3v1 tag of the source's yet.
  if (appended.Exists() && appended.WriteToFile(dest) != MP3ERR_None)
    return {false, "the appended ID3v2 tag could not be written: " + appended.WriteError()};
  if (v1.Exists() && v1.WriteToFile(dest) != MP3ERR_None)
    return {false, "the ID3v1 tag could not be written: " + v1.WriteError()};
  if (v2.Exists() && v2.WriteToFile(dest) != MP3ERR_None)
    return {false, "the ID3v2 tag could not be written: " + v2.WriteError()};
  return {};
}

}  // namespace

TCopyTagsResult CopyTags(const std::string& source, const std::string& dest) {
  return CopyTagsNamed(source, source, dest);
}

std::string TConvertedTags::ReadFrom(const TSourceFile& source) {
  shown_ = source.Path();
  tail_.clear();
  const std::string opened = source.OpenedFileName();
  TID3v2AppendedTag appended;
  appended.ReadFromFile(opened);
  if (!appended.ReadError().empty()) return ReadFailure(appended.ReadError(), opened, shown_).error;
  TID3v1Tag v1;
  v1.ReadFromFile(opened);
  if (!v1.ReadError().empty()) return ReadFailure(v1.ReadError(), opened, shown_).error;
  id3v2_.ReadFromFile(opened);
  if (!id3v2_.ReadError().empty()) return ReadFailure(id3v2_.ReadError(), opened, shown_).error;

  try {
    // The appended tag comes first: it belongs between the audio and the
    // ID3v1 tag.
    if (appended.Exists()) tail_ = appended.Bytes();
    if (v1.Exists()) {
      TMemoryStream block;
      if (v1.WriteToStream(block) != MP3ERR_None) return "the ID3v1 tag could not be written: " + v1.WriteError();
      tail_.insert(tail_.end(), block.Bytes().begin(), block.Bytes().end());
    }
  } catch (const std::bad_alloc&) {
    return "not enough memory for the tags of '" + shown_ + "'";
  }
  return {};
}

bool TConvertedTags::LeadDependsOnAudio() const { return id3v2_.Exists() && id3v2_.UsePadding(); }

std::string TConvertedTags::Lead(TStream& following, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!id3v2_.Exists()) return {};
  // As a write onto the new file without tags would build it: the file's
  // bytes after the tag are what follows.
  if (id3v2_.RenderBefore(following, 0, bytes) != MP3ERR_None)
    return "the ID3v2 tag could not be written: " + id3v2_.WriteError();
  return {};
}

bool TCarriedTags::ReadFrom(const std::string& source) {
  if (!IsRegularFile(source)) return false;
  const TMP3Error v2 = id3v2_.ReadFromFile(source);
  if (v2 == MP3ERR_NoFile || v2 == MP3ERR_FOpenR) return false;
  id3v1_.ReadFromFile(source);
  appended_.ReadFromFile(source);
  id3v1Bytes_.clear();
  if (id3v1_.Exists()) {
    TMemoryStream block;
    if (id3v1_.WriteToStream(block) != MP3ERR_None) return false;
    id3v1Bytes_ = block.Bytes();
  }
  return true;
}

bool TCarriedTags::CarriedBy(TStream& file, int64_t& audioStart) {
  audioStart = 0;
  try {
    const int64_t size = file.Size();
    // The muxer writes no ID3v2 tag, so the one at the start is the copy's.
    TID3v2Tag present;
    present.ReadHeader(file);
    if (present.Exists() != id3v2_.Exists()) return false;
    if (present.Exists()) {
      const int64_t tagSize = present.Size();
      if (tagSize > size) return false;
      std::vector<uint8_t> expected;
      if (id3v2_.RenderBefore(file, tagSize, expected) != MP3ERR_None) return false;
      if (static_cast<int64_t>(expected.size()) != tagSize) return false;
      std::vector<uint8_t> actual(expected.size());
      file.Seek(0);
      file.ReadBuffer(actual.data(), tagSize);
      if (actual != expected) return false;
      audioStart = tagSize;
    }

    TID3v1Tag v1;
    v1.ReadFromStream(file);
    if (v1.Exists() != id3v1_.Exists()) return false;
    if (v1.Exists()) {
      std::vector<uint8_t> last(id3v1Bytes_.size());
      file.Seek(size - static_cast<int64_t>(last.size()));
      file.ReadBuffer(last.data(), static_cast<int64_t>(last.size()));
      if (last != id3v1Bytes_) return false;
    }

    TID3v2AppendedTag appended;
    appended.ReadFromStream(file);
    if (appended.Exists() != appended_.Exists()) return false;
    return !appended.Exists() || appended.Bytes() == appended_.Bytes();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brim
