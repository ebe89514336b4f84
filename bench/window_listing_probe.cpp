// A stopwatch loaded into the unchanged brimtavel executable with LD_PRELOAD
// by bench/window_listing.sh, to see what the window does while a large
// folder is being listed. Everything it sees is appended to BRIM_PROBE_OUT as
// "key value" lines, times as CLOCK_REALTIME nanoseconds, so the script
// (which sends the keys) can compare its own clock with them:
//
//   ready <ns>        the first event-loop turn after the window was painted
//   add <ns>          the folder BRIM_PROBE_ADD is dropped on the window; this
//                     happens on the first turn after the file BRIM_PROBE_GO
//                     exists, so the script decides when
//   menu_shown <ns>   the "File" menu (QMenu "menuFile") gets its show event
//   menu_hidden <ns>  ... and its hide event
//   first_rows <ns>   the first paint of the grid's viewport with a row in it
//                     after the add
//   complete <ns>     the grid's model first holds BRIM_PROBE_ROWS rows
//
// Once the file BRIM_PROBE_END exists, it adds the figures of the listing and
// "end", and closes the window as a user would:
//
//   first_rows_ms   add -> first_rows (-1: never)
//   complete_ms     add -> complete (-1: never)
//   final_rows      the model's row count at the end
//   inserts resets  rowsInserted / modelReset signals of the grid's model after
//                   the add (a listing that shows rows as they are found
//                   inserts many times; one that shows them at the end resets)
//   gap_max_ms gap_p99_ms gap_p50_ms turns
//                   the gaps between the calls of a 5 ms timer on the main
//                   thread from the add to the first call after complete (to
//                   the end, when never complete): the longest wait an event
//                   had in that time
//   gap_max_cpu_ms  the main thread's CPU time inside the longest gap (near
//                   the gap: the main thread was busy; far below it: it
//                   waited, or was not given a core)
//   idle_gap_max_ms idle_gap_p99_ms
//                   the same from ready to the add
//
// The drop is sent to the main window itself, whose drop handler every drop
// on the window reaches (its parts take no drops of their own): a drag
// entering (which the window must accept, as for a folder dragged from a file
// manager), then the drop, made after the window is up. "drop_taken 1" says
// the window accepted both.
#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long Now(clockid_t clock = CLOCK_REALTIME) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool Exists(const std::string& path) { return !path.empty() && ::access(path.c_str(), F_OK) == 0; }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

