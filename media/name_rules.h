// Names every target takes: what a folder refuses in the names of new files,
// found by trying it, and the planned names made to fit it.
//
// FAT, exFAT, NTFS and SMB shares refuse the characters \ : * ? " < > | and
// control characters, and names that end in a dot or a space. Which file
// system a folder is on is not asked: a folder that refuses a probe name
// holding those characters gets names without them, whatever it is, and a
// folder that takes it keeps every name byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace brim {

// The characters such folders refuse, besides the control characters.
inline constexpr std::string_view kRefusedNameChars = "\\:*?\"<>|";

// What a folder takes as the names of new files.
struct TNameRules {
  // It refuses kRefusedNameChars, control characters, or names that end in
  // a dot or a space: each refused character becomes "_", and trailing dots
  // and spaces go.
  bool portable = false;
  // The longest name it takes, in bytes; 0: no limit known. exFAT, FAT and
  // NTFS count UTF-16 units, never more than bytes, so a name cut to this
  // many bytes fits there too.
  long name_max = 0;
  bool operator==(const TNameRules&) const = default;
};

// The nearest folder on path that exists, path itself included, with its
// "/" ("" when none does).
std::string ExistingFolderOnPath(std::string_view path);

// The longest name the existing folder takes (pathconf), 255 when it does
// not say.
long NameMaxOf(const std::string& folder);

// Tries the existing folder: creates (exclusively) and removes files of its
// own only, under names beginning with "~wrtchk", never touching a file that
// is there. It finds whether the folder refuses the names above, and the
// longest name it really takes (at most what pathconf says, and 1024). A
// folder that takes no file at all says nothing about names and answers
// portable = false with pathconf's length.
TNameRules ProbeNameRules(const std::string& folder);

// One name made to fit: with rules.portable, each refused character becomes
// "_" and trailing dots and spaces go; a name longer than rules.name_max is
// cut at a UTF-8 character boundary, a file name (is_file) keeping its
// ".lite" + extension ending (or its extension) whole. A name left empty is
// "_". A name that cannot be cut enough (its ending alone is too long) is
// left as long as it is.
// Examples (portable, 255): "AC:DC" -> "AC_DC", "Back in Black? " ->
// "Back in Black_", "Live..." -> "Live".
std::string FitName(std::string_view name, const TNameRules& rules, bool is_file);

// planned with every name below base (a folder with its "/" that planned
// begins with: the output folder, or the source's folder) made to fit by
// FitName; the last name is the file's. A planned path outside base is
// returned as it is.
std::string FitPlannedPath(std::string_view planned, std::string_view base, const TNameRules& rules);

// The stem the time-stamped names of a source whose name without extension
// is stem begin with, in a folder of those rules: its refused characters
// made "_", and cut so that even its longest numbered form
// (stem + "_ddMMMyy_hhmmss_1000" + ".lite" + ext) fits.
std::string TimeStampedStem(std::string_view stem, std::string_view ext, const TNameRules& rules);

// The stem of source's file name (without its extension).
std::string_view StemOf(std::string_view source);

}  // namespace brim
