// Benchmark of the file list: the whole refresh sequence after adding N listed
// files (every row inspected, estimated, planned and counted), the folder walk,
// and duplicate removal over 100,000 paths. Run through bench/list.sh.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "media/duplicates.h"
#include "media/folder_walk.h"
#include "media/media_controller.h"
#include "bench/quiet_front_end.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The whole listing of n files as a drop lists them: time from the call to
// the last counter.
double TimeRefresh(const std::vector<std::string>& paths, size_t n, std::size_t& rows, std::size_t& valid) {
  brim::bench::TQuietFrontEnd quiet;
  brim::TMediaController controller(quiet, quiet);
  controller.SetOutputLayout(brim::TOutputLayout::InFolderKeepingTree);
  controller.CommitOutputFolder("/tmp/out");
  const std::vector<std::string> some(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(n));
  const auto start = Clock::now();
  controller.AddPaths(some);
  const double s = Seconds(start);
  rows = controller.RowCount();
  const brim::TColorCounts& counts = controller.Summary().counts;
  valid = static_cast<std::size_t>(counts.green + counts.yellow + counts.red);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: list_bench TONE.mp3 WORKDIR\n");
    return 2;
  }
  const fs::path tone = argv[1];
  const fs::path work = argv[2];
  const size_t total = 10000;

  // 10,000 copies of one small valid MP3, 100 per folder.
  std::vector<std::string> paths;
  for (size_t i = 0; i < total; ++i) {
    const fs::path folder = work / ("d" + std::to_string(i / 100));
    const fs::path file = folder / ("track" + std::to_string(i) + ".mp3");
    if (!fs::exists(file)) {
      fs::create_directories(folder);
      fs::copy_file(tone, file);
    }
    paths.push_back(file.string());
  }
  std::size_t rows = 0, valid = 0;
  TimeRefresh(paths, total, rows, valid);  // warms the cache; not counted

  std::printf("%-44s %10s %10s %12s\n", "refresh after adding N files", "files", "seconds", "us per file");
  double last = 0;
  for (size_t n : {1000u, 2000u, 5000u, 10000u}) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) best = std::min(best, TimeRefresh(paths, n, rows, valid));
    std::printf("%-44s %10zu %10.3f %12.1f\n", "  refresh (best of 3)", rows, best, best * 1e6 / static_cast<double>(n));
    if (valid != n) std::printf("  !! only %zu of %zu rows were valid MP3\n", valid, n);
    last = best;
  }
  std::printf("  target: 10000 files under 2 s -> %s\n", last < 2.0 ? "met" : "NOT MET");

  const auto walkStart = Clock::now();
  const auto walk = brim::WalkMp3Folder(work.string());
  std::printf("%-44s %10zu %10.3f\n", "folder walk of the same tree", walk.files.size(), Seconds(walkStart));

  // Duplicate removal: 100,000 paths, one in ten a case variant of an earlier one.
  std::vector<std::string> list;
  list.reserve(100000);
  for (size_t i = 0; i < 100000; ++i) {
    if (i % 10 == 9) {
      std::string dup = list[i - 5];
      for (auto& ch : dup) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      list.push_back(dup);
    } else {
      list.push_back("/home/user/Music/Artist " + std::to_string(i % 997) + "/Album " + std::to_string(i / 997) +
                     "/track " + std::to_string(i) + ".mp3");
    }
  }
  std::vector<std::string> accented = list;
  for (auto& p : accented) p.insert(0, "/Música");

  for (auto* variant : {&list, &accented}) {
    auto copy = *variant;
    const auto start = Clock::now();
    brim::RemoveDups(copy);
    const double s = Seconds(start);
    std::printf("%-44s %10zu %10.3f   (%zu left; target under 0.2 s -> %s)\n",
                variant == &list ? "duplicate removal, ASCII paths" : "duplicate removal, non-ASCII paths",
                variant->size(), s, copy.size(), s < 0.2 ? "met" : "NOT MET");
  }
  return 0;
}
