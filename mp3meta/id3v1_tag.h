// TID3v1Tag: the 128-byte ID3v1 / ID3v1.1 tag at the end of an MP3 file.
//
// The fields hold the tag's raw bytes, zero bytes included: reading a tag and
// writing it elsewhere reproduces the 128 bytes exactly. Only the text
// accessors (Title(), SetTitle(), ...) convert, through the code page.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "mp3meta/mp3_error.h"
#include "mp3meta/streams.h"

namespace brim {

inline constexpr int kID3v1TagSize = 128;

// The Windows code page the text accessors convert with; 0 is ISO-8859-1.
struct TCodePage {
  uint16_t CodePage = 0;
};

// 1 (ID3v1.1, a track number in byte 126) when byte 125 of the block is 0 and
// byte 126 is not, else 0. A block shorter than 128 bytes is version 0.
uint8_t GetID3v1Version(std::span<const uint8_t> block);

// The common genre names for the numbers 0 to 147 ("Blues" ... "Synthpop").
inline constexpr int kID3v1GenreCount = 148;
const char* ID3v1GenreName(int number);  // nullptr outside 0..147

class TID3v1Tag {
 public:
  TID3v1Tag();
  virtual ~TID3v1Tag() = default;

  // Title, artist, album and comment become 30 zero bytes, the year 4 zero
  // bytes; track, genre, version and Exists() 0 / false.
  void Clear();

  bool Exists() const { return exists_; }
  bool TagExists() const { return exists_; }
  uint8_t Version() const { return version_; }

  // Raw fields as the last read (or Clear) left them.
  const std::string& RawTitle() const { return title_; }
  const std::string& RawArtist() const { return artist_; }
  const std::string& RawAlbum() const { return album_; }
  const std::string& RawComment() const { return comment_; }
  const std::string& RawYear() const { return year_; }
  uint8_t TrackNumber() const { return track_; }
  uint8_t GenreNumber() const { return genre_; }

  // Text accessors, in UTF-8. Reading stops at the first zero byte and drops
  // trailing spaces, then decodes with CharCode() (code page 0, the default,
  // is ISO-8859-1, the encoding ID3v1 was defined with). With
  // AutoCorrectCodepage() a field that is valid UTF-8 is read as UTF-8, which
  // is what many taggers wrote whatever the code page. Writing encodes with
  // CharCode() and cuts to the field's size (28 bytes for a comment when a
  // track number is set, the ID3v1.1 layout).
  std::string Title() const;
  void SetTitle(const std::string& text);
  std::string Artist() const;
  void SetArtist(const std::string& text);
  std::string Album() const;
  void SetAlbum(const std::string& text);
  std::string Comment() const;
  void SetComment(const std::string& text);
  std::string Year() const;
  void SetYear(const std::string& text);
  // Genre name for numbers 0 to 125, "" otherwise; setting a name not among
  // those (case ignored) stores 255.
  std::string Genre() const;
  void SetGenre(const std::string& name);
  // Track as decimal text, "" for none (0); text that is not 1..255 stores 0.
  std::string Track() const;
  void SetTrack(const std::string& text);

  const TCodePage& CharCode() const { return char_code_; }
  void SetCharCode(const TCodePage& code) { char_code_ = code; }
  bool AutoCorrectCodepage() const { return auto_correct_codepage_; }
  void SetAutoCorrectCodepage(bool on) { auto_correct_codepage_ = on; }

  // Reading: MP3ERR_None, ID3ERR_NoTag (no "TAG" in the last 128 bytes),
  // MP3ERR_SRead (fewer than 128 bytes), ID3ERR_Unclassified (the stream
  // failed, and its message comes back in the status for the front end to
  // show; or there was not enough memory). The file variants add MP3ERR_NoFile and MP3ERR_FOpenR; the file
  // is opened read-only. A read that could not be done (ID3ERR_Unclassified,
  // MP3ERR_FOpenR) leaves no tag and says why in ReadError().
  TMP3Status ReadFromStream(TStream& stream);
  TMP3Status ReadFromFile(const std::string& filename);
  // Why the last read could not be done, naming the file; empty after a read
  // that was done, with or without a tag.
  const std::string& ReadError() const { return read_error_; }

  // Writing replaces a tag the stream already ends with, else appends one.
  // MP3ERR_None, MP3ERR_SWrite (the write failed; an appended block is cut
  // off again, a replaced one put back as far as the stream allows),
  // ID3ERR_Unclassified. The file variants add MP3ERR_NoFile (nothing is
  // created) and MP3ERR_FOpenRW.
  TMP3Status WriteToStream(TStream& stream);
  TMP3Status WriteToFile(const std::string& filename);

  // Cuts a tag off the end: MP3ERR_None, ID3ERR_NoTag, MP3ERR_SRead,
  // MP3ERR_SWrite, ID3ERR_Unclassified; files add MP3ERR_NoFile, MP3ERR_FOpenRW.
  TMP3Status RemoveFromStream(TStream& stream);
  TMP3Status RemoveFromFile(const std::string& filename);

  // Why the last write failed, naming the file; empty after a success.
  const std::string& WriteError() const { return write_error_; }

 private:
  std::string DecodeField(const std::string& raw) const;
  std::string EncodeField(const std::string& text, size_t limit) const;
  TMP3Status WriteBlock(TStream& stream, TFileStream* file);

  std::string title_;
  std::string artist_;
  std::string album_;
  std::string comment_;
  uint8_t track_ = 0;
  std::string year_;
  uint8_t genre_ = 0;
  bool exists_ = false;
  uint8_t version_ = 0;
  bool auto_correct_codepage_ = false;
  TCodePage char_code_;
  std::string read_error_;
  std::string write_error_;
};

}  // namespace brim
