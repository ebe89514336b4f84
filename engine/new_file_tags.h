// What a new file carries around its audio: the tags of its source. They are
// read from the source before the new file is created and written with the
// audio through the new file's one descriptor, so that every byte of the new
// file is written once and no other file is needed on the way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"

namespace brim {

class TSourceFile;
class TStream;

class TNewFileTags {
 public:
  virtual ~TNewFileTags() = default;

  // Reads the tags from the conversion's source, open. Ok, or why they
  // cannot be read, naming the source: the run then fails before it creates
  // the new file.
  virtual TStatus ReadFrom(const TSourceFile& source) = 0;

  // Whether the bytes before the audio depend on what follows them (a tag
  // padded up to a size of the whole file): the new file's audio is then
  // held in memory until it is complete.
  virtual bool LeadDependsOnAudio() const = 0;
  // The bytes before the audio. following holds what comes after them - the
  // audio, then Tail() - when LeadDependsOnAudio(), else nothing. Ok, or
  // why the bytes cannot be made.
  virtual TStatus Lead(TStream& following, std::vector<uint8_t>& bytes) = 0;
  // The bytes after the audio.
  virtual const std::vector<uint8_t>& Tail() const = 0;
};

}  // namespace brim
