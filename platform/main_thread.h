// Handing work to the main thread. Worker threads never touch the list or the
// front end; they post a procedure to the main thread (Post, which never
// waits) or, where they must, hand it over and wait until it has run there
// (RunAndWait). The main thread serves these in its event loop.
//
// The window serves them from Qt's event loop; the command-line tool and the
// tests use TLoopDispatcher, whose queue the main thread's "handle pending
// events" step empties.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brim {

class TMainThreadDispatcher {
 public:
  virtual ~TMainThreadDispatcher() = default;

  // Runs proc on the main thread and returns once it has run. On the main
  // thread itself it runs at once. An exception thrown by proc reaches the
  // caller.
  virtual void RunAndWait(const std::function<void()>& proc) = 0;

  // Any thread: runs proc on the main thread when it next serves its
  // events, and not before after has passed; returns at once. What is still
  // queued when the dispatcher goes is dropped unrun.
  virtual void Post(std::function<void()> proc,
                    std::chrono::milliseconds after = std::chrono::milliseconds(0)) = 0;

  // Main thread: runs every request that waits and every post that is due
  // (a window also handles its other pending events here).
  virtual void ServePending() = 0;

  // True while a request waits to be served. Any thread.
  virtual bool HasPending() const = 0;

  virtual bool IsMainThread() const = 0;

  // Main thread: sleeps until a request or (in a window) any other event
  // arrives, serves what arrived, and returns; after at most timeout when
  // nothing came.
  virtual void WaitForEvents(std::chrono::milliseconds timeout) = 0;
};

// The plain-loop dispatcher: the thread that creates it is its main thread.
class TLoopDispatcher final : public TMainThreadDispatcher {
 public:
  TLoopDispatcher();
  ~TLoopDispatcher() override;

  void RunAndWait(const std::function<void()>& proc) override;
  void Post(std::function<void()> proc, std::chrono::milliseconds after = std::chrono::milliseconds(0)) override;
  void ServePending() override;
  bool HasPending() const override;
  bool IsMainThread() const override;
  void WaitForEvents(std::chrono::milliseconds timeout) override { ServeFor(timeout); }

  // Main thread: waits up to timeout for a request to arrive or a post to
  // fall due, then serves whatever waits. Returns true when it served anything.
  bool ServeFor(std::chrono::milliseconds timeout);

 private:
  struct TRequest {
    const std::function<void()>* proc;
    bool done = false;
    std::exception_ptr error;
  };

  std::thread::id main_id_;
  mutable std::mutex mu_;
  std::condition_variable posted_cv_;  // a request arrived
  std::condition_variable served_cv_;  // a request has run
  std::deque<TRequest*> queue_;
  struct TPost {
    std::chrono::steady_clock::time_point due;
    std::function<void()> proc;
  };
  std::vector<TPost> posts_;  // in the order posted
};

}  // namespace brim
