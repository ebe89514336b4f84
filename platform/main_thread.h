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

  // Queues proc to run on the main thread and returns at once, without
  // waiting for it (a worker that must not stall on a busy main thread).
  // Posts run in the order they were made, mixed with RunAndWait requests in
  // arrival order. proc must not throw (one that does ends the program). A
  // post still queued when the dispatcher goes runs then if its main thread
  // can still run it; a post made once the main thread has gone (see
  // TQtDispatcher::Shutdown) is dropped unrun.
  virtual void Post(std::function<void()> proc) = 0;
  // Post, with proc run no sooner than after from now.
  virtual void PostAfter(std::chrono::milliseconds after, std::function<void()> proc) = 0;

  // Main thread: runs every request that waits (a window also handles its
  // other pending events here).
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
  void Post(std::function<void()> proc) override;
  void PostAfter(std::chrono::milliseconds after, std::function<void()> proc) override;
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
    std::function<void()> posted;  // a Post's own procedure (proc is null); the queue owns the request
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
  std::vector<TPost> posts_;  // PostAfter's, in the order posted
};

}  // namespace brim
