#include "batch/copy_tags.h"

#include <cerrno>

#include "engine/source_file.h"
#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_appended.h"
#include "mp3meta/id3v2_tag.h"
#include "platform/file_ops.h"

namespace brim {

TCopyTagsResult CopyTags(const std::string& source, const std::string& dest) {
  if (!IsRegularFile(dest)) return {false, ErrnoText("cannot copy the tags onto", dest, ENOENT)};
  // Onto itself a copy would change nothing but rewrite the file (and its
  // modification time), against the promise that a source is only read.
  if (IsSameFile(source, dest)) return {false, "'" + source + "' and '" + dest + "' are the same file"};
  // The appended tag goes first: it belongs between the audio and the ID3v1
  // tag, and dest has no ID3v1 tag of the source's yet.
  {
    TID3v2AppendedTag tag;
    tag.ReadFromFile(source);
    if (tag.Exists() && tag.WriteToFile(dest) != MP3ERR_None)
      return {false, "the appended ID3v2 tag could not be written: " + tag.WriteError()};
  }
  {
    TID3v1Tag tag;
    tag.ReadFromFile(source);
    if (tag.Exists() && tag.WriteToFile(dest) != MP3ERR_None)
      return {false, "the ID3v1 tag could not be written: " + tag.WriteError()};
  }
  {
    TID3v2Tag tag;
    tag.ReadFromFile(source);
    if (tag.Exists() && tag.WriteToFile(dest) != MP3ERR_None)
      return {false, "the ID3v2 tag could not be written: " + tag.WriteError()};
  }
  return {};
}

TCopyTagsResult CopyTagsOfConvertedSource(const TSourceFile& source, const std::string& dest) {
  if (std::string why = source.ChangeSinceOpen(); !why.empty()) return {false, why};
  TCopyTagsResult result = CopyTags(source.OpenedFileName(), dest);
  if (!result.ok) return result;
  if (std::string why = source.ChangeSinceOpen(); !why.empty()) return {false, why};
  return result;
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
