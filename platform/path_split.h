// Splitting a path into its folder and its file name: the one place that
// decides where a name begins, for the core and its front ends alike.
//
// Paths are taken as bytes and split at the last "/"; nothing is resolved,
// so "a/../b" has the folder "a/../" and the name "b".
#pragma once

#include <string>
#include <string_view>

namespace brim {

// The file name: everything after the last "/" (the whole path when it has
// none, "" when it ends in "/").
std::string_view FileNamePart(std::string_view path);
// The folder: everything up to and including the last "/" ("" when none).
std::string_view FolderPart(std::string_view path);
// The folder as a path that can be opened: FolderPart without its last "/",
// "/" for a name in the root and "." for a name without any folder.
std::string FolderToOpen(std::string_view path);
// The folder that holds folder, with its "/": "/a/b/" and "/a/b" give "/a/",
// "/a" gives "/", and "/" (or a name without any "/") gives "".
std::string_view ParentFolder(std::string_view folder);

}  // namespace brim
