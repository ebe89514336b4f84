#include "platform/qt_dispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

// Qt's event queue hands the event from the worker to the main thread under
// Qt's own lock, which ThreadSanitizer does not see when Qt is not built with
// it; the two annotations tell it about that hand-over.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#define BRIM_HANDED_OVER(address) __tsan_release(address)
#define BRIM_TAKEN_OVER(address) __tsan_acquire(address)
#else
#define BRIM_HANDED_OVER(address) ((void)(address))
#define BRIM_TAKEN_OVER(address) ((void)(address))
#endif

namespace brim {

namespace {

// One request, owned by the worker that waits for it. The event that carries
// it to the main thread marks it done when the request has run, and also when
// the event is thrown away unrun (the application is going down), so that no
// worker waits for ever.
struct TRequest {
  const std::function<void()>* proc = nullptr;
  std::mutex mu;
  std::condition_variable cv;
  bool done = false;
  std::exception_ptr error;

  void Finish(std::exception_ptr e) {
    // Notified under the lock: the worker cannot see "done", return and free
    // the request until the lock is released, after which it is not touched.
    std::lock_guard lock(mu);
    error = std::move(e);
    done = true;
    cv.notify_all();
  }
};

const QEvent::Type kCallEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class TCallEvent final : public QEvent {
 public:
  TCallEvent(TRequest* request, std::atomic<int>& pending)
      : QEvent(kCallEventType), request_(request), pending_(pending) {}
  ~TCallEvent() override {
    if (!request_) return;
    --pending_;
    request_->Finish(std::make_exception_ptr(
        std::runtime_error("the main thread ended before it could run the request")));
  }

  void Run() {
    TRequest* request = request_;
    request_ = nullptr;
    --pending_;
    std::exception_ptr error;
    try {
      (*request->proc)();
    } catch (...) {
      error = std::current_exception();
    }
    request->Finish(std::move(error));
  }

 private:
  TRequest* request_;
  std::atomic<int>& pending_;
};

}  // namespace

TQtDispatcher::TQtDispatcher() : wait_limit_(new QTimer(this)) { wait_limit_->setSingleShot(true); }

TQtDispatcher::~TQtDispatcher() {
  // Requests still queued run now rather than being dropped.
  ServePending();
}

bool TQtDispatcher::IsMainThread() const { return QThread::currentThread() == thread(); }

void TQtDispatcher::RunAndWait(const std::function<void()>& proc) {
  if (IsMainThread()) {
    proc();
    return;
  }
  TRequest request;
  request.proc = &proc;
  {
    std::lock_guard lock(posting_);
    ++pending_;
    auto* event = new TCallEvent(&request, pending_);
    BRIM_HANDED_OVER(event);
    QCoreApplication::postEvent(this, event);
  }
  {
    std::unique_lock lock(request.mu);
    request.cv.wait(lock, [&] { return request.done; });
  }
  if (request.error) std::rethrow_exception(request.error);
}

void TQtDispatcher::ServePending() {
  if (pending_.load() == 0) return;
  // A request counted but not posted yet is posted by the time this lock is ours.
  { std::lock_guard lock(posting_); }
  QCoreApplication::sendPostedEvents(this, kCallEventType);
}

bool TQtDispatcher::HasPending() const { return pending_.load() > 0; }

void TQtDispatcher::WaitForEvents(std::chrono::milliseconds timeout) {
  // The timer only bounds the sleep: its event wakes the loop when nothing
  // else does.
  wait_limit_->start(timeout);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool TQtDispatcher::event(QEvent* e) {
  BRIM_TAKEN_OVER(e);
  if (e->type() != kCallEventType) return QObject::event(e);
  static_cast<TCallEvent*>(e)->Run();
  return true;
}

}  // namespace brim
