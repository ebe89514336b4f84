// The "Add Folder..." walk: every "*.mp3" file under a folder and all its
// subfolders, less the files this program writes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brim {

// A folder below the walked one that the walk went past because it could not
// be read.
struct TSkippedFolder {
  std::string folder;  // its path as the walk built it
  std::string reason;  // the system's text for why ("Permission denied")
};

struct TFolderWalkResult {
  std::vector<std::string> files;  // in walk order
  // Subfolders that could not be read, in walk order; everything else was
  // walked. Set when ok is true.
  std::vector<TSkippedFolder> skipped_folders;
  bool ok = true;
  bool cancelled = false;  // stopped by the cancel check (ok is false, no error)
  std::string error;       // set when ok is false: the folder and the reason
};

// A name this program gives its new files: it ends in ".lite.mp3", the
// letters compared without regard to case. A walk never takes such a file,
// so a folder that holds earlier results can be added again without
// converting them a second time.
bool IsResultName(std::string_view fileName);

// Walks depth first in the file system's own listing order (readdir order,
// never sorted): a subfolder is entered as soon as it is met. Names beginning
// with a dot are not skipped. Symbolic links are followed; a folder already
// entered in this walk (same device and inode) is not entered again, so a link
// that loops back into the tree ends. A file's path is the walked folder's
// path with "/" added if missing, then its name. A file is taken when its name
// matches "*.mp3" and is no result name (IsResultName).
// A subfolder that cannot be read (no permission, gone meanwhile, path too
// long) is left out with all it holds and named in skipped_folders; the walk
// goes on with the rest. Only when the folder itself cannot be read does the
// walk fail: ok is false and files is empty, so a caller changes nothing.
// cancelled is asked for every entry; its true answer ends the walk the same
// way, with cancelled set.
TFolderWalkResult WalkMp3Folder(const std::string& folder, const std::function<bool()>& cancelled = {});

// The same walk, handing each file to found as soon as its folder has been
// read, in the same order, instead of collecting them: a listing can show
// and inspect the first files while the walk goes on. The result's files
// stay empty. When the folder itself cannot be read, found is never called.
TFolderWalkResult WalkMp3Folder(const std::string& folder, const std::function<void(std::string)>& found,
                                const std::function<bool()>& cancelled);

// How many skipped folders SkippedFoldersText names before "and N more".
inline constexpr std::size_t kSkippedFoldersListed = 10;

// One message for the user about the folders one listing went past: how many,
// then one line per folder with its reason (at most kSkippedFoldersListed,
// then how many more), so a large tree with many closed folders still gives
// a box that fits the screen.
std::string SkippedFoldersText(const std::vector<TSkippedFolder>& skipped);

}  // namespace brim
