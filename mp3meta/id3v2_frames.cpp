/*
 * Turns ID3v2.2, 2.3 and 2.4 frames into header bytes plus a plain body and back. A table
 * translates between TFrameIDs and the three- or four-character IDs of each version. A frame is
 * built from an ID that has already been read; ReadFromStream then takes the rest of the header
 * and the body, and the two write methods put them together again. SyncBytes and UnSyncBytes undo
 * and apply unsynchronisation, for single frames and, through SyncStream and UnSyncStream, for
 * stretches of a stream. The size lives in header_, so UpdateHeader has to run once the body to be
 * written is final.
 */
#include "mp3meta/id3v2_frames.h"

#include <algorithm>

#include "platform/utf8.h"

namespace brim {

namespace {

struct TFrameKindEntry {
  const char* v2;
  const char* v3;
  const char* v4;
};

// One row per kind, in the order of TFrameIDs. "XXX"/"XXXX" mark a kind the
// version does not have.
constexpr TFrameKindEntry kFrameKinds[kFrameKindCount] = {
    {"XXX", "XXXX", "XXXX"},
    {"TP1", "TPE1", "TPE1"},
    {"TAL", "TALB", "TALB"},
    {"TT2", "TIT2", "TIT2"},
    {"TYE", "TYER", "TDRC"},
    {"TCO", "TCON", "TCON"},
    {"TRK", "TRCK", "TRCK"},
    {"COM", "COMM", "COMM"},
    {"TCM", "TCOM", "TCOM"},
    {"TOA", "TOPE", "TOPE"},
    {"TCR", "TCOP", "TCOP"},
    {"WXX", "WXXX", "WXXX"},
    {"TEN", "TENC", "TENC"},
    {"ULT", "USLT", "USLT"},
    {"PIC", "APIC", "APIC"},
    {"POP", "POPM", "POPM"},
    {"CNT", "PCNT", "PCNT"},
    {"TP2", "TPE2", "TPE2"},
    {"TP3", "TPE3", "TPE3"},
    {"TP4", "TPE4", "TPE4"},
    {"TPA", "TPOS", "TPOS"},
    {"TPB", "TPUB", "TPUB"},
    {"TBP", "TBPM", "TBPM"},
    {"TT1", "TIT1", "TIT1"},
    {"TT3", "TIT3", "TIT3"},
    {"TKE", "TKEY", "TKEY"},
    {"TLA", "TLAN", "TLAN"},
    {"TLE", "TLEN", "TLEN"},
    {"TMT", "TMED", "TMED"},
    {"TOT", "TOAL", "TOAL"},
    {"TOF", "TOFN", "TOFN"},
    {"TOL", "TOLY", "TOLY"},
    {"TOR", "TORY", "TDOR"},
    {"XXX", "TOWN", "TOWN"},
    {"TXT", "TEXT", "TEXT"},
    {"TRC", "TSRC", "TSRC"},
    {"TSS", "TSSE", "TSSE"},
    {"TXX", "TXXX", "TXXX"},
    {"TFT", "TFLT", "TFLT"},
    {"TDY", "TDLY", "TDLY"},
    {"TDA", "TDAT", "XXXX"},
    {"TIM", "TIME", "XXXX"},
    {"TRD", "TRDA", "XXXX"},
    {"XXX", "TRSN", "TRSN"},
    {"XXX", "TRSO", "TRSO"},
    {"IPL", "IPLS", "TIPL"},
    {"XXX", "XXXX", "TMCL"},
    {"XXX", "XXXX", "TMOO"},
    {"XXX", "XXXX", "TPRO"},
    {"XXX", "XXXX", "TSOA"},
    {"XXX", "XXXX", "TSOP"},
    {"XXX", "XXXX", "TSOT"},
    {"TSC", "TSOC", "TSOC"},
    {"XXX", "XXXX", "TSST"},
    {"XXX", "XXXX", "TDEN"},
    {"XXX", "XXXX", "TDRL"},
    {"XXX", "XXXX", "TDTG"},
    {"CRA", "AENC", "AENC"},
    {"CRM", "XXXX", "XXXX"},
    {"XXX", "COMR", "COMR"},
    {"XXX", "ENCR", "ENCR"},
    {"EQU", "EQUA", "EQU2"},
    {"ETC", "ETCO", "ETCO"},
    {"GEO", "GEOB", "GEOB"},
    {"XXX", "GRID", "GRID"},
    {"LNK", "LINK", "LINK"},
    {"MCI", "MCDI", "MCDI"},
    {"MLL", "MLLT", "MLLT"},
    {"XXX", "OWNE", "OWNE"},
    {"XXX", "PRIV", "PRIV"},
    {"XXX", "POSS", "POSS"},
    {"BUF", "RBUF", "RBUF"},
    {"RVA", "RVAD", "RVA2"},
    {"REV", "RVRB", "RVRB"},
    {"SLT", "SYLT", "SYLT"},
    {"STC", "SYTC", "SYTC"},
    {"UFI", "UFID", "UFID"},
    {"XXX", "USER", "USER"},
    {"WCM", "WCOM", "WCOM"},
    {"WCP", "WCOP", "WCOP"},
    {"WAF", "WOAF", "WOAF"},
    {"WAR", "WOAR", "WOAR"},
    {"WAS", "WOAS", "WOAS"},
    {"XXX", "WORS", "WORS"},
    {"XXX", "WPAY", "WPAY"},
    {"WPB", "WPUB", "WPUB"},
    {"XXX", "XXXX", "ASPI"},
    {"XXX", "XXXX", "SEEK"},
    {"XXX", "XXXX", "SIGN"},
    {"TCP", "TCMP", "TCMP"},
    {"TSI", "TSIZ", "XXXX"},
};

// Format flags of byte 9 that reading and writing look at.
constexpr uint8_t kV3Grouping = 0x20;
constexpr uint8_t kV3NotParsable = 0xDF;  // compression, encryption, unknown bits
constexpr uint8_t kV4Grouping = 0x40;
// What remains after grouping, unsynchronisation and data length: 0xFF - 0x43 = 0xBC.
constexpr uint8_t kV4NotParsable = 0xBC;  // compression, encryption, unknown bits
constexpr uint8_t kV4Unsync = 0x02;
constexpr uint8_t kV4DataLength = 0x01;

bool IsIDChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string ID3v2FrameIDString(TFrameIDs kind, uint8_t majorVersion) {
  // A kind past the end of the table falls back to row 0, the unknown marker; a version other than
  // 2 or 3 takes the 2.4 column.
  const auto& e = kFrameKinds[static_cast<int>(kind) < kFrameKindCount ? kind : IDv2_UNKNOWN];
  return majorVersion == 2 ? e.v2 : majorVersion == 3 ? e.v3 : e.v4;
}

TFrameIDs ID3v2FrameKind(std::string_view id, uint8_t majorVersion) {
  // The markers fill many rows, so searching for one would return a real kind: "XXXX" in 2.4 would
  // first match the row of TDAT.
  if (id == "XXX" || id == "XXXX") return IDv2_UNKNOWN;
  for (int k = 1; k < kFrameKindCount; ++k)
    if (ID3v2FrameIDString(static_cast<TFrameIDs>(k), majorVersion) == id) return static_cast<TFrameIDs>(k);
  return IDv2_UNKNOWN;
}

bool ValidFrame(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), IsIDChar);
}

