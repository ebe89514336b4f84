// Benchmark of the window, run through bench/window.sh on the offscreen
// platform. Each mode is one process and prints "key value..." lines that the
// script puts side by side with the core's own figures:
//
//   startup window|bare INI        main() to the first event-loop turn after the
//                                  first paint (bare: an empty QMainWindow,
//                                  what any Qt Widgets window costs)
//   refresh LIST RUNS OUT INI      the window's refresh after AddPaths against
//                                  the core's DragDrop of the same paths, in
//                                  turns (wall and main-thread CPU time)
//   memory window|core LIST OUT INI
//                                  resident memory before and after listing
//                                  (the window also scrolls through every row)
//   batch SRCDIR OUT INI RATE      the longest gaps between event-loop turns
//                                  while the window converts SRCDIR
//
// With BRIM_LAUNCH_NS set (CLOCK_REALTIME of the launch, in ns) "startup"
// also prints the time from the launch to main().
#include <sys/resource.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QMainWindow>
#include <QRadioButton>
#include <QCheckBox>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTableView>

#include "app/main_window.h"
#include "media/media_controller.h"
#include "bench/quiet_front_end.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The window's parts, found as a test finds them: by their object names.
template <class T>
T* Part(brim::TfrmBrimtavel& w, const char* name) {
  return w.findChild<T*>(name);
}
QTableView* Grid(brim::TfrmBrimtavel& w) { return Part<QTableView>(w, "Grid1"); }

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of the calling thread: the refresh runs on the main thread alone,
// so this stays fair when other processes share the cores.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// CPU time of the whole process: the files are inspected on the listing's
// own thread on both sides, so the main thread's share alone would leave
// the inspection out of the core's figure and keep it out of the window's.
double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

long long RealtimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// VmRSS (now) or VmHWM (peak) of this process, in KiB.
long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  return -1;
}

std::vector<std::string> ReadLines(const char* path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Serves events until the first event-loop turn that follows a paint of
// `painted` (or of any widget in its window when `whole` is set) which began
// after this call. Returns false when nothing was painted within the timeout.
class TPaintFilter final : public QObject {
 public:
  TPaintFilter(QWidget* target, bool whole) : target_(target), whole_(whole) {}
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w == target_ || (whole_ && w->window() == target_->window())) painted = true;
    }
    return false;
  }

 private:
  QWidget* target_;
  bool whole_;
};

bool RunUntilIdleAfterPaint(QWidget* target, bool whole, int timeoutMs = 30000) {
  TPaintFilter filter(target, whole);
  qApp->installEventFilter(&filter);
  QEventLoop loop;
  bool done = false;
  auto* dispatcher = QAbstractEventDispatcher::instance();
  const auto turn = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
    if (filter.painted && !done) {
      done = true;
      loop.quit();
    }
  });
  QTimer::singleShot(timeoutMs, &loop, [&] { loop.quit(); });
  loop.exec();
  QObject::disconnect(turn);
  qApp->removeEventFilter(&filter);
  return done;
}

brim::TStartOptions Options(const char* ini) {
  brim::TStartOptions options;
  options.ini_path = ini;
  return options;
}

// The output choices that bench/list.sh gives the core: a folder, keeping the
// source tree under it, so every row plans its path the long way.
// Shows a started window and serves events until it has painted and is idle.
bool ShowIdle(brim::TfrmBrimtavel& w) {
  if (!w.Started()) return false;
  w.show();
  RunUntilIdleAfterPaint(&w, true);
  return true;
}

void ChooseOutput(brim::TfrmBrimtavel& w, const std::string& out) {
  Part<QRadioButton>(w, "rbSaveTo")->setChecked(true);
  Part<QCheckBox>(w, "chkRelative")->setChecked(true);
  Part<QComboBox>(w, "cboOutputPath")->setEditText(QString::fromStdString(out));
  w.cboOutputPathExit();
}

void ChooseOutput(brim::TMediaController& core, const std::string& out) {
  core.SetOutputLayout(brim::TOutputLayout::InFolderKeepingTree);
  core.CommitOutputFolder(out);
}

