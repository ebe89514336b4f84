#include "platform/qt_dispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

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

// One request. The worker that waits for it and the event that carries it to
// the main thread share it: whichever of running it, throwing the event away
// unrun, or a shutdown comes first claims it and finishes it, so that no
// worker waits for ever and none is woken twice.
struct TQtDispatcher::TRequest {
  const std::function<void()>* proc = nullptr;
  std::mutex mu;
  std::condition_variable cv;
  bool claimed = false;
  bool done = false;
  std::exception_ptr error;

  bool Claim() {
    std::lock_guard lock(mu);
    if (claimed) return false;
    claimed = true;
    return true;
  }
  void Finish(std::exception_ptr e) {
    std::lock_guard lock(mu);
    error = std::move(e);
    done = true;
    cv.notify_all();
  }
};

namespace {

using TRequest = TQtDispatcher::TRequest;

std::exception_ptr MainThreadGone() {
  return std::make_exception_ptr(std::runtime_error("the main thread ended before it could run the request"));
}

const QEvent::Type kCallEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

// What the dispatcher's events carry to the main thread: a request a worker
// waits for, or a post nobody waits for.
class TDispatchEvent : public QEvent {
 public:
  explicit TDispatchEvent(std::atomic<int>& pending) : QEvent(kCallEventType), pending_(pending) {}
  virtual void Run() = 0;

 protected:
  std::atomic<int>& pending_;
};

class TCallEvent final : public TDispatchEvent {
 public:
  TCallEvent(std::shared_ptr<TRequest> request, std::atomic<int>& pending)
      : TDispatchEvent(pending), request_(std::move(request)) {}
  ~TCallEvent() override {
    if (!request_) return;
    --pending_;
    if (request_->Claim()) request_->Finish(MainThreadGone());
  }

  void Run() override {
    const std::shared_ptr<TRequest> request = std::move(request_);
    --pending_;
    if (!request->Claim()) return;  // failed by a shutdown; its worker has gone on
    std::exception_ptr error;
    try {
      (*request->proc)();
    } catch (...) {
      error = std::current_exception();
    }
    request->Finish(std::move(error));
  }

 private:
  std::shared_ptr<TRequest> request_;
};

class TPostEvent final : public TDispatchEvent {
 public:
  TPostEvent(std::function<void()> proc, std::atomic<int>& pending)
      : TDispatchEvent(pending), proc_(std::move(proc)) {}
  ~TPostEvent() override {
    if (proc_) --pending_;  // dropped unrun
  }

  void Run() override {
    const std::function<void()> proc = std::move(proc_);
    proc_ = nullptr;
    --pending_;
    [&]() noexcept { proc(); }();
  }

 private:
  std::function<void()> proc_;
};

}  // namespace

TQtDispatcher::TQtDispatcher() : wait_limit_(new QTimer(this)) {
  wait_limit_->setSingleShot(true);
  // Direct: the application object is going, no loop will run again.
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QObject::destroyed, this, [this] { Shutdown(); }, Qt::DirectConnection);
}

TQtDispatcher::~TQtDispatcher() {
  // Requests already queued run now rather than being dropped, when there is
  // still a main thread to run them; whatever comes later fails.
  if (!IsShutDown() && IsMainThread()) ServePending();
  Shutdown();
  // Events still posted are dropped here, while the counter they update
  // exists; QObject's own destructor would drop them after it is gone.
  QCoreApplication::removePostedEvents(this, kCallEventType);
}

bool TQtDispatcher::IsMainThread() const { return QThread::currentThread() == thread(); }

void TQtDispatcher::RunAndWait(const std::function<void()>& proc) {
  if (IsMainThread()) {
    proc();
    return;
  }
  auto request = std::make_shared<TRequest>();
  request->proc = &proc;
  {
    std::lock_guard lock(posting_);
    if (shut_down_) std::rethrow_exception(MainThreadGone());
    std::erase_if(waiting_, [](const std::weak_ptr<TRequest>& w) { return w.expired(); });
    waiting_.push_back(request);
    ++pending_;
    auto* event = new TCallEvent(request, pending_);
    BRIM_HANDED_OVER(event);
    QCoreApplication::postEvent(this, event);
  }
  // Woken, this thread no longer touches the dispatcher: the one who woke it
  // may be destroying it.
  // The error is taken out of the request so that its last owner is this
  // thread, whoever drops the request last.
  std::exception_ptr error;
  {
    std::unique_lock lock(request->mu);
    request->cv.wait(lock, [&] { return request->done; });
    error = std::move(request->error);
  }
  if (error) std::rethrow_exception(error);
}

void TQtDispatcher::Post(std::function<void()> proc) {
  if (!proc) return;
  std::lock_guard lock(posting_);
  if (shut_down_) return;
  ++pending_;
  auto* event = new TPostEvent(std::move(proc), pending_);
  BRIM_HANDED_OVER(event);
  QCoreApplication::postEvent(this, event);
}

void TQtDispatcher::PostAfter(std::chrono::milliseconds after, std::function<void()> proc) {
  if (!proc) return;
  // The timer is started on the main thread, which owns it.
  Post([this, after, proc = std::move(proc)]() mutable { QTimer::singleShot(after, this, std::move(proc)); });
}

void TQtDispatcher::Shutdown() {
  std::vector<std::shared_ptr<TRequest>> abandoned;
  {
    std::lock_guard lock(posting_);
    shut_down_ = true;
    for (const auto& waiting : waiting_)
      if (auto request = waiting.lock()) abandoned.push_back(std::move(request));
    waiting_.clear();
  }
  for (const auto& request : abandoned)
    if (request->Claim()) request->Finish(MainThreadGone());
}

bool TQtDispatcher::IsShutDown() const {
  std::lock_guard lock(posting_);
  return shut_down_;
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
  static_cast<TDispatchEvent*>(e)->Run();
  return true;
}

}  // namespace brim
