// The ID3v1 reader on arbitrary bytes, and the copy a converted file gets:
// whatever tag is read must come out as the same 128 bytes on another file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mp3meta/id3v1_tag.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  brim::TMemoryStream source(bytes);
  brim::TID3v1Tag tag;
  const brim::TMP3Status read = tag.ReadFromStream(source);
  Check(!read.Unexpected());  // memory streams never fail
  if (size < 128) {
    Check(read == brim::MP3ERR_SRead && !tag.Exists());
    return 0;
  }
  const bool hasTag = std::memcmp(data + size - 128, "TAG", 3) == 0;
  Check(read == (hasTag ? brim::MP3ERR_None : brim::ID3ERR_NoTag));
  Check(tag.Exists() == hasTag);

  // The text accessors convert whatever bytes the fields hold.
  (void)tag.Title();
  (void)tag.Artist();
  (void)tag.Album();
  (void)tag.Comment();
  (void)tag.Year();
  (void)tag.Genre();
  (void)tag.Track();
  if (!hasTag) return 0;

  // Appended to a target without a tag: the target grows by the same block.
  brim::TMemoryStream target(std::vector<uint8_t>(data, data + size % 200));
  const bool targetTagged = target.Size() >= 128 &&
                            std::memcmp(target.Bytes().data() + target.Size() - 128, "TAG", 3) == 0;
  const int64_t before = target.Size();
  Check(tag.WriteToStream(target) == brim::MP3ERR_None);
  Check(target.Size() == (targetTagged ? before : before + 128));
  Check(std::memcmp(target.Bytes().data() + target.Size() - 128, data + size - 128, 128) == 0);

  // Written back onto its own source: replaced in place, nothing changes.
  Check(tag.WriteToStream(source) == brim::MP3ERR_None);
  Check(source.Bytes() == bytes);

  // A round trip through the text setters never makes a field longer than
  // the block has room for.
  brim::TID3v1Tag edited;
  edited.SetTitle(tag.Title());
  edited.SetComment(tag.Comment());
  edited.SetTrack(tag.Track());
  edited.SetGenre(tag.Genre());
  Check(edited.RawTitle().size() <= 30 && edited.RawComment().size() <= 30);
  brim::TMemoryStream out;
  Check(edited.WriteToStream(out) == brim::MP3ERR_None && out.Size() == 128);
  return 0;
}
