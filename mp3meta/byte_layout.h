// The byte layouts of the MPEG and ID3v2 headers, each written once: plain
// big-endian integers and the ID3v2 "syncsafe" integers (28 bits in four
// bytes of seven bits each, so that no size can look like an MPEG sync).
//
// The callers check that the bytes are there; these only put them together.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brim {

// The Bytes bytes at p (2, 3 or 4), most significant first.
template <size_t Bytes>
constexpr uint32_t ReadBigEndian(const uint8_t* p) {
  static_assert(Bytes >= 2 && Bytes <= 4);
  uint32_t value = 0;
  for (size_t i = 0; i < Bytes; ++i) value = (value << 8) | p[i];
  return value;
}

// Writes the low Bytes bytes of value at p, most significant first; higher
// bits are dropped.
template <size_t Bytes>
constexpr void WriteBigEndian(uint8_t* p, uint32_t value) {
  static_assert(Bytes >= 2 && Bytes <= 4);
  for (size_t i = Bytes; i-- > 0; value >>= 8) p[i] = static_cast<uint8_t>(value);
}

// Decodes a syncsafe number (the tag header's size). The top bit of each byte
// is not masked but ORed in, so sizes written by sloppy taggers read as they
// always have: 00 00 01 80 gives 0x80, not 0x100.
constexpr uint32_t Int28ToInt32(const uint8_t bytes[4]) {
  return (uint32_t{bytes[0]} << 21) | (uint32_t{bytes[1]} << 14) | (uint32_t{bytes[2]} << 7) | uint32_t{bytes[3]};
}

// Decodes a syncsafe number the way the 2.4 frame sizes and the extended
// header's size have always been read: each byte shifted and added. Only
// bytes with their top bit set (which a careful writer never produces) make
// this differ from Int28ToInt32: 00 00 01 80 gives 0x100 here.
constexpr uint32_t SyncsafeSum(const uint8_t bytes[4]) {
  return (uint32_t{bytes[0]} << 21) + (uint32_t{bytes[1]} << 14) + (uint32_t{bytes[2]} << 7) + uint32_t{bytes[3]};
}

// The four syncsafe bytes of value; bits above 27 are dropped.
constexpr std::array<uint8_t, 4> Int32ToInt28(uint32_t value) {
  return {static_cast<uint8_t>((value >> 21) & 0x7F), static_cast<uint8_t>((value >> 14) & 0x7F),
          static_cast<uint8_t>((value >> 7) & 0x7F), static_cast<uint8_t>(value & 0x7F)};
}

}  // namespace brim
