/*
 * Makes one two-second tone with ffmpeg on first use and copies it wherever a test wants an MP3;
 * it also builds and removes a folder chain nested too deep for one path. Both chain functions
 * step down through directory descriptors, one name at a time, and must agree on name and depth.
 */
#include "media_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace brim::test {

const std::filesystem::path& ToneFixture() {
  static std::unique_ptr<TTempDir> dir;
  static std::filesystem::path file;
  if (file.empty()) {
    dir = std::make_unique<TTempDir>();
    file = dir->path() / "tone.mp3";
    TToneSpec tone;
    tone.seconds = 2;
    tone.bitrate = "128k";
    if (!MakeToneMp3(file, tone)) {
      ADD_FAILURE() << "ffmpeg could not make the fixture";
      std::abort();
    }
  }
  return file;
}

namespace {
// One name stays under Linux's 255-byte limit, while 20 x 251 = 5020 bytes exceed the 4096 of a
// path.
const std::string kLongName(250, 'd');
constexpr int kChainDepth = 20;  // about 5000 bytes of path
}  // namespace

void MakeTooDeepChain(const std::filesystem::path& parent) {
  int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(dir, 0);
  for (int depth = 0; depth < kChainDepth; ++depth) {
    ASSERT_EQ(::mkdirat(dir, kLongName.c_str(), 0755), 0);
    const int next = ::openat(dir, kLongName.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(dir);
    ASSERT_GE(next, 0);
    dir = next;
  }
  ::close(dir);
}

void RemoveTooDeepChain(const std::filesystem::path& parent) {
  std::vector<int> fds{::open(parent.c_str(), O_RDONLY | O_DIRECTORY)};
  for (int depth = 0; depth < kChainDepth - 1; ++depth)
    fds.push_back(::openat(fds.back(), kLongName.c_str(), O_RDONLY | O_DIRECTORY));
  // Deepest first, since only an empty folder can be removed.
  for (auto it = fds.rbegin(); it != fds.rend(); ++it) {
    ::unlinkat(*it, kLongName.c_str(), AT_REMOVEDIR);
    ::close(*it);
  }
}

void CopyTone(const std::filesystem::path& to) {
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(ToneFixture(), to, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace brim::test
