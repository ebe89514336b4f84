#include "batch/copy_tags.h"

#include <cerrno>

#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_tag.h"
#include "platform/file_ops.h"

namespace brim {

TCopyTagsResult CopyTags(const std::string& source, const std::string& dest) {
  if (!IsRegularFile(dest)) return {false, ErrnoText("cannot copy the tags onto", dest, ENOENT)};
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

}  // namespace brim