bool ValidTextFrame(std::string_view id) { return id.size() >= 3 && id[0] == 'T'; }

// Exactly one zero is dropped after an FF: FF 00 00 becomes FF 00, and FF 00 E0 becomes FF E0. An
// FF as the last byte is kept as it is.
TBuffer SyncBytes(const uint8_t* data, size_t size) {
  TBuffer out;
  out.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(data[i]);
    if (data[i] == 0xFF && i + 1 < size && data[i + 1] == 0x00) ++i;  // drop the inserted zero
  }
  return out;
}

// Puts a zero after an FF that ends the data or is followed by 00 or by E0 and above. FF E0 could
// be taken for an MPEG sync, and FF 00 needs the extra zero because SyncBytes would otherwise drop
// the original one. FF FB becomes FF 00 FB, while FF 41 stays. inserted may be null.
TBuffer UnSyncBytes(const uint8_t* data, size_t size, bool* inserted) {
  TBuffer out;
  out.reserve(size + size / 16 + 1);
  bool any = false;
  for (size_t i = 0; i < size; ++i) {
    out.push_back(data[i]);
    if (data[i] != 0xFF) continue;
    if (i + 1 == size || data[i + 1] == 0x00 || data[i + 1] >= 0xE0) {
      out.push_back(0x00);
      any = true;
    }
  }
  if (inserted) *inserted = any;
  return out;
}

