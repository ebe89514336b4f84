// The few file-system steps the core shares: what is at a path, the text of a
// failed call, hidden names beside a file, and moving a finished file to its
// name without ever replacing what is there.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/result.h"

namespace brim {

// "what 'path': reason", the reason being the C library's text for err.
std::string ErrnoText(const std::string& what, const std::string& path, int err);

// "'path' is not a regular file": why a FIFO, a device or a socket is not
// read as a source.
std::string NotRegularFileText(const std::string& path);

// Opens the regular file at path (links followed) for reading without ever
// waiting in open: a FIFO would wait there for a writer, for good and deaf to
// signals. A FIFO, device, socket or folder is refused after opening, so what
// is checked is the very file that is read, whatever the name leads to later.
// Returns the descriptor (close-on-exec, reads that block as usual) with its
// status in st, or why not, naming the file.
TResult<int> OpenRegularFileToRead(const std::string& path, struct stat& st);

// The path made absolute (a relative one taken from the current folder) and
// tidied without changing what it names: "." and repeated "/" go, and so
// does a ".." together with the name before it when that name is a folder
// of its own. After a symbolic link, ".." leads to the parent of the link's
// target, not back to where the link is, so the part before such a ".." is
// resolved as the kernel resolves it. Links anywhere else, a file name's own
// included, stay as written, and so do the names of a path without "..". A
// ".." after a name that is missing or no folder is kept with all that
// follows it (the path names nothing then). Like lexically_normal, the
// result ends in "/" when the path ended in "/", "." or "..".
std::string AbsolutePath(const std::string& path);

// Something is at the path, a link included (also one that leads nowhere);
// links are not followed.
bool PathTaken(const std::string& path);
// Something is at the path, links followed (a dangling link is nothing).
bool FileExists(const std::string& path);
bool IsRegularFile(const std::string& path);  // links followed
// Both paths lead to one file (links followed; a hard link or another name
// for it included). False when either leads nowhere.
bool IsSameFile(const std::string& a, const std::string& b);
bool IsFolder(const std::string& path);       // links followed
// Size of the file the path leads to, -1 when there is none.
int64_t FileSize(const std::string& path);

// A hidden name in the folder of path: "." + the file name + suffix. The file
// name is cut (at a character boundary) so that the result fits the file
// system's limit of 255 bytes per name.
std::string HiddenSiblingName(const std::string& path, const std::string& suffix);

// Renames from to to, failing with EEXIST when anything is at to (a link
// included). Where the file system cannot rename that way, the file is linked
// to its new name and the old name removed; where it has no links either, the
// name is checked and then renamed, which another program could race in the
// moment between. Returns 0 or the errno of the failure.
int RenameNoReplace(const std::string& from, const std::string& to);

// Flushes the file at path to the disk (links not followed). Returns 0 or errno.
int SyncFile(const std::string& path);
// Flushes the folder that holds path, so that a rename in it survives a power
// cut. Failures are not reported: the data itself is already safe.
void SyncFolderOf(const std::string& path);

}  // namespace brim
