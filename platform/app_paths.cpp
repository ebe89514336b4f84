#include "platform/app_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace brim {
namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// "/a/b/" and "/a/b" name the same folder; keep one "/" between the parts.
std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string AccountHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] != '\0')
    return found->pw_dir;
  return "";
}

std::string ConfigFolder() {
  const std::string xdg = Env("XDG_CONFIG_HOME");
  // A relative value is to be ignored: it would move with the current folder.
  if (!xdg.empty() && xdg.front() == '/') return WithoutTrailingSlashes(xdg);
  std::string home = HomeFolder();
  if (!home.empty()) {
    home = WithoutTrailingSlashes(home);
    return (home == "/" ? "" : home) + "/.config";
  }
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return ec ? "." : WithoutTrailingSlashes(cwd.string());
}

}  // namespace

std::string HomeFolder() {
  std::string home = Env("HOME");
  return home.empty() ? AccountHome() : home;
}

std::string GetIniPath() {
  std::string folder = ConfigFolder();
  if (folder.back() != '/') folder += '/';
  return folder + "Brimtavel/Brimtavel.ini";
}

bool CreateParentFolders(const std::string& filePath) {
  // The system reads a name only up to a NUL: the folders it would create
  // are not the ones asked for.
  if (filePath.find('\0') != std::string::npos) return false;
  const fs::path folder = fs::path(filePath).parent_path();
  if (folder.empty()) return true;  // a bare name lives in the current folder
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

}  // namespace brim