void SyncStream(TStream& source, TStream& dest, int64_t count) {
  if (count < 0) throw TStreamError("negative length to re-synchronise");
  TBuffer raw(static_cast<size_t>(count));
  source.ReadBuffer(raw.data(), count);
  const TBuffer synced = SyncBytes(raw);
  dest.Write(synced.data(), static_cast<int64_t>(synced.size()));
}

// Takes everything from the current position of source to its end; the result tells the caller
// whether any zero was inserted.
bool UnSyncStream(TStream& source, TStream& dest) {
  const int64_t count = std::max<int64_t>(0, source.Size() - source.Position());
  TBuffer raw(static_cast<size_t>(count));
  source.ReadBuffer(raw.data(), count);
  bool inserted = false;
  const TBuffer out = UnSyncBytes(raw, &inserted);
  dest.Write(out.data(), static_cast<int64_t>(out.size()));
  return inserted;
}

// ---------------------------------------------------------------------------

TID3v2Frame::TID3v2Frame(std::string_view id, uint8_t version)
    : version_(version), id_string_(id), header_(version == 2 ? 6 : 10, 0) {
  // The replacement has exactly the length the header reserves for an ID; a longer one, copied
  // below, would run into the size bytes.
  if (!ValidFrameID()) id_string_ = version == 2 ? "XXX" : "XXXX";
  id_ = ID3v2FrameKind(id_string_, version);
  std::copy(id_string_.begin(), id_string_.end(), header_.begin());
}

bool TID3v2Frame::ValidFrameID() const {
  return id_string_.size() == (version_ == 2 ? 3u : 4u) && ValidFrame(id_string_);
}

bool TID3v2Frame::Grouped() const {
  if (version_ == 3) return FormatFlags() & kV3Grouping;
  if (version_ == 4) return FormatFlags() & kV4Grouping;
  return false;
}

// 2.2 has a three-byte size at offset 3, the others four bytes at offset 4. 2.4 uses 7 bits of
// each byte, so 00 00 02 01 means 257.
uint32_t TID3v2Frame::HeaderSize() const {
  const uint8_t* h = header_.data();
  if (version_ == 2) return ReadBigEndian<3>(h + 3);
  if (version_ == 3) return ReadBigEndian<4>(h + 4);
  return SyncsafeSum(h + 4);
}

void TID3v2Frame::ReadFromStream(TStream& stream) {
  parsable_ = true;
  const int64_t idLength = version_ == 2 ? 3 : 4;
  stream.ReadBuffer(header_.data() + idLength, static_cast<int64_t>(header_.size()) - idLength);
  int64_t size = HeaderSize();
  const uint8_t flags = FormatFlags();
  if (version_ == 3 && (flags & kV3NotParsable)) parsable_ = false;
  if (version_ == 4 && (flags & kV4NotParsable)) parsable_ = false;

  // The body must be there in full before any of it is allocated.
  if (size > stream.Size() - stream.Position())
    throw TStreamError("frame " + id_string_ + " runs past the end of the tag");
  TBuffer body(static_cast<size_t>(size));
  stream.ReadBuffer(body.data(), size);
  // Done before the split, so the group byte is taken from restored bytes. It applies to
  // unparsable frames too, which is why the write methods may clear or recompute the flag.
  if (version_ == 4 && (flags & kV4Unsync)) body = SyncBytes(body);

  size_t extra = 0;
  if (parsable_) {
    // With a group byte and a length indicator both announced, extra is 5, so a 3-byte body cannot
    // be split.
    extra = (Grouped() ? 1 : 0) + (version_ == 4 && (flags & kV4DataLength) ? 4 : 0);
    // Flags announcing a group byte or a length indicator that the body cannot
    // hold: the frame is kept whole rather than split wrongly or dropped.
    if (extra > body.size()) parsable_ = false;
  }
  if (!parsable_) {
    data_ = std::move(body);
    return;
  }
  size_t pos = 0;
  if (Grouped()) group_id_ = body[pos++];
  if (version_ == 4 && (flags & kV4DataLength)) {
    data_length_ = static_cast<int32_t>(ReadBigEndian<4>(body.data() + pos));
    pos += 4;
  }
  // Moved, not copied: a frame holding a large picture is in memory once.
  body.erase(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(pos));
  data_ = std::move(body);
}

