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

}  // namespace brim