void PrintSeries(const char* key, const std::vector<double>& values) {
  std::printf("%s", key);
  for (double v : values) std::printf(" %.3f", v);
  std::printf("\n");
}

// ---------------------------------------------------------------- modes

int Startup(int argc, char** argv, Clock::time_point mainStart, long long mainRealNs) {
  if (argc < 4) return 2;
  const bool bare = std::string(argv[2]) == "bare";
  QApplication app(argc, argv);
  const auto appReady = Clock::now();
  std::unique_ptr<QMainWindow> window;
  if (bare) {
    window = std::make_unique<QMainWindow>();
    window->resize(990, 580);
  } else {
    auto w = std::make_unique<brim::TfrmBrimtavel>(Options(argv[3]));
    if (!w->Started()) return 1;
    window = std::move(w);
  }
  const auto built = Clock::now();
  window->show();
  if (!RunUntilIdleAfterPaint(window.get(), true)) return 1;
  const auto idle = Clock::now();
  std::printf("app_ms %.3f\n", Ms(appReady - mainStart));
  std::printf("built_ms %.3f\n", Ms(built - mainStart));
  std::printf("idle_ms %.3f\n", Ms(idle - mainStart));
  if (const char* launch = std::getenv("BRIM_LAUNCH_NS"))
    std::printf("launch_to_main_ms %.3f\n", static_cast<double>(mainRealNs - std::atoll(launch)) / 1e6);
  std::printf("rss_kb %ld\n", StatusKb("VmHWM"));
  window->close();
  return 0;
}

int Refresh(int argc, char** argv) {
  if (argc < 6) return 2;
  const std::vector<std::string> paths = ReadLines(argv[2]);
  const int runs = std::max(1, std::atoi(argv[3]));
  const std::string out = argv[4];
  QApplication app(argc, argv);

  brim::TfrmBrimtavel w(Options(argv[5]));
  if (!ShowIdle(w)) return 1;
  ChooseOutput(w, out);

  brim::bench::TQuietFrontEnd quiet;
  brim::TMediaController core(quiet, quiet);
  ChooseOutput(core, out);

  std::vector<double> coreMs, callMs, idleMs, coreCpu, windowCpu;
  std::size_t coreRows = 0, windowRows = 0;
  bool repainted = true;
  auto runCore = [&](bool keep) {
    core.ClearList();
    const auto start = Clock::now();
    const double cpu = ProcessCpuMs();
    core.AddPaths(paths);
    const double wall = Ms(Clock::now() - start);
    const double used = ProcessCpuMs() - cpu;
    coreRows = core.RowCount();
    if (!keep) return;
    coreMs.push_back(wall);
    coreCpu.push_back(used);
  };
  auto runWindow = [&](bool keep) {
    if (Grid(w)->model()->rowCount() > 0) {
      w.btnClearClick();
      RunUntilIdleAfterPaint(Grid(w)->viewport(), false);
    }
    const auto start = Clock::now();
    const double cpu = ProcessCpuMs();
    w.AddPaths(paths);
    w.Media().WaitForListing();  // the window lists in the background
    const double call = Ms(Clock::now() - start);
    repainted = repainted && RunUntilIdleAfterPaint(Grid(w)->viewport(), false);
    const double idle = Ms(Clock::now() - start);
    const double used = ProcessCpuMs() - cpu;
    windowRows = static_cast<std::size_t>(Grid(w)->model()->rowCount());
    if (!keep) return;
    callMs.push_back(call);
    idleMs.push_back(idle);
    windowCpu.push_back(used);
  };
  // One untimed round each warms the page cache and the allocators; then the
  // two sides take turns, each going first every other round, so a slow
  // moment of the machine or a cache the other side warmed favours neither.
  runCore(false);
  runWindow(false);
  for (int round = 0; round < runs; ++round) {
    if (round % 2 == 0) {
      runCore(true);
      runWindow(true);
    } else {
      runWindow(true);
      runCore(true);
    }
  }
  if (!repainted) {
    std::fprintf(stderr, "the grid was not repainted after a refresh\n");
    return 1;
  }
  std::printf("files %zu\n", paths.size());
  std::printf("core_rows %zu\nwindow_rows %zu\n", coreRows, windowRows);
  std::printf("core_valid %ld\n", static_cast<long>(core.Summary().counts.green + core.Summary().counts.yellow + core.Summary().counts.red));
  PrintSeries("core_ms", coreMs);
  PrintSeries("window_call_ms", callMs);
  PrintSeries("window_idle_ms", idleMs);
  PrintSeries("core_cpu_ms", coreCpu);
  PrintSeries("window_cpu_ms", windowCpu);
  w.close();
  return 0;
}

