// A pool of worker threads running tasks: a task has a body and an argument,
// a status that can be read from any thread (also from inside its own body),
// and can be cancelled. A set of tasks can be waited for with a time-out.
//
// Cancellation is cooperative: a task that waits for a worker never runs once
// cancelled; a running task reports the status Cancelled from the moment it is
// cancelled, and its body is expected to look at that status (through
// TTask::Current()) and return early. The task has ended when its body has
// returned, or at once when it is cancelled before it ran.
#pragma once

#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brim {

enum class TTaskStatus {
  Created,       // not started yet
  WaitingToRun,  // started, waits for a worker
  Running,       // its body runs
  Completed,     // its body returned
  Cancelled,     // cancelled before or while it ran
  Failed,        // its body ended with an exception
};

const char* TaskStatusName(TTaskStatus status);

// How WaitForAll ended.
enum class TWaitResult {
  AllCompleted,  // every task ended and completed
  TimedOut,      // not every task has ended yet (time-out, or the wait was woken early)
  Cancelled,     // every task ended, at least one was cancelled and none failed
  Failed,        // every task ended, at least one failed
};

class TTaskPool;

class TTask : public std::enable_shared_from_this<TTask> {
 public:
  using TBody = std::function<void(const std::any& argument)>;

  // Whether the task runs on one of the pool's workers, or on a thread of its
  // own (for a task that lives as long as the program and must never hold a
  // worker that a short task needs).
  enum class TKind { Pooled, LongRunning };

  TTask(TTaskPool& pool, TBody body, std::any argument, TKind kind);
  TTask(const TTask&) = delete;
  TTask& operator=(const TTask&) = delete;

  TTaskStatus Status() const { return status_.load(std::memory_order_acquire); }
  bool IsCancelled() const { return Status() == TTaskStatus::Cancelled; }

  // Queues a created task for a worker (or starts its own thread). Starting a
  // task that is not in the state Created does nothing.
  void Start();

  // Cancels a task that was created, waits to run or runs; a task that has
  // ended keeps its status. Returns true when the status became Cancelled.
  bool Cancel();

  // True once the body has returned, or at once for a task cancelled before it ran.
  bool Ended() const;

  // Waits until the task has ended; false on time-out.
  bool Wait(std::chrono::milliseconds timeout);

  const std::any& Argument() const { return argument_; }

  // The message of the exception that failed the task (empty otherwise).
  std::string FailureMessage() const;

  // The task whose body runs on the calling thread; nullptr outside a task body.
  static TTask* Current();

 private:
  friend class TTaskPool;
  // Runs the body on the calling thread if the task still waits to run.
  void Execute();

  TTaskPool& pool_;
  TBody body_;
  std::any argument_;
  TKind kind_;
  std::atomic<TTaskStatus> status_{TTaskStatus::Created};
  bool ended_ = false;            // guarded by the pool's mutex
  std::string failure_message_;   // guarded by the pool's mutex
};

using TTaskHandle = std::shared_ptr<TTask>;

class TTaskPool {
 public:
  // workers <= 0: one worker per core. Throws std::system_error, having
  // started nothing that stays, when a worker thread cannot be made.
  explicit TTaskPool(int workers = 0);
  // Cancels the tasks that still wait for a worker and the long-running ones
  // (whose bodies must notice it), lets the pooled tasks that already run
  // finish their bodies, and joins every thread.
  ~TTaskPool();
  TTaskPool(const TTaskPool&) = delete;
  TTaskPool& operator=(const TTaskPool&) = delete;

  // The pool of the process, one worker per core; made on first use.
  static TTaskPool& Default();

  int WorkerCount() const { return static_cast<int>(workers_.size()); }

  TTaskHandle Create(TTask::TBody body, std::any argument = {},
                     TTask::TKind kind = TTask::TKind::Pooled);
  // Create and Start in one step.
  TTaskHandle Run(TTask::TBody body, std::any argument = {},
                  TTask::TKind kind = TTask::TKind::Pooled);

  // Waits until every task of the set has ended, at most the time-out. Null
  // handles are ignored.
  TWaitResult WaitForAll(const std::vector<TTaskHandle>& tasks, std::chrono::milliseconds timeout);

 private:
  friend class TTask;
  void Enqueue(TTaskHandle task);
  void StartOwnThread(TTaskHandle task);
  void MarkEnded(TTask& task, TTaskStatus final_status, std::string failure);
  void WorkerLoop();
  // Ends the workers of a pool that has no tasks (one that could not be made whole).
  void StopWorkers();

  mutable std::mutex mu_;
  std::condition_variable work_cv_;  // a task was queued, or the pool stops
  std::condition_variable done_cv_;  // a task ended, or a waiter must wake
  std::deque<TTaskHandle> queue_;
  std::vector<TTaskHandle> long_running_;
  std::vector<std::thread> own_threads_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace brim
