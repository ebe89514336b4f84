#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/qt_dispatcher.h"
#include "platform/task_pool.h"

namespace brim {
namespace {

// One application object for the test program; the test's thread is its main thread.
QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "test_platform";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

// Requests are served by any event loop that runs on the main thread, not
// only by an explicit ServePending: here a plain QEventLoop, as a menu or a
// message box runs one.
TEST(QtDispatcher, AnyEventLoopServesWorkerRequestsOnTheMainThread) {
  App();
  TQtDispatcher main;
  TTaskPool pool(2);
  const auto main_id = std::this_thread::get_id();
  std::atomic<int> served{0};
  std::vector<TTaskHandle> tasks;
  for (int i = 0; i < 3; ++i)
    tasks.push_back(pool.Run([&](const std::any&) {
      EXPECT_FALSE(main.IsMainThread());
      for (int k = 0; k < 10; ++k)
        main.RunAndWait([&] {
          EXPECT_EQ(std::this_thread::get_id(), main_id);
          ++served;
        });
    }));

  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (served == 30) loop.quit();
  });
  check.start(1);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(pool.WaitForAll(tasks, std::chrono::seconds(10)), TWaitResult::AllCompleted);
  EXPECT_EQ(served.load(), 30);
  EXPECT_FALSE(main.HasPending());
}

// The batch's wait sleeps here: a worker's request ends the sleep at once,
// and with nothing to do it still ends, at its time-out.
TEST(QtDispatcher, WaitForEventsWakesForARequestAndEndsAfterItsTimeOut) {
  App();
  TQtDispatcher main;
  TTaskPool pool(1);
  std::atomic<bool> served{false};
  auto task = pool.Run([&](const std::any&) { main.RunAndWait([&] { served = true; }); });
  QElapsedTimer clock;
  clock.start();
  while (!served) main.WaitForEvents(std::chrono::seconds(20));
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_TRUE(task->Wait(std::chrono::seconds(10)));

  clock.restart();
  main.WaitForEvents(std::chrono::milliseconds(50));
  EXPECT_LT(clock.elapsed(), 5000);
}

TEST(QtDispatcher, ServePendingRunsWaitingRequestsAndErrorsReachTheWorker) {
  App();
  TQtDispatcher main;
  std::atomic<bool> caught{false};
  std::thread worker([&] {
    try {
      main.RunAndWait([] { throw std::runtime_error("refused"); });
    } catch (const std::runtime_error& e) {
      caught = std::string(e.what()) == "refused";
    }
  });
  QElapsedTimer clock;
  clock.start();
  while (!main.HasPending() && clock.elapsed() < 10000) std::this_thread::yield();
  EXPECT_TRUE(main.HasPending());
  main.ServePending();
  worker.join();
  EXPECT_TRUE(caught);
  EXPECT_FALSE(main.HasPending());

  // On the main thread a request runs at once.
  bool ran = false;
  main.RunAndWait([&] { ran = true; });
  EXPECT_TRUE(ran);
}

// A post does not wait for the main thread: any event loop runs it there, in
// order with the others; once the main thread has gone posts are dropped.
TEST(QtDispatcher, PostsRunOnTheMainThreadInOrderAndAreDroppedAfterShutdown) {
  App();
  TQtDispatcher main;
  const auto main_id = std::this_thread::get_id();
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 20; ++i)
      main.Post([&, i] {
        EXPECT_EQ(std::this_thread::get_id(), main_id);
        order.push_back(i);
      });
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(main.HasPending());
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (order.size() == 20) loop.quit();
  });
  check.start(1);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(main.HasPending());

  main.Post([&] { order.push_back(-1); });
  main.Shutdown();
  main.Post([&] { order.push_back(-2); });
  QCoreApplication::sendPostedEvents(&main);
  EXPECT_EQ(order.back(), -1);  // queued before the shutdown: still delivered by a running loop
  EXPECT_EQ(order.size(), 21u);
}

// A worker that still waits when the dispatcher goes is not left hanging.
TEST(QtDispatcher, RequestsStillQueuedRunWhenTheDispatcherGoes) {
  App();
  auto main = std::make_unique<TQtDispatcher>();
  std::atomic<bool> ran{false}, returned{false};
  std::thread worker([&] {
    main->RunAndWait([&] { ran = true; });
    returned = true;
  });
  while (!main->HasPending()) std::this_thread::yield();
  main.reset();
  worker.join();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(returned);
}

// When the main thread is going away (an exit handler, the application object
// destroyed) nothing serves requests any more: a worker that waits is woken
// with a failure, a later request fails at once, and neither runs, not even
// when an event loop runs afterwards.
TEST(QtDispatcher, ShutdownFailsWaitingAndLaterRequestsWithoutRunningThem) {
  App();
  TQtDispatcher main;
  std::atomic<int> ran{0};
  std::atomic<bool> waitingFailed{false}, laterFailed{false};
  std::thread worker([&] {
    try {
      main.RunAndWait([&] { ++ran; });
    } catch (const std::runtime_error&) {
      waitingFailed = true;
    }
    try {
      main.RunAndWait([&] { ++ran; });
    } catch (const std::runtime_error&) {
      laterFailed = true;
    }
  });
  while (!main.HasPending()) std::this_thread::yield();
  main.Shutdown();
  worker.join();  // would hang if the waiting request were not released
  EXPECT_TRUE(waitingFailed);
  EXPECT_TRUE(laterFailed);
  EXPECT_TRUE(main.IsShutDown());
  QCoreApplication::processEvents();  // the first request's event is still queued
  main.ServePending();
  EXPECT_EQ(ran.load(), 0);
  EXPECT_FALSE(main.HasPending());
}

}  // namespace
}  // namespace brim
