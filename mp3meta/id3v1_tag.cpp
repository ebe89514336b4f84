/*
 * Reads, edits, writes and removes the 128-byte tag at the end of an MP3 stream. ReadLastBlock
 * fetches that block for reading, writing and removing alike; ReadFromStream slices it into raw
 * byte strings, and WriteBlock puts a block together from them again. Text is converted only in
 * the accessors, through DecodeField and EncodeField, so an untouched field goes from read to
 * write as it was. The comment shares its last two bytes with the track number, and SetComment,
 * SetTrack, reading and writing have to agree on that split.
 */
#include "mp3meta/id3v1_tag.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <new>
#include <optional>

#include "platform/file_ops.h"
#include "platform/utf8.h"

namespace brim {

namespace {

// The position in the list is the genre byte stored in the tag, so entries must not be moved or
// removed. A list that is too short would still compile and leave null pointers at its end.
constexpr std::array<const char*, kID3v1GenreCount> kGenres = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
    "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
    "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno",
    "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental",
    "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "Alt. Rock", "Bass", "Soul", "Punk",
    "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic", "Darkwave",
    "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy",
    "Cult", "Gangsta Rap", "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American",
    "Cabaret", "New Wave", "Psychedelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal",
    "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock", "Folk",
    "Folk-Rock", "National Folk", "Swing", "Fast-Fusion", "Bebop", "Latin", "Revival", "Celtic",
    "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock",
    "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour",
    "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus",
    "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad",
    "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock", "Drum Solo", "A Cappella",
    "Euro-House", "Dance Hall", "Goa", "Drum & Bass", "Club-House", "Hardcore", "Terror", "Indie",
    "BritPop", "Afro-Punk", "Polsk Punk", "Beat", "Christian Gangsta Rap", "Heavy Metal",
    "Black Metal", "Crossover", "Contemporary Christian", "Christian Rock", "Merengue", "Salsa",
    "Thrash Metal", "Anime", "JPop", "Synthpop"};

// The genre accessors know the names of the original list only.
constexpr int kAccessibleGenres = 126;

constexpr size_t kTextField = 30;
constexpr size_t kYearField = 4;

// Offsets inside the 128-byte block.
constexpr size_t kTitleAt = 3, kArtistAt = 33, kAlbumAt = 63, kYearAt = 93, kCommentAt = 97;
// The first two lie inside the comment field: 97 + 28 = 125, so a comment beside a track number
// has 28 bytes, not 30.
constexpr size_t kZeroByteAt = 125, kTrackAt = 126, kGenreAt = 127;

bool StartsWithTag(const uint8_t* block) { return std::memcmp(block, "TAG", 3) == 0; }

// Encoding name for a Windows code page number; 0 is the ID3v1 default.
QByteArray CodePageName(uint16_t codePage) {
  if (codePage == 0) return "ISO-8859-1";
  if (codePage == 65001) return "UTF-8";
  if (codePage >= 28591 && codePage <= 28606) return "ISO-8859-" + QByteArray::number(codePage - 28590);
  switch (codePage) {
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 950: return "Big5";
    default: break;
  }
  if (codePage == 874 || (codePage >= 1250 && codePage <= 1258)) return "windows-" + QByteArray::number(codePage);
  // The converter may not know this name; DecodeField and EncodeField test for that and fall back
  // to Latin-1.
  return "cp" + QByteArray::number(codePage);
}

using TBlock = std::array<uint8_t, kID3v1TagSize>;

// Reads the last 128 bytes of a stream of size bytes into block: MP3ERR_None
// when they are a tag, ID3ERR_NoTag when they are not, MP3ERR_SRead when the
// stream is too short or the read comes back short. Stream errors are thrown.
TMP3Error ReadLastBlock(TStream& stream, int64_t size, TBlock& block) {
  if (size < kID3v1TagSize) return MP3ERR_SRead;
  stream.Seek(size - kID3v1TagSize);
  if (stream.Read(block.data(), kID3v1TagSize) != kID3v1TagSize) return MP3ERR_SRead;
  return StartsWithTag(block.data()) ? MP3ERR_None : ID3ERR_NoTag;
}

// Copies at most limit bytes and writes no padding: a shorter value relies on the block having
// been zeroed beforehand.
void PutField(uint8_t* block, size_t at, const std::string& raw, size_t limit) {
  std::memcpy(block + at, raw.data(), std::min(raw.size(), limit));
}

}  // namespace

