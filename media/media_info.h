// The media list's rows: one per listed file, with typed values. The grid,
// the batch and the command line make their texts from the same values.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brim {

// The texts the list shows for a row's type.
inline constexpr const char* kTypeMp3 = "mp3";
inline constexpr const char* kTypeNotValid = "Not valid";
inline constexpr const char* kTypeResizeError = "Error resizing file.";

// What the estimate of a new file needs of its source, learned when the row
// is inspected, so that choosing another rate estimates again without reading
// any file. All zero for a row that is not valid. A source whose frame count
// comes from a Xing/Info header was written by an encoder that names its delay
// and end padding there: the decoder leaves them out and LAME, adding its own,
// writes as many frames again. Without such a header the decoder gives every
// sample of every frame, and LAME's delay and padding add about 1152 samples.
struct TSizeBasis {
  int64_t samples = 0;      // play time in samples per channel: frames x samples per frame
  bool gapless = false;     // the frame count came from a Xing/Info/VBRI header (see below)
  int32_t samplerate = 0;   // Hz; the new file keeps the source's sample rate
  bool mono = false;        // single channel; the new file keeps the channel count
  int64_t id3v2Bytes = 0;   // header and frames of the ID3v2 tag as it is written again; 0: none
  bool id3v2Padded = false; // the source's ID3v2 tag had padding, so the copy pads the new one
  bool id3v1 = false;       // an ID3v1 tag is copied (128 bytes)
  int64_t appended_bytes = 0;  // an ID3v2 tag after the audio, carried byte for byte; 0: none

  bool operator==(const TSizeBasis&) const = default;
};

// What a row is.
enum class TRowType {
  Mp3,          // usable MP3 audio
  NotValid,     // no usable MP3 audio (or no file)
  ResizeError,  // usable, but its conversion failed in the last batch
};

// Where a row stands after the last batch. A new batch starts every row
// afresh (Planned).
enum class TRowState {
  Planned,        // not converted (yet): its new size is the estimate
  Converted,      // its new file was written: the new size is the real one
  DoneBefore,     // its new file was there from an earlier run and was kept
  Failed,         // "Error resizing file."
  SkippedLarger,  // would not have got smaller, and the user chose to skip it
  NameTooLong,    // its planned new name is longer than its folder allows: it cannot be converted
  OtherRun,       // another run was converting it into the same folder: left to that run
  // Would not have got smaller: its source's bytes go unchanged to its new
  // name, so its new size is its source's size.
  CopyPlanned,
  Copied,         // its new file is its source's bytes, copied unchanged
};

// A row's progress, which a conversion's worker sets while the main thread
// shows it: -1 for none, else a percentage. Copies take the value as it is.
class TRowProgress {
 public:
  TRowProgress() = default;
  TRowProgress(const TRowProgress& other) : value_(other.Get()) {}
  TRowProgress& operator=(const TRowProgress& other) {
    Set(other.Get());
    return *this;
  }
  int Get() const { return value_.load(std::memory_order_relaxed); }
  void Set(int percent) { value_.store(percent, std::memory_order_relaxed); }

 private:
  std::atomic<int> value_{-1};
};

// One listed file: what its source is, what its new file will be, and where
// its conversion stands. Texts are made from these where they are shown.
struct TMediaRow {
  std::string source;  // the path as the dialog, the walk or the drop gave it
  // The added folder whose walk found it, as it was named; "" for a file
  // named on its own.
  std::string added_under;
  int64_t size = -1;   // bytes; -1 when the file cannot be opened
  int32_t seconds = 0;  // whole seconds of play time; 0 for a row that is not valid
  TRowType type = TRowType::NotValid;
  std::string new_path;  // the planned new path; empty for a row that is not valid
  int64_t new_size = 0;  // the estimate, or the new file's real size once it is there
  TRowState state = TRowState::Planned;
  std::string reason;   // why its conversion failed (state Failed)
  TSizeBasis basis;     // what the estimate needs of the source (not shown)
  TRowProgress progress;

  // Whether the row's new size counts in the new total: not for a row that
  // failed, was skipped or cannot get its new name.
  bool CountsInNewTotal() const {
    return state != TRowState::Failed && state != TRowState::SkippedLarger && state != TRowState::NameTooLong;
  }
};

using TMediaRows = std::vector<TMediaRow>;

// The type as the list shows it: "mp3", "Not valid" or "Error resizing file.".
const char* RowTypeText(TRowType type);
// The new path as the list shows it: "Not valid" for a row that has none.
const std::string& NewPathText(const TMediaRow& row);

}  // namespace brim
