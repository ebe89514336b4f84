#include "mp3meta/id3v2_frames.h"

#include <algorithm>

#include "platform/utf8.h"

namespace brim {

namespace {

struct TFrameKindEntry {
  const char* v2;
  const char* v3;
  const char* v4;
  const char* description;
};

// One row per kind, in the order of TFrameIDs. "XXX"/"XXXX" mark a kind the
// version does not have.
constexpr TFrameKindEntry kFrameKinds[kFrameKindCount] = {
    {"XXX", "XXXX", "XXXX", "Unknown frame"},
    {"TP1", "TPE1", "TPE1", "Lead artist"},
    {"TAL", "TALB", "TALB", "Album"},
    {"TT2", "TIT2", "TIT2", "Title"},
    {"TYE", "TYER", "TDRC", "Year"},
    {"TCO", "TCON", "TCON", "Genre"},
    {"TRK", "TRCK", "TRCK", "Track number"},
    {"COM", "COMM", "COMM", "Comment"},
    {"TCM", "TCOM", "TCOM", "Composer"},
    {"TOA", "TOPE", "TOPE", "Original artist"},
    {"TCR", "TCOP", "TCOP", "Copyright"},
    {"WXX", "WXXX", "WXXX", "User-defined URL"},
    {"TEN", "TENC", "TENC", "Encoded by"},
    {"ULT", "USLT", "USLT", "Lyrics"},
    {"PIC", "APIC", "APIC", "Picture"},
    {"POP", "POPM", "POPM", "Rating"},
    {"CNT", "PCNT", "PCNT", "Play counter"},
    {"TP2", "TPE2", "TPE2", "Band"},
    {"TP3", "TPE3", "TPE3", "Conductor"},
    {"TP4", "TPE4", "TPE4", "Interpreted by"},
    {"TPA", "TPOS", "TPOS", "Part of a set"},
    {"TPB", "TPUB", "TPUB", "Publisher"},
    {"TBP", "TBPM", "TBPM", "Beats per minute"},
    {"TT1", "TIT1", "TIT1", "Content group"},
    {"TT3", "TIT3", "TIT3", "Subtitle"},
    {"TKE", "TKEY", "TKEY", "Initial key"},
    {"TLA", "TLAN", "TLAN", "Language"},
    {"TLE", "TLEN", "TLEN", "Length"},
    {"TMT", "TMED", "TMED", "Media type"},
    {"TOT", "TOAL", "TOAL", "Original album"},
    {"TOF", "TOFN", "TOFN", "Original file name"},
    {"TOL", "TOLY", "TOLY", "Original lyricist"},
    {"TOR", "TORY", "TDOR", "Original release year"},
    {"XXX", "TOWN", "TOWN", "File owner"},
    {"TXT", "TEXT", "TEXT", "Lyricist"},
    {"TRC", "TSRC", "TSRC", "ISRC"},
    {"TSS", "TSSE", "TSSE", "Encoder settings"},
    {"TXX", "TXXX", "TXXX", "User-defined text"},
    {"TFT", "TFLT", "TFLT", "File type"},
    {"TDY", "TDLY", "TDLY", "Playlist delay"},
    {"TDA", "TDAT", "XXXX", "Date"},
    {"TIM", "TIME", "XXXX", "Time"},
    {"TRD", "TRDA", "XXXX", "Recording dates"},
    {"XXX", "TRSN", "TRSN", "Internet radio station name"},
    {"XXX", "TRSO", "TRSO", "Internet radio station owner"},
    {"IPL", "IPLS", "TIPL", "Involved people"},
    {"XXX", "XXXX", "TMCL", "Musician credits"},
    {"XXX", "XXXX", "TMOO", "Mood"},
    {"XXX", "XXXX", "TPRO", "Produced notice"},
    {"XXX", "XXXX", "TSOA", "Album sort order"},
    {"XXX", "XXXX", "TSOP", "Performer sort order"},
    {"XXX", "XXXX", "TSOT", "Title sort order"},
    {"TSC", "TSOC", "TSOC", "Composer sort order"},
    {"XXX", "XXXX", "TSST", "Set subtitle"},
    {"XXX", "XXXX", "TDEN", "Encoding time"},
    {"XXX", "XXXX", "TDRL", "Release time"},
    {"XXX", "XXXX", "TDTG", "Tagging time"},
    {"CRA", "AENC", "AENC", "Audio encryption"},
    {"CRM", "XXXX", "XXXX", "Encrypted meta frame"},
    {"XXX", "COMR", "COMR", "Commercial"},
    {"XXX", "ENCR", "ENCR", "Encryption method registration"},
    {"EQU", "EQUA", "EQU2", "Equalisation"},
    {"ETC", "ETCO", "ETCO", "Event timing codes"},
    {"GEO", "GEOB", "GEOB", "General encapsulated object"},
    {"XXX", "GRID", "GRID", "Group identification registration"},
    {"LNK", "LINK", "LINK", "Linked information"},
    {"MCI", "MCDI", "MCDI", "Music CD identifier"},
    {"MLL", "MLLT", "MLLT", "MPEG location lookup table"},
    {"XXX", "OWNE", "OWNE", "Ownership"},
    {"XXX", "PRIV", "PRIV", "Private"},
    {"XXX", "POSS", "POSS", "Position synchronisation"},
    {"BUF", "RBUF", "RBUF", "Recommended buffer size"},
    {"RVA", "RVAD", "RVA2", "Relative volume adjustment"},
    {"REV", "RVRB", "RVRB", "Reverb"},
    {"SLT", "SYLT", "SYLT", "Synchronised lyrics"},
    {"STC", "SYTC", "SYTC", "Synchronised tempo codes"},
    {"UFI", "UFID", "UFID", "Unique file identifier"},
    {"XXX", "USER", "USER", "Terms of use"},
    {"WCM", "WCOM", "WCOM", "Commercial information URL"},
    {"WCP", "WCOP", "WCOP", "Copyright URL"},
    {"WAF", "WOAF", "WOAF", "Official audio file URL"},
    {"WAR", "WOAR", "WOAR", "Official artist URL"},
    {"WAS", "WOAS", "WOAS", "Official audio source URL"},
    {"XXX", "WORS", "WORS", "Official radio station URL"},
    {"XXX", "WPAY", "WPAY", "Payment URL"},
    {"WPB", "WPUB", "WPUB", "Publisher URL"},
    {"XXX", "XXXX", "ASPI", "Audio seek point index"},
    {"XXX", "XXXX", "SEEK", "Seek frame"},
    {"XXX", "XXXX", "SIGN", "Signature"},
    {"TCP", "TCMP", "TCMP", "Compilation"},
    {"TSI", "TSIZ", "XXXX", "Size"},
};

// Format flags of byte 9 that reading and writing look at.
constexpr uint8_t kV3Grouping = 0x20;
constexpr uint8_t kV3NotParsable = 0xDF;  // compression, encryption, unknown bits
constexpr uint8_t kV4Grouping = 0x40;
constexpr uint8_t kV4NotParsable = 0xBC;  // compression, encryption, unknown bits
constexpr uint8_t kV4Unsync = 0x02;
constexpr uint8_t kV4DataLength = 0x01;

bool IsIDChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string ID3v2FrameIDString(TFrameIDs kind, uint8_t majorVersion) {
  const auto& e = kFrameKinds[static_cast<int>(kind) < kFrameKindCount ? kind : IDv2_UNKNOWN];
  return majorVersion == 2 ? e.v2 : majorVersion == 3 ? e.v3 : e.v4;
}

std::string ID3v2FrameDescription(TFrameIDs kind) {
  return kFrameKinds[static_cast<int>(kind) < kFrameKindCount ? kind : IDv2_UNKNOWN].description;
}

TFrameIDs ID3v2FrameKind(std::string_view id, uint8_t majorVersion) {
  if (id == "XXX" || id == "XXXX") return IDv2_UNKNOWN;
  for (int k = 1; k < kFrameKindCount; ++k)
    if (ID3v2FrameIDString(static_cast<TFrameIDs>(k), majorVersion) == id) return static_cast<TFrameIDs>(k);
  return IDv2_UNKNOWN;
}

bool ValidFrame(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), IsIDChar);
}