void TID3v2Frame::SetFormatFlag(uint8_t bit, bool on) {
  // Only 2.4 frames have the unsynchronisation and length-indicator bits;
  // in 2.3 those bits mean something else and 2.2 frames have no flags.
  if (version_ != 4) return;
  if (on)
    header_[9] |= bit;
  else
    header_[9] &= static_cast<uint8_t>(~bit);
}

// A negative size stands for the length of data_. Throws when the size does not fit the version's
// field: 24 bits in 2.2, 32 in 2.3, and 28 in 2.4, where four bytes carry 7 bits each.
void TID3v2Frame::UpdateHeader(int64_t size) {
  if (size < 0) size = static_cast<int64_t>(data_.size());
  const int64_t limit = version_ == 2 ? 0xFFFFFF : version_ == 3 ? 0xFFFFFFFF : 0x0FFFFFFF;
  if (size > limit) throw TStreamError("frame " + id_string_ + " is too large for its tag version");
  const auto v = static_cast<uint32_t>(size);
  uint8_t* h = header_.data();
  if (version_ == 2) {
    WriteBigEndian<3>(h + 3, v);
  } else if (version_ == 3) {
    WriteBigEndian<4>(h + 4, v);
  } else {
    const auto b = Int32ToInt28(v);
    std::copy(b.begin(), b.end(), h + 4);
  }
}

TBuffer TID3v2Frame::BodyToWrite() {
  // The data of an unparsable frame still holds whatever extra bytes its flags announce, so adding
  // a group byte or clearing a flag would make header and body disagree.
  if (!parsable_) return data_;
  // The length indicator was taken out on reading and is not put back.
  SetFormatFlag(kV4DataLength, false);
  TBuffer body;
  body.reserve(data_.size() + 1);
  if (Grouped()) body.push_back(group_id_);
  body.insert(body.end(), data_.begin(), data_.end());
  return body;
}

void TID3v2Frame::WriteToStream(TStream& stream) {
  // Cleared because data_ was restored on reading and goes out plain here. The header is written
  // before the body, so flags and size must be final by then.
  SetFormatFlag(kV4Unsync, false);
  const TBuffer body = BodyToWrite();
  UpdateHeader(static_cast<int64_t>(body.size()));
  stream.Write(header_.data(), static_cast<int64_t>(header_.size()));
  stream.Write(body.data(), static_cast<int64_t>(body.size()));
}

void TID3v2Frame::WriteUnsyncedToStream(TStream& stream) {
  const TBuffer body = BodyToWrite();
  bool inserted = false;
  const TBuffer unsynced = UnSyncBytes(body, &inserted);
  // Follows what UnSyncBytes did, and the size below is that of the lengthened bytes: a 10-byte
  // body with one inserted zero is recorded as 11.
  SetFormatFlag(kV4Unsync, inserted);
  UpdateHeader(static_cast<int64_t>(unsynced.size()));
  stream.Write(header_.data(), static_cast<int64_t>(header_.size()));
  stream.Write(unsynced.data(), static_cast<int64_t>(unsynced.size()));
}

// Stores the text as Latin-1 behind encoding byte 0 when no character is above 255, else as
// little-endian UTF-16 with a byte order mark behind encoding byte 1. No terminator is added;
// empty text gives the single byte 0 unless always_write_unicode_ is set.
void TID3v2Frame::SetText(const std::string& text) {
  const std::vector<char32_t> chars = DecodeUtf8(text);
  const bool wide = always_write_unicode_ ||
                    std::any_of(chars.begin(), chars.end(), [](char32_t c) { return c > 255; });
  TBuffer body;
  if (!wide) {
    body.push_back(0);
    for (const char32_t c : chars) body.push_back(static_cast<uint8_t>(c));
  } else {
    body = {1, 0xFF, 0xFE};
    auto unit = [&body](uint32_t u) {
      body.push_back(static_cast<uint8_t>(u & 0xFF));
      body.push_back(static_cast<uint8_t>(u >> 8));
    };
    for (const char32_t c : chars) {
      if (c < 0x10000) {
        unit(c);
      } else {
        // Splits a character above FFFF into two surrogates: 1F600 - 10000 = F600, whose upper ten
        // bits 3D give D83D and whose lower ten bits 200 give DE00.
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
  }
  data_ = std::move(body);
  // Counts the group byte that BodyToWrite will put in front; for an unparsable frame it adds
  // none.
  UpdateHeader(static_cast<int64_t>(data_.size()) + (parsable_ && Grouped() ? 1 : 0));
}

}  // namespace brim
