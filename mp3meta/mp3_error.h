// Result codes of every operation of the MP3 metadata classes, and where the
// text of an unexpected error goes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace brim {

enum TMP3Error : uint8_t {
  MP3ERR_None = 0,
  MP3ERR_NoFile = 1,
  MP3ERR_FOpenCrt = 2,
  MP3ERR_FOpenR = 3,
  MP3ERR_FOpenRW = 4,
  MP3ERR_FOpenW = 5,
  MP3ERR_SRead = 6,
  MP3ERR_SWrite = 7,
  ID3ERR_Cache = 8,
  ID3ERR_NoTag = 9,
  ID3ERR_Invalid_Header = 10,
  ID3ERR_Compression = 11,
  ID3ERR_Unclassified = 12,
  MPEGERR_NoFrame = 13,
};

// An unexpected error inside a tag operation becomes ID3ERR_Unclassified and
// its message goes to this reporter. The front end sets it (the window shows a
// message box on its main thread); by default the text goes to standard error.
using TMP3ErrorReporter = std::function<void(const std::string& message)>;
void SetMP3ErrorReporter(TMP3ErrorReporter reporter);  // empty restores the default
void ReportMP3Error(const std::string& message);

}  // namespace brim
