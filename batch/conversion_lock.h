// Runs that share a folder. Several windows and command lines may convert the
// same sources into one folder at once; each conversion of a source into a
// planned name is claimed in that folder first, so that no two runs ever do
// the same one. The claim is a lock on one byte of a hidden lock file in the
// folder (an open-file-description lock, which the kernel drops when the
// run ends in any way, also when it is killed), at an offset made from the
// source and the planned name. The unfinished file of a conversion carries
// the same key in its name, so a run can tell an unfinished file that a live
// run is writing from one a run that is gone left behind, and remove only the
// latter.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/result.h"

namespace brim {

class THeldFolder;

// The lock file every run that converts into a folder shares. It is removed
// by the last run that leaves it.
inline constexpr const char* kConversionLockName = ".brimtavel-lock";

// The key of converting the source file (device, inode) to the planned name.
uint64_t ConversionKey(dev_t device, ino_t inode, const std::string& planned_name);

// The unfinished file's name for a conversion to planned_name under key:
// ".b.lite.mp3.<16 hex digits>.brimtavel-part" (the planned name cut so that
// it fits 255 bytes).
std::string UnfinishedNameForKey(const std::string& planned_name, uint64_t key);

class TConversionLock {
 public:
  // What a try to take a key came to.
  enum class TTake {
    Taken,     // this run holds the key until the lock goes away
    OtherRun,  // a live run (this one or another) holds it now
  };

  TConversionLock() = default;
  ~TConversionLock();  // releases the key; the last holder removes the lock file
  TConversionLock(TConversionLock&& other) noexcept;
  TConversionLock& operator=(TConversionLock&&) = delete;
  TConversionLock(const TConversionLock&) = delete;
  TConversionLock& operator=(const TConversionLock&) = delete;

  // Tries to take key in folder without waiting. On a file system that
  // cannot lock, the key counts as taken (nothing can be shared there).
  // folder must stay open as long as the lock is held. A lock file that
  // cannot be opened or locked fails: "cannot create a file in '<folder>':
  // <reason>", with the errno kept.
  brim::TResult<TTake> Take(const THeldFolder& folder, uint64_t key);
  void Release();

 private:
  friend int RemoveLeftoverUnfinishedFiles(const THeldFolder& folder);
  // Take with a lock of type: F_WRLCK to convert, F_RDLCK to remove what a
  // stopped run left (which waits for no other remover).
  brim::TResult<TTake> TakeAs(short type, const THeldFolder& folder, uint64_t key);

  const THeldFolder* folder_ = nullptr;
  int fd_ = -1;
};

// Converting the source at source_path into planned_name in folder, claimed
// for this run: the key is taken (or which run holds it), and an unfinished
// file a run that is gone left under this conversion's name is removed. Fails
// as Take does when the lock file cannot be used.
struct TConversionClaim {
  TConversionLock lock;
  TConversionLock::TTake taken = TConversionLock::TTake::OtherRun;
  std::string unfinished;         // Taken: the name this conversion's unfinished file gets
  bool removed_leftover = false;   // one was there, left by a run that is gone
};
TResult<TConversionClaim> ClaimConversion(const THeldFolder& folder, const std::string& source_path,
                                          const std::string& planned_name);

// Removes the unfinished files in folder whose conversion no live run holds
// (of runs that were killed, or of a machine that lost power): the
// unfinished files themselves and the temporary files their tags were being
// written through. Returns how many were removed.
int RemoveLeftoverUnfinishedFiles(const THeldFolder& folder);

}  // namespace brim
