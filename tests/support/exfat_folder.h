// A small exFAT file system of a test's own on a loop device, mounted with
// exfat-fuse: it folds letter case as a USB stick does ("song.lite.mp3" opens
// "Song.lite.mp3"), refuses the characters \ : * ? " < > | and control
// characters in names, and keeps no hard links. Needs root, as the tests run.
#pragma once

#include <filesystem>
#include <string>

namespace brim::test {

class TExfatFolder {
 public:
  // Makes dir/exfat.img and mounts it on dir/stick.
  explicit TExfatFolder(const std::filesystem::path& dir);
  ~TExfatFolder();
  TExfatFolder(const TExfatFolder&) = delete;
  TExfatFolder& operator=(const TExfatFolder&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Error() const { return error_; }
  const std::filesystem::path& Path() const { return mount_; }

 private:
  std::filesystem::path image_, mount_;
  std::string device_, error_;
  bool mounted_ = false;
};

}  // namespace brim::test
