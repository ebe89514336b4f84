/*
 * Formats an image file as exFAT, attaches it to a loop device and mounts that, stopping at the
 * first failure; destruction unmounts and detaches whatever was reached.
 */
#include "support/exfat_folder.h"

#include <fstream>

#include "support/test_support.h"

namespace brim::test {

namespace fs = std::filesystem;

TExfatFolder::TExfatFolder(const fs::path& dir) : image_(dir / "exfat.img"), mount_(dir / "stick") {
  fs::create_directories(mount_);
  { std::ofstream(image_.string()).close(); }
  fs::resize_file(image_, 64 << 20);
  if (RunProgram({"/usr/sbin/mkfs.exfat", image_.string()}, &error_) != 0) return;
  std::string device;
  if (RunProgram({"/usr/sbin/losetup", "--find", "--show", image_.string()}, &device) != 0) {
    error_ += device;
    return;
  }
  // Keeps only the first line, so "/dev/loop0\n" becomes "/dev/loop0".
  device_ = device.substr(0, device.find('\n'));
  if (RunProgram({"/usr/sbin/mount.exfat-fuse", device_, mount_.string()}, &error_) != 0) return;
  mounted_ = true;
}

TExfatFolder::~TExfatFolder() {
  if (mounted_) RunProgram({"/usr/bin/umount", mount_.string()});
  // Detaches even when mounting failed, and after umount, because a mounted device stays busy.
  if (!device_.empty()) RunProgram({"/usr/sbin/losetup", "--detach", device_});
}

}  // namespace brim::test
