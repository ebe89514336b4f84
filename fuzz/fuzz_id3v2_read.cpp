// The ID3v2 reader on arbitrary bytes: whatever the header, extended header,
// frame sizes and flags claim, reading ends with a result code, never reads
// past the input, and keeps only frames that are really there.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mp3meta/id3v2_tag.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  brim::TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  brim::TID3v2Tag tag;
  const brim::TMP3Status result = tag.ReadFromStream(stream);
  Check(!result.Unexpected());  // memory streams never fail
  Check(result == brim::MP3ERR_None || result == brim::MP3ERR_SRead || result == brim::ID3ERR_NoTag ||
        result == brim::ID3ERR_Invalid_Header || result == brim::ID3ERR_Compression);
  if (!tag.Exists()) {
    Check(tag.Frames.empty());
    return 0;
  }
  Check(tag.Size() >= 10);
  const uint8_t major = tag.Version().Major;
  Check(major >= 2 && major <= 4);
  size_t kept = 0;
  for (const auto& frame : tag.Frames) {
    Check(frame->Version() == major);
    Check(frame->ValidFrameID());
    Check(frame->Header().size() == (major == 2 ? 6u : 10u));
    kept += frame->Header().size() + frame->Data().size();
  }
  // Frames hold no more than the input had (re-synchronisation only shrinks).
  Check(kept <= size);
  return 0;
}
