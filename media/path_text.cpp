#include "media/path_text.h"

#include <QChar>

#include <charconv>

#include "platform/utf8.h"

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

void CaseFoldInto(std::string_view path, std::string& key) {
  key.clear();
  key.reserve(path.size());
  for (size_t i = 0; i < path.size();) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (c < 0x80) {
      // For ASCII, Unicode case folding is exactly A-Z -> a-z.
      key += AsciiLower(static_cast<char>(c));
      ++i;
      continue;
    }
    char32_t cp = 0;
    const size_t len = DecodeUtf8At(path, i, cp);
    if (len == 0) {
      key += static_cast<char>(c);  // not UTF-8: the byte stands for itself
      ++i;
      continue;
    }
    AppendUtf8(key, QChar::toCaseFolded(cp));
    i += len;
  }
}

std::string CaseFoldKey(std::string_view path) {
  std::string key;
  CaseFoldInto(path, key);
  return key;
}

std::string_view ExtensionOf(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool HasMp3Extension(std::string_view path) { return EqualsIgnoringAsciiCase(ExtensionOf(path), ".mp3"); }

bool MatchesMp3Mask(std::string_view fileName) {
  return fileName.size() >= 4 && EqualsIgnoringAsciiCase(fileName.substr(fileName.size() - 4), ".mp3");
}

std::string ChangeExtToLite(std::string_view path) {
  const std::string_view ext = ExtensionOf(path);
  std::string result(path.substr(0, path.size() - ext.size()));
  result += ".lite.mp3";
  return result;
}

std::string WithTrailingSlash(std::string_view folder) {
  std::string result(folder);
  if (result.empty() || result.back() != '/') result += '/';
  return result;
}

int64_t ParseColumnInt(std::string_view text) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

}  // namespace brim
