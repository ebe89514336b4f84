// The options "plan" and "convert" share, and building the media list from
// their PATH arguments exactly as the window does for a drop.
#pragma once

#include <string>
#include <vector>

#include "media/media_controller.h"

namespace brim::cli {

struct TListOptions {
  int rate = 7;             // --rate: index of the 24 choices
  bool toSource = true;     // --to-source (the default when --out is absent)
  std::string out;          // --out DIR ("" when not given)
  bool keepTree = false;    // --keep-tree (needs --out)
  int jobs = 0;             // --jobs N; the number of cores when not given
  bool json = false;        // --json
  std::vector<std::string> paths;
};

// Which of the shared options a command takes; the others are usage errors.
struct TListOptionSet {
  bool json = true;
  bool jobs = true;
};

// Parses args. On a usage error returns false and sets error to a message
// that names the bad argument (unknown option, bad --rate text, missing value,
// --keep-tree without --out, no PATH, ...). "--" ends the options.
bool ParseListOptions(const std::vector<std::string>& args, const TListOptionSet& accepted,
                      TListOptions& options, std::string& error);

// A --rate value: an index 0..23, the exact text ("128 kbps",
// "VBR Quality 2, High Quality"), or a short form "128k" / "V2". -1 if none.
int ParseRateChoice(const std::string& text);

// Puts the options into the controller (rate choice and output location; the
// output folder goes through the history as a committed box text does) and
// lists the PATHs as one drop: one refresh over all of them.
struct TListBuildResult {
  std::vector<std::string> ignored;  // PATHs neither a ".mp3" name nor a folder
  bool walkFailed = false;           // a folder could not be walked (already reported)
};
TListBuildResult BuildList(brim::TMediaController& controller, const TListOptions& options);

// A front end for the command line: no dialogs, errors on standard error.
class TCliMediaFrontEnd : public brim::IMediaFrontEnd {
 public:
  void ReportWalkError(const std::string& message) override;
};

}  // namespace brim::cli
