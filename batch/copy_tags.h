// Copying the tags of a source file onto the file made from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/new_file_tags.h"
#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_appended.h"
#include "mp3meta/id3v2_tag.h"
#include "platform/result.h"

namespace brim {

class TSourceFile;
class TStream;

// Copies the tags of the file at source onto the file at dest, each only when
// the source has it: an ID3v2 tag appended after the audio (its bytes, after
// dest's audio), the ID3v1 tag, then the ID3v2 tag at the start. The source
// is only read; a source without tags leaves dest as it is. dest must exist
// and be another file than source (the same file is refused untouched), and
// a tag that cannot be read (the source cannot be opened or read, not enough
// memory for a large cover) or written (a full disk, dest gone) fails the copy: a new file without the tags it should carry, or
// with part of them, is no result. Every tag is read before any is written:
// one that cannot be read leaves dest as it was. A failure's text says which
// tag and why, naming the file; an unexpected error in the tag code on the
// way makes it Unexpected, with the alert for the front end.
TStatus CopyTags(const std::string& source, const std::string& dest);

// The tags of a converted source for its new file (TTranscoder::Tags), so that
// the new file is written once, tags and all: read through the open source
// its audio comes from before the new file is created, then the ID3v2 tag
// goes before the audio - byte for byte what CopyTags puts onto the same
// file without tags, padding included - and the appended ID3v2 tag and the
// ID3v1 tag after it. Nothing else is written anywhere. A source that
// changes during its conversion is its caller's to notice
// (TSourceFile::ChangeSinceOpen), before the new file is published.
class TConvertedTags final : public TNewFileTags {
 public:
  // Every tag is read, or the reason names the source by its path.
  TStatus ReadFrom(const TSourceFile& source) override;
  // With a padded ID3v2 tag: its padding fills the whole file up to a
  // multiple of 2048 bytes.
  bool LeadDependsOnAudio() const override;
  TStatus Lead(TStream& following, std::vector<uint8_t>& bytes) override;
  const std::vector<uint8_t>& Tail() const override { return tail_; }
  // The alert of an unexpected error met by ReadFrom or Lead (the Alert() of
  // the status it returned), kept for the batch to hand to its front end;
  // empty when there was none.
  const std::string& Alert() const { return alert_; }

 private:
  TStatus Fail(TStatus status);

  std::string shown_;
  std::string alert_;
  TID3v2Tag id3v2_;
  std::vector<uint8_t> tail_;  // the appended ID3v2 tag, then the ID3v1 tag
};

// What copying the tags of one source leaves on a new file, read once from
// the source, to tell whether a file carries exactly those tags and no
// others. Nothing is written: the bytes a copy would write are built in
// memory and compared with the file's.
class TCarriedTags {
 public:
  // Reads the source's tags as CopyTags reads them. Failed when the source
  // cannot be opened (or its ID3v1 tag not be built).
  TStatus ReadFrom(const std::string& source);

  // Whether file holds exactly what CopyTags leaves on a new file made from
  // the source: the ID3v2 tag at its start byte for byte with its padding,
  // the appended ID3v2 tag and the ID3v1 tag at its end, and no tag the
  // source lacks. audioStart is where the bytes after the ID3v2 tag begin.
  // A file that cannot be read carries nothing.
  bool CarriedBy(TStream& file, int64_t& audioStart);

 private:
  TID3v2Tag id3v2_;
  TID3v1Tag id3v1_;
  TID3v2AppendedTag appended_;
  std::vector<uint8_t> id3v1Bytes_;  // the block a copy writes; empty without a tag
};

}  // namespace brim
