// Read -> write -> read: a tag read from arbitrary bytes and written onto
// those same bytes must read back with the same frames (IDs, status flags,
// the format flags writing keeps, group bytes and bodies), and whatever
// followed the old tag must follow the new one unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mp3meta/id3v2_tag.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string scratch;  // a temporary folder of this process for the tag writes

void RemoveScratch() {
  if (!scratch.empty()) ::rmdir(scratch.c_str());
}

// Writing clears the frame-level unsynchronisation and data length indicator
// flags of a 2.4 frame whose contents it has undone; everything else stays.
uint8_t KeptFormatFlags(const brim::TID3v2Frame& f) {
  return f.Version() == 4 ? static_cast<uint8_t>(f.FormatFlags() & ~0x03) : f.FormatFlags();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/brimtavel-fuzz-id3v2.XXXXXX";
  if (::mkdtemp(pattern)) {
    scratch = pattern;
    ::setenv("TMPDIR", scratch.c_str(), 1);
    std::atexit(RemoveScratch);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> input(data, data + size);
  brim::TMemoryStream source(input);
  brim::TID3v2Tag tag;
  Check(!tag.ReadFromStream(source).Unexpected());  // memory streams never fail
  if (!tag.Exists()) return 0;

  // Where the audio of the target (the input itself) begins.
  brim::TID3v2Tag present;
  Check(!present.ReadHeader(source).Unexpected());
  const size_t audioStart = present.Exists() && present.Size() <= size ? present.Size() : 0;

  brim::TMemoryStream target(input);
  Check(tag.WriteToStream(target) == brim::MP3ERR_None);
  const std::vector<uint8_t>& written = target.Bytes();
  Check(tag.Size() == tag.DataSize() + tag.PaddingSize());
  Check(written.size() == tag.Size() + (size - audioStart));
  Check(std::memcmp(written.data() + tag.Size(), input.data() + audioStart, size - audioStart) == 0);

  target.Seek(0);
  brim::TID3v2Tag back;
  Check(back.ReadFromStream(target) == brim::MP3ERR_None);
  Check(back.Size() == tag.Size());
  Check(back.Version().Major == tag.Version().Major && back.Version().Minor == tag.Version().Minor);
  Check(back.FlgUnsynch() == tag.FlgUnsynch());
  Check(back.Frames.size() == tag.Frames.size());
  for (size_t i = 0; i < tag.Frames.size(); ++i) {
    const auto& a = *tag.Frames[i];
    const auto& b = *back.Frames[i];
    Check(a.IDString() == b.IDString());
    Check(a.StatusFlags() == b.StatusFlags());
    Check(KeptFormatFlags(a) == KeptFormatFlags(b));
    Check(a.Parsable() == b.Parsable());
    Check(a.Data() == b.Data());
    if (a.Parsable() && a.Grouped()) Check(a.GroupID() == b.GroupID());
  }
  return 0;
}
