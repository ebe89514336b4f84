// The options "plan" and "convert" share, and building the media list from
// their PATH arguments (and a list of names read with --files-from) exactly as
// the window does for a drop.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/media_controller.h"
#include "media/size_fit.h"

namespace brim::cli {

struct TListOptions {
  int rate = brim::kDefaultBitrateChoice;  // --rate: index of the 24 choices
  bool to_source = true;     // --to-source (the default when --out is absent)
  std::string out;          // --out DIR ("" when not given)
  bool keep_tree = false;    // --keep-tree (needs --out)
  bool tree_below_added = false;  // --tree-below-added (needs --out; not with --keep-tree)
  bool original_names = false;    // --original-names (needs --out)
  int jobs = 0;             // --jobs N; the number of cores when not given
  bool json = false;        // --json
  std::string files_from;    // --files-from FILE ("-": standard input; "" when not given)
  bool nul_separated = false;  // -0: the names in FILE end in NUL, not in a new line
  // --fit SIZE or --fit free: the rate is the one the new files fit at.
  std::optional<brim::TFitTarget> fit;
  // The PATH arguments, then the names read from --files-from.
  std::vector<std::string> paths;
};

// Which of the shared options a command takes; the others are usage errors.
struct TListOptionSet {
  bool json = true;
  bool jobs = true;
};

// Parses args and reads the --files-from list into paths. On a usage error
// returns false and sets error to a message that names the bad argument
// (unknown option, bad --rate text, missing value, --keep-tree,
// --tree-below-added or --original-names without --out, no PATH, a list that cannot be read or has a broken plan row, ...). "--"
// ends the options.
bool ParseListOptions(const std::vector<std::string>& args, const TListOptionSet& accepted,
                      TListOptions& options, std::string& error);

// The names of a --files-from list. Without nul, one name a line, and a line
// that begins with "{" is a row of "plan --json": its "path" (or, for a name
// that is not UTF-8, its "path_hex") is the name, and the summary object adds
// nothing. With nul the records end in NUL (find -print0) and each is a name
// as it is. Empty records are skipped either way. On a broken plan row returns
// false with error naming its line.
bool ParseNameList(std::string_view text, bool nul, std::vector<std::string>& names, std::string& error);

// A --rate value: an index 0..23, the exact text ("128 kbps",
// "VBR Quality 2, High Quality"), or a short form "128k" / "V2". -1 if none.
int ParseRateChoice(const std::string& text);

// Puts the options into the controller (rate choice and output location; the
// output folder is committed as a typed one is) and lists the PATHs as one
// drop: one refresh over all of them.
struct TListBuildResult {
  std::vector<std::string> ignored;  // PATHs neither a ".mp3" name nor a folder
  bool walk_failed = false;           // a folder could not be walked (already reported)
  // Subfolders passed over because they could not be read (already warned
  // of); the rest was listed, and the command ends with exit status 1.
  std::size_t skipped_folders = 0;
  bool Incomplete() const { return walk_failed || skipped_folders > 0 || !ignored.empty(); }
  // Why --tree-below-added or --original-names cannot be used with this
  // --out and these PATHs (TMediaController::DeviceChoicesRefusal); the
  // command then ends as a usage error, before anything is converted.
  std::string device_refusal;
};
TListBuildResult BuildList(brim::TMediaController& controller, const TListOptions& options);

// --fit: the highest constant rate at which the new files of the listed rows
// fit (leave_out_larger: those that would not get smaller are to be skipped;
// copy_larger: they are to be copied unchanged, at their own sizes).
// When one does, it becomes the rate and the fit's line goes to line_out;
// with nothing to convert that says so there and the rate stays. When not
// even the lowest rate fits, or the free space cannot be measured, the line
// goes to standard error and false is returned: the command does nothing
// more and ends with exit status 1. fit holds what was found.
bool ApplyFit(brim::TMediaController& controller, const TListOptions& options, bool leave_out_larger,
              std::ostream& line_out, brim::TFitResult& fit, bool copy_larger = false);

// The command line has no one to ask: files and folders are answered
// "cancelled", files that would not get smaller, files converted before at
// another rate and new files that do not fit as the options say, and errors
// go to standard error.
class TCliPrompts final : public brim::IUserPrompts {
 public:
  // convert --skip-larger: SkipThem; --copy-larger: CopyUnchanged.
  brim::TLargerFilesAnswer larger_files = brim::TLargerFilesAnswer::ConvertAnyway;
  // convert --replace: Replace; otherwise they are kept.
  brim::TEarlierResultsAnswer earlier_results = brim::TEarlierResultsAnswer::Keep;
  // What the last question about earlier results said (0: none was asked).
  int earlier_count = 0;
  std::string earlier_rate;
  // convert --no-space-check: ConvertAnyway; otherwise nothing starts.
  brim::TSpaceAnswer space_answer = brim::TSpaceAnswer::Cancel;
  // The file system the last question about space was about (none: not asked).
  std::optional<brim::TSpaceNeed> short_of_space;

  std::optional<std::vector<std::string>> ChooseFiles() override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(brim::TFolderChoice) override { return std::nullopt; }
  void ShowError(const std::string& text) override;
  brim::TLargerFilesAnswer AskAboutLargerFiles(int) override { return larger_files; }
  brim::TEarlierResultsAnswer AskAboutEarlierResults(int count, const std::string& earlier_rate,
                                                     const std::string&) override {
    earlier_count = count;
    this->earlier_rate = earlier_rate;
    return earlier_results;
  }
  brim::TSpaceAnswer AskAboutSpace(const brim::TSpaceNeed& need) override {
    short_of_space = need;
    return space_answer;
  }
  // One warning line per folder, so a script can read every one of them.
  void ShowSkippedFolders(const std::vector<brim::TSkippedFolder>& skipped) override;
};

// The counters, totals and output folder are printed once at the end (by
// "plan"), not followed while the list is built.
class TCliListView final : public brim::IListView {
 public:
  void ShowSummary(const brim::TListSummary&) override {}
  void ShowFilesCount(const std::string&) override {}
  void ShowOutputFolder(const std::string&, const std::vector<std::string>&) override {}
};

}  // namespace brim::cli
