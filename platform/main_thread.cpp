/*
 * Runs work on the thread that constructed the dispatcher, with one mutex guarding both the
 * request queue and the timed posts. RunAndWait queues a pointer to a request on the caller's own
 * stack and sleeps until ServePending marks it done, while Post queues a heap request that
 * ServePending frees. ServeFor sleeps until something is ready and then calls ServePending, so a
 * waiting worker moves on only when the main thread serves.
 */
#include "platform/main_thread.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace brim {

TLoopDispatcher::TLoopDispatcher() : main_id_(std::this_thread::get_id()) {}

TLoopDispatcher::~TLoopDispatcher() {
  // Nobody may still wait on us; serve what is left so that no worker stays
  // blocked on a request that would never run.
  ServePending();
}

bool TLoopDispatcher::IsMainThread() const { return std::this_thread::get_id() == main_id_; }

void TLoopDispatcher::RunAndWait(const std::function<void()>& proc) {
  // Queuing here would deadlock: the thread that serves the queue would be the one waiting.
  if (IsMainThread()) {
    proc();
    return;
  }
  TRequest request{&proc, false, nullptr, {}};
  {
    std::lock_guard lock(mu_);
    queue_.push_back(&request);
  }
  posted_cv_.notify_all();
  {
    std::unique_lock lock(mu_);
    // Waiting workers share served_cv_, so the predicate sends one back to sleep when it was
    // another's request that finished. Returning early would leave queue_ pointing into a dead
    // stack frame.
    served_cv_.wait(lock, [&] { return request.done; });
  }
  if (request.error) std::rethrow_exception(request.error);
}

void TLoopDispatcher::Post(std::function<void()> proc) {
  if (!proc) return;
  auto* request = new TRequest{nullptr, false, nullptr, std::move(proc)};
  {
    std::lock_guard lock(mu_);
    queue_.push_back(request);
  }
  posted_cv_.notify_all();
}

void TLoopDispatcher::PostAfter(std::chrono::milliseconds after, std::function<void()> proc) {
  if (!proc) return;
  {
    std::lock_guard lock(mu_);
    posts_.push_back({std::chrono::steady_clock::now() + after, std::move(proc)});
  }
  posted_cv_.notify_all();
}

void TLoopDispatcher::ServePending() {
  std::deque<TRequest*> batch;
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mu_);
    // Taking the whole queue under the lock lets the procedures run unlocked, so they can post
    // again without deadlock; what they add waits for the next call.
    batch.swap(queue_);
    const auto now = std::chrono::steady_clock::now();
    for (auto it = posts_.begin(); it != posts_.end();) {
      if (it->due > now) {
        ++it;
        continue;
      }
      due.push_back(std::move(it->proc));
      it = posts_.erase(it);
    }
  }
  for (auto& proc : due) proc();
  if (batch.empty()) return;
  for (TRequest* r : batch) {
    if (!r->proc) {  // posted: nobody waits for it
      const std::unique_ptr<TRequest> owned(r);
      [&]() noexcept { owned->posted(); }();
      continue;
    }
    std::exception_ptr error;
    try {
      (*r->proc)();
    } catch (...) {
      error = std::current_exception();
    }
    {
      std::lock_guard lock(mu_);
      r->error = std::move(error);  // the worker alone owns it from here
      r->done = true;  // r belongs to the waiting worker: not touched after this
    }
    served_cv_.notify_all();
  }
}

bool TLoopDispatcher::HasPending() const {
  std::lock_guard lock(mu_);
  const auto now = std::chrono::steady_clock::now();
  return !queue_.empty() ||
         std::any_of(posts_.begin(), posts_.end(), [now](const TPost& post) { return post.due <= now; });
}

bool TLoopDispatcher::ServeFor(std::chrono::milliseconds timeout) {
  {
    std::unique_lock lock(mu_);
    const auto until = std::chrono::steady_clock::now() + timeout;
    const auto ready = [this] {
      const auto now = std::chrono::steady_clock::now();
      return !queue_.empty() ||
             std::any_of(posts_.begin(), posts_.end(), [now](const TPost& post) { return post.due <= now; });
    };
    for (;;) {
      if (ready()) break;
      // Sleeps until the deadline or the earliest post: with a 100 ms timeout and a post due in 30
      // ms, it wakes after about 30 and checks again.
      auto wake = until;
      for (const TPost& post : posts_) wake = std::min(wake, post.due);
      if (std::chrono::steady_clock::now() >= until) return false;
      posted_cv_.wait_until(lock, wake);
    }
  }
  ServePending();
  return true;
}

}  // namespace brim
