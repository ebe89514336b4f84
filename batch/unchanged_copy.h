// A source that would not get smaller at the chosen rate may go to its new
// name as it is: its bytes, copied unchanged, take the place of a conversion
// (the batch claims, finishes and names the file exactly as it does a
// converted one). A later run tells such a copy by its bytes alone.
#pragma once

#include <string>

#include "platform/result.h"

namespace brim {

class TRunHost;
class TSourceFile;

// Creates the file at path exclusively (never an existing file, never
// through a link) and copies the open source's bytes into it, block by block.
// After each block the percent copied goes to host (as index's); before each
// one the host is asked whether the batch was cancelled. Ok; Cancelled; or
// Failed saying why ("cannot write the new file: No space left on device").
// The file is left as it is, for the caller to finish or remove.
TStatus CopySourceUnchanged(const TSourceFile& source, const std::string& path, TRunHost& host, int index);

// Whether the regular file at path (not a link) holds exactly the bytes of
// the file at source: the sizes are compared first, and the bytes are read
// only when they agree, up to the first that differs.
bool IsUnchangedCopyOf(const std::string& path, const std::string& source);

}  // namespace brim
