// An INI document held in memory: read whole from a UTF-16 file when it is
// created, changed by the Write calls, and written back whole by UpdateFile.
//
// The file is UTF-16 little-endian. On reading, a leading FF FE is skipped and
// the rest is taken as UTF-16LE whatever it holds (an odd last byte is
// ignored). A file edited by hand or by other tools is read too: after FE FF
// as UTF-16BE, otherwise as UTF-8 (after EF BB BF or without a mark) when its
// bytes are well-formed UTF-8 without NUL. A file in any other form is taken
// as unreadable. Lines may end in LF, CR LF or a lone CR. On writing, the
// file starts with FF FE, every line ends in LF, and each section is "[name]",
// its "key=value" lines and one empty line.
//
// Only a regular file of at most 4 MiB is read (links followed); anything
// else at the path (a FIFO, a device, a folder, a larger file) is unreadable.
//
// Section and key names match without regard to letter case; the spelling
// first stored is kept. Everything the program does not write itself stays
// where it was: unknown sections and keys, comment lines (";" or "#") and any
// other line that is neither a section nor a key. Empty lines are not kept,
// since the writer puts exactly one after each section. A section that occurs
// twice is read as one, its later lines appended to the first. Key names are
// trimmed; values are kept exactly as they stand after the "=".
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"

namespace brim {

class TIniFile {
 public:
  // Reads path if it exists. A file that exists but cannot be read, or is in
  // none of the forms above, leaves the document empty, and UpdateFile then
  // refuses to replace that file.
  explicit TIniFile(std::string path);

  const std::string& FileName() const { return path_; }
  // Whether the file read held anything but blank lines (and a byte-order
  // mark): false for a missing or empty file.
  bool HadContent() const { return had_content_; }

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;

  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // Decimal, or hexadecimal after "0x"/"0X"; surrounding blanks are ignored.
  // Anything else, and any number outside the signed 32-bit range, gives def.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
  // Any integer other than 0 is true; a value that is no integer gives def.
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;

  // An existing key gets the new value in place; a new key goes to the end of
  // its section, a new section to the end of the document. Texts must be valid
  // UTF-8 and must read back as the same section, key and value: a line break,
  // a NUL (which would cut a folder name short), an empty key or one with "="
  // or blanks at its ends is refused with false and the document stays as it
  // was.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  bool WriteInteger(const std::string& section, const std::string& key, int32_t value);  // decimal
  bool WriteBool(const std::string& section, const std::string& key, bool value);       // "1" / "0"
  // Removes the key from its section (the section stays, even when empty).
  // False when there was no such key.
  bool DeleteKey(const std::string& section, const std::string& key);

  // Writes the whole document to the file: a new file beside it, flushed to
  // disk and renamed over the old one, so the file is either the old one or
  // the complete new one. A symbolic link is followed: the new file goes into
  // the folder of the file it leads to, and the link stays. The new file
  // keeps the old one's permissions. Hidden files that an earlier save left
  // when it was stopped halfway are removed first. The file is left as it is
  // when it could not be read; when the path now leads to something other
  // than the regular file read (a FIFO, another file put in its place); when
  // it is a link to nothing (no file is made at the far end of a link); when
  // it is read-only (no write permission for anyone, which root respects
  // too); and when the new contents would pass the 4 MiB this class reads
  // (a large UTF-8 file doubles as UTF-16), so that it would never be read
  // again. Failed when nothing was replaced, saying why, naming the file
  // (with no text for a settings file without a path).
  TStatus UpdateFile() const;

  // The bytes UpdateFile writes.
  std::vector<unsigned char> Serialize() const;

 private:
  struct TLine {
    QString key;  // empty for a line kept as it stood (comment or other text)
    QString value;
  };
  struct TSection {
    QString name;
    std::vector<TLine> lines;
  };

  void Parse(const QString& text);
  const TSection* FindSection(const QString& name) const;
  TSection* FindSection(const QString& name);
  const TLine* FindKey(const std::string& section, const std::string& key) const;

  std::string path_;
  bool unreadable_ = false;
  bool had_content_ = false;
  // The file read (links followed), to tell whether another took its place.
  bool found_ = false;
  unsigned long long device_ = 0, inode_ = 0;
  std::vector<QString> preamble_;  // lines before the first section
  std::vector<TSection> sections_;
};

}  // namespace brim
