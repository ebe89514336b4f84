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
std::string ShownReason(std::string why, const std::string& opened, const std::string& shown) {
  if (opened != shown) {
    const std::string from = "'" + opened + "'", to = "'" + shown + "'";
    for (size_t at = why.find(from); at != std::string::npos; at = why.find(from, at + to.size()))
      why.replace(at, from.size(), to);
  }
  return why;
}

// The failure of a copy whose tag step returned done with the reason why: an
// unexpected error on the way keeps its alert for the front end.
TStatus TagFailure(const TMP3Status& done, std::string why) {
  if (done.Unexpected()) return TStatus::Unexpected(std::move(why), done.Status().Alert());
  return TStatus::Failed(std::move(why));
}

// CopyTags, reading the tags from opened and naming the source shown. Every
// tag is read before anything is written, so a tag that cannot be read leaves
// dest as it was.
TStatus CopyTagsNamed(const std::string& opened, const std::string& shown, const std::string& dest) {
  if (!IsRegularFile(dest)) return TStatus::Failed(ErrnoText("cannot copy the tags onto", dest, ENOENT));
  // Onto itself a copy would change nothing but rewrite the file (and its
  // modification time), against the promise that a source is only read.
  if (IsSameFile(opened, dest)) return TStatus::Failed("'" + shown + "' and '" + dest + "' are the same file");
  TID3v2AppendedTag appended;
  appended.ReadFromFile(opened);
  if (!appended.ReadError().empty()) return TStatus::Failed(ShownReason(appended.ReadError(), opened, shown));
  TID3v1Tag v1;
  const TMP3Status v1Read = v1.ReadFromFile(opened);
  if (!v1.ReadError().empty()) return TagFailure(v1Read, ShownReason(v1.ReadError(), opened, shown));
  TID3v2Tag v2;
  const TMP3Status v2Read = v2.ReadFromFile(opened);
  if (!v2.ReadError().empty()) return TagFailure(v2Read, ShownReason(v2.ReadError(), opened, shown));

  // The ID3v2 tag is built before anything is written: one that cannot be
  // (not enough memory for a large cover) leaves dest as it was.
  if (v2.Exists())
    if (const TMP3Status built = v2.PrepareBlock(); built != MP3ERR_None)
      return TagFailure(built, "the ID3v2 tag could not be written: " + v2.WriteError());
  // The appended tag goes first: it belongs between the audio and the ID3v1
  // tag, and dest has no ID3v1 tag of the source's yet.
  if (appended.Exists() && appended.WriteToFile(dest) != MP3ERR_None)
    return TStatus::Failed("the appended ID3v2 tag could not be written: " + appended.WriteError());
  if (v1.Exists())
    if (const TMP3Status written = v1.WriteToFile(dest); written != MP3ERR_None)
      return TagFailure(written, "the ID3v1 tag could not be written: " + v1.WriteError());
  if (v2.Exists())
    if (const TMP3Status written = v2.WriteToFile(dest); written != MP3ERR_None)
      return TagFailure(written, "the ID3v2 tag could not be written: " + v2.WriteError());
  return {};
}

}  // namespace

TStatus CopyTags(const std::string& source, const std::string& dest) {
  return CopyTagsNamed(source, source, dest);
}

TStatus TConvertedTags::Fail(TStatus status) {
  if (!status.Alert().empty()) alert_ = status.Alert();
  return status;
}

TStatus TConvertedTags::ReadFrom(const TSourceFile& source) {
  shown_ = source.Path();
  alert_.clear();
  tail_.clear();
  const std::string opened = source.OpenedFileName();
  TID3v2AppendedTag appended;
  appended.ReadFromFile(opened);
  if (!appended.ReadError().empty()) return TStatus::Failed(ShownReason(appended.ReadError(), opened, shown_));
  TID3v1Tag v1;
  const TMP3Status v1Read = v1.ReadFromFile(opened);
  if (!v1.ReadError().empty()) return Fail(TagFailure(v1Read, ShownReason(v1.ReadError(), opened, shown_)));
  const TMP3Status v2Read = id3v2_.ReadFromFile(opened);
  if (!id3v2_.ReadError().empty()) return Fail(TagFailure(v2Read, ShownReason(id3v2_.ReadError(), opened, shown_)));

  try {
    // The appended tag comes first: it belongs between the audio and the
    // ID3v1 tag.
    if (appended.Exists()) tail_ = appended.Bytes();
    if (v1.Exists()) {
      TMemoryStream block;
      if (const TMP3Status written = v1.WriteToStream(block); written != MP3ERR_None)
        return Fail(TagFailure(written, "the ID3v1 tag could not be written: " + v1.WriteError()));
      tail_.insert(tail_.end(), block.Bytes().begin(), block.Bytes().end());
    }
  } catch (const std::bad_alloc&) {
    return {TStatusCode::NoMemory, "not enough memory for the tags of '" + shown_ + "'"};
  }
  return {};
}

bool TConvertedTags::LeadDependsOnAudio() const { return id3v2_.Exists() && id3v2_.UsePadding(); }

TStatus TConvertedTags::Lead(TStream& following, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!id3v2_.Exists()) return {};
  // As a write onto the new file without tags would build it: the file's
  // bytes after the tag are what follows.
  if (const TMP3Status rendered = id3v2_.RenderBefore(following, 0, bytes); rendered != MP3ERR_None)
    return Fail(TagFailure(rendered, "the ID3v2 tag could not be written: " + id3v2_.WriteError()));
  return {};
}

TStatus TCarriedTags::ReadFrom(const std::string& source) {
  if (!IsRegularFile(source)) return TStatus::Failed(ErrnoText("cannot read the tags of", source, ENOENT));
  const TMP3Status v2 = id3v2_.ReadFromFile(source);
  if (v2 == MP3ERR_NoFile || v2 == MP3ERR_FOpenR)
    return TStatus::Failed(v2 == MP3ERR_NoFile ? ErrnoText("cannot read the tags of", source, ENOENT) : id3v2_.ReadError());
  id3v1_.ReadFromFile(source);
  appended_.ReadFromFile(source);
  id3v1Bytes_.clear();
  if (id3v1_.Exists()) {
    TMemoryStream block;
    if (id3v1_.WriteToStream(block) != MP3ERR_None) return TStatus::Failed(id3v1_.WriteError());
    id3v1Bytes_ = block.Bytes();
  }
  return {};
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
