#include "platform/ini_file.h"

#include <QList>
#include <QStringView>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <optional>

#include "platform/atomic_file.h"

namespace brim {
namespace {

enum class TLineKind { Blank, Section, Key, Other };

struct TParsedLine {
  TLineKind kind = TLineKind::Blank;
  QString name;   // section or key
  QString value;  // key lines only
};

TParsedLine ParseLine(const QString& line) {
  const QString t = line.trimmed();
  if (t.isEmpty()) return {};
  if (t.size() >= 2 && t.front() == u'[' && t.back() == u']')
    return {TLineKind::Section, t.mid(1, t.size() - 2).trimmed(), {}};
  // A commented-out key must not come back to life as a key named ";Bitrate".
  if (t.front() == u';' || t.front() == u'#') return {TLineKind::Other, {}, {}};
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) return {TLineKind::Other, {}, {}};
  QString key = line.left(eq).trimmed();
  if (key.isEmpty()) return {TLineKind::Other, {}, {}};
  return {TLineKind::Key, std::move(key), line.mid(eq + 1)};
}

// Converts UTF-8 to UTF-16 only when nothing is lost on the way: a path that
// is not valid UTF-8 would come back as a different path.
std::optional<QString> ToQString(const std::string& s) {
  QString q = QString::fromStdString(s);
  if (q.toStdString() != s) return std::nullopt;
  return q;
}

bool HasLineBreak(const QString& s) { return s.contains(u'\n') || s.contains(u'\r'); }

std::optional<int32_t> ParseInteger(const QString& text) {
  const QString t = text.trimmed();
  auto all = [](QStringView digits, auto pred) {
    if (digits.isEmpty()) return false;
    for (QChar c : digits)
      if (!pred(c.unicode())) return false;
    return true;
  };
  bool ok = false;
  if (t.startsWith(u"0x", Qt::CaseInsensitive)) {
    const QStringView digits = QStringView(t).mid(2);
    const bool hex = all(digits, [](char16_t c) {
      return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
    if (!hex) return std::nullopt;
    const qulonglong v = digits.toULongLong(&ok, 16);
    if (!ok || v > static_cast<qulonglong>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  QStringView digits(t);
  if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+')) digits = digits.mid(1);
  if (!all(digits, [](char16_t c) { return c >= u'0' && c <= u'9'; })) return std::nullopt;
  const qlonglong v = QStringView(t).toLongLong(&ok, 10);
  if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(v);
}

// Reads a whole file. nullopt when it exists but cannot be read; an empty
// buffer when there is no file.
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::vector<unsigned char>{};
    return std::nullopt;
  }
  std::vector<unsigned char> bytes;
  unsigned char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

QString DecodeUtf16Le(const std::vector<unsigned char>& bytes) {
  size_t start = (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) ? 2 : 0;
  QString text;
  text.reserve(static_cast<qsizetype>((bytes.size() - start) / 2));
  for (size_t i = start; i + 1 < bytes.size(); i += 2)
    text.append(QChar(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))));
  return text;
}

}  // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {
  const auto bytes = ReadFileBytes(path_);
  if (!bytes) {
    unreadable_ = true;
    return;
  }
  Parse(DecodeUtf16Le(*bytes));
}

void TIniFile::Parse(const QString& text) {
  TSection* current = nullptr;
  for (QStringView raw : QStringView(text).split(u'\n')) {
    if (raw.endsWith(u'\r')) raw.chop(1);
    const QString line = raw.toString();
    TParsedLine parsed = ParseLine(line);
    switch (parsed.kind) {
      case TLineKind::Blank:
        break;
      case TLineKind::Section:
        current = FindSection(parsed.name);
        if (!current) {
          sections_.push_back({std::move(parsed.name), {}});
          current = &sections_.back();
        }
        break;
      case TLineKind::Key:
        if (current) {
          current->lines.push_back({std::move(parsed.name), std::move(parsed.value)});
          break;
        }
        [[fallthrough]];  // a key before any section belongs to none: kept as text
      case TLineKind::Other:
        if (current)
          current->lines.push_back({{}, line});
        else
          preamble_.push_back(line);
        break;
    }
  }
}

const TIniFile::TSection* TIniFile::FindSection(const QString& name) const {
  for (const TSection& s : sections_)
    if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const QString& name) {
  return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

const TIniFile::TLine* TIniFile::FindKey(const std::string& section, const std::string& key) const {
  const TSection* s = FindSection(QString::fromStdString(section));
  if (!s) return nullptr;
  const QString k = QString::fromStdString(key);
  for (const TLine& line : s->lines)
    if (!line.key.isEmpty() && line.key.compare(k, Qt::CaseInsensitive) == 0) return &line;
  return nullptr;
}

bool TIniFile::SectionExists(const std::string& section) const {
  return FindSection(QString::fromStdString(section)) != nullptr;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  return FindKey(section, key) != nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
  const TLine* line = FindKey(section, key);
  return line ? line->value.toStdString() : def;
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key, int32_t def) const {
  const TLine* line = FindKey(section, key);
  if (!line) return def;
  return ParseInteger(line->value).value_or(def);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  const TLine* line = FindKey(section, key);
  if (!line) return def;
  const auto v = ParseInteger(line->value);
  return v ? *v != 0 : def;
}

bool TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  const auto s = ToQString(section);
  const auto k = ToQString(key);
  const auto v = ToQString(value);
  if (!s || !k || !v || HasLineBreak(*s) || HasLineBreak(*k) || HasLineBreak(*v)) return false;
  // Whatever would not read back as written is refused rather than stored.
  const TParsedLine header = ParseLine(u'[' + *s + u']');
  if (header.kind != TLineKind::Section || header.name != *s) return false;
  const TParsedLine entry = ParseLine(*k + u'=' + *v);
  if (entry.kind != TLineKind::Key || entry.name != *k || entry.value != *v) return false;

  TSection* sec = FindSection(*s);
  if (!sec) {
    sections_.push_back({*s, {}});
    sec = &sections_.back();
  }
  for (TLine& line : sec->lines) {
    if (!line.key.isEmpty() && line.key.compare(*k, Qt::CaseInsensitive) == 0) {
      line.value = *v;
      return true;
    }
  }
  sec->lines.push_back({*k, *v});
  return true;
}

bool TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

std::vector<unsigned char> TIniFile::Serialize() const {
  QString text;
  for (const QString& line : preamble_) text += line + u'\n';
  for (const TSection& s : sections_) {
    text += u'[' + s.name + QStringLiteral("]\n");
    for (const TLine& line : s.lines) {
      if (line.key.isEmpty())
        text += line.value + u'\n';
      else
        text += line.key + u'=' + line.value + u'\n';
    }
    text += u'\n';
  }
  std::vector<unsigned char> bytes;
  bytes.reserve(2 + 2 * static_cast<size_t>(text.size()));
  bytes.push_back(0xFF);
  bytes.push_back(0xFE);
  for (QChar c : text) {
    bytes.push_back(static_cast<unsigned char>(c.unicode() & 0xFF));
    bytes.push_back(static_cast<unsigned char>(c.unicode() >> 8));
  }
  return bytes;
}

bool TIniFile::UpdateFile() const {
  // What could not be read must not be replaced by a file that lacks it.
  if (unreadable_ || path_.empty()) return false;
  // The file keeps its mode; its owner is not handed on, so a settings file
  // written by another user becomes ours, as a new one would be.
  return ReplaceFileAtomically(path_, Serialize(), TAtomicFile::TOptions{});
}

}  // namespace brim