class TListingProbe final : public QObject {
 public:
  TListingProbe()
      : out_(std::fopen(Env("BRIM_PROBE_OUT").c_str(), "a")),
        folder_(Env("BRIM_PROBE_ADD")),
        go_(Env("BRIM_PROBE_GO")),
        end_(Env("BRIM_PROBE_END")),
        rows_(std::atoi(Env("BRIM_PROBE_ROWS").c_str())) {
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(5);
    connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
        if (qobject_cast<QMenu*>(watched) && watched->objectName() == "menuFile")
          Line(event->type() == QEvent::Show ? "menu_shown" : "menu_hidden", Now());
        break;
      case QEvent::Paint:
        Painted(static_cast<QWidget*>(watched));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  enum class TPhase { Starting, Idle, Listing, Listed, Ended };

  void Line(const char* key, long long ns) {
    if (!out_) return;
    std::fprintf(out_, "%s %lld\n", key, ns);
    std::fflush(out_);
  }
  void Figure(const char* key, double value) {
    if (!out_) return;
    std::fprintf(out_, "%s %.3f\n", key, value);
    std::fflush(out_);
  }

  void Painted(QWidget* widget) {
    QWidget* top = widget->window();
    if (top->objectName() != "frmBrimtavel") return;
    if (phase_ == TPhase::Starting && !window_) {
      window_ = top;
      // The dispatcher exists once anything is painted.
      connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (phase_ != TPhase::Starting) return;
        phase_ = TPhase::Idle;
        Line("ready", Now());
        last_ = Now();
        lastCpu_ = Now(CLOCK_THREAD_CPUTIME_ID);
        tick_.start();
      });
    }
    if (addNs_ == 0 || firstRowsNs_ != 0) return;
    auto* grid = top->findChild<QTableView*>("Grid1");
    if (grid && widget == grid->viewport() && grid->model() && grid->model()->rowCount() > 0) {
      firstRowsNs_ = Now();
      Line("first_rows", firstRowsNs_);
    }
  }

  // The grid's model as it is now (a new one set on the grid is followed).
  void Watch() {
    auto* grid = window_ ? window_->findChild<QTableView*>("Grid1") : nullptr;
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (model == model_) return;
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    model_ = model;
    if (!model) return;
    connections_.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
      ++inserts_;
      CheckRows();
    }));
    connections_.push_back(connect(model, &QAbstractItemModel::modelReset, this, [this] {
      ++resets_;
      CheckRows();
    }));
    connections_.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, [this] { CheckRows(); }));
  }

  void CheckRows() {
    if (addNs_ == 0 || completeNs_ != 0 || !model_) return;
    if (rows_ > 0 && model_->rowCount() >= rows_) {
      completeNs_ = Now();
      Line("complete", completeNs_);
    }
  }

  void Tick() {
    const long long now = Now();
    const long long cpu = Now(CLOCK_THREAD_CPUTIME_ID);
    const double gap = static_cast<double>(now - last_) / 1e6;
    const double gapCpu = static_cast<double>(cpu - lastCpu_) / 1e6;
    last_ = now;
    lastCpu_ = cpu;
    Watch();
    CheckRows();
    if (phase_ == TPhase::Idle) {
      idleGaps_.push_back(gap);
    } else if (phase_ == TPhase::Listing) {
      gaps_.push_back(gap);
      if (gap > gapMax_) {
        gapMax_ = gap;
        gapMaxCpu_ = gapCpu;
      }
      if (completeNs_ != 0) phase_ = TPhase::Listed;
    }

    if (phase_ == TPhase::Idle && Exists(go_)) {
      phase_ = TPhase::Listing;
      // A turn of its own, as a drop from the display arrives.
      QTimer::singleShot(0, this, [this] { Drop(); });
    } else if (phase_ != TPhase::Ended && phase_ != TPhase::Idle && Exists(end_)) {
      End();
    }
  }

  void Drop() {
    if (!window_) return;
    mime_.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder_))});
    // As a drag arrives: the drag enters (the window accepts it, and becomes
    // the drop's target), then the drop.
    const QPoint middle(window_->width() / 2, window_->height() / 2);
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime_, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window_, &enter);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &mime_, Qt::LeftButton, Qt::NoModifier);
    addNs_ = Now();
    Line("add", addNs_);
    const bool taken = enter.isAccepted() && QCoreApplication::sendEvent(window_, &drop) && drop.isAccepted();
    Figure("drop_taken", taken ? 1 : 0);
    CheckRows();
  }

  void End() {
    phase_ = TPhase::Ended;
    tick_.stop();
    Watch();
    auto since = [this](long long ns) { return ns ? static_cast<double>(ns - addNs_) / 1e6 : -1.0; };
    Figure("first_rows_ms", since(firstRowsNs_));
    Figure("complete_ms", since(completeNs_));
    Figure("final_rows", model_ ? model_->rowCount() : -1);
    Figure("inserts", inserts_);
    Figure("resets", resets_);
    Figure("turns", static_cast<double>(gaps_.size()));
    Figure("gap_max_ms", gapMax_);
    Figure("gap_p99_ms", Percentile(gaps_, 0.99));
    Figure("gap_p50_ms", Percentile(gaps_, 0.5));
    Figure("gap_max_cpu_ms", gapMaxCpu_);
    Figure("idle_gap_max_ms", idleGaps_.empty() ? 0 : *std::max_element(idleGaps_.begin(), idleGaps_.end()));
    Figure("idle_gap_p99_ms", Percentile(idleGaps_, 0.99));
    Line("end", Now());
    QTimer::singleShot(0, window_, [w = window_] {
      if (w) w->close();
    });
  }

  std::FILE* out_;
  std::string folder_, go_, end_;
  int rows_;
  TPhase phase_ = TPhase::Starting;
  QPointer<QWidget> window_;
  QPointer<QAbstractItemModel> model_;
  std::vector<QMetaObject::Connection> connections_;
  QMimeData mime_;
  QTimer tick_;
  long long last_ = 0, lastCpu_ = 0;
  long long addNs_ = 0, firstRowsNs_ = 0, completeNs_ = 0;
  int inserts_ = 0, resets_ = 0;
  std::vector<double> gaps_, idleGaps_;
  double gapMax_ = 0, gapMaxCpu_ = 0;
};

void Install() { qApp->installEventFilter(new TListingProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
