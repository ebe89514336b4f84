// Claiming the path of a new file before it is written, so that two
// conversions (or another program) never write one file at once: the file is
// created exclusively, and whoever created it owns the name.
#pragma once

#include <functional>
#include <string>

namespace brim {

enum class TClaimResult {
  Claimed,  // the file was created empty and is ours
  Taken,    // something (file, folder or link) is already there
  Error,    // it cannot be created (no folder, no permission, ...)
};

// Creates the file at path with O_CREAT | O_EXCL (a link at the path counts as
// taken, also a dangling one) and closes it again.
TClaimResult ClaimOutputFile(const std::string& path);

// path with "_<n>" put before its ".lite.mp3" ending (or before its extension):
// /Out/b_05Mar16_143005.lite.mp3, 2 -> /Out/b_05Mar16_143005_2.lite.mp3.
std::string NumberedVariant(const std::string& path, int n);

struct TClaimedPath {
  std::string path;      // the path to convert to
  bool claimed = false;  // false: nothing could be created; the conversion will fail there
};

// The path a conversion writes to: the planned path when nothing is there and
// it can be claimed; otherwise the time-stamped name, and when that is taken
// too, a numbered variant of it. An error other than "taken" stops the search
// and returns the path tried, unclaimed.
TClaimedPath ClaimConversionOutput(const std::string& planned,
                                   const std::function<std::string()>& time_stamped);

}  // namespace brim
