// Benchmark of "Fit into…": choosing the rate for 20,000 listed rows, beside
// the pass a change of rate makes over the same rows (one estimate per row,
// the counters and totals), which is what a user waits for after choosing a
// rate by hand. Run through bench/fit.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bench/quiet_front_end.h"
#include "media/bitrate_table.h"
#include "media/media_controller.h"
#include "media/size_fit.h"

using Clock = std::chrono::steady_clock;

namespace {

double Millis(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

template <typename F>
double BestOf(int rounds, F&& f) {
  double best = 1e18;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    f();
    best = std::min(best, Millis(start));
  }
  return best;
}

}  // namespace

int main() {
  constexpr int kRows = 20000;
  // A library as varied as the estimate knows them: every MPEG sample rate,
  // mono and stereo, 30 s to 10 min, with and without tags and covers. No
  // file exists: the rows are "looked at" by a stand-in, as the window's
  // tests list rows of known sizes.
  static constexpr int32_t kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
  std::map<std::string, brim::TMpegScan> scans;
  std::vector<std::string> paths;
  for (int i = 0; i < kRows; ++i) {
    brim::TMpegScan scan;
    scan.opened = scan.valid = true;
    const int32_t rate = kRates[i % 9];
    const int64_t seconds = 30 + (i * 37) % 570;
    scan.duration = static_cast<int32_t>(seconds);
    scan.basis.samplerate = rate;
    scan.basis.samples = seconds * rate;
    scan.basis.mono = i % 3 == 0;
    scan.basis.gapless = i % 2 == 0;
    scan.basis.id3v1 = i % 4 != 0;
    scan.basis.id3v2Bytes = i % 5 == 0 ? 0 : 200 + (i % 7) * 30000;
    scan.basis.id3v2Padded = i % 2 == 1;
    scan.size = seconds * 24000 + scan.basis.id3v2Bytes;
    const std::string path = "/library/d" + std::to_string(i / 100) + "/track" + std::to_string(i) + ".mp3";
    scans[path] = scan;
    paths.push_back(path);
  }
  brim::bench::TQuietFrontEnd quiet;
  brim::TMediaController controller(quiet, quiet);
  controller.SetOutputLayout(brim::TOutputLayout::InFolder);
  controller.CommitOutputFolder("/tmp/brimtavel-fit-bench/");
  controller.SetFileInspector(
      [&scans](const std::string& path, const std::function<bool()>&) { return scans.at(path); });
  controller.AddPaths(paths);
  controller.SetFileInspector({});
  const brim::TMediaRows& rows = controller.Rows();
  std::printf("== Brimtavel: fitting %zu rows (best of 20) ==\n", rows.size());

  int64_t total96 = 0;
  for (const auto& row : rows) total96 += brim::EstimateNewSize(row.basis, brim::kDefaultBitrateChoice);
  brim::TFitResult fit;
  const auto fit_into = [&](int64_t limit) {
    return BestOf(20, [&] { fit = brim::FitIntoSize(rows, limit, {}); });
  };
  std::printf("%-58s %10s  %s\n", "what", "ms", "result");
  const double plain = BestOf(20, [&] {
    int64_t sum = 0;
    for (const auto& row : rows) sum += brim::EstimateNewSize(row.basis, brim::kDefaultBitrateChoice);
    if (sum != total96) std::printf("!! estimates differ\n");
  });
  std::printf("%-58s %10.3f  %s\n", "compare: one plain estimate pass (one rate, every row)", plain, "");
  const double set_rate = BestOf(20, [&] { controller.SetRate(brim::kDefaultBitrateChoice); });
  std::printf("%-58s %10.3f  %s\n", "compare: choosing a rate by hand (SetRate: estimate + totals)", set_rate, "");
  double t = fit_into(std::numeric_limits<int64_t>::max());
  std::printf("%-58s %10.3f  %s\n", "fit, best case (320 kbps fits: one pass)", t, brim::FitResultText(fit, ".").c_str());
  t = fit_into(total96);
  std::printf("%-58s %10.3f  %s\n", "fit into the 96 kbps total (8 passes)", t, brim::FitResultText(fit, ".").c_str());
  const double worst = fit_into(1);
  std::printf("%-58s %10.3f  %s\n", "fit, worst case (nothing fits: all 14 passes)", worst,
              brim::FitResultText(fit, ".").c_str());
  brim::TFitResult whole;
  const double op = BestOf(20, [&] {
    whole = controller.FitNewFiles({false, total96}, {});
  });
  std::printf("%-58s %10.3f  %s\n", "the window's operation (FitNewFiles) into the 96 kbps total", op,
              brim::FitResultText(whole, ".").c_str());
  std::printf("target: %d rows well under 100 ms -> %s (worst case %.1f ms)\n", kRows,
              worst < 100.0 ? "met" : "NOT MET", worst);
  return 0;
}
