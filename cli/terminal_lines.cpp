/*
 * Measures and cuts text in terminal columns, and writes names so that they keep to one line.
 * DisplayColumns and CutToColumns step through UTF-8 in the same way and share CharColumns, so
 * both count a character alike. RowsFor takes such a width and a terminal's columns and gives the
 * rows needed.
 */
#include "cli/terminal_lines.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/utf8.h"

namespace brim::cli {

namespace {
int CharColumns(char32_t cp) { return cp >= 0x1100 ? 2 : 1; }
}  // namespace

std::string OneLineName(std::string_view name) {
  auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
  // A leading quote forces quoting too, so a name shown as it is cannot be mistaken for an escaped
  // one.
  const bool plain = (name.empty() || name.front() != '"') &&
                     std::none_of(name.begin(), name.end(), control);
  if (plain) return std::string(name);
  static const char kHex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char c : name) {
    switch (c) {
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      default:
        if (control(c)) {
          const auto byte = static_cast<unsigned char>(c);
          quoted += "\\x";
          // High four bits first: the escape byte 0x1B gives "1", then "b".
          quoted += kHex[byte >> 4];
          quoted += kHex[byte & 0xF];
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

int TerminalColumns(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

int DisplayColumns(std::string_view text) {
  int columns = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t n = DecodeUtf8At(text, i, cp);
    // Where nothing decodes, n is 0 and one byte is counted and passed; adding n itself would
    // leave the loop in place for ever.
    columns += n == 0 ? 1 : CharColumns(cp);
    i += n == 0 ? 1 : n;
  }
  return columns;
}

std::string CutToColumns(std::string_view text, int columns) {
  int used = 0;
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const size_t n = DecodeUtf8At(text, i, cp);
    const int width = n == 0 ? 1 : CharColumns(cp);
    if (used + width > columns) break;
    used += width;
    i += n == 0 ? 1 : n;
  }
  return std::string(text.substr(0, i));
}

int RowsFor(int width, int columns) {
  if (columns <= 0 || width <= columns) return 1;
  // Rounds up: 81 columns on a terminal of 80 give 160 / 80 = 2 rows.
  return (width + columns - 1) / columns;
}

}  // namespace brim::cli
