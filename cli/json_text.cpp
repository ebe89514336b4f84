/*
 * Writes text as JSON string literals that stay valid UTF-8 whatever bytes come in, and adds a hex
 * copy of a path whose bytes the literal alone would lose.
 */
#include "cli/json_text.h"

#include <cstdio>

#include "platform/utf8.h"

namespace brim::cli {

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const size_t n = DecodeUtf8At(s, i, cp);
    if (n == 0) {
      // Just one byte is skipped, so decoding resumes at the next one and the loop still advances.
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(s.substr(i, n));
    } else if (cp == '"') {
      out += "\\\"";
    } else if (cp == '\\') {
      out += "\\\\";
    } else if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\r') {
      out += "\\r";
    } else if (cp == '\t') {
      out += "\\t";
    } else if (cp < 0x20 || cp == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
      out += buf;
    } else {
      out += static_cast<char>(cp);
    }
    i += n;
  }
  return out + "\"";
}

std::string JsonPathFields(const std::string& key, std::string_view path) {
  std::string out = ", \"" + key + "\": " + JsonString(path);
  if (IsValidUtf8(path)) return out;
  static const char digits[] = "0123456789abcdef";
  out += ", \"" + key + "_hex\": \"";
  for (const unsigned char c : path) {
    // The high four bits come first: byte 0xE9 gives "e9".
    out += digits[c >> 4];
    out += digits[c & 0x0F];
  }
  return out + "\"";
}

}  // namespace brim::cli
