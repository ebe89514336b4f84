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

// The key under which two paths count as the same file in the list and in the
// output-folder history. Letter case is removed by Unicode simple case folding
// (QChar::toCaseFolded, one code point to one), so "/Música/A.mp3" and
// "/MÚSICA/a.MP3" are equal. Bytes that are not valid UTF-8 are kept as they
// are, so such a path matches only when those bytes match exactly.
std::string CaseFoldKey(std::string_view path);
// The same into a caller's buffer, which avoids an allocation per path.
void CaseFoldInto(std::string_view path, std::string& key);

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

// Reads a column's signed decimal text; text that is not a whole number
// (never written by the list itself) reads as 0.
int64_t ParseColumnInt(std::string_view text);

}  // namespace brim
