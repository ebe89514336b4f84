// The "Add Folder..." walk: every "*.mp3" file under a folder and all its
// subfolders.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brim {

struct TFolderWalkResult {
  std::vector<std::string> files;  // in walk order
  bool ok = true;
  bool cancelled = false;  // stopped by the cancel check (ok is false, no error)
  std::string error;       // set when ok is false: the folder and the reason
};

// Walks depth first in the file system's own listing order (readdir order,
// never sorted): a subfolder is entered as soon as it is met. Names beginning
// with a dot are not skipped. Symbolic links are followed; a folder already
// entered in this walk (same device and inode) is not entered again, so a link
// that loops back into the tree ends. A file's path is the walked folder's
// path with "/" added if missing, then its name.
// An unreadable folder anywhere (gone, no permission, path too long) fails the
// whole walk: ok is false and files is empty, so a caller changes nothing.
// cancelled is asked for every entry; its true answer ends the walk the same
// way, with cancelled set.
TFolderWalkResult WalkMp3Folder(const std::string& folder, const std::function<bool()>& cancelled = {});

}  // namespace brim
