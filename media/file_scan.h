// What the list learns from each file: is it usable MPEG audio, how long does
// it play, how large is it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "media/media_info.h"
#include "mp3meta/streams.h"

namespace brim {

// Opens the file read-only and scans it for MPEG audio. A file that cannot be
// opened, whose scan fails with an error (a zero bit rate among them) or that
// is not valid MPEG audio is "Not valid". cancelled is asked while a long scan
// reads; its true answer ends the scan with cancelled set (and no result).
// The file is opened once and read in blocks of 64 KiB: its first block, the
// block where the audio begins after a leading ID3v2 tag (the tag's pictures
// are skipped, not read) and, with the tags, its last block - a few reads in
// all. Only a file whose frames cannot be found there, or whose VBR header
// cannot be believed, is read further.
struct TMpegScan {
  bool opened = false;
  bool valid = false;
  int32_t duration = 0;  // whole seconds; 0 unless valid
  int64_t size = -1;     // bytes, from the open file (links followed); -1 unless opened
  TSizeBasis basis;      // samples, sample rate, channels; the tags only from InspectMpegFile
  bool cancelled = false;  // the cancel check stopped it: nothing is known of the file
};
TMpegScan ScanMpegFile(const std::string& path, const std::function<bool()>& cancelled = {});

// ScanMpegFile, and for a valid file also the tags a new file receives from
// it (basis.id3v2Bytes, basis.id3v2Padded, basis.id3v1, basis.appended_bytes):
// the ID3v2 tag's header and each of its frame headers, and the last bytes
// (the whole tag for a rare one unsynchronised as a whole). This is what the
// list learns of each file, from one open.
TMpegScan InspectMpegFile(const std::string& path, const std::function<bool()>& cancelled = {});
// The same for a stream that is open already (opened is then true).
TMpegScan InspectMpegStream(TStream& stream, const std::function<bool()>& cancelled = {});

// The ID3v2 tag at the start of stream as a copy writes it again onto a new
// file. bytes: before padding, the 10-byte header and every frame the reader
// keeps (no extended header); 0 when there is no tag. A tag that is
// unsynchronised as a whole counts at its full size. padded: whether the copy
// pads it, which it does when the reader found padding after the frames
// (anything that does not start like a frame ID before the tag's end, a
// footer too) or could not read the frames at all; a tag whose last frame
// ends at the tag's end, or whose frames stop at one that runs past it, is
// written without.
struct TCarriedId3v2 {
  int64_t bytes = 0;
  bool padded = false;
};
TCarriedId3v2 CarriedId3v2(TStream& stream);

// Size in bytes of the file the path leads to (symbolic links followed, as
// the file is opened), or -1 when it cannot be opened.
int64_t GetFileSizeSymLink(const std::string& AFileName);

}  // namespace brim
