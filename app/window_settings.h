// The settings file between two runs: what the window restores at start-up
// and writes back when it closes, as a plain value that is read and written
// without a window.
//
// The file keeps the layout older versions wrote: UTF-16LE with FF FE,
//   [Settings]   Bitrate, SaveToSource, JointStereo, RelativePath, DontShowVBRWarning,
//                SkipConverted (newer; a file without it reads as on),
//                TreeBelowAdded, OriginalNames (newer still, off when missing;
//                written once on, so a file that never had them keeps its lines)
//   [OutputPath] Path0, Path1, ... (the folder history, newest first)
// and two newer sections, which a file without them reads as unknown:
//   [Folders]    AddFiles, AddFolder (where those dialogs last took a choice from)
//   [Window]     Left, Top, Width, Height (the client area), Maximized
// Whatever else a user put in it stays where it was.
#pragma once

#include <string>
#include <vector>

#include "media/bitrate_table.h"

namespace brim {

struct TWindowSettings {
  // The rate choice, an index into the 24 choices; a stored value outside
  // them, or no number at all, reads as the default.
  int bitrate = kDefaultBitrateChoice;
  // The folder history, newest first. Reading stops at the first missing
  // "PathN" key; a folder holding a NUL is left out.
  std::vector<std::string> output_paths;
  bool save_to_source = false;
  bool joint_stereo = false;
  bool relative_path = false;
  // The device choices: "Keep the folder tree below each added folder" and
  // "Keep the original file names".
  bool tree_below_added = false;
  bool original_names = false;
  bool dont_show_vbr_warning = false;
  // "Skip files converted before".
  bool skip_converted = true;

  // The folders the "Add Files" and "Add Folder" dialogs open in next ("":
  // none yet). A folder holding a NUL reads as none.
  std::string add_files_folder;
  std::string add_folder_folder;
  // The window's normal size and place (its client area, in screen
  // coordinates) and whether it was maximized. Read only when all four
  // numbers are there and the size is positive; known says so.
  struct TPlace {
    bool known = false;
    int left = 0, top = 0, width = 0, height = 0;
    bool maximized = false;
    bool operator==(const TPlace&) const = default;
  } place;

  bool operator==(const TWindowSettings&) const = default;
};

// What path holds; a missing or unreadable file, or a missing key, gives the
// defaults above.
TWindowSettings LoadWindowSettings(const std::string& path);

// Writes settings into path, creating its folders, and keeps every other
// section and key of an existing file in place. A dialog folder that is not
// known and a place that is not known are not written (what the file had
// stays). A folder the file cannot hold
// (a line break, a NUL, bytes that are not UTF-8) is left out without leaving
// a gap. An existing file the settings file cannot read (see TIniFile) is
// left as it is, and so is a file that is no settings file of ours: one
// that holds none of the sections above (another program's INI file, any
// other text), or, through a symbolic link, one that is empty. A link to a
// settings file of ours (kept in a dotfiles folder, say) is written through,
// and stays a link. A read-only file, and one that would grow past what is
// read (see TIniFile::UpdateFile), are left too.
// Returns false when nothing was written; why (when given) then says why,
// naming the file, or is empty when there is nothing to tell the user (the
// folder could not be made).
bool SaveWindowSettings(const TWindowSettings& settings, const std::string& path, std::string* why = nullptr);

}  // namespace brim
