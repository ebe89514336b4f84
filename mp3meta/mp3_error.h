// Result codes of every operation of the MP3 metadata classes, and the status
// a tag operation returns with its code.
#pragma once

#include <cstdint>
#include <string>

#include "platform/result.h"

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

// What a tag operation or a frame scan returns: its result code, and
// Status(): Ok, or - after an unexpected error met on the way (a fault that
// no file explains, or a stream of the ID3v1 tag's failing, or a tag too
// large to be written) - an Unexpected status whose Alert() the front end
// shows the user as it stands; a scan stopped by its cancel check is
// Cancelled, and one that found a frame without a play time Failed.
// Why a read or a write could not be done, naming the file, stays with the
// tag (ReadError(), WriteError()): that is the reason a batch row shows.
class TMP3Status {
 public:
  TMP3Status(TMP3Error code = MP3ERR_None) : code_(code) {}  // NOLINT: a bare code met nothing unexpected
  TMP3Status(TMP3Error code, const std::string& alert) : code_(code), status_(TStatus::Unexpected(alert, alert)) {}
  TMP3Status(TMP3Error code, TStatus status) : code_(code), status_(std::move(status)) {}

  TMP3Error Code() const { return code_; }
  const TStatus& Status() const { return status_; }
  bool Unexpected() const { return status_.Code() == TStatusCode::Unexpected; }

  friend bool operator==(const TMP3Status& status, TMP3Error code) { return status.code_ == code; }

 private:
  TMP3Error code_ = MP3ERR_None;
  TStatus status_;
};

}  // namespace brim
