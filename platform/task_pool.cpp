/*
 * Runs task bodies on threads and tracks how each one ends. Start moves a task to WaitingToRun and
 * hands it to the pool, which queues it for a worker or gives it a thread of its own; either way
 * Execute runs the body and MarkEnded records the end and wakes the waiters. The status is atomic
 * and changes by compare-exchange, so Start, Cancel and Execute can race, while the ended flag,
 * the failure message and the queue are guarded by the pool's mutex. A task holds only a reference
 * to its pool, so the pool must outlive calls such as Start, Wait or Ended.
 */
#include "platform/task_pool.h"

#include <exception>
#include <stdexcept>

namespace brim {

namespace {
thread_local TTask* current_task = nullptr;

// Sets the current task of this thread for the length of a body.
class TCurrentTaskScope {
 public:
  explicit TCurrentTaskScope(TTask* task) : previous_(current_task) { current_task = task; }
  ~TCurrentTaskScope() { current_task = previous_; }
  TCurrentTaskScope(const TCurrentTaskScope&) = delete;
  TCurrentTaskScope& operator=(const TCurrentTaskScope&) = delete;

 private:
  // Put back on scope exit, also when the body throws, so a worker between tasks has no current
  // task.
  TTask* previous_;
};
}  // namespace

const char* TaskStatusName(TTaskStatus status) {
  switch (status) {
    case TTaskStatus::Created: return "created";
    case TTaskStatus::WaitingToRun: return "waiting to run";
    case TTaskStatus::Running: return "running";
    case TTaskStatus::Completed: return "completed";
    case TTaskStatus::Cancelled: return "cancelled";
    case TTaskStatus::Failed: return "failed";
  }
  return "unknown";
}

// ---------------------------------------------------------------- TTask

TTask::TTask(TTaskPool& pool, TBody body, std::any argument, TKind kind)
    : pool_(pool), body_(std::move(body)), argument_(std::move(argument)), kind_(kind) {}

void TTask::Start() {
  TTaskStatus expected = TTaskStatus::Created;
  // Of several concurrent calls only one gets past this exchange, so a task is handed to the pool
  // at most once. A task cancelled before its start stays cancelled.
  if (!status_.compare_exchange_strong(expected, TTaskStatus::WaitingToRun,
                                       std::memory_order_acq_rel))
    return;
  if (kind_ == TKind::LongRunning)
    pool_.StartOwnThread(shared_from_this());
  else
    pool_.Enqueue(shared_from_this());
}

// A failed exchange reloads s and the loop decides again. If a worker turns WaitingToRun into
// Running in between, the next pass takes the Running branch, which changes only the status: the
// task ends later, when Execute calls MarkEnded. MarkEnded locks the pool's mutex, so the caller
// must not hold it.
bool TTask::Cancel() {
  TTaskStatus s = Status();
  for (;;) {
    if (s == TTaskStatus::Created || s == TTaskStatus::WaitingToRun) {
      if (status_.compare_exchange_weak(s, TTaskStatus::Cancelled, std::memory_order_acq_rel)) {
        // It never runs: it has ended now. A worker that later takes it from
        // the queue finds it cancelled and skips it.
        pool_.MarkEnded(*this, TTaskStatus::Cancelled, {});
        return true;
      }
    } else if (s == TTaskStatus::Running) {
      if (status_.compare_exchange_weak(s, TTaskStatus::Cancelled, std::memory_order_acq_rel))
        return true;
    } else {
      return false;
    }
  }
}

bool TTask::Ended() const {
  std::lock_guard lock(pool_.mu_);
  return ended_;
}

bool TTask::Wait(std::chrono::milliseconds timeout) {
  // A failed or cancelled task has ended too, so both give true. Called from the task's own body
  // this can only time out, since the end is recorded after the body returns.
  return pool_.WaitForAll({shared_from_this()}, timeout) != TWaitResult::TimedOut;
}

std::string TTask::FailureMessage() const {
  std::lock_guard lock(pool_.mu_);
  return failure_message_;
}

TTask* TTask::Current() { return current_task; }

void TTask::Execute() {
  TTaskStatus expected = TTaskStatus::WaitingToRun;
  if (!status_.compare_exchange_strong(expected, TTaskStatus::Running, std::memory_order_acq_rel))
    return;  // cancelled while it waited; it has ended already

  TTaskStatus final_status = TTaskStatus::Completed;
  std::string failure;
  {
    TCurrentTaskScope scope(this);
    try {
      body_(argument_);
    } catch (const std::exception& e) {
      final_status = TTaskStatus::Failed;
      failure = e.what();
    } catch (...) {
      final_status = TTaskStatus::Failed;
      failure = "unknown error";
    }
  }
  pool_.MarkEnded(*this, final_status, std::move(failure));
}

// ---------------------------------------------------------------- TTaskPool

TTaskPool::TTaskPool(int workers) {
  if (workers <= 0) workers = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the core count is unknown; one worker then still serves
  // the queue.
  if (workers <= 0) workers = 1;
  workers_.reserve(static_cast<size_t>(workers));
  try {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  } catch (...) {
    // A worker that cannot be started (no room for its stack under an
    // address-space limit, say) fails the pool as a whole: the caller learns
    // it cannot go on. The workers already started are stopped and joined
    // first; a running thread left unjoined would end the program.
    StopWorkers();
    throw;
  }
}

void TTaskPool::StopWorkers() {
  {
    std::lock_guard lock(mu_);
    // Set under the mutex so that a worker between testing its condition and going to sleep cannot
    // miss the wake-up.
    stopping_ = true;
  }
  work_cv_.notify_all();
  for (auto& t : workers_) t.join();
  workers_.clear();
}

TTaskPool::~TTaskPool() {
  std::deque<TTaskHandle> waiting;
  std::vector<TTaskHandle> long_running;
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
    // The queue is emptied under the lock but cancelled after it, because Cancel locks the same
    // mutex through MarkEnded. With stopping_ set, no later call adds a task or a thread, so the
    // joins below need no lock.
    waiting.swap(queue_);
    long_running = long_running_;
  }
  for (auto& task : waiting) task->Cancel();
  for (auto& task : long_running) task->Cancel();
  work_cv_.notify_all();
  for (auto& t : workers_) t.join();
  for (auto& t : own_threads_) t.join();
}

