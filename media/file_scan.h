// What the list learns from each file: is it usable MPEG audio, how long does
// it play, how large is it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace brim {

// Opens the file read-only and scans it for MPEG audio. A file that cannot be
// opened, whose scan fails with an error (a zero bit rate among them) or that
// is not valid MPEG audio is "Not valid". cancelled is asked while a long scan
// reads; its true answer throws TScanCancelled (mp3meta/mpeg_info.h).
struct TMpegScan {
  bool opened = false;
  bool valid = false;
  int32_t duration = 0;  // whole seconds; 0 unless valid
};
TMpegScan ScanMpegFile(const std::string& path, const std::function<bool()>& cancelled = {});

// Size in bytes of the file the path leads to (symbolic links followed, as
// the file is opened), or -1 when it cannot be opened.
int64_t GetFileSizeSymLink(const std::string& AFileName);

}  // namespace brim
