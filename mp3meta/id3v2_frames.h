// One ID3v2 frame, kept as raw bytes, and the byte-level helpers of the ID3v2
// format: frame IDs and unsynchronisation in both directions (the syncsafe
// numbers are in byte_layout.h).
//
// A frame is read from and written back to a tag without interpreting its
// body, so frames of every kind, known or not, survive a copy unchanged.
// Reading only undoes what it must to find the body (frame-level
// unsynchronisation, group byte, data length indicator); writing redoes what
// the target tag asks for and rewrites the size field.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mp3meta/byte_layout.h"
#include "mp3meta/streams.h"

namespace brim {

using TBuffer = std::vector<uint8_t>;

// The kinds of frame the text accessors know by name. Each kind has one ID per
// tag version (see ID3v2FrameIDString); a kind a version lacks has "XXX" or
// "XXXX" there, as IDv2_UNKNOWN does.
enum TFrameIDs : uint8_t {
  IDv2_UNKNOWN = 0,
  IDv2_ARTIST, IDv2_ALBUM, IDv2_TITEL, IDv2_YEAR, IDv2_GENRE, IDv2_TRACK, IDv2_COMMENT,
  IDv2_COMPOSER, IDv2_ORIGARTIST, IDv2_COPYRIGHT, IDv2_URL, IDv2_ENCODEDBY, IDv2_LYRICS,
  IDv2_PICTURE, IDv2_RATING, IDv2_PLAYCOUNTER, IDv2_BAND, IDv2_CONDUCTOR, IDv2_INTERPRETEDBY,
  IDv2_PARTOFSET, IDv2_PUBLISHER, IDv2_BPM, IDv2_CONTENTGROUP, IDv2_SUBTITLE, IDv2_INITIALKEY,
  IDv2_LANGUAGE, IDv2_LENGTH, IDv2_MEDIATYPE, IDv2_ORIGALBUM, IDv2_ORIGFILENAME,
  IDv2_ORIGLYRICIST, IDv2_ORIGYEAR, IDv2_FILEOWNER, IDv2_LYRICIST, IDv2_ISRC,
  IDv2_ENCODERSETTINGS, IDv2_USERTEXT, IDv2_FILETYPE, IDv2_PLAYLISTDELAY, IDv2_DATE, IDv2_TIME,
  IDv2_RECORDINGDATES, IDv2_STATIONNAME, IDv2_STATIONOWNER, IDv2_INVOLVEDPEOPLE,
  IDv2_MUSICIANCREDITS, IDv2_MOOD, IDv2_PRODUCEDNOTICE, IDv2_ALBUMSORT, IDv2_PERFORMERSORT,
  IDv2_TITLESORT, IDv2_COMPOSERSORT, IDv2_SETSUBTITLE, IDv2_ENCODINGTIME, IDv2_RELEASETIME,
  IDv2_TAGGINGTIME, IDv2_AUDIOENCRYPTION, IDv2_ENCRYPTEDMETA, IDv2_COMMERCIAL,
  IDv2_ENCRYPTIONMETHOD, IDv2_EQUALIZATION, IDv2_EVENTTIMING, IDv2_OBJECT, IDv2_GROUPID,
  IDv2_LINKED, IDv2_CDID, IDv2_MPEGLOOKUP, IDv2_OWNERSHIP, IDv2_PRIVATE, IDv2_POSITIONSYNC,
  IDv2_BUFFERSIZE, IDv2_VOLUMEADJUST, IDv2_REVERB, IDv2_SYNCLYRICS, IDv2_SYNCTEMPO,
  IDv2_UNIQUEFILEID, IDv2_TERMSOFUSE, IDv2_URLCOMMERCIAL, IDv2_URLCOPYRIGHT, IDv2_URLAUDIOFILE,
  IDv2_URLARTIST, IDv2_URLAUDIOSOURCE, IDv2_URLRADIOSTATION, IDv2_URLPAYMENT, IDv2_URLPUBLISHER,
  IDv2_AUDIOSEEKPOINT, IDv2_SEEKFRAME, IDv2_SIGNATURE, IDv2_COMPILATION,
  IDv2_SIZE,  // the last kind
};
inline constexpr int kFrameKindCount = IDv2_SIZE + 1;

// The frame ID of a kind in a tag of the given major version (2, 3 or 4).
std::string ID3v2FrameIDString(TFrameIDs kind, uint8_t majorVersion);
// The kind of a frame ID in a tag of the given major version; IDv2_UNKNOWN
// when no kind has that ID.
TFrameIDs ID3v2FrameKind(std::string_view id, uint8_t majorVersion);

// Every character is 0 to 9 or A to Z (an empty ID is not valid).
bool ValidFrame(std::string_view id);
// At least 3 characters and the first is 'T'.
bool ValidTextFrame(std::string_view id);

// Undoes unsynchronisation: drops the 0x00 of every 0xFF 0x00 pair and keeps
// every other byte (FF 00 00 becomes FF 00; a trailing FF stays).
TBuffer SyncBytes(const uint8_t* data, size_t size);
inline TBuffer SyncBytes(const TBuffer& data) { return SyncBytes(data.data(), data.size()); }
// Unsynchronises: inserts 0x00 after every 0xFF that is followed by 0x00 or by
// a byte of at least 0xE0, and after a 0xFF that is the last byte. inserted
// (when given) tells whether anything was inserted.
TBuffer UnSyncBytes(const uint8_t* data, size_t size, bool* inserted = nullptr);
inline TBuffer UnSyncBytes(const TBuffer& data, bool* inserted = nullptr) {
  return UnSyncBytes(data.data(), data.size(), inserted);
}

// Stream forms of the two copies: count bytes (SyncStream) or everything up to
// the end (UnSyncStream) from source's current position, appended at dest's
// position. UnSyncStream returns whether it inserted anything. Stream errors
// are thrown as TStreamError.
void SyncStream(TStream& source, TStream& dest, int64_t count);
bool UnSyncStream(TStream& source, TStream& dest);

class TID3v2Frame {
 public:
  // A frame with that ID for a tag of the given major version. An ID that does
  // not fit the version (ValidFrameID) becomes "XXX" or "XXXX".
  TID3v2Frame(std::string_view id, uint8_t version);

