#include "media_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace brim::test {

const std::filesystem::path& ToneFixture() {
  static std::unique_ptr<TTempDir> dir;
  static std::filesystem::path file;
  if (file.empty()) {
    dir = std::make_unique<TTempDir>();
    file = dir->path() / "tone.mp3";
    TToneSpec spec;
    spec.seconds = 2;
    spec.bitrate = "128k";
    if (!MakeToneMp3(file, spec)) {
      ADD_FAILURE() << "ffmpeg could not make the fixture";
      std::abort();
    }
  }
  return file;
}

void CopyTone(const std::filesystem::path& to) {
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(ToneFixture(), to, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace brim::test
