/*
 * Splits paths by searching the bytes for the last slash; the string_view results point into the
 * caller's text, which must outlive them.
 */
#include "platform/path_split.h"

namespace brim {

std::string_view FileNamePart(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderPart(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string FolderToOpen(std::string_view path) {
  const std::string_view folder = FolderPart(path);
  if (folder.empty()) return ".";
  // A non-empty folder part ends in its slash, so length 1 can only be the root.
  if (folder.size() == 1) return "/";
  return std::string(folder.substr(0, folder.size() - 1));
}

std::string_view ParentFolder(std::string_view folder) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  return FolderPart(folder);
}

}  // namespace brim
