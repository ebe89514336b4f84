#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/main_thread.h"
#include "platform/task_pool.h"
#include "platform/terminal_bell.h"

namespace brim {
namespace {

using namespace std::chrono_literals;

TEST(LoopDispatcher, WorkerRequestRunsOnTheMainThreadWhenTheLoopServesIt) {
  TLoopDispatcher main;
  TTaskPool pool(2);
  const auto main_id = std::this_thread::get_id();
  std::atomic<int> served{0};
  std::vector<TTaskHandle> tasks;
  for (int i = 0; i < 4; ++i) {
    tasks.push_back(pool.Run([&](const std::any&) {
      EXPECT_FALSE(main.IsMainThread());
      for (int k = 0; k < 5; ++k) {
        main.RunAndWait([&] {
          EXPECT_EQ(std::this_thread::get_id(), main_id);
          ++served;
        });
      }
    }));
  }
  // Nothing runs until the main thread serves: a worker's request waits in
  // the queue, and the worker with it.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!main.HasPending() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(main.HasPending()) << "no request reached the queue";
  EXPECT_EQ(served.load(), 0);
  while (pool.WaitForAll(tasks, 0ms) == TWaitResult::TimedOut) main.ServeFor(10ms);
  EXPECT_EQ(served.load(), 20);
  EXPECT_FALSE(main.HasPending());
}

TEST(LoopDispatcher, RequestFromTheMainThreadRunsAtOnce) {
  TLoopDispatcher main;
  int ran = 0;
  main.RunAndWait([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(main.IsMainThread());
}

TEST(LoopDispatcher, ErrorOfAHandedOverProcedureReachesTheWorker) {
  TLoopDispatcher main;
  TTaskPool pool(1);
  std::string caught;
  auto task = pool.Run([&](const std::any&) {
    try {
      main.RunAndWait([] { throw std::runtime_error("on main"); });
    } catch (const std::exception& e) {
      caught = e.what();
    }
  });
  while (!task->Wait(0ms)) main.ServeFor(10ms);
  EXPECT_EQ(caught, "on main");
  EXPECT_EQ(task->Status(), TTaskStatus::Completed);
}

// A main thread asleep in the batch's wait must wake for a worker's request,
// or the worker (and every progress update) would stall for a whole wait slice.
TEST(LoopDispatcher, WaitForEventsWakesAtOnceForARequest) {
  TLoopDispatcher main;
  TTaskPool pool(1);
  bool served = false;
  auto task = pool.Run([&](const std::any&) { main.RunAndWait([&] { served = true; }); });
  const auto t0 = std::chrono::steady_clock::now();
  while (!served) main.WaitForEvents(20s);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 10s);
  EXPECT_TRUE(task->Wait(10s));
}

// A worker's post returns at once, without waiting for the main thread; the
// posts run there, in the order they were made, when the loop serves it.
TEST(LoopDispatcher, PostReturnsAtOnceAndRunsOnTheMainThreadInOrder) {
  TLoopDispatcher main;
  const auto main_id = std::this_thread::get_id();
  std::vector<int> order;  // main thread only
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i)
      main.Post([&, i] {
        EXPECT_EQ(std::this_thread::get_id(), main_id);
        order.push_back(i);
      });
  });
  worker.join();  // every post returned although nothing has been served
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(main.HasPending());
  EXPECT_TRUE(main.ServeFor(10s));
  std::vector<int> expected(50);
  for (int i = 0; i < 50; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(main.HasPending());
}

// Points standard output and standard error at the given descriptors and puts
// them back afterwards.
class TRedirect {
 public:
  TRedirect(int out, int err) : saved_out_(::dup(1)), saved_err_(::dup(2)) {
    ::dup2(out, 1);
    ::dup2(err, 2);
  }
  ~TRedirect() {
    ::dup2(saved_out_, 1);
    ::dup2(saved_err_, 2);
    ::close(saved_out_);
    ::close(saved_err_);
  }

 private:
  int saved_out_, saved_err_;
};

TEST(TerminalBell, GoesToStandardErrorFirstThenStandardOutputElseNowhere) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  int tty = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(tty, 0);
  int null = ::open("/dev/null", O_RDWR);
  ASSERT_GE(null, 0);

  auto read_tty = [&] {
    std::string got;
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 100) > 0) {
      char buf[16];
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  };

  int fd_err, fd_out, fd_none;
  {
    TRedirect r(null, tty);
    fd_err = RingTerminalBell();
  }
  EXPECT_EQ(read_tty(), "\a");
  {
    TRedirect r(tty, null);
    fd_out = RingTerminalBell();
  }
  EXPECT_EQ(read_tty(), "\a");
  {
    TRedirect r(null, null);
    fd_none = RingTerminalBell();
  }
  EXPECT_EQ(read_tty(), "");
  EXPECT_EQ(fd_err, 2);
  EXPECT_EQ(fd_out, 1);
  EXPECT_EQ(fd_none, -1);
  ::close(null);
  ::close(tty);
  ::close(master);
}

}  // namespace
}  // namespace brim
