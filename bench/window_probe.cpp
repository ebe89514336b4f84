// A stopwatch loaded into the unchanged brimtavel executable with LD_PRELOAD
// by bench/window.sh. When the application object is made it starts watching
// paints; at the first event-loop turn after the main window has been painted
// with BRIM_PROBE_ROWS rows in its grid (0: any), it writes to BRIM_PROBE_OUT
//
//   idle_ms  <launch to that turn>       (launch: BRIM_LAUNCH_NS, CLOCK_REALTIME)
//   peak_kb  <VmHWM at that moment>
//
// and closes the window as a user would, so the application ends normally.
#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QApplication>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

long long RealtimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long PeakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

class TProbe final : public QObject {
 public:
  TProbe() : rows_(std::atoi(std::getenv("BRIM_PROBE_ROWS") ? std::getenv("BRIM_PROBE_ROWS") : "0")) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (done_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    QWidget* top = static_cast<QWidget*>(watched)->window();
    if (top->objectName() != "frmBrimtavel") return false;
    window_ = top;
    if (!turn_) {
      // The dispatcher exists once anything is painted.
      turn_ = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                      [this] { Turn(); });
    }
    // With rows to wait for, only a paint of the grid that shows them counts.
    if (rows_ == 0) {
      painted_ = true;
    } else if (auto* grid = top->findChild<QTableView*>("Grid1");
               grid && watched == grid->viewport() && grid->model() && grid->model()->rowCount() == rows_) {
      painted_ = true;
    }
    return false;
  }

 private:
  void Turn() {
    if (done_ || !painted_) return;
    done_ = true;
    const long long now = RealtimeNs();
    const char* launch = std::getenv("BRIM_LAUNCH_NS");
    const char* out = std::getenv("BRIM_PROBE_OUT");
    if (out) {
      std::ofstream file(out);
      file << "idle_ms " << (launch ? static_cast<double>(now - std::atoll(launch)) / 1e6 : -1.0) << "\n";
      file << "peak_kb " << PeakKb() << "\n";
    }
    disconnect(turn_);
    QTimer::singleShot(0, window_, [w = window_] {
      if (w) w->close();
    });
  }

  int rows_;
  bool painted_ = false;
  bool done_ = false;
  QPointer<QWidget> window_;
  QMetaObject::Connection turn_;
};

void Install() { qApp->installEventFilter(new TProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
