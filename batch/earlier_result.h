// Finding a row's own new file from an earlier run, so that running a batch
// again converts nothing that is done and writes over nothing that is not
// ours.
//
// A file is a row's earlier result only when all of this holds:
//   - it is a regular file (no link) that its folder lists under the row's
//     planned name or one of that name's time-stamped forms
//     ("b_05Mar16_143005.lite.mp3", "b_05Mar16_143005_2.lite.mp3"), spelled
//     exactly so: on a file system that folds letter case, "song.lite.mp3" is
//     not the name of the file listed as "Song.lite.mp3";
//   - its tags are byte for byte what copying the source's tags writes onto a
//     new file, and it carries no other (TCarriedTags);
//   - its audio begins right after its ID3v2 tag with the Xing/Info frame
//     FFmpeg's muxer writes for our conversions (its encoder field "Lavf"
//     and nothing more), at the source's sample rate and channel count, and
//     it plays as long as the source, within a second;
//   - it is not the source itself (a planned name that keeps the source's
//     own name must never find the source);
//   - no other row of the same batch has taken it.
// A file under one of those names that holds exactly the source's bytes is
// the row's earlier result as well: the copy made of a source that would not
// have got smaller. It counts as made at every rate.
// Nothing of ours is written into a new file to tell it by (no tag of our
// own, no extended attribute, which removable sticks do not keep): a new file
// carries its source's tags and nothing else.
//
// The file then records the rate it was made at: the constant bit rate of its
// audio frames, or that it is VBR ("Xing"). It does not record which VBR
// quality it was made with (the muxer writes that field as 0), so any VBR
// result counts as made at every VBR choice.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brim {

class TCarriedTags;

struct TEarlierResult {
  std::string path;  // as its folder lists it
  int64_t bytes = 0;
  bool vbr = false;  // a variable bit rate ("Xing" header)
  int kbps = 0;      // the constant rate of its audio frames, when not vbr
  bool unchanged_copy = false;  // the source's bytes as they are, at no rate of its own
  // The file as it was proven, so that a replacement goes over this file
  // only. (The inode number is used to keep rows apart, but not to tell the
  // file again later: a FUSE file system, exFAT's among them, may number a
  // file anew once it has dropped it from its cache.)
  dev_t device = 0;
  ino_t inode = 0;
  int64_t mtime_ns = 0;
};

// The row an earlier result is looked for.
struct TEarlierResultQuery {
  std::string source;      // the source's path
  std::string planned;     // its planned new path
  double seconds = 0;      // its play time, with its fraction
  int32_t samplerate = 0;  // Hz
  bool mono = false;
  // The stem its time-stamped names begin with (TimeStampedStem); "": the
  // source's name without its extension.
  std::string stem;
};

// Whether name is a time-stamped form of the planned new name of a source
// whose file name without its extension is stem: stem + "_ddMMMyy_hhmmss"
// (English month), optionally + "_<n>" for n >= 2, + ".lite" + ext; without
// lite (a planned name that keeps the source's own name) + ext alone.
bool IsTimeStampedFormOf(std::string_view name, std::string_view stem, std::string_view ext, bool lite = true);

// Whether the earlier result was made at the rate choice index (for a source
// of that sample rate): the same constant rate LAME writes for that choice,
// or VBR for a VBR choice; an unchanged copy at any.
bool MadeAtChoice(const TEarlierResult& result, int index, int32_t samplerate);

// The rate of an earlier result as the rate list words it: "80 kbps"; a VBR
// result "a VBR quality".
std::string EarlierRateText(const TEarlierResult& result);

// The search of one batch: each folder is listed once, and what a row has
// taken is never given to another. Main thread.
class TEarlierResultSearch {
 public:
  // The row's earlier result that no row has taken yet, looked for under the
  // planned name first, then the time-stamped forms in the order of their
  // names: the first one for which preferred holds, else the first found.
  std::optional<TEarlierResult> Find(const TEarlierResultQuery& row,
                                     const std::function<bool(const TEarlierResult&)>& preferred);
  // No other row is given this file.
  void Take(const TEarlierResult& result);
  // Nor the file at path (one this batch has written or taken).
  void Exclude(const std::string& path) { taken_paths_.insert(path); }

 private:
  // The names in folder, sorted (none when it cannot be listed).
  const std::vector<std::string>& NamesIn(const std::string& folder);
  std::optional<TEarlierResult> Prove(const TEarlierResultQuery& row, const std::string& path, TCarriedTags& tags);
  // The file at path as the row's unchanged copy, when it is one.
  std::optional<TEarlierResult> ProveCopy(const TEarlierResultQuery& row, const std::string& path);

  std::map<std::string, std::vector<std::string>> folders_;
  std::set<std::string> taken_paths_;
  std::set<std::pair<dev_t, ino_t>> taken_files_;
};

// Moves the complete unfinished file over the earlier result it replaces,
// only while the name still holds the file that was proven (a regular file on
// the same file system, of the same size and modification time). Returns 0; ESTALE when the name no longer
// holds that file (gone, or another one put there), the unfinished file then
// keeping its name; or the errno of a failed move.
int ReplaceEarlierResult(const std::string& unfinished, const TEarlierResult& earlier);

}  // namespace brim
