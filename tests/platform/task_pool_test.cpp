#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/task_pool.h"

namespace brim {

// gtest finds PrintTo by argument-dependent lookup, so both overloads stand in brim itself, not in
// the anonymous namespace below.
void PrintTo(TTaskStatus s, std::ostream* os) { *os << TaskStatusName(s); }
void PrintTo(TWaitResult r, std::ostream* os) {
  // Indexed by the enum's numeric value: the names must keep the order of TWaitResult, and a new
  // result needs its name here.
  static const char* const names[] = {"AllCompleted", "TimedOut", "Cancelled", "Failed"};
  *os << names[static_cast<int>(r)];
}

namespace {

using namespace std::chrono_literals;

// A gate that keeps task bodies inside until it is opened.
class TGate {
 public:
  // The flag changes under the mutex, so a thread between its check and its sleep in Pass cannot
  // miss the notification. The gate never closes again; a later Pass goes straight through.
  void Open() {
    { std::lock_guard l(mu_); open_ = true; }
    cv_.notify_all();
  }
  void Pass() {
    std::unique_lock l(mu_);
    cv_.wait(l, [&] { return open_; });
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  bool open_ = false;
};

TEST(TaskPool, TaskGoesFromCreatedThroughRunningToCompleted) {
  TTaskPool pool(2);
  std::promise<TTaskStatus> seen_inside;
  std::promise<std::any> argument_inside;
  TTask* current_inside = nullptr;
  auto task = pool.Create([&](const std::any& arg) {
    current_inside = TTask::Current();
    argument_inside.set_value(arg);
    seen_inside.set_value(TTask::Current()->Status());
  }, std::any(41));
  EXPECT_EQ(task->Status(), TTaskStatus::Created);
  EXPECT_FALSE(task->Ended());
  task->Start();
  // ASSERT, because the futures read below would block forever if the body had never filled their
  // promises.
  ASSERT_TRUE(task->Wait(10s));
  EXPECT_EQ(seen_inside.get_future().get(), TTaskStatus::Running);
  EXPECT_EQ(std::any_cast<int>(argument_inside.get_future().get()), 41);
  EXPECT_EQ(current_inside, task.get());
  EXPECT_EQ(task->Status(), TTaskStatus::Completed);
  EXPECT_EQ(TTask::Current(), nullptr);  // the test's own thread runs no task
}

TEST(TaskPool, CancelledTaskThatWaitsNeverRunsItsBodyAndEndsAtOnce) {
  TTaskPool pool(1);
  TGate gate;
  // Holds the only worker, so the next task stays queued until the gate opens.
  auto blocker = pool.Run([&](const std::any&) { gate.Pass(); });
  std::atomic<bool> ran{false};
  auto waiting = pool.Run([&](const std::any&) { ran = true; });
  auto created = pool.Create([&](const std::any&) { ran = true; });

  EXPECT_EQ(waiting->Status(), TTaskStatus::WaitingToRun);
  EXPECT_TRUE(waiting->Cancel());
  EXPECT_TRUE(created->Cancel());
  // Both have ended while the worker is still held at the gate: ending a task that has not started
  // needs no worker.
  EXPECT_TRUE(waiting->Ended());
  EXPECT_TRUE(created->Ended());
  created->Start();  // a cancelled task cannot be started again

  gate.Open();
  EXPECT_EQ(pool.WaitForAll({blocker, waiting, created}, 10s), TWaitResult::Cancelled);
  // Give the worker a later task so that it has surely looked at the cancelled one.
  ASSERT_TRUE(pool.Run([](const std::any&) {})->Wait(10s));
  EXPECT_FALSE(ran);
  EXPECT_EQ(waiting->Status(), TTaskStatus::Cancelled);
  EXPECT_EQ(created->Status(), TTaskStatus::Cancelled);
  EXPECT_EQ(blocker->Status(), TTaskStatus::Completed);
}

TEST(TaskPool, RunningTaskReportsCancelledInsideItsBodyAndEndsWhenTheBodyReturns) {
  TTaskPool pool(1);
  std::promise<void> started;
  TGate gate;
  std::atomic<bool> saw_cancel{false};
  auto task = pool.Run([&](const std::any&) {
    started.set_value();
    while (!TTask::Current()->IsCancelled()) std::this_thread::sleep_for(1ms);
    saw_cancel = true;
    gate.Pass();  // still running after the cancel
  });
  // Without this the cancel could hit a task still in the queue, whose body would then never run.
  started.get_future().wait();
  EXPECT_TRUE(task->Cancel());
  // The status changes with the cancel itself, while Ended and the waits follow the return of the
  // body.
  EXPECT_EQ(task->Status(), TTaskStatus::Cancelled);
  EXPECT_EQ(pool.WaitForAll({task}, 20ms), TWaitResult::TimedOut);  // the body still runs
  EXPECT_FALSE(task->Ended());
  gate.Open();
  EXPECT_EQ(pool.WaitForAll({task}, 10s), TWaitResult::Cancelled);
  EXPECT_TRUE(saw_cancel);
  EXPECT_EQ(task->Status(), TTaskStatus::Cancelled);
  EXPECT_FALSE(task->Cancel());  // an ended task keeps its status
}

TEST(TaskPool, WaitReportsEachWayASetCanEnd) {
  TTaskPool pool(2);
  auto ok = [](const std::any&) {};
  auto boom = [](const std::any&) { throw std::runtime_error("boom"); };

  auto a = pool.Run(ok), b = pool.Run(ok);
  // A null handle in the set is skipped and does not spoil the result.
  EXPECT_EQ(pool.WaitForAll({a, b, nullptr}, 10s), TWaitResult::AllCompleted);

  auto failing = pool.Run(boom);
  EXPECT_EQ(pool.WaitForAll({a, failing}, 10s), TWaitResult::Failed);
  EXPECT_EQ(failing->Status(), TTaskStatus::Failed);
  EXPECT_EQ(failing->FailureMessage(), "boom");

  auto cancelled = pool.Create(ok);
  cancelled->Cancel();
  EXPECT_EQ(pool.WaitForAll({a, cancelled}, 10s), TWaitResult::Cancelled);
  // A failure outweighs a cancellation.
  EXPECT_EQ(pool.WaitForAll({cancelled, failing}, 10s), TWaitResult::Failed);

  TGate gate;
  auto slow = pool.Run([&](const std::any&) { gate.Pass(); });
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(pool.WaitForAll({a, slow}, 30ms), TWaitResult::TimedOut);
  // Only a lower bound is checked; an upper one would depend on the machine's load.
  EXPECT_GE(std::chrono::steady_clock::now() - t0, 30ms);
  gate.Open();
  EXPECT_EQ(pool.WaitForAll({slow}, 10s), TWaitResult::AllCompleted);
  EXPECT_EQ(pool.WaitForAll({}, 0ms), TWaitResult::AllCompleted);
}

TEST(TaskPool, NeverRunsMoreTasksAtOnceThanItHasWorkers) {
  for (int workers : {1, 2, 3}) {
    TTaskPool pool(workers);
    EXPECT_EQ(pool.WorkerCount(), workers);
    std::atomic<int> running{0}, peak{0};
    std::vector<TTaskHandle> tasks;
    for (int i = 0; i < 8; ++i) {
      tasks.push_back(pool.Run([&](const std::any&) {
        int now = ++running;
        int p = peak.load();
        // Raises peak to now unless it is already higher. A failed exchange reloads p: if bodies
        // with now 2 and 3 race and 3 is stored first, the other reads p = 3 and leaves the loop.
        while (now > p && !peak.compare_exchange_weak(p, now)) {}
        // Hold on until every worker has a task, so the peak shows the limit.
        const auto give_up = std::chrono::steady_clock::now() + 5s;
        while (peak.load() < workers && std::chrono::steady_clock::now() < give_up)
          std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(2ms);
        --running;
      }));
    }
    EXPECT_EQ(pool.WaitForAll(tasks, 20s), TWaitResult::AllCompleted);
    // Equality checks both sides: a lower peak means idle workers, a higher one too many bodies at
    // once.
    EXPECT_EQ(peak.load(), workers);
  }
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
  EXPECT_EQ(TTaskPool().WorkerCount(),
            std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
}

TEST(TaskPool, LongRunningTaskDoesNotTakeAWorker) {
  TTaskPool pool(1);
  std::promise<void> monitor_started;
  // This body ends only when cancelled. If it occupied the single worker, the task below would
  // never start and its Wait would time out.
  auto monitor = pool.Run([&](const std::any&) {
    monitor_started.set_value();
    while (!TTask::Current()->IsCancelled()) std::this_thread::sleep_for(1ms);
  }, {}, TTask::TKind::LongRunning);
  monitor_started.get_future().wait();
  auto task = pool.Run([](const std::any&) {});
  EXPECT_TRUE(task->Wait(10s));
  EXPECT_EQ(monitor->Status(), TTaskStatus::Running);
  monitor->Cancel();
  EXPECT_TRUE(monitor->Wait(10s));
}

TEST(TaskPool, DestroyingThePoolCancelsWaitingTasksAndStopsLongRunningOnes) {
  std::atomic<bool> ran{false};
  // Declared outside the pool's scope, so the handles can still be asked for their status once the
  // pool is gone.
  TTaskHandle waiting, monitor;
  {
    TTaskPool pool(1);
    // The one worker is busy until the pool has cancelled the task behind
    // it, so that task is still waiting when the pool goes.
    std::promise<TTaskHandle> behind;
    // The blocker needs the handle of a task created after it, so it arrives through a promise. A
    // shared_future is used because its get is const and can be called in a non-mutable lambda.
    pool.Run([next = behind.get_future().share()](const std::any&) {
      const TTaskHandle task = next.get();
      const auto give_up = std::chrono::steady_clock::now() + 10s;
      while (!task->IsCancelled() && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(1ms);
    });
    waiting = pool.Run([&](const std::any&) { ran = true; });
    behind.set_value(waiting);
    monitor = pool.Run([](const std::any&) {
      while (!TTask::Current()->IsCancelled()) std::this_thread::sleep_for(1ms);
    }, {}, TTask::TKind::LongRunning);
  }
  EXPECT_FALSE(ran);
  EXPECT_EQ(waiting->Status(), TTaskStatus::Cancelled);
  // The body returned normally, yet the status stays Cancelled and does not turn into Completed.
  EXPECT_EQ(monitor->Status(), TTaskStatus::Cancelled);
}

// A worker that cannot be started (no room left for its stack under an
// address-space limit) fails the pool with std::system_error: the workers
// started before it are stopped and joined, not left to end the program, and
// a pool that fits starts afterwards. In a child process, whose limit stays
// its own.
TEST(TaskPool, AWorkerThatCannotStartFailsThePoolAndEndsNothingElse) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(60);
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    if (!(statm >> pages)) ::_exit(10);
    // Room for a few workers' stacks, not for 256 of them.
    const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{64} << 20);
    const rlimit memory{room, room};
    if (::setrlimit(RLIMIT_AS, &memory) != 0) ::_exit(11);
    try {
      TTaskPool pool(256);
      ::_exit(12);  // every worker started: the limit did not hold
    } catch (const std::system_error&) {
    }
    TTaskPool pool(1);
    std::atomic<bool> ran{false};
    const TTaskHandle task = pool.Run([&](const std::any&) { ran = true; });
    ::_exit(task->Wait(30s) && ran ? 0 : 13);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace brim