uint8_t GetID3v1Version(std::span<const uint8_t> block) {
  if (block.size() < static_cast<size_t>(kID3v1TagSize)) return 0;
  return block[kZeroByteAt] == 0 && block[kTrackAt] != 0 ? 1 : 0;
}

// Covers all 148 names, while TID3v1Tag::Genre() stops after the first 126. The pointer refers to
// static text and must not be freed.
const char* ID3v1GenreName(int number) {
  if (number < 0 || number >= kID3v1GenreCount) return nullptr;
  return kGenres[static_cast<size_t>(number)];
}

TID3v1Tag::TID3v1Tag() { Clear(); }

// The code page, the auto-correct setting and both error texts are left alone, so the settings
// survive the Clear() at the start of ReadFromStream.
void TID3v1Tag::Clear() {
  title_.assign(kTextField, '\0');
  artist_.assign(kTextField, '\0');
  album_.assign(kTextField, '\0');
  comment_.assign(kTextField, '\0');
  year_.assign(kYearField, '\0');
  track_ = 0;
  genre_ = 0;
  version_ = 0;
  exists_ = false;
}

// Works on a copy, so the raw field keeps the bytes after the first zero and can still be written
// back unchanged.
std::string TID3v1Tag::DecodeField(const std::string& raw) const {
  std::string bytes = raw.substr(0, raw.find('\0'));
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  if (bytes.empty()) return {};
  const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // The bytes C3 A9 come back as one character here; with code page 0 and no auto-correction they
  // decode to two. Plain ASCII passes this test as well.
  if (auto_correct_codepage_ && IsValidUtf8(bytes)) return bytes;
  QStringDecoder decoder(CodePageName(char_code_.CodePage).constData());
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Latin1);
  return QString(decoder.decode(view)).toStdString();
}

// Returns at most limit bytes and does not pad, so a field that was set can be shorter than its
// slot; WriteBlock supplies the zeros.
std::string TID3v1Tag::EncodeField(const std::string& text, size_t limit) const {
  QStringEncoder encoder(CodePageName(char_code_.CodePage).constData());
  if (!encoder.isValid()) encoder = QStringEncoder(QStringEncoder::Latin1);
  const QString unicode = QString::fromStdString(text);
  // Cut whole characters only, so that no field ends inside a multi-byte one.
  std::string out;
  for (qsizetype i = 0; i < unicode.size();) {
    const qsizetype step = unicode.at(i).isHighSurrogate() && i + 1 < unicode.size() ? 2 : 1;
    const QByteArray piece = encoder.encode(QStringView(unicode).mid(i, step));
    // With UTF-8 and a limit of 4, three ASCII letters and a two-byte character need 5 bytes, so
    // only the letters are kept. The loop stops there, even if a later character would fit.
    if (out.size() + static_cast<size_t>(piece.size()) > limit) break;
    out.append(piece.constData(), static_cast<size_t>(piece.size()));
    i += step;
  }
  return out;
}

std::string TID3v1Tag::Title() const { return DecodeField(title_); }
void TID3v1Tag::SetTitle(const std::string& text) { title_ = EncodeField(text, kTextField); }
std::string TID3v1Tag::Artist() const { return DecodeField(artist_); }
void TID3v1Tag::SetArtist(const std::string& text) { artist_ = EncodeField(text, kTextField); }
std::string TID3v1Tag::Album() const { return DecodeField(album_); }
void TID3v1Tag::SetAlbum(const std::string& text) { album_ = EncodeField(text, kTextField); }
std::string TID3v1Tag::Comment() const { return DecodeField(comment_); }
void TID3v1Tag::SetComment(const std::string& text) {
  // Depends on the track at the time of the call. Clearing the track afterwards does not bring
  // back what was cut at 28 bytes.
  comment_ = EncodeField(text, track_ != 0 ? kTextField - 2 : kTextField);
}
std::string TID3v1Tag::Year() const { return DecodeField(year_); }
void TID3v1Tag::SetYear(const std::string& text) { year_ = EncodeField(text, kYearField); }

