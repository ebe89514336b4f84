// Handing work to the main thread of a Qt application. A worker's request is
// posted as an event to an object that lives on the main thread, so whichever
// event loop runs there serves it: the application's own, the batch's wait, an
// open menu, a drag or a message box. Nothing the user opens during a batch
// can stall the conversions.
#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <mutex>

#include "platform/main_thread.h"

namespace brim {

class TQtDispatcher final : public QObject, public TMainThreadDispatcher {
 public:
  // Made on the main thread, after the application object.
  TQtDispatcher();
  ~TQtDispatcher() override;

  void RunAndWait(const std::function<void()>& proc) override;
  // Runs the requests that wait, and only those (no other events).
  void ServePending() override;
  bool HasPending() const override;
  bool IsMainThread() const override;
  // Sleeps in Qt's own loop, so a click, a repaint or a worker's hand-over is
  // handled the moment it arrives.
  void WaitForEvents(std::chrono::milliseconds timeout) override;

 protected:
  bool event(QEvent* e) override;

 private:
  std::atomic<int> pending_{0};
  // Held from counting a request to posting its event, so that ServePending,
  // once the count says a request waits, finds its event in the queue.
  std::mutex posting_;
  QTimer* wait_limit_;  // bounds one sleep of WaitForEvents
};

}  // namespace brim
