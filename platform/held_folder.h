// A folder held open while files are written in it. Once it is open, every
// step in it - creating, renaming, removing, looking at a name - is taken
// relative to the open folder, never through its path again: a folder
// renamed, or replaced by a link to somewhere else while a batch runs, still
// gets its files, and nothing lands where the link leads. Folders beneath it
// are reached one name at a time without ever leaving it.
#pragma once

#include <string>

#include "platform/result.h"

namespace brim {

class THeldFolder {
 public:
  THeldFolder() = default;
  ~THeldFolder();
  THeldFolder(THeldFolder&& other) noexcept;
  THeldFolder& operator=(THeldFolder&& other) noexcept;
  THeldFolder(const THeldFolder&) = delete;
  THeldFolder& operator=(const THeldFolder&) = delete;

  // Opens the folder at path as the user named it (links in it followed).
  // path is kept to name the folder in messages. A failure says
  // "cannot open the folder '<path>': <reason>" and keeps the errno.
  static TResult<THeldFolder> Open(const std::string& path);

  // The folder relative ("a/b", "" for this folder itself) beneath this one,
  // the missing ones made on the way when create is set. No step leaves this
  // folder: a name that is a link leading out of the folder it is in, or
  // "..", is refused (errno EXDEV, or ELOOP where the kernel cannot resolve
  // beneath a folder and every link is refused). shown is the path of the
  // result for messages; a failure says "cannot open the folder '<shown>':
  // <reason>" and keeps the errno.
  TResult<THeldFolder> Beneath(const std::string& relative, bool create, const std::string& shown) const;

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  // The folder's path as the user named it, ending in "/" ("" for the
  // current folder named by "").
  const std::string& Shown() const { return shown_; }

  // A path that leads to name in this very folder, wherever it is now, for
  // code that only takes paths: "/proc/self/fd/7/name". Valid while this
  // object is open.
  std::string PathOf(const std::string& name) const;
  // path with this folder's PathOf form replaced by the folder's shown path,
  // for a message that names a file in it.
  std::string ShownText(std::string text) const;

  // Something (a link included) is at name.
  bool Taken(const std::string& name) const;
  // Removes the file name (a link itself, never what it leads to). 0 or errno.
  int Remove(const std::string& name) const;
  // Renames from to to in this folder, never over anything (EEXIST). 0 or errno.
  int RenameNoReplace(const std::string& from, const std::string& to) const;
  // Renames from over to. 0 or errno.
  int Rename(const std::string& from, const std::string& to) const;
  // Flushes the folder, so that a rename in it survives a power cut.
  void Sync() const;

 private:
  THeldFolder(int fd, std::string shown);
  int fd_ = -1;
  std::string shown_;
};

}  // namespace brim