std::string TID3v1Tag::Genre() const {
  return genre_ < kAccessibleGenres ? kGenres[genre_] : std::string();
}

// The position found is the genre byte: "rock" stores 17. "Goa" is number 126, just past the
// accessible range, so it stores 255 like an unknown name.
void TID3v1Tag::SetGenre(const std::string& name) {
  const QString wanted = QString::fromStdString(name);
  for (int i = 0; i < kAccessibleGenres; ++i) {
    if (wanted.compare(QString::fromLatin1(kGenres[static_cast<size_t>(i)]), Qt::CaseInsensitive) == 0) {
      genre_ = static_cast<uint8_t>(i);
      return;
    }
  }
  genre_ = 255;
}

std::string TID3v1Tag::Track() const { return track_ == 0 ? std::string() : std::to_string(track_); }

void TID3v1Tag::SetTrack(const std::string& text) {
  unsigned value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "07" gives 7, while "7/12", " 7", "256" and empty text give
  // 0.
  track_ = (ec == std::errc() && ptr == end && value >= 1 && value <= 255) ? static_cast<uint8_t>(value) : 0;
  // ID3v1.1 keeps the track where the last two comment bytes were.
  if (track_ != 0 && comment_.size() > kTextField - 2) comment_.resize(kTextField - 2);
}

TMP3Status TID3v1Tag::ReadFromStream(TStream& stream) {
  Clear();
  read_error_.clear();
  try {
    TBlock block{};
    // A stream that is too short or has no tag is a normal outcome: the code is returned and
    // ReadError() stays empty.
    if (const TMP3Error found = ReadLastBlock(stream, stream.Size(), block); found != MP3ERR_None) return found;

    exists_ = true;
    version_ = GetID3v1Version(block);
    const auto field = [&block](size_t at, size_t length) {
      return std::string(reinterpret_cast<const char*>(block.data() + at), length);
    };
    title_ = field(kTitleAt, kTextField);
    artist_ = field(kArtistAt, kTextField);
    album_ = field(kAlbumAt, kTextField);
    year_ = field(kYearAt, kYearField);
    if (version_ == 0) {
      comment_ = field(kCommentAt, kTextField);
      track_ = 0;
    } else {
      // Two zero bytes stand in for the zero byte and the track, so the raw comment is 30 bytes
      // long after either kind of read.
      comment_ = field(kCommentAt, kTextField - 2) + std::string(2, '\0');
      track_ = block[kTrackAt];
    }
    genre_ = block[kGenreAt];
    return MP3ERR_None;
  } catch (const std::bad_alloc&) {
    // exists_ and some fields may already be set when an allocation fails, so the half-read tag is
    // withdrawn.
    Clear();
    const auto* file = dynamic_cast<const TFileStream*>(&stream);
    read_error_ = "not enough memory to read the ID3v1 tag" + (file ? " of '" + file->Path() + "'" : std::string());
    return ID3ERR_Unclassified;
  } catch (const std::exception& e) {
    Clear();
    read_error_ = e.what();
    return {ID3ERR_Unclassified, std::string("Reading the ID3v1 tag failed: ") + e.what()};
  }
}

TMP3Status TID3v1Tag::ReadFromFile(const std::string& filename) {
  read_error_.clear();
  std::optional<TFileStream> stream;
  const TMP3Error opened = OpenToRead(filename, stream, &read_error_);
  return opened == MP3ERR_None ? ReadFromStream(*stream) : opened;
}

TMP3Status TID3v1Tag::WriteToStream(TStream& stream) {
  write_error_.clear();
  return WriteBlock(stream, nullptr);
}