bool ValidTextFrame(std::string_view id) { return id.size() >= 3 && id[0] == 'T'; }

TBuffer SyncBytes(const uint8_t* data, size_t size) {
  TBuffer out;
  out.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(data[i]);
    if (data[i] == 0xFF && i + 1 < size && data[i + 1] == 0x00) ++i;  // drop the inserted zero
  }
  return out;
}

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
    : fVersion(version), fIDString(id), fHeader(version == 2 ? 6 : 10, 0) {
  if (!ValidFrameID()) fIDString = version == 2 ? "XXX" : "XXXX";
  fID = ID3v2FrameKind(fIDString, version);
  std::copy(fIDString.begin(), fIDString.end(), fHeader.begin());
}

bool TID3v2Frame::ValidFrameID() const {
  return fIDString.size() == (fVersion == 2 ? 3u : 4u) && ValidFrame(fIDString);
}

bool TID3v2Frame::Grouped() const {
  if (fVersion == 3) return FormatFlags() & kV3Grouping;
  if (fVersion == 4) return FormatFlags() & kV4Grouping;
  return false;
}

uint32_t TID3v2Frame::HeaderSize() const {
  const uint8_t* h = fHeader.data();
  if (fVersion == 2) return ReadBigEndian<3>(h + 3);
  if (fVersion == 3) return ReadBigEndian<4>(h + 4);
  return SyncsafeSum(h + 4);
}

