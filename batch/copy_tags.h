// Copying the tags of a source file onto the file made from it.
#pragma once

#include <string>

namespace brim {

struct TCopyTagsResult {
  bool ok = true;
  std::string error;  // when not ok: which tag and why, naming the file
};

// Copies the ID3v1 tag and then the ID3v2 tag of the file at source onto the
// file at dest, each only when the source has it. The source is only read; a
// source without tags leaves dest as it is. dest must exist, and a tag that
// cannot be written (a full disk, a full temporary folder, dest gone) fails
// the copy: a new file without the tags it should carry is no result.
TCopyTagsResult CopyTags(const std::string& source, const std::string& dest);

}  // namespace brim
