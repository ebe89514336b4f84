#include "platform/ini_file.h"

#include <QList>
#include <QStringView>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/utf8.h"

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

// A NUL ends a name where the system reads it: a folder stored with one would
// come back as a different, shorter folder.
bool HasNul(const QString& s) { return s.contains(QChar(u'\0')); }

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

// A settings file is a few KiB; anything much larger is not one, and reading
// it whole would only cost memory.
constexpr int64_t kMaxFileBytes = 4 * 1024 * 1024;

// Hidden files of a save that was stopped halfway are this old before the
// next save removes them.
constexpr std::chrono::seconds kLeftoverAge{10};

class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : fd_(fd) {}
  ~TFileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads a whole file. nullopt when something is there that cannot be read as
// a settings file: no permission, not a regular file (a FIFO would block, a
// device such as /dev/zero never ends), or larger than kMaxFileBytes. An
// empty buffer when there is no file. Links are followed.
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::vector<unsigned char>{};
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) return std::nullopt;
  // Non-blocking and checked again once open: whatever took the name after
  // the stat above must not make the open or a read wait.
  const TFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::vector<unsigned char> bytes;
  unsigned char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() > static_cast<size_t>(kMaxFileBytes)) return std::nullopt;
  }
  return bytes;
}

QString DecodeUtf16(const std::vector<unsigned char>& bytes, size_t start, bool big_endian) {
  QString text;
  text.reserve(static_cast<qsizetype>((bytes.size() - start) / 2));
  const int high = big_endian ? 0 : 1;
  for (size_t i = start; i + 1 < bytes.size(); i += 2)
    text.append(QChar(static_cast<char16_t>(bytes[i + 1 - high] | (bytes[i + high] << 8))));
  return text;
}

// UTF-8 that holds no NUL: a UTF-16 file always has some, for its ASCII.
std::optional<QString> DecodeUtf8(const std::vector<unsigned char>& bytes, size_t start) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()) + start, bytes.size() - start);
  if (text.find('\0') != std::string_view::npos || !IsValidUtf8(text)) return std::nullopt;
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool StartsWith(const std::vector<unsigned char>& bytes, std::initializer_list<unsigned char> mark) {
  return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

// The text of a settings file, by its byte-order mark, or without one by
// what it holds. nullopt when it is none of the forms read here.
std::optional<QString> DecodeText(const std::vector<unsigned char>& bytes) {
  // After FF FE whatever follows is taken as UTF-16LE, as it always was; an
  // odd last byte is ignored.
  if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes, 2, false);
  if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes, 2, true);
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return DecodeUtf8(bytes, 3);
  return DecodeUtf8(bytes, 0);
}

// Calls line for each line of text; a line ends at LF, CR LF or a lone CR.
template <typename TLineFn>
void ForEachLine(const QString& text, TLineFn line) {
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\n' && text[i] != u'\r') continue;
    line(text.mid(start, i - start));
    if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
}

}  // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    found_ = true;
    device_ = st.st_dev;
    inode_ = st.st_ino;
  }
  const auto bytes = ReadFileBytes(path_);
  const auto text = bytes ? DecodeText(*bytes) : std::nullopt;
  if (!text) {
    unreadable_ = true;
    return;
  }
  Parse(*text);
  had_content_ = !preamble_.empty() || !sections_.empty();
}

void TIniFile::Parse(const QString& text) {
  TSection* current = nullptr;
  ForEachLine(text, [&](const QString& line) {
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
  });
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
  if (!s || !k || !v) return false;
  for (const QString* text : {&*s, &*k, &*v})
    if (HasLineBreak(*text) || HasNul(*text)) return false;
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

bool TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  TSection* s = FindSection(QString::fromStdString(section));
  if (!s) return false;
  const QString k = QString::fromStdString(key);
  const auto found = std::find_if(s->lines.begin(), s->lines.end(), [&](const TLine& line) {
    return !line.key.isEmpty() && line.key.compare(k, Qt::CaseInsensitive) == 0;
  });
  if (found == s->lines.end()) return false;
  s->lines.erase(found);
  return true;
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

TStatus TIniFile::UpdateFile() const {
  auto refuse = [&](const std::string& reason) { return TStatus::Failed("'" + path_ + "' " + reason); };
  if (path_.empty()) return TStatus::Failed({});
  // What could not be read must not be replaced by a file that lacks it.
  if (unreadable_) return refuse("cannot be read as a settings file; it was left as it is");
  // Only the regular file read is replaced: what took the name since (a FIFO,
  // a link to a device, another file) is left alone. A name that leads
  // nowhere gets a new file, unless it is a link: what lies at its far end is
  // not ours to create.
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    if (errno != ENOENT) return refuse(std::string("cannot be reached: ") + std::strerror(errno));
    struct stat link {};
    if (::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      return refuse("is a link to a file that does not exist; it was left as it is");
    if (found_) return refuse("went away while it was read; it was left as it is");
  } else {
    if (!S_ISREG(st.st_mode)) return refuse("is not a regular file; it was left as it is");
    if (!found_ || st.st_dev != device_ || st.st_ino != inode_)
      return refuse("was replaced by another file while it was read; it was left as it is");
    // Nobody may write it: the user made it read-only.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return refuse("is read-only; it was left as it is");
  }
  const std::vector<unsigned char> bytes = Serialize();
  if (bytes.size() > static_cast<size_t>(kMaxFileBytes))
    return refuse("would grow past 4 MiB and could not be read again; it was left as it is");
  const TAtomicFile::TOptions options;
  RemoveLeftoverTempFiles(path_, options, kLeftoverAge);
  // The file keeps its mode; its owner is not handed on, so a settings file
  // written by another user becomes ours, as a new one would be.
  return ReplaceFileAtomically(path_, bytes, options);
}

}  // namespace brim
