#include "media/name_rules.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "media/output_naming.h"
#include "media/path_text.h"
#include "platform/file_ops.h"
#include "platform/path_split.h"

namespace brim {

namespace {

// The longest series step a time-stamped name can get ("_1000").
constexpr std::string_view kLongestStamp = "_ddMMMyy_hhmmss_1000";
constexpr std::string_view kLite = ".lite";
// Longer names than this are never tried (nor planned).
constexpr long kLongestNameTried = 1024;

bool IsRefused(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte > 0 && byte < 0x20) || kRefusedNameChars.find(c) != std::string_view::npos;
}

bool EndsInDotOrSpace(std::string_view name) { return !name.empty() && (name.back() == '.' || name.back() == ' '); }

void ReplaceRefused(std::string& name) {
  for (char& c : name)
    if (IsRefused(c)) c = '_';
}

void DropTrailingDotsAndSpaces(std::string& name) {
  while (EndsInDotOrSpace(name)) name.pop_back();
}

// text cut to at most max bytes, never inside a UTF-8 character.
std::string_view CutAtCharacter(std::string_view text, size_t max) {
  if (text.size() <= max) return text;
  size_t end = max;
  // A continuation byte (10xxxxxx) belongs to the character before it.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The ending a cut file name keeps: ".lite" + its extension when it ends so,
// else its extension.
std::string_view KeptEnding(std::string_view name) {
  const std::string_view ext = ExtensionOf(name);
  const std::string_view before = name.substr(0, name.size() - ext.size());
  if (before.size() > kLite.size() && before.ends_with(kLite))
    return name.substr(before.size() - kLite.size());
  return ext;
}

// Whether folder takes a name of length bytes: one of this process's own is
// created exclusively and removed again. A name of that length that is there
// already was taken too.
bool TakesNameOfLength(const std::string& folder, long length) {
  const std::string head = std::string(kWriteProbeHead) + "." + std::to_string(::getpid()) + ".";
  const std::string tail = kWriteProbeTail;
  if (length <= static_cast<long>(head.size() + tail.size())) return true;
  const int err = CreateAndRemoveProbe(folder + head + std::string(length - head.size() - tail.size(), 'x') + tail);
  return err == 0 || err == EEXIST;
}

// The longest name folder takes, at most limit bytes (what pathconf says):
// some file systems say more than they take (FAT and exFAT drivers that
// count each of their 255 UTF-16 units as up to six bytes), so a name of
// that length is tried, and a shorter one looked for when it is refused.
long LongestNameTaken(const std::string& folder, long limit) {
  if (TakesNameOfLength(folder, limit)) return limit;
  long taken = 0, refused = limit;
  while (refused - taken > 1) {
    const long length = taken + (refused - taken) / 2;
    (TakesNameOfLength(folder, length) ? taken : refused) = length;
  }
  return taken;
}

}  // namespace

std::string ExistingFolderOnPath(std::string_view path) {
  std::string_view folder = path;
  while (!folder.empty() && !IsFolder(std::string(folder))) folder = ParentFolder(folder);
  return folder.empty() ? std::string() : WithTrailingSlash(folder);
}

long NameMaxOf(const std::string& folder) {
  const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? limit : 255;
}

TNameRules ProbeNameRules(const std::string& folder) {
  TNameRules rules;
  rules.name_max = NameMaxOf(folder);
  const std::string prefix = WithTrailingSlash(folder);
  const std::string head = kWriteProbeHead, tail = kWriteProbeTail;
  if (!FolderTakesProbe(prefix, head, tail)) return rules;
  const std::string refused = std::string(kRefusedNameChars) + "\x01";
  rules.portable = !FolderTakesProbe(prefix, head + refused, tail) || !FolderTakesProbe(prefix, head, tail + ". ");
  if (const long longest = LongestNameTaken(prefix, std::min(rules.name_max, kLongestNameTried)); longest > 0)
    rules.name_max = longest;
  return rules;
}

std::string FitName(std::string_view name, const TNameRules& rules, bool is_file) {
  std::string fitted(name);
  if (rules.portable) {
    ReplaceRefused(fitted);
    DropTrailingDotsAndSpaces(fitted);
  }
  const auto max = static_cast<size_t>(rules.name_max);
  if (rules.name_max > 0 && fitted.size() > max) {
    const std::string ending(is_file ? KeptEnding(fitted) : std::string_view());
    if (ending.size() < max) {
      std::string cut(CutAtCharacter(std::string_view(fitted).substr(0, fitted.size() - ending.size()),
                                     max - ending.size()));
      if (rules.portable && ending.empty()) DropTrailingDotsAndSpaces(cut);
      fitted = cut + ending;
    }
  }
  if (fitted.empty()) fitted = "_";
  return fitted;
}

std::string FitPlannedPath(std::string_view planned, std::string_view base, const TNameRules& rules) {
  if (!planned.starts_with(base) || (!base.empty() && base.back() != '/')) return std::string(planned);
  std::string result(base);
  std::string_view rest = planned.substr(base.size());
  for (;;) {
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
      result += FitName(rest, rules, true);
      return result;
    }
    // An empty name (two "/" in a row) stays so: it names no folder.
    if (slash > 0) result += FitName(rest.substr(0, slash), rules, false);
    result += '/';
    rest.remove_prefix(slash + 1);
  }
}

std::string TimeStampedStem(std::string_view stem, std::string_view ext, const TNameRules& rules) {
  std::string fitted(stem);
  // The stamp follows: a trailing dot or space ends no name here.
  if (rules.portable) ReplaceRefused(fitted);
  const size_t tail = kLongestStamp.size() + kLite.size() + ext.size();
  const auto max = static_cast<size_t>(rules.name_max);
  if (rules.name_max > 0 && tail < max && fitted.size() + tail > max)
    fitted = std::string(CutAtCharacter(fitted, max - tail));
  return fitted;
}

std::string_view StemOf(std::string_view source) {
  const std::string_view name = FileNamePart(source);
  return name.substr(0, name.size() - ExtensionOf(name).size());
}

}  // namespace brim