void TID3v2Frame::ReadFromStream(TStream& stream) {
  fParsable = true;
  const int64_t idLength = fVersion == 2 ? 3 : 4;
  stream.ReadBuffer(fHeader.data() + idLength, static_cast<int64_t>(fHeader.size()) - idLength);
  int64_t size = HeaderSize();
  const uint8_t flags = FormatFlags();
  if (fVersion == 3 && (flags & kV3NotParsable)) fParsable = false;
  if (fVersion == 4 && (flags & kV4NotParsable)) fParsable = false;

  // The body must be there in full before any of it is allocated.
  if (size > stream.Size() - stream.Position())
    throw TStreamError("frame " + fIDString + " runs past the end of the tag");
  TBuffer body(static_cast<size_t>(size));
  stream.ReadBuffer(body.data(), size);
  if (fVersion == 4 && (flags & kV4Unsync)) body = SyncBytes(body);

  size_t extra = 0;
  if (fParsable) {
    extra = (Grouped() ? 1 : 0) + (fVersion == 4 && (flags & kV4DataLength) ? 4 : 0);
    // Flags announcing a group byte or a length indicator that the body cannot
    // hold: the frame is kept whole rather than split wrongly or dropped.
    if (extra > body.size()) fParsable = false;
  }
  if (!fParsable) {
    fData = std::move(body);
    return;
  }
  size_t pos = 0;
  if (Grouped()) fGroupID = body[pos++];
  if (fVersion == 4 && (flags & kV4DataLength)) {
    fDataLength = static_cast<int32_t>(ReadBigEndian<4>(body.data() + pos));
    pos += 4;
  }
  // Moved, not copied: a frame holding a large picture is in memory once.
  body.erase(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(pos));
  fData = std::move(body);
}

void TID3v2Frame::SetFormatFlag(uint8_t bit, bool on) {
  // Only 2.4 frames have the unsynchronisation and length-indicator bits;
  // in 2.3 those bits mean something else and 2.2 frames have no flags.
  if (fVersion != 4) return;
  if (on)
    fHeader[9] |= bit;
  else
    fHeader[9] &= static_cast<uint8_t>(~bit);
}

void TID3v2Frame::UpdateHeader(int64_t size) {
  if (size < 0) size = static_cast<int64_t>(fData.size());
  const int64_t limit = fVersion == 2 ? 0xFFFFFF : fVersion == 3 ? 0xFFFFFFFF : 0x0FFFFFFF;
  if (size > limit) throw TStreamError("frame " + fIDString + " is too large for its tag version");
  const auto v = static_cast<uint32_t>(size);
  uint8_t* h = fHeader.data();
  if (fVersion == 2) {
    WriteBigEndian<3>(h + 3, v);
  } else if (fVersion == 3) {
    WriteBigEndian<4>(h + 4, v);
  } else {
    const auto b = Int32ToInt28(v);
    std::copy(b.begin(), b.end(), h + 4);
  }
}

TBuffer TID3v2Frame::BodyToWrite() {
  if (!fParsable) return fData;
  // The length indicator was taken out on reading and is not put back.
  SetFormatFlag(kV4DataLength, false);
  TBuffer body;
  body.reserve(fData.size() + 1);
  if (Grouped()) body.push_back(fGroupID);
  body.insert(body.end(), fData.begin(), fData.end());
  return body;
}

void TID3v2Frame::WriteToStream(TStream& stream) {
  SetFormatFlag(kV4Unsync, false);
  const TBuffer body = BodyToWrite();
  UpdateHeader(static_cast<int64_t>(body.size()));
  stream.Write(fHeader.data(), static_cast<int64_t>(fHeader.size()));
  stream.Write(body.data(), static_cast<int64_t>(body.size()));
}

void TID3v2Frame::WriteUnsyncedToStream(TStream& stream) {
  const TBuffer body = BodyToWrite();
  bool inserted = false;
  const TBuffer unsynced = UnSyncBytes(body, &inserted);
  SetFormatFlag(kV4Unsync, inserted);
  UpdateHeader(static_cast<int64_t>(unsynced.size()));
  stream.Write(fHeader.data(), static_cast<int64_t>(fHeader.size()));
  stream.Write(unsynced.data(), static_cast<int64_t>(unsynced.size()));
}

void TID3v2Frame::SetText(const std::string& text) {
  const std::vector<char32_t> chars = DecodeUtf8(text);
  const bool wide = fAlwaysWriteUnicode ||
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
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
  }
  fData = std::move(body);
  UpdateHeader(static_cast<int64_t>(fData.size()) + (fParsable && Grouped() ? 1 : 0));
}

}  // namespace brim
