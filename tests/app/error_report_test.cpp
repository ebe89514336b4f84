// An unexpected error inside the tag code reaches the user as a message box
// on the main thread, and the thread that met it - a conversion - goes on at
// once instead of waiting for the box to be closed: a close that waits for
// the conversions from inside that box must be able to end.
#include <QMetaObject>

#include <atomic>
#include <thread>

#include "batch/batch_view.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

using namespace std::chrono_literals;

using WindowErrorReport = TWindowTest;

TEST_F(WindowErrorReport, AWorkersErrorIsShownWithoutTheWorkerWaitingForTheBox) {
  std::atomic<bool> returned{false};
  bool returnedWhileOpen = false;
  // The box stays open until the worker has come back, or ten seconds.
  answerer.onModal = [&](QWidget*) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!returned && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
    returnedWhileOpen = returned;
  };
  // The worker hands its row's result to the main thread and waits for that
  // call, as a batch's row does; the alert comes with the result.
  std::thread worker([&] {
    TRowResult result;
    result.outcome = TRowOutcome::Failed;
    result.alert = "the tag of '/m/a.mp3' could not be written: a test";
    QMetaObject::invokeMethod(w, [&] { w->RowFinished(0, result); }, Qt::BlockingQueuedConnection);
    returned = true;
  });
  EXPECT_TRUE(WaitFor([&] { return !answerer.Texts().empty(); }, 60s));
  worker.join();
  EXPECT_TRUE(returnedWhileOpen) << "the worker waited for the box to be closed";
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"the tag of '/m/a.mp3' could not be written: a test"});
}

}  // namespace
}  // namespace brim::test
