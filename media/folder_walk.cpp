#include "media/folder_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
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

// Reads one folder's entries in the order the file system lists them; 0, or
// the errno of the failure (the entries are then incomplete). The folder is
// closed before its subfolders are entered, so a deep tree holds one
// descriptor at a time.
int ListFolder(const std::string& folder, std::vector<TEntry>& entries, const std::function<bool()>& cancelled,
               bool& stopped) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return errno;
  const std::string prefix = WithTrailingSlash(folder);
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      const int readError = errno;
      ::closedir(dir);
      return readError;
    }
    if (cancelled && cancelled()) {
      ::closedir(dir);
      stopped = true;
      return 0;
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
  TWalker(const std::function<bool()>& check, const std::function<void(std::string)>& take)
      : cancelled(check), found(take) {}
  const std::function<bool()>& cancelled;
  const std::function<void(std::string)>& found;  // when set, files go here instead
  std::set<std::pair<dev_t, ino_t>> visited;
  std::vector<std::string> files;
  std::vector<TSkippedFolder> skipped;
  std::string error;
  bool stopped = false;

  // The folder the user named must be readable; below it, a folder that is
  // not is passed over (nothing of it is taken, not even the entries read
  // before a failing readdir) and named. Returns whether the walk goes on.
  bool PassOver(const std::string& folder, int err, bool top) {
    if (top) {
      error = WalkError(folder, err);
      return false;
    }
    skipped.push_back({folder, std::strerror(err)});
    return true;
  }

  // False when the walk ends: an unreadable top folder, or the cancel check.
  bool Walk(const std::string& folder, bool top) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return PassOver(folder, errno, top);
    // A folder reached a second time (a link back up the tree, or a second
    // link to the same folder) is not walked again.
    if (!visited.insert({st.st_dev, st.st_ino}).second) return true;

    std::vector<TEntry> entries;
    const int err = ListFolder(folder, entries, cancelled, stopped);
    if (stopped) return false;
    if (err != 0) return PassOver(folder, err, top);
    const std::string prefix = WithTrailingSlash(folder);
    for (const auto& e : entries) {
      if (e.isFolder) {
        if (!Walk(prefix + e.name, false)) return false;
      } else if (MatchesMp3Mask(e.name) && !IsResultName(e.name)) {
        if (found)
          found(prefix + e.name);
        else
          files.push_back(prefix + e.name);
      }
    }
    return true;
  }
};

}  // namespace

TFolderWalkResult WalkMp3Folder(const std::string& folder, const std::function<bool()>& cancelled) {
  return WalkMp3Folder(folder, {}, cancelled);
}

TFolderWalkResult WalkMp3Folder(const std::string& folder, const std::function<void(std::string)>& found,
                                const std::function<bool()>& cancelled) {
  TFolderWalkResult result;
  TWalker walker(cancelled, found);
  if (folder.empty()) {
    result.ok = false;
    result.error = WalkError(folder, ENOENT);
    return result;
  }
  if (!walker.Walk(folder, true)) {
    result.ok = false;
    result.cancelled = walker.stopped;
    result.error = std::move(walker.error);
    return result;
  }
  result.files = std::move(walker.files);
  result.skipped_folders = std::move(walker.skipped);
  return result;
}

bool IsResultName(std::string_view fileName) {
  constexpr std::string_view kResult = ".lite.mp3";
  return fileName.size() >= kResult.size() &&
         EqualsIgnoringAsciiCase(fileName.substr(fileName.size() - kResult.size()), kResult);
}

std::string SkippedFoldersText(const std::vector<TSkippedFolder>& skipped) {
  std::string text = skipped.size() == 1
                         ? std::string("One folder could not be read and was skipped")
                         : std::to_string(skipped.size()) + " folders could not be read and were skipped";
  text += "; everything else was added.\n";
  const std::size_t listed = std::min(skipped.size(), kSkippedFoldersListed);
  for (std::size_t i = 0; i < listed; ++i) text += "\n'" + skipped[i].folder + "': " + skipped[i].reason;
  if (skipped.size() > listed) text += "\n... and " + std::to_string(skipped.size() - listed) + " more.";
  return text;
}

}  // namespace brim
