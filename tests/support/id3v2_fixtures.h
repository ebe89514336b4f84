// Small builders for ID3v2 tag bytes, so each test states the exact bytes of
// the tag it feeds the reader or the writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brim::test {

using TBytes = std::vector<uint8_t>;

inline TBytes Syncsafe(uint32_t v) {
  return {static_cast<uint8_t>((v >> 21) & 0x7F), static_cast<uint8_t>((v >> 14) & 0x7F),
          static_cast<uint8_t>((v >> 7) & 0x7F), static_cast<uint8_t>(v & 0x7F)};
}

inline TBytes Cat(std::initializer_list<TBytes> parts) {
  TBytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline TBytes Text(const std::string& s) { return TBytes(s.begin(), s.end()); }

// A frame of the given major version: ID, size field in the version's form
// (sizeField, or the body length when -1), flags (2.3/2.4) and body.
inline TBytes Frame(int version, const std::string& id, const TBytes& body, uint8_t formatFlags = 0,
                    int64_t sizeField = -1, uint8_t statusFlags = 0) {
  const uint32_t size = static_cast<uint32_t>(sizeField < 0 ? body.size() : sizeField);
  TBytes out(id.begin(), id.end());
  if (version == 2) {
    out.insert(out.end(), {static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 8),
                           static_cast<uint8_t>(size)});
  } else {
    const TBytes s = version == 4 ? Syncsafe(size)
                                  : TBytes{static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                                           static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(statusFlags);
    out.push_back(formatFlags);
  }
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A text frame body in ISO-8859-1.
inline TBytes TextBody(const std::string& s) { return Cat({TBytes{0}, Text(s)}); }

// A whole tag: header, then content, then padding zero bytes. The size field
// counts content and padding unless sizeField is given.
inline TBytes Tag(int version, uint8_t flags, const TBytes& content, uint32_t padding = 0,
                  int64_t sizeField = -1) {
  const uint32_t size = static_cast<uint32_t>(sizeField < 0 ? content.size() + padding : sizeField);
  TBytes out = Cat({Text("ID3"), TBytes{static_cast<uint8_t>(version), 0, flags}, Syncsafe(size), content});
  out.insert(out.end(), padding, 0);
  return out;
}

// Deterministic bytes standing in for audio: never "TAG" or "ID3" by accident
// at the places the tag code looks.
inline TBytes FakeAudio(size_t n, uint32_t seed = 1) {
  TBytes out(n);
  uint32_t x = seed * 2654435761u + 12345;
  for (auto& b : out) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(x >> 24);
    if (b == 'T' || b == 'I') b = 0x55;
  }
  return out;
}

}  // namespace brim::test
