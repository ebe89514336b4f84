#include "media/folder_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "media/path_text.h"
#include "platform/file_ops.h"

namespace brim {

namespace {

struct TEntry {
  std::string name;
  bool isFolder = false;
};

std::string WalkError(const std::string& folder, int error) {
  return ErrnoText("cannot read the folder", folder, error);
}

// Reads one folder's entries in the order the file system lists them. The
// folder is closed before its subfolders are entered, so a deep tree holds one
// descriptor at a time.
bool ListFolder(const std::string& folder, std::vector<TEntry>& entries, std::string& error,
                const std::function<bool()>& cancelled, bool& stopped) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    error = WalkError(folder, errno);
    return false;
  }
  const std::string prefix = WithTrailingSlash(folder);
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      const int readError = errno;
      ::closedir(dir);
      if (readError != 0) {
        error = WalkError(folder, readError);
        return false;
      }
      return true;
    }
    if (cancelled && cancelled()) {
      ::closedir(dir);
      stopped = true;
      return false;
    }
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    TEntry e{name, false};
    if (entry->d_type == DT_DIR) {
      e.isFolder = true;
    } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      // Links are followed; a dangling link stays a (file) entry.
      struct stat st {};
      e.isFolder = ::stat((prefix + e.name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back(std::move(e));
  }
}

struct TWalker {
  explicit TWalker(const std::function<bool()>& check) : cancelled(check) {}
  const std::function<bool()>& cancelled;
  std::set<std::pair<dev_t, ino_t>> visited;
  std::vector<std::string> files;
  std::string error;
  bool stopped = false;

  bool Walk(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
      error = WalkError(folder, errno);
      return false;
    }
    // A folder reached a second time (a link back up the tree, or a second
    // link to the same folder) is not walked again.
    if (!visited.insert({st.st_dev, st.st_ino}).second) return true;

    std::vector<TEntry> entries;
    if (!ListFolder(folder, entries, error, cancelled, stopped)) return false;
    const std::string prefix = WithTrailingSlash(folder);
    for (const auto& e : entries) {
      if (e.isFolder) {
        if (!Walk(prefix + e.name)) return false;
      } else if (MatchesMp3Mask(e.name)) {
        files.push_back(prefix + e.name);
      }
    }
    return true;
  }
};

}  // namespace

TFolderWalkResult WalkMp3Folder(const std::string& folder, const std::function<bool()>& cancelled) {
  TFolderWalkResult result;
  TWalker walker(cancelled);
  if (folder.empty()) {
    result.ok = false;
    result.error = WalkError(folder, ENOENT);
    return result;
  }
  if (!walker.Walk(folder)) {
    result.ok = false;
    result.cancelled = walker.stopped;
    result.error = std::move(walker.error);
    return result;
  }
  result.files = std::move(walker.files);
  return result;
}

}  // namespace brim
