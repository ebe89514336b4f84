// The shared libraries the window cannot work without, and whether the
// dynamic loader finds them. An installed build finds them all; a build whose
// FFmpeg was removed or replaced by another major version names the file that
// is missing instead of failing somewhere inside a conversion.
#pragma once

#include <string>
#include <vector>

namespace brim {

// The FFmpeg libraries this build was linked against, by their versioned
// names ("libavcodec.so.59", ...), in the order they are checked.
std::vector<std::string> RequiredLibraries();

// True when the dynamic loader finds the library by that name (its usual
// search: LD_LIBRARY_PATH, the executable's run path, the system's cache).
bool LibraryLoadable(const std::string& name);

// "Brimtavel can't start because "NAME" is missing from your computer. ..."
std::string MissingLibraryText(const std::string& name);

}  // namespace brim
