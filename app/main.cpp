// Brimtavel, the window. Paths given on the command line ("Open with
// Brimtavel" in a file manager) are listed as a drop lists them.
#include <sys/mman.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/product.h"
#include "app/window_language.h"
#include "engine/ffmpeg_log.h"
#include "platform/file_ops.h"
#include "platform/termination_signals.h"

namespace {

// Address space the first paint needs beyond the window itself (see main).
constexpr std::size_t kPaintRoom = std::size_t{48} << 20;

// The command line's paths are listed once the window has been painted (or
// after a second, for a window that is not shown): the listing runs on a
// thread of its own, and the memory that thread takes must not come before
// the window's own, which a tight `ulimit -v` leaves little room for.
class TAfterFirstPaint final : public QObject {
 public:
  TAfterFirstPaint(QWidget* window, std::function<void()> then) : window_(window), then_(std::move(then)) {
    setParent(window);
    qApp->installEventFilter(this);
    QTimer::singleShot(1000, this, [this] { Run(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (then_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_)
      QTimer::singleShot(0, this, [this] { Run(); });  // after the paint
    return false;
  }

 private:
  void Run() {
    if (!then_) return;
    qApp->removeEventFilter(this);
    const std::function<void()> then = std::move(then_);
    then_ = nullptr;
    then();
  }

  QWidget* window_;
  std::function<void()> then_;
};

void ListAfterFirstPaint(brim::TfrmBrimtavel* window, std::vector<std::string> paths) {
  new TAfterFirstPaint(window, [window, paths = std::move(paths)] { window->AddPaths(paths); });
}

}  // namespace

namespace {

constexpr const char* kUsage =
    "usage: brimtavel [--verbose] [FILE_OR_FOLDER...]\n"
    "\n"
    "Opens the Brimtavel window, which makes MP3 files smaller by encoding them\n"
    "again at a lower bit rate into new \".lite.mp3\" files. The files and folders\n"
    "given are listed as dropping them onto the window lists them (a folder with\n"
    "all its subfolders); relative names are taken from the current folder.\n"
    "\n"
    "options:\n"
    "  --verbose  FFmpeg's information log on standard error, with the stream\n"
    "             dump of every source and new file (by default only its\n"
    "             warnings and errors)\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Qt's own options (-platform NAME, -display DISPLAY, ...) are taken as well.\n"
    "brimtavel-cli converts from the command line without a window.\n";

// --help and --version answer on standard output without a window, so they
// work without a display too.
bool AnswersWithoutWindow(int argc, char** argv, int& status) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
    } else if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("brimtavel %s\n", brim::ProductVersion().c_str());
    } else {
      continue;
    }
    status = std::fflush(stdout) == 0 ? 0 : 1;
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (int status = 0; AnswersWithoutWindow(argc, argv, status)) return status;
  // A file-size limit makes a write fail (the row fails and says so) instead
  // of ending the program with every other conversion.
  ::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Brimtavel");
  QApplication::setDesktopFileName("brimtavel");
  // The desktop's language, before the first text is made.
  brim::InstallWindowLanguage(app);
  // Qt's painter hands large fills to the global thread pool and waits for
  // them. A pool thread that cannot be started when it is needed (the
  // address space used up by a large cover in memory, under a limit) is
  // waited for for good, and the window hangs. One pool thread, started now
  // and kept, is never missing; the window's fills need no more.
  QThreadPool* painters = QThreadPool::globalInstance();
  painters->setMaxThreadCount(1);
  painters->setExpiryTimeout(-1);
  painters->setStackSize(256 * 1024);  // a fill's span loop needs little; the default 8 MiB is address space
  painters->start([] {});  // (waitForDone would end the thread again)

  // Relative paths are taken from where the user started us. The names are
  // taken as the bytes they are (QApplication has removed its own options
  // from argv), so a name that is not UTF-8 still names its file.
  std::vector<std::string> paths;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--verbose") {
      verbose = true;  // FFmpeg's stream dumps and information log
      continue;
    }
    // A ".." is followed as the kernel follows it (after a link it leads to
    // the parent of the link's target).
    paths.push_back(brim::AbsolutePath(argv[i]));
  }
  brim::SetFFmpegVerbose(verbose);

  // Too little memory to start (a thread of the task pool cannot be made
  // under a tight `ulimit -v`, say) ends the program with a message, not an
  // abort.
  std::unique_ptr<brim::TfrmBrimtavel> window;
  try {
    // Painting the window takes some room beyond what making it takes (Qt's
    // shadow and blur buffers, which Qt does not check): without it a tight
    // limit would end the program in its first paint rather than here.
    window = std::make_unique<brim::TfrmBrimtavel>();
    if (void* room = ::mmap(nullptr, kPaintRoom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0); room == MAP_FAILED)
      throw std::bad_alloc();
    else
      ::munmap(room, kPaintRoom);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Brimtavel: cannot start: %s\n",
                 dynamic_cast<const std::bad_alloc*>(&e) ? "not enough memory" : e.what());
    return 1;
  }
  if (!window->Started()) return 1;
  // A session ending, `kill` or Ctrl-C in the terminal closes the window as
  // the user's close does, without asking: the batch is cancelled, its
  // unfinished files removed and the settings saved; the status then tells
  // which signal it was. Whatever else is open then - a message box, a file
  // dialog - is left too: every event loop ends, nested ones included.
  brim::TTerminationSignals endRequests([&window](int) {
    window->CloseWithoutAsking();
    QCoreApplication::exit(0);
  });
  window->show();
  if (!paths.empty()) ListAfterFirstPaint(window.get(), paths);
  const int status = QApplication::exec();
  return endRequests.ExitStatus(status);
}
