// Choosing the name of a new file so that no two conversions of a batch, and
// nothing already on the disk, ever share one. The new file is written under
// a hidden unfinished name first (engine/new_file.h); the name claimed here is
// where it goes once it is complete, and that move never replaces anything,
// so a name taken meanwhile by another program only moves the file on to the
// next name of its series.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>

namespace brim {

// path with "_<n>" put before its ".lite.mp3" ending (or before its extension):
// /Out/b_05Mar16_143005.lite.mp3, 2 -> /Out/b_05Mar16_143005_2.lite.mp3.
std::string NumberedVariant(const std::string& path, int n);

// Whether something (a link included) is at a path; PathTaken unless the
// folder is looked at otherwise (held open, see platform/held_folder.h).
using TNameTaken = std::function<bool(const std::string& path)>;

// The names the conversions of one batch have claimed. Any thread.
class TOutputClaims {
 public:
  void Clear();
  // Claims path when it is free: nothing is there on the disk (a link counts,
  // also one that leads nowhere) and no conversion has claimed it before.
  bool TryClaim(const std::string& path, const TNameTaken& taken = {});
  // Claims path whatever is there: a file this batch will write over (an
  // earlier result it replaces), which no other conversion may take.
  void Hold(const std::string& path);

 private:
  std::mutex mutex_;
  std::unordered_set<std::string> claimed_;
};

// A conversion's name and where it stands in its series: the planned name,
// then the time-stamped one, then numbered variants of that ("_2", "_3", ...).
struct TClaimedPath {
  std::string path;     // the name claimed (the last one tried when none was free)
  bool claimed = false;
  std::string stamped;  // the time-stamped name the series goes on from
  int step = 0;         // 0 planned, 1 time-stamped, n >= 2 its n-th variant
};

// Claims the first free name of the series. time_stamped gives the
// time-stamped name (asked once).
TClaimedPath ClaimConversionOutput(const std::string& planned,
                                   const std::function<std::string()>& time_stamped,
                                   TOutputClaims& claims, const TNameTaken& taken = {});

// Claims the next free name of the series after the one in target, whose name
// turned out to be taken when the file was to get it. False when the series
// has run out (after the 1000th variant).
bool ClaimNextName(TClaimedPath& target, TOutputClaims& claims, const TNameTaken& taken = {});

}  // namespace brim
