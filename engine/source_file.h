// The source of one conversion, opened once. The decoder reads it and the tag
// readers read it through the same open file, so the tags a new file carries
// come from the very file its audio came from, even when the name has been
// given to another file meanwhile. What the file was at opening (its identity,
// size and modification time) is kept, so that a source replaced or written
// to during its conversion is noticed before its result is published.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/result.h"

namespace brim {

class TSourceFile {
 public:
  TSourceFile() = default;
  ~TSourceFile();
  TSourceFile(const TSourceFile&) = delete;
  TSourceFile& operator=(const TSourceFile&) = delete;

  // Opens path read-only (closing what was open before), without ever
  // waiting in open: only a regular file is taken. False when it cannot be
  // opened or is no regular file (a FIFO, a device), saying why, naming the
  // file ("'/m/a.mp3' is not a regular file").
  TStatus Open(const std::string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  // The open descriptor, for reading the file's bytes as they are (pread
  // leaves it where it is); -1 while nothing is open.
  int Fd() const { return fd_; }

  // A name that reaches the opened file itself, whatever has happened to its
  // path since: "/proc/self/fd/N". Empty while nothing is open.
  std::string OpenedFileName() const;

  // Empty while the file at Path() is still the file opened, with the size and
  // modification time it had at opening; otherwise why not, naming the file:
  // "'/m/a.mp3' changed during its conversion: its size went from 4000 to
  // 5000 bytes".
  std::string ChangeSinceOpen() const;

 private:
  std::string path_;
  int fd_ = -1;
  struct stat opened_ {};
};

}  // namespace brim
