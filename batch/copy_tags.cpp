#include "batch/copy_tags.h"

#include <filesystem>

#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_tag.h"

namespace brim {

namespace {
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(path), ec);
}
}  // namespace

void CopyTags(const std::string& source, const std::string& dest) {
  {
    TID3v1Tag tag;
    tag.ReadFromFile(source);
    if (tag.Exists() && FileExists(dest)) tag.WriteToFile(dest);
  }
  {
    TID3v2Tag tag;
    tag.ReadFromFile(source);
    if (tag.Exists() && FileExists(dest)) tag.WriteToFile(dest);
  }
}

}  // namespace brim