int Memory(int argc, char** argv) {
  if (argc < 6) return 2;
  const bool window = std::string(argv[2]) == "window";
  const std::vector<std::string> paths = ReadLines(argv[3]);
  const std::string out = argv[4];
  if (!window) {
    // The core alone: no application object, no window, as brimtavel-cli.
    brim::bench::TQuietFrontEnd quiet;
    brim::TMediaController core(quiet, quiet);
    ChooseOutput(core, out);
    std::printf("before_kb %ld\n", StatusKb("VmRSS"));
    core.AddPaths(paths);
    std::printf("rows %zu\n", core.RowCount());
    std::printf("after_kb %ld\npeak_kb %ld\n", StatusKb("VmRSS"), StatusKb("VmHWM"));
    return 0;
  }
  QApplication app(argc, argv);
  brim::TfrmBrimtavel w(Options(argv[5]));
  if (!ShowIdle(w)) return 1;
  ChooseOutput(w, out);
  std::printf("before_kb %ld\n", StatusKb("VmRSS"));
  w.AddPaths(paths);
  w.Media().WaitForListing();
  RunUntilIdleAfterPaint(Grid(w)->viewport(), false);
  std::printf("rows %d\n", Grid(w)->model()->rowCount());
  std::printf("after_kb %ld\n", StatusKb("VmRSS"));
  // Page down to the last row, drawing every page: rows in view are read
  // from the list and nothing is kept, so this must not grow with the list.
  QScrollBar* bar = Grid(w)->verticalScrollBar();
  double slowest = 0;
  int pages = 0;
  while (bar->value() < bar->maximum()) {
    const auto start = Clock::now();
    bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
    RunUntilIdleAfterPaint(Grid(w)->viewport(), false);
    slowest = std::max(slowest, Ms(Clock::now() - start));
    ++pages;
  }
  std::printf("pages %d\nslowest_page_ms %.3f\n", pages, slowest);
  std::printf("scrolled_kb %ld\npeak_kb %ld\n", StatusKb("VmRSS"), StatusKb("VmHWM"));
  w.close();
  return 0;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

int Batch(int argc, char** argv) {
  if (argc < 6) return 2;
  const std::string src = argv[2];
  const std::string out = argv[3];
  const QString rate = QString::fromUtf8(argv[5]);
  QApplication app(argc, argv);
  brim::TfrmBrimtavel w(Options(argv[4]));
  if (!ShowIdle(w)) return 1;
  const int rateIndex = Part<QComboBox>(w, "cboBitrate")->findText(rate);
  if (rateIndex < 0) {
    std::fprintf(stderr, "no rate choice \"%s\"\n", argv[5]);
    return 2;
  }
  Part<QComboBox>(w, "cboBitrate")->setCurrentIndex(rateIndex);
  Part<QRadioButton>(w, "rbSaveTo")->setChecked(true);
  Part<QCheckBox>(w, "chkRelative")->setChecked(false);
  Part<QComboBox>(w, "cboOutputPath")->setEditText(QString::fromStdString(out));
  w.cboOutputPathExit();
  w.AddPaths({src});
  w.Media().WaitForListing();
  RunUntilIdleAfterPaint(Grid(w)->viewport(), false);
  const int rows = Grid(w)->model()->rowCount();

  // A 5 ms timer on the main thread: the interval between two of its calls
  // is a gap between event-loop turns. During the batch they are turns of
  // the batch's own wait, which serves the events between its slices. For
  // each gap the main thread's own CPU time and its involuntary context
  // switches tell work on the main thread from waiting and from the
  // scheduler giving the core to another thread.
  struct TGap {
    double wall, cpu;
    long preempted;
  };
  auto preemptions = [] {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
  };
  std::vector<TGap> idleGaps, batchGaps;
  std::vector<TGap>* gaps = &idleGaps;
  Clock::time_point last = Clock::now();
  double lastCpu = ThreadCpuMs();
  long lastPreempted = preemptions();
  auto record = [&] {
    const auto now = Clock::now();
    const double cpu = ThreadCpuMs();
    const long preempted = preemptions();
    gaps->push_back({Ms(now - last), cpu - lastCpu, preempted - lastPreempted});
    last = now;
    lastCpu = cpu;
    lastPreempted = preempted;
  };
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, record);

  double batchMs = 0;
  QEventLoop loop;
  QTimer::singleShot(1000, &loop, [&] {
    // One second of an idle window first: the timer's own resolution.
    record();
    gaps = &batchGaps;
    const auto start = Clock::now();
    w.btnStartClick();  // returns at once; the batch ends on its own
    auto* watch = new QTimer(&loop);
    watch->setTimerType(Qt::PreciseTimer);
    QObject::connect(watch, &QTimer::timeout, &loop, [&, start, watch] {
      if (w.BatchRunning()) return;
      watch->stop();
      batchMs = Ms(Clock::now() - start);
      record();  // the stretch up to the end
      gaps = &idleGaps;
      loop.quit();
    });
    watch->start(5);
  });
  last = Clock::now();
  tick.start();
  loop.exec();
  tick.stop();

  int converted = 0;
  for (const auto& r : w.Scheduler().RowResults()) converted += r.outcome == brim::TRowOutcome::Converted;
  std::printf("rows %d\nconverted %d\n", rows, converted);
  std::printf("batch_s %.3f\n", batchMs / 1000);
  std::printf("turns %zu\n", batchGaps.size());
  auto walls = [](const std::vector<TGap>& g) {
    std::vector<double> v;
    for (const auto& x : g) v.push_back(x.wall);
    return v;
  };
  const auto byWall = [](const TGap& a, const TGap& b) { return a.wall < b.wall; };
  const auto byCpu = [](const TGap& a, const TGap& b) { return a.cpu < b.cpu; };
  const TGap none{0, 0, 0};
  const TGap longest = batchGaps.empty() ? none : *std::max_element(batchGaps.begin(), batchGaps.end(), byWall);
  const TGap busiest = batchGaps.empty() ? none : *std::max_element(batchGaps.begin(), batchGaps.end(), byCpu);
  long preemptedGaps = 0;
  for (const auto& g : batchGaps) preemptedGaps += g.preempted > 0;
  std::printf("gap_max_ms %.3f\ngap_p99_ms %.3f\ngap_p50_ms %.3f\n", longest.wall, Percentile(walls(batchGaps), 0.99),
              Percentile(walls(batchGaps), 0.5));
  std::printf("gap_max_cpu_ms %.3f\ngap_max_preempted %ld\n", longest.cpu, longest.preempted);
  std::printf("cpu_max_ms %.3f\ncpu_max_wall_ms %.3f\n", busiest.cpu, busiest.wall);
  std::printf("preempted_gaps %ld\n", preemptedGaps);
  std::printf("idle_gap_max_ms %.3f\nidle_gap_p99_ms %.3f\n",
              idleGaps.empty() ? 0 : std::max_element(idleGaps.begin(), idleGaps.end(), byWall)->wall,
              Percentile(walls(idleGaps), 0.99));
  w.close();
  return converted == rows ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto mainStart = Clock::now();
  const long long mainRealNs = RealtimeNs();
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "startup") return Startup(argc, argv, mainStart, mainRealNs);
  if (mode == "refresh") return Refresh(argc, argv);
  if (mode == "memory") return Memory(argc, argv);
  if (mode == "batch") return Batch(argc, argv);
  std::fprintf(stderr,
               "usage: window_bench startup window|bare INI\n"
               "       window_bench refresh LIST RUNS OUT INI\n"
               "       window_bench memory window|core LIST OUT INI\n"
               "       window_bench batch SRCDIR OUT INI RATE\n");
  return 2;
}
