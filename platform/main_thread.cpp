#include "platform/main_thread.h"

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

void TLoopDispatcher::ServePending() {
  std::deque<TRequest*> batch;
  {
    std::lock_guard lock(mu_);
    batch.swap(queue_);
  }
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
  return !queue_.empty();
}

bool TLoopDispatcher::ServeFor(std::chrono::milliseconds timeout) {
  {
    std::unique_lock lock(mu_);
    if (!posted_cv_.wait_for(lock, timeout, [this] { return !queue_.empty(); })) return false;
  }
  ServePending();
  return true;
}

}  // namespace brim