TTaskPool& TTaskPool::Default() {
  static TTaskPool pool;
  return pool;
}

TTaskHandle TTaskPool::Create(TTask::TBody body, std::any argument, TTask::TKind kind) {
  return std::make_shared<TTask>(*this, std::move(body), std::move(argument), kind);
}

TTaskHandle TTaskPool::Run(TTask::TBody body, std::any argument, TTask::TKind kind) {
  auto task = Create(std::move(body), std::move(argument), kind);
  task->Start();
  return task;
}

void TTaskPool::Enqueue(TTaskHandle task) {
  {
    std::lock_guard lock(mu_);
    if (!stopping_) {
      queue_.push_back(std::move(task));
      // A null handle below means the queue took the task.
      task = nullptr;
    }
  }
  if (task) {
    task->Cancel();  // the pool is going away: it will never run
    return;
  }
  work_cv_.notify_one();
}

void TTaskPool::StartOwnThread(TTaskHandle task) {
  {
    std::lock_guard lock(mu_);
    if (!stopping_) {
      long_running_.push_back(task);
      own_threads_.emplace_back([task] { task->Execute(); });
      return;
    }
  }
  task->Cancel();  // the pool is going away: it will never run
}

void TTaskPool::MarkEnded(TTask& task, TTaskStatus final_status, std::string failure) {
  {
    std::lock_guard lock(mu_);
    if (final_status != TTaskStatus::Cancelled) {
      // A task cancelled while its body ran stays cancelled.
      TTaskStatus expected = TTaskStatus::Running;
      // Exchanged under the same lock that sets ended_, so a waiter that sees the task ended also
      // sees its final status.
      task.status_.compare_exchange_strong(expected, final_status, std::memory_order_acq_rel);
    }
    task.ended_ = true;
    task.failure_message_ = std::move(failure);
  }
  done_cv_.notify_all();
}

void TTaskPool::WorkerLoop() {
  for (;;) {
    TTaskHandle task;
    {
      std::unique_lock lock(mu_);
      work_cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping alone does not end a worker: tasks still queued are taken first.
      if (queue_.empty()) return;  // stopping
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task->Execute();
  }
}

TWaitResult TTaskPool::WaitForAll(const std::vector<TTaskHandle>& tasks, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(mu_);
  auto all_ended = [&] {
    for (const auto& t : tasks)
      if (t && !t->ended_) return false;
    return true;
  };
  while (!all_ended()) {
    // The condition is tested once more at the deadline, so a last task that ends just then still
    // counts.
    if (done_cv_.wait_until(lock, deadline) == std::cv_status::timeout && !all_ended())
      return TWaitResult::TimedOut;
  }
  bool cancelled = false;
  for (const auto& t : tasks) {
    if (!t) continue;
    const TTaskStatus s = t->Status();
    // A failure outranks a cancellation wherever it stands: Cancelled, Completed, Failed gives
    // Failed, while Cancelled, Completed gives Cancelled. An empty set gives AllCompleted.
    if (s == TTaskStatus::Failed) return TWaitResult::Failed;
    if (s == TTaskStatus::Cancelled) cancelled = true;
  }
  return cancelled ? TWaitResult::Cancelled : TWaitResult::AllCompleted;
}

}  // namespace brim
