// The media list: one row per listed MP3 file, seven text columns and the
// size basis, all of equal length. Every value that anything shows is text so
// that the grid, the batch and the command line read the very same forms; the
// size basis is only read by the estimate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brim {

// Fixed texts of the list's columns. Comparisons against them ignore the case
// of the letters a to z only (see EqualsIgnoringAsciiCase).
inline constexpr const char* kTypeMp3 = "mp3";
inline constexpr const char* kTypeNotValid = "Not valid";
inline constexpr const char* kTypeResizeError = "Error resizing file.";
inline constexpr const char* kNoProgress = "-1";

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
  int64_t appendedBytes = 0;  // an ID3v2 tag after the audio, carried byte for byte; 0: none

  bool operator==(const TSizeBasis&) const = default;
};

// What a row is, read from its type column.
enum class TRowType { Mp3, NotValid, ResizeError };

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
};

// A progress text as a number: the percentage, or -1 for "-1" (no progress).
// The column holds whole numbers only; anything else reads as 0.
int ProgressValue(std::string_view text);

struct AllMediaInfo {
  std::vector<std::string> InPath;       // source path as given by the dialog, the walk or the drop
  std::vector<std::string> InSize;       // 64-bit byte count, "-1" when the file cannot be opened
  std::vector<std::string> InLen;        // play time in whole seconds, "0" for a row that is not valid
  std::vector<std::string> InType;       // "mp3", "Not valid" or "Error resizing file."
  std::vector<std::string> OutPath;      // planned new path (".lite.mp3") or "Not valid"
  std::vector<std::string> OutSize;      // estimated new size in bytes (64-bit here, never wraps)
  std::vector<std::string> OutProgress;  // "-1" or a percentage; guarded by the progress lock
  // The row's state after a batch; rows past its end are Planned.
  std::vector<TRowState> OutState;
  std::vector<TSizeBasis> InBasis;       // what the estimate needs of the source (not shown)

  std::size_t Count() const { return InPath.size(); }

  // Empties the columns in field order.
  void Clear() {
    InPath.clear();
    InSize.clear();
    InLen.clear();
    InType.clear();
    OutPath.clear();
    OutSize.clear();
    OutProgress.clear();
    OutState.clear();
    InBasis.clear();
  }

  // The row's type. The texts compare without regard to the case of a to z;
  // any text other than "mp3" and "Error resizing file." is not valid.
  TRowType TypeOf(std::size_t row) const;
  // The row's progress as a number (-1: none); the caller holds the progress lock.
  int ProgressOf(std::size_t row) const;
  TRowState StateOf(std::size_t row) const { return row < OutState.size() ? OutState[row] : TRowState::Planned; }
  // Whether the row's new size counts in the new total: not for a row that
  // failed, was skipped or cannot get its new name.
  bool CountsInNewTotal(std::size_t row) const {
    const TRowState s = StateOf(row);
    return s != TRowState::Failed && s != TRowState::SkippedLarger && s != TRowState::NameTooLong;
  }

  // True when every column has as many entries as InPath (the state after
  // every completed list operation).
  bool InStep() const {
    const std::size_t n = InPath.size();
    return InSize.size() == n && InLen.size() == n && InType.size() == n && OutPath.size() == n &&
           OutSize.size() == n && OutProgress.size() == n && InBasis.size() == n;
  }
};

}  // namespace brim
