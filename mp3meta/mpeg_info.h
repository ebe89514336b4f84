// TMpegInfo: finds the first MPEG audio frame header of a stream that the
// frames after it confirm, and reports the stream's format, frame count and
// play time from it (with the Xing/Info or VBRI header of the first frame, when
// there is one).
//
// Failure, in short:
//   - no confirmed frame: LoadFromStream returns MPEGERR_NoFrame, Valid() false;
//   - the stream itself fails (read/seek): its TStreamError passes through;
//   - a frame is accepted but the bit rate its play time must be divided by is
//     0 (a free-format first frame without a VBR header): LoadFromStream
//     returns MPEGERR_NoFrame with a Failed status that says so. There is no
//     play time to report, so this is not a result: callers treat it exactly
//     like a failed scan. Valid() stays false and FirstHeaderPosition() -1 in
//     that case.
// A Xing/Info or VBRI header that gives no usable average (no frame count, a
// count of 0, or one so large that the average rounds to 0) is no reason to
// reject a playable stream: the frames after it are walked header to header
// (at most a fixed number of them, so the reads stay bounded) and the bit
// rate, frame count and play time are measured from them.
// A header whose counts cannot be true of the stream it stands in - more
// frames than the bytes after it could hold even at the lowest bit rate, or a
// stream size beyond the end of the file (a file cut short keeps the header
// of the whole) - is not believed either: then every frame after it is
// counted, so that the play time is that of the audio really there.
// LoadFromFile turns every one of these into a result code and never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

#include "mp3meta/mp3_error.h"
#include "mp3meta/streams.h"

namespace brim {

// One decoded 4-byte frame header.
struct TMpegFrameHeader {
  int32_t version = 0;       // 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5, 0 reserved code
  int32_t layer = 0;         // 1, 2, 3; 4 for the reserved code
  bool protection = false;   // a CRC follows the header (protection bit 0)
  int32_t bitrate = 0;       // kbit/s; 0 for free format and index 15
  int32_t samplerate = 0;    // Hz; 0 for the reserved index
  uint8_t channelmode = 0;   // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
  uint8_t extension = 0;     // mode extension bits
  bool copyright = false;
  bool original = false;
  uint8_t emphasis = 0;
  bool padding = false;
  uint16_t framelength = 0;  // bytes, padding included; 0xFFFF when it came out below 1
  bool valid = false;
};

// What a look for a Xing/Info or VBRI header in one frame found.
struct TVbrHeaderInfo {
  int32_t frames = 0;        // frame count the header states
  int64_t bytes = 0;         // stream size the header states (0: none given)
  int32_t framelength = 0;   // length of the frame that carries the header
  bool vbr = false;          // "Xing" and VBRI: true; "Info": false
  bool found = false;        // a header with a usable count
  bool found_without_count = false;  // a Xing/Info header whose count is 0 or absent
};

class TMpegInfo {
 public:
  TMpegInfo() = default;

  int64_t Filesize() const { return filesize_; }
  int32_t Version() const { return version_; }
  int32_t Layer() const { return layer_; }
  bool Protection() const { return protection_; }
  uint16_t Bitrate() const { return bitrate_; }
  int32_t Samplerate() const { return samplerate_; }
  uint8_t Channelmode() const { return channelmode_; }
  uint8_t Extension() const { return extension_; }
  bool Copyright() const { return copyright_; }
  bool Original() const { return original_; }
  uint8_t Emphasis() const { return emphasis_; }
  int32_t Frames() const { return frames_; }
  int32_t Dauer() const { return dauer_; }
  int32_t Duration() const { return dauer_; }
  // Samples per channel in each frame of the accepted stream: 384 for Layer I,
  // 1152 for Layer II and MPEG-1 Layer III, 576 for MPEG-2/2.5 Layer III. With
  // Frames() and Samplerate() this is the play time with its fraction.
  int32_t SamplesPerFrame() const {
    if (layer_ == 1) return 384;
    return layer_ == 3 && version_ != 1 ? 576 : 1152;
  }
  // True when Frames() is the count of a Xing/Info or VBRI header, false when
  // it was worked out from the stream's size or counted. An encoder that
  // writes such a header (LAME, FFmpeg's muxer) also names its delay and end
  // padding in it, which a decoder then leaves out.
  bool FramesFromHeader() const { return frames_from_header_; }
  bool Vbr() const { return vbr_; }
  bool Valid() const { return valid_; }
  int64_t FirstHeaderPosition() const { return first_header_position_; }

  // Scans from the stream's current position. Returns MP3ERR_None when a frame
  // was accepted, MPEGERR_NoFrame when none was (with a Failed Status() when
  // the one found has bit rate 0, see above). Lets the stream's own
  // TStreamError through. The stream's position afterwards is unspecified.
  //
  // A file with no frame in it is read to its end byte by byte, which takes
  // long for a large one: cancelled, when given, is asked between reads, and
  // its true answer ends the scan with MPEGERR_NoFrame and a Cancelled
  // Status(): there is no result, and no fault of the file's, so callers must
  // not take it for a file without audio.
  //
  // skip: the search for the first frame begins this many bytes after the
  // stream's position, where a decoder begins after a leading ID3v2 tag; the
  // stream size a VBR header states is still measured from the position.
  TMP3Status LoadFromStream(TStream& stream, const std::function<bool()>& cancelled = {}, int64_t skip = 0);

  // Opens the file read-only and scans it from the start: MP3ERR_NoFile when
  // there is no such regular file (a FIFO is never waited for), MP3ERR_FOpenR
  // when opening or scanning raised an error or the scan failed (bit rate 0),
  // else LoadFromStream's result.
  TMP3Status LoadFromFile(const std::string& filename);

  // Decodes the four bytes at index; a header that does not fit in the buffer
  // is invalid.
  static TMpegFrameHeader GetValidatedHeader(std::span<const uint8_t> buffer, size_t index);
  // Frame length in bytes (integer arithmetic); -2 for sample rate 0.
  static int32_t GetFramelength(int32_t version, int32_t layer, bool padding, int32_t samplerate,
                                int32_t bitrate);
  // Look for a VBR header inside the frame whose decoded header starts at index.
  static TVbrHeaderInfo GetXingHeader(const TMpegFrameHeader& header, std::span<const uint8_t> buffer,
                                      size_t index);
  static TVbrHeaderInfo GetVBRIHeader(const TMpegFrameHeader& header, std::span<const uint8_t> buffer,
                                      size_t index);

 private:
  // Takes the accepted first frame's format fields.
  void AcceptHeader(const TMpegFrameHeader& first);

  int64_t filesize_ = 0;
  int32_t version_ = 0;
  int32_t layer_ = 0;
  bool protection_ = false;
  uint16_t bitrate_ = 0;
  int32_t samplerate_ = 0;
  uint8_t channelmode_ = 0;
  uint8_t extension_ = 0;
  bool copyright_ = false;
  bool original_ = false;
  uint8_t emphasis_ = 0;
  int32_t frames_ = 0;
  int32_t dauer_ = 0;
  bool frames_from_header_ = false;
  bool vbr_ = false;
  bool valid_ = false;
  int64_t first_header_position_ = 0;
};

}  // namespace brim
