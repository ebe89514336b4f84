// Copying the tags of a source file onto the file made from it.
#pragma once

#include <string>

namespace brim {

class TSourceFile;

struct TCopyTagsResult {
  bool ok = true;
  std::string error;  // when not ok: which tag and why, naming the file
};

// Copies the tags of the file at source onto the file at dest, each only when
// the source has it: an ID3v2 tag appended after the audio (its bytes, after
// dest's audio), the ID3v1 tag, then the ID3v2 tag at the start. The source
// is only read; a source without tags leaves dest as it is. dest must exist,
// and a tag that cannot be read (the source cannot be opened or read, not
// enough memory for a large cover) or written (a full disk, a full temporary
// folder, dest gone) fails the copy: a new file without the tags it should
// carry, or with part of them, is no result. Every tag is read before any is
// written: one that cannot be read leaves dest as it was.
TCopyTagsResult CopyTags(const std::string& source, const std::string& dest);

// The same for a converted file, reading the tags through the open source its
// audio came from. A source that changed during its conversion (written to,
// or another file put in its place) fails with that reason before anything
// is copied, and again when it changed while its tags were read.
TCopyTagsResult CopyTagsOfConvertedSource(const TSourceFile& source, const std::string& dest);

}  // namespace brim
