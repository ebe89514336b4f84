/*
 * Decides path questions from the text alone; only ExpandHomeFolder asks the system, for a home
 * folder or a user's entry. ExtensionOf looks for the dot in the file name part, and both
 * HasMp3Extension and ChangeExtToLite build on it, so they agree on where an extension starts.
 * Letter case is folded for A to Z only, independent of the locale.
 */
#include "media/path_text.h"

#include <pwd.h>

#include <charconv>

#include "platform/app_paths.h"

namespace brim {

namespace {
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string ExpandHomeFolder(std::string_view typed) {
  if (typed.empty() || typed.front() != '~') return std::string(typed);
  const auto slash = typed.find('/');
  // For "~ann/x" the slash is at 4, so user is "ann" and rest is "/x", its slash kept.
  const std::string_view user = typed.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : typed.substr(slash);
  std::string home;
  if (user.empty())
    home = HomeFolder();
  else if (const passwd* other = ::getpwnam(std::string(user).c_str()))
    home = other->pw_dir;
  if (home.empty()) return std::string(typed);
  // "$HOME/" + "/x" would double the slash when HOME ends in one.
  if (home.back() == '/' && !rest.empty()) home.pop_back();
  return home + std::string(rest);
}

bool IsFullPath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string_view ExtensionOf(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool HasMp3Extension(std::string_view path) { return EqualsIgnoringAsciiCase(ExtensionOf(path), ".mp3"); }

bool MatchesMp3Mask(std::string_view fileName) {
  // The length test comes first because size() - 4 is unsigned and would wrap for a shorter name.
  return fileName.size() >= 4 && EqualsIgnoringAsciiCase(fileName.substr(fileName.size() - 4), ".mp3");
}

std::string ChangeExtToLite(std::string_view path) {
  const std::string_view ext = ExtensionOf(path);
  // The extension is the tail of path, so cutting its length keeps the folders: "/a.b/c" has none
  // and becomes "/a.b/c.lite.mp3".
  std::string result(path.substr(0, path.size() - ext.size()));
  result += ".lite.mp3";
  return result;
}

std::string WithTrailingSlash(std::string_view folder) {
  std::string result(folder);
  if (result.empty() || result.back() != '/') result += '/';
  return result;
}

}  // namespace brim
