// Replacing a file whole, so that whatever fails on the way, the file is
// either the old one or the complete new one and never a mix of the two.
//
// The new content goes into a hidden file beside the target, in the same
// folder (a rename cannot cross file systems). Commit flushes that file to
// the disk, renames it over the target and then flushes the folder, so that
// after a power cut the name leads to the new file only if its bytes made it
// to the disk too. Until Commit has worked, the target is not touched; a
// TAtomicFile that goes away without a Commit takes its hidden file with it.
// A program that is stopped on the way cannot: RemoveLeftoverTempFiles clears
// what it left at the next save.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/result.h"

namespace brim {

class TAtomicFile {
 public:
  struct TOptions {
    // The hidden file is "." + the target's name + suffix + "-" and six
    // random letters or digits (see HiddenSiblingName for long names).
    std::string suffix = ".new";
    // The mode the hidden file is created with (the umask applies). A target
    // that exists hands its own mode on instead; this is the mode of a file
    // that did not exist before.
    mode_t create_mode = 0666;
    // Also hand the target's owner and group on, where the system allows it;
    // where it does not, the new file belongs to us as any new file would.
    bool keep_owner = false;
  };

  // Creates the hidden file at once, in the folder of the file the target
  // leads to: a symbolic link is followed, the file it leads to is replaced
  // and the link itself stays. The hidden file is locked (flock) for as long
  // as this object holds it open, so others can tell it is in use. Check
  // IsOpen(): when the file could not be created, Error() says why.
  explicit TAtomicFile(const std::string& target);
  TAtomicFile(const std::string& target, const TOptions& options);
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }

  // Appends count bytes to the new file. False when they could not all be
  // written (or an earlier step failed); the file is then of no use.
  bool Write(const void* data, size_t count);
  // Flush, rename over the target, flush the folder. False when the target
  // could not be replaced; it is then as it was.
  bool Commit();

  // The file being replaced, links resolved.
  const std::string& Target() const { return target_; }
  // The hidden file ("" when it could not be created).
  const std::string& TempPath() const { return temp_; }
  // What failed first, naming the file and the system's reason: "cannot
  // create a file beside 'T'", "cannot write 'H'", "cannot flush 'H'",
  // "cannot close 'H'" or "cannot replace 'T'" followed by ": reason".
  // Empty while everything has worked.
  const std::string& Error() const { return error_; }

 private:
  void Fail(const std::string& what, const std::string& path, int err);

  std::string target_;
  std::string temp_;
  std::string error_;
  int fd_ = -1;
  bool committed_ = false;
};

// Replaces target whole with bytes through a TAtomicFile. Failed, saying
// why, when the target was left as it was.
TStatus ReplaceFileAtomically(const std::string& target, const std::vector<unsigned char>& bytes,
                              const TAtomicFile::TOptions& options);

// Removes the hidden files that writers of target with these options left
// when they were stopped before Commit: entries beside the file target leads
// to whose names have exactly the hidden file's form (the suffix, "-" and six
// letters or digits), that are regular files, that no live TAtomicFile holds
// locked, and that were last changed at least min_age ago (a writer between
// creating its file and locking it, or between closing and renaming it, is
// not mistaken for a leftover). Returns how many were removed.
int RemoveLeftoverTempFiles(const std::string& target, const TAtomicFile::TOptions& options,
                            std::chrono::seconds min_age);

}  // namespace brim