// Builds the whole block first, then finds its place, then writes it. The first try block changes
// no bytes in the stream, so a failure there needs no undoing; a failure in the second one starts
// the rollback.
TMP3Status TID3v1Tag::WriteBlock(TStream& stream, TFileStream* file) {
  TBlock block{};
  std::memcpy(block.data(), "TAG", 3);
  PutField(block.data(), kTitleAt, title_, kTextField);
  PutField(block.data(), kArtistAt, artist_, kTextField);
  PutField(block.data(), kAlbumAt, album_, kTextField);
  PutField(block.data(), kYearAt, year_, kYearField);
  PutField(block.data(), kCommentAt, comment_, kTextField);
  // Must follow the comment, which may fill bytes 97 to 126; the track then takes over the last
  // two of them.
  if (track_ != 0) {
    block[kZeroByteAt] = 0;
    block[kTrackAt] = track_;
  }
  block[kGenreAt] = genre_;

  int64_t size = 0;
  int64_t at = 0;
  bool replacing = false;
  TBlock old{};
  try {
    size = stream.Size();
    // A result other than MP3ERR_None, as for a stream under 128 bytes, means appending. old keeps
    // the replaced bytes for the rollback.
    replacing = ReadLastBlock(stream, size, old) == MP3ERR_None;
    // In a 1000-byte stream that ends with a tag the block goes to 872 and the size stays 1000;
    // without a tag it goes to 1000 and the size grows to 1128.
    at = replacing ? size - kID3v1TagSize : size;
    stream.Seek(at);
  } catch (const std::exception& e) {
    write_error_ = e.what();
    return {ID3ERR_Unclassified, std::string("Writing the ID3v1 tag failed: ") + e.what()};
  }

  try {
    stream.Write(block.data(), kID3v1TagSize);
    // Sync and close stay inside the try so that an error they throw counts as a failed write.
    if (file) {
      file->Sync();
      file->Close();
    }
    return MP3ERR_None;
  } catch (const std::exception& e) {
    write_error_ = e.what();
    // Leave the file as it was rather than with part of a tag: cut an appended
    // block off, put a replaced one back.
    try {
      if (replacing) {
        stream.Seek(at);
        stream.Write(old.data(), kID3v1TagSize);
      } else {
        stream.SetSize(size);
      }
    } catch (const std::exception&) {
    }
    return MP3ERR_SWrite;
  }
}

TMP3Status TID3v1Tag::WriteToFile(const std::string& filename) {
  write_error_.clear();
  std::optional<TFileStream> stream;
  if (const TMP3Error opened = OpenToWrite(filename, stream, write_error_); opened != MP3ERR_None) return opened;
  return WriteBlock(*stream, &*stream);
}

// Removes one tag only, by shortening the stream by 128 bytes. The fields held in this object and
// both error texts are not changed.
TMP3Status TID3v1Tag::RemoveFromStream(TStream& stream) {
  try {
    const int64_t size = stream.Size();
    TBlock block{};
    if (const TMP3Error found = ReadLastBlock(stream, size, block); found != MP3ERR_None) return found;
    // The inner try tells a failed cut (MP3ERR_SWrite) from a failure while measuring or reading,
    // which the outer handler reports as ID3ERR_Unclassified.
    try {
      stream.SetSize(size - kID3v1TagSize);
    } catch (const std::exception&) {
      return MP3ERR_SWrite;
    }
    return MP3ERR_None;
  } catch (const std::exception& e) {
    return {ID3ERR_Unclassified, std::string("Removing the ID3v1 tag failed: ") + e.what()};
  }
}

TMP3Status TID3v1Tag::RemoveFromFile(const std::string& filename) {
  // Tested before opening, so that a missing file is reported as MP3ERR_NoFile and not as a failed
  // open.
  if (!IsRegularFile(filename)) return MP3ERR_NoFile;
  std::optional<TFileStream> stream;
  try {
    stream.emplace(filename, TFileStream::Mode::ReadWrite);
  } catch (const std::exception&) {
    return MP3ERR_FOpenRW;
  }
  return RemoveFromStream(*stream);
}

}  // namespace brim