  // Reads the rest of the header and the body from stream, which stands just
  // after the frame's ID. Throws TStreamError when the header or the body is
  // cut short by the end of the stream; every size is checked against what
  // is there before anything is allocated.
  void ReadFromStream(TStream& stream);

  // Writes the frame for a tag without unsynchronisation, or for a 2.2/2.3 tag
  // whose frames are unsynchronised together afterwards: clears the frame's
  // unsynchronisation and data-length flags and writes header, group byte
  // (when grouped) and body, with a size field counting exactly those bytes.
  void WriteToStream(TStream& stream);
  // Writes the frame of a 2.4 tag with the unsynchronisation flag: the body is
  // unsynchronised on its own and the frame's flag says whether that changed it.
  void WriteUnsyncedToStream(TStream& stream);

  // Puts size into the header's size field in the version's form; -1 means
  // the length of the body.
  void UpdateHeader(int64_t size = -1);

  // 3 characters for version 2, 4 otherwise, each 0 to 9 or A to Z.
  bool ValidFrameID() const;

  // Replaces the body with a text frame body: encoding 0 (ISO-8859-1) with one
  // byte per character, or encoding 1 (FF FE and UTF-16 little-endian) when
  // AlwaysWriteUnicode is set or a character lies above 255. text is UTF-8.
  void SetText(const std::string& text);

  uint8_t Version() const { return version_; }
  const std::string& IDString() const { return id_string_; }
  TFrameIDs ID() const { return id_; }
  const TBuffer& Header() const { return header_; }
  const TBuffer& Data() const { return data_; }
  uint8_t GroupID() const { return group_id_; }
  int32_t DataLength() const { return data_length_; }
  bool Parsable() const { return parsable_; }
  // The size field of the header as it stands (as read, or as last written).
  uint32_t HeaderSize() const;
  // Byte 8 and byte 9 of a 2.3/2.4 header; 0 for version 2.
  uint8_t StatusFlags() const { return header_.size() >= 10 ? header_[8] : 0; }
  uint8_t FormatFlags() const { return header_.size() >= 10 ? header_[9] : 0; }
  bool Grouped() const;

  bool AlwaysWriteUnicode() const { return always_write_unicode_; }
  void SetAlwaysWriteUnicode(bool value) { always_write_unicode_ = value; }

 private:
  void SetFormatFlag(uint8_t bit, bool on);
  // Group byte (when grouped) followed by the body, as written after the header.
  TBuffer BodyToWrite();

  uint8_t version_;
  std::string id_string_;
  TFrameIDs id_ = IDv2_UNKNOWN;
  TBuffer header_;
  TBuffer data_;
  uint8_t group_id_ = 0;
  int32_t data_length_ = 0;
  bool always_write_unicode_ = false;
  bool parsable_ = true;
};

}  // namespace brim
