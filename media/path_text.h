// Small text rules on paths shared by the list, the planning and the walk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// FileNamePart and FolderPart: paths are split in one place for the whole core.
#include "platform/path_split.h"

namespace brim {

// Equality that ignores the case of the letters a to z only; every other byte
// must match exactly. Used for the fixed column texts ("mp3", "Not valid").
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// A folder as a user types it: a leading "~" stands for the home folder
// ("~" and "~/x"), "~name" for that user's home folder. Anything else, and a
// "~name" of no known user, is returned as it is.
std::string ExpandHomeFolder(std::string_view typed);

// Whether a path names its place from the root ("/..."). A relative path
// would be taken from whatever the current folder is, which in a desktop
// program is nothing the user chose.
bool IsFullPath(std::string_view path);

// The extension of the file name: from its last dot to its end ("" when the
// name has no dot; a dot in a folder name does not count).
std::string_view ExtensionOf(std::string_view path);

// The extension is ".mp3", the letters a to z compared without regard to case.
bool HasMp3Extension(std::string_view path);

// The folder-walk mask "*.mp3": the name ends in ".mp3", case of a to z ignored.
bool MatchesMp3Mask(std::string_view fileName);

// Replaces the extension of the file name by ".lite.mp3" (appends it when the
// name has no dot): b.MP3 -> b.lite.mp3, a.b.mp3 -> a.b.lite.mp3.
std::string ChangeExtToLite(std::string_view path);

// The text with "/" added at its end if it has none ("" stays "/").
std::string WithTrailingSlash(std::string_view folder);


}  // namespace brim
