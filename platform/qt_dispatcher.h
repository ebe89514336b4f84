// Handing work to the main thread of a Qt application. A worker's request is
// posted as an event to an object that lives on the main thread, so whichever
// event loop runs there serves it: the application's own, the batch's wait, an
// open menu, a drag or a message box. Nothing the user opens during a batch
// can stall the conversions.
//
// When the main thread is going away - the application object is destroyed,
// the dispatcher is, or the process is ending through exit() from inside an
// event loop (Qt does that when the display connection breaks) - nobody will
// serve a request any more: Shutdown releases every worker that waits with a
// failure, and from then on a request fails at once.
#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/main_thread.h"

namespace brim {

class TQtDispatcher final : public QObject, public TMainThreadDispatcher {
 public:
  // Made on the main thread, after the application object. It shuts down
  // when that object is destroyed.
  TQtDispatcher();
  // Runs the requests already queued, then shuts down.
  ~TQtDispatcher() override;

  void RunAndWait(const std::function<void()>& proc) override;
  void Post(std::function<void()> proc) override;
  void PostAfter(std::chrono::milliseconds after, std::function<void()> proc) override;
  // Runs the requests that wait, and only those (no other events).
  void ServePending() override;
  bool HasPending() const override;
  bool IsMainThread() const override;
  // Sleeps in Qt's own loop, so a click, a repaint or a worker's hand-over is
  // handled the moment it arrives.
  void WaitForEvents(std::chrono::milliseconds timeout) override;

  // Fails every request that waits and every later one (RunAndWait throws
  // std::runtime_error), without running any; posts are dropped. Needs no event loop and no
  // other Qt call, so it can run from an exit handler. Any thread; once is
  // enough, more do nothing.
  void Shutdown();
  bool IsShutDown() const;

  struct TRequest;

 protected:
  bool event(QEvent* e) override;

 private:
  std::atomic<int> pending_{0};
  // Held from counting a request to posting its event, so that ServePending,
  // once the count says a request waits, finds its event in the queue; it
  // also guards the two members below.
  mutable std::mutex posting_;
  bool shut_down_ = false;
  // Posted and maybe not finished. Weak, and pruned at the next post: a woken
  // worker must not touch the dispatcher again, which may be gone by then.
  std::vector<std::weak_ptr<TRequest>> waiting_;
  QTimer* wait_limit_;  // bounds one sleep of WaitForEvents
};

}  // namespace brim
