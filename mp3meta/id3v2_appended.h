// An ID3v2 tag appended after the audio, before an ID3v1 tag when there is
// one. It is carried as its bytes, unchanged: it is read from one file and
// put at the same place in another.
//
// Where such a tag is found. mp3meta otherwise reads tags only at fixed
// places (an ID3v2 tag at offset 0, an ID3v1 tag in the last 128 bytes), and
// an appended tag has no fixed place, so only what ends exactly where the
// audio ends (the file's end, or the start of its ID3v1 tag) counts:
//   - a 2.4 tag with a footer: the footer "3DI" fills the last 10 bytes before
//     that end, and the header "ID3" it points back to has the same version
//     and size;
//   - a tag without a footer (2.2, 2.3, 2.4): a header "ID3" of a known
//     version with a syncsafe size whose tag ends exactly there, looked for in
//     the last kAppendedSearchBytes bytes before that end (the earliest such
//     header when there are several). A larger tag without a footer is not
//     found and stays part of what the file holds before its end.
// A tag never counts as appended when it starts at offset 0 or inside the
// leading ID3v2 tag.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mp3meta/mp3_error.h"
#include "mp3meta/streams.h"

namespace brim {

inline constexpr int64_t kAppendedSearchBytes = 256 * 1024;

struct TAppendedTagPlace {
  int64_t start = 0;  // offset of its "ID3" header
  int64_t end = 0;    // just after its last byte: where the ID3v1 tag (or the file) begins
  bool footer = false;
};

// Finds the appended tag of stream (see above). Stream errors are thrown.
// Without searching, only a tag with a footer is found: that costs two small
// reads, where the search reads up to kAppendedSearchBytes.
std::optional<TAppendedTagPlace> FindAppendedID3v2(TStream& stream, bool searchWithoutFooter = true);

class TID3v2AppendedTag {
 public:
  // MP3ERR_None with the tag's bytes, ID3ERR_NoTag, MP3ERR_SRead (the stream
  // failed, or there was not enough memory for the tag). The file variant
  // adds MP3ERR_NoFile and MP3ERR_FOpenR. A read that could not be done
  // (MP3ERR_SRead, MP3ERR_FOpenR) leaves no tag and says why in ReadError().
  TMP3Error ReadFromStream(TStream& stream);
  TMP3Error ReadFromFile(const std::string& filename);
  // Why the last read could not be done, naming the file; empty after a read
  // that was done, with or without a tag.
  const std::string& ReadError() const { return read_error_; }

  bool Exists() const { return place_.has_value(); }
  // Where it was found: offset of its header, whether it has a footer.
  int64_t Offset() const { return place_ ? place_->start : -1; }
  bool HasFooter() const { return place_ && place_->footer; }
  // Its bytes, header to footer.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // Version byte of its header (2, 3 or 4); 0 without a tag.
  uint8_t MajorVersion() const { return bytes_.size() > 3 ? bytes_[3] : 0; }

  // Puts the bytes read after the audio of filename: in place of the appended
  // tag it has, else at the end of its audio, before its ID3v1 tag. The file
  // keeps its ID3v1 tag. MP3ERR_None, MP3ERR_NoFile, MP3ERR_FOpenRW,
  // MP3ERR_SWrite (the file is put back as it was as far as it allows).
  TMP3Error WriteToFile(const std::string& filename);
  // Why the last write failed, naming the file; empty after a success.
  const std::string& WriteError() const { return write_error_; }

 private:
  std::optional<TAppendedTagPlace> place_;
  std::vector<uint8_t> bytes_;
  std::string read_error_;
  std::string write_error_;
};

}  // namespace brim
