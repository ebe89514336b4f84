#include "batch/copy_tags.h"

#include <cerrno>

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
  TID3v2AppendedTag appended;
  appended.ReadFromFile(opened);
  if (!appended.ReadError().empty()) return ReadFailure(appended.ReadError(), opened, shown);
  TID3v1Tag v1;
  v1.ReadFromFile(opened);
  if (!v1.ReadError().empty()) return ReadFailure(v1.ReadError(), opened, shown);
  TID3v2Tag v2;
  v2.ReadFromFile(opened);
  if (!v2.ReadError().empty()) return ReadFailure(v2.ReadError(), opened, shown);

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

TCopyTagsResult CopyTagsOfConvertedSource(const TSourceFile& source, const std::string& dest) {
  if (std::string why = source.ChangeSinceOpen(); !why.empty()) return {false, why};
  TCopyTagsResult result = CopyTagsNamed(source.OpenedFileName(), source.Path(), dest);
  if (!result.ok) return result;
  if (std::string why = source.ChangeSinceOpen(); !why.empty()) return {false, why};
  return result;
}

}  // namespace brim
