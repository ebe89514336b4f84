/*
 * Resolves the output folder once, compares it with the places the listed files come from, and
 * keeps the first conflict as a value and as text. Reset comes before the Take calls: until it has
 * set a folder, Take allows everything. After a refusal, further Take calls change nothing until
 * the next Reset.
 */
#include "media/device_copy_check.h"

#include <filesystem>
#include <system_error>

#include "media/path_text.h"

namespace brim {

namespace {

// The place as the file system resolves it, without a trailing "/" (except
// for the root). A part that does not exist yet is taken as written.
std::string Resolved(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(fs::path(path), ec);
  // On a resolving error only the text is tidied, so links stay unfollowed.
  if (ec) resolved = fs::path(path).lexically_normal();
  std::string text = resolved.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// inner is outer or lies below it.
bool Within(const std::string& inner, const std::string& outer) {
  if (inner == outer) return true;
  // The root already ends in "/": for "/music" the test below would find 'm' at index 1, not a
  // slash.
  if (outer == "/") return !inner.empty() && inner.front() == '/';
  // The slash after the prefix keeps "/music2" from counting as inside "/music".
  return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 && inner[outer.size()] == '/';
}

constexpr const char* kWhy =
    ": the folder tree below the added folders and the original file names are used only in a folder apart "
    "from the files of the list, so that no new file can take a source's place.";

}  // namespace

void TDeviceCopyCheck::Reset(const std::string& outputFolder) {
  folder_ = outputFolder;
  resolved_ = outputFolder.empty() ? std::string() : Resolved(outputFolder);
  seen_.clear();
  why_ = {};
  refusal_.clear();
}

bool TDeviceCopyCheck::Take(const std::string& source, const std::string& addedUnder) {
  if (!Allowed() || resolved_.empty()) return Allowed();
  TakePlace(std::string(FolderPart(source)));
  TakePlace(addedUnder);
  return Allowed();
}

void TDeviceCopyCheck::TakePlace(const std::string& place) {
  // Keyed by the text as given, before resolving, so two spellings of one folder are each
  // resolved.
  if (!Allowed() || place.empty() || !seen_.insert(place).second) return;
  const std::string resolved = Resolved(place);
  TDeviceRefusal::TKind kind = TDeviceRefusal::None;
  // Equality goes first because Within is also true for equal paths.
  if (resolved == resolved_)
    kind = TDeviceRefusal::IsListedFolder;
  else if (Within(resolved_, resolved))
    kind = TDeviceRefusal::InsideListed;
  else if (Within(resolved, resolved_))
    kind = TDeviceRefusal::HoldsListed;
  if (kind == TDeviceRefusal::None) return;
  // Keeps both paths as given, not resolved, so the message shows the caller's spelling.
  why_ = {kind, folder_, place};
  refusal_ = DeviceRefusalText(why_);
}

std::string DeviceRefusalText(const TDeviceRefusal& refusal) {
  const std::string named = "The output folder \"" + refusal.folder + "\"";
  switch (refusal.kind) {
    case TDeviceRefusal::None: return {};
    case TDeviceRefusal::IsListedFolder: return named + " is the folder of files in the list" + kWhy;
    case TDeviceRefusal::InsideListed:
      return named + " lies inside \"" + refusal.place + "\", which files in the list come from" + kWhy;
    case TDeviceRefusal::HoldsListed:
      return named + " holds \"" + refusal.place + "\", which files in the list come from" + kWhy;
  }
  return {};
}

}  // namespace brim
