#include "media/path_text.h"

#include <QString>

#include <charconv>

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

std::string CaseFoldKey(std::string_view path) {
  bool ascii = true;
  for (unsigned char c : path) {
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) {
    // For ASCII, Unicode case folding is exactly A-Z -> a-z.
    std::string key(path);
    for (char& c : key) c = AsciiLower(c);
    return key;
  }
  const QByteArray utf8(path.data(), static_cast<qsizetype>(path.size()));
  const QString text = QString::fromUtf8(utf8);
  // A path that is not valid UTF-8 would lose its odd bytes in the round trip;
  // such a path is compared byte for byte rather than merged with another.
  if (text.toUtf8() != utf8) return std::string(path);
  const QByteArray folded = text.toCaseFolded().toUtf8();
  return std::string(folded.constData(), static_cast<size_t>(folded.size()));
}

std::string_view FileNamePart(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderPart(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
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
