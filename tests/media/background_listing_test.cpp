// Listing in the background, as the window lists: the call returns at once,
// the rows arrive in batches on the main thread's loop, each an insertion of
// rows as complete as a waited-for listing makes them; a cancel keeps what
// was found, an addition meanwhile is listed after it, a clear stops it, and
// what the walks met is reported once, at the end.
#include <gtest/gtest.h>

#include <condition_variable>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "media/file_scan.h"
#include "media/folder_walk.h"
#include "media/media_controller.h"
#include "media_test_support.h"
#include "platform/main_thread.h"
#include "support/model_checker.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The main thread's loop for a listing, with a gate for its worker: Hold,
// used as the listing's cancel check, keeps the worker waiting until the
// main thread has served every batch handed over so far. So batches arrive
// one by one, as in a window whose loop is quick, instead of piling up into
// one while the test thread does something else.
class TLockstepMainThread final : public TMainThreadDispatcher {
 public:
  void RunAndWait(const std::function<void()>& proc) override { loop_.RunAndWait(proc); }
  void Post(std::function<void()> proc) override {
    {
      std::lock_guard lock(mu_);
      ++posted_;
    }
    loop_.Post([this, proc = std::move(proc)] {
      proc();
      {
        std::lock_guard lock(mu_);
        ++served_;
      }
      cv_.notify_all();
    });
  }
  void PostAfter(std::chrono::milliseconds after, std::function<void()> proc) override {
    loop_.PostAfter(after, std::move(proc));
  }
  void ServePending() override { loop_.ServePending(); }
  bool HasPending() const override { return loop_.HasPending(); }
  bool IsMainThread() const override { return loop_.IsMainThread(); }
  void WaitForEvents(std::chrono::milliseconds timeout) override { loop_.WaitForEvents(timeout); }

  // Never asks to stop.
  bool Hold() {
    std::unique_lock lock(mu_);
    cv_.wait(lock, [&] { return released_ || served_ == posted_; });
    return false;
  }
  // The worker goes on freely from now on. Needed before the main thread
  // stops serving to wait for the worker (a cancel, a clear).
  void Release() {
    {
      std::lock_guard lock(mu_);
      released_ = true;
    }
    cv_.notify_all();
  }

 private:
  TLoopDispatcher loop_;
  std::mutex mu_;
  std::condition_variable cv_;
  int posted_ = 0, served_ = 0;
  bool released_ = false;
};

class BackgroundListing : public ::testing::Test {
 protected:
  TTempDir tmp;
  TFakeFrontEnd fe;
  TMediaController c{fe, fe};
  TLocaleScope locale{QLocale::c()};
  TModelChecker checker{&c.Model()};
  TLockstepMainThread main;

  void SetUp() override {
    fe.Watch(c.Model());
    c.SetOutputLayout(TOutputLayout::InFolder);
    c.ListInBackground(main);
    c.SetCancelCheck([this] { return main.Hold(); });
  }

  // count copies of the tone (hard links: quick) under folder, a third of
  // them in a subfolder; returns the files as a walk lists them.
  std::vector<std::string> Album(const fs::path& folder, int count) {
    fs::create_directories(folder / "sub");
    CopyTone(folder / "first.mp3");
    for (int i = 1; i < count; ++i)
      fs::create_hard_link(folder / "first.mp3", folder / (i % 3 == 0 ? "sub" : ".") / ("t" + std::to_string(i) + ".mp3"));
    return WalkMp3Folder(folder.string()).files;
  }

  // Serves the main thread until at least rows are listed (or the listing ended).
  void ServeUntilRows(std::size_t rows) {
    while (c.RowCount() < rows && c.IsListing()) main.WaitForEvents(100ms);
  }
};

TEST_F(BackgroundListing, RowsArriveInBatchesInWalkOrderAsCompleteAsAWaitedListing) {
  c.SetListingPace({3, std::chrono::milliseconds::max()});
  Album(tmp / "album", 8);
  const std::string bad = (tmp / "album" / "bad.mp3").string();
  WriteAll(bad, {'x'});

  const TAddResult started = c.AddPaths({(tmp / "album").string(), bad});
  EXPECT_TRUE(started.background);
  EXPECT_TRUE(c.IsListing());
  EXPECT_EQ(c.RowCount(), 0u);  // nothing reaches the list but through the main thread's loop
  const TAddResult done = c.WaitForListing();
  EXPECT_FALSE(c.IsListing());
  EXPECT_FALSE(done.cancelled);

  // The walk found bad.mp3; named again, it keeps that first row.
  EXPECT_EQ(Sources(c), WalkMp3Folder((tmp / "album").string()).files);
  EXPECT_EQ(done.count, 10);  // 9 walked, the named one again
  // Batches of three, each one insertion, the rest at the end.
  EXPECT_EQ(fe.rowCounts, (std::vector<std::size_t>{3, 6, 9}));
  EXPECT_EQ(fe.refreshes, 3);
  EXPECT_EQ(fe.listing, (std::vector<std::pair<bool, int64_t>>{{true, 0}, {true, 3}, {true, 6}, {true, 9}, {true, 10}, {false, 10}}));
  EXPECT_EQ(fe.files_count_text, "9 files total:");

  // Every column as a listing that is waited for makes it.
  TFakeFrontEnd other;
  TMediaController waited(other, other);
  waited.SetOutputLayout(TOutputLayout::InFolder);
  EXPECT_FALSE(waited.AddPaths({(tmp / "album").string()}).background);
  EXPECT_EQ(Sources(c), Sources(waited));
  EXPECT_TRUE(SameRows(c.Rows(), waited.Rows()));
  EXPECT_EQ(fe.summary.counts.not_valid, 1);
  EXPECT_EQ(checker.Complaints(), std::vector<std::string>{});
}

TEST_F(BackgroundListing, CancelKeepsTheRowsFoundAndAddingAgainListsTheRest) {
  c.SetListingPace({1, std::chrono::milliseconds::max()});
  const std::vector<std::string> walk = Album(tmp / "album", 300);
  // Once the gate is open, the next file looked at waits under way until the
  // listing is told to stop: the cancel always finds the listing running,
  // however quickly the rest could be listed. (Were it never told, the file
  // is looked at after a minute and the listing goes on to the end.)
  std::atomic<bool> waitAtNext{false};
  c.SetFileInspector([&](const std::string& path, const std::function<bool()>& cancelled) {
    if (waitAtNext.exchange(false)) {
      const auto giveUp = std::chrono::steady_clock::now() + 60s;
      while (!cancelled() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
      if (cancelled()) {
        TMpegScan stopped;
        stopped.cancelled = true;  // half a look at the file, as a scan that is stopped gives
        return stopped;
      }
    }
    return InspectMpegFile(path, cancelled);
  });
  c.AddFolder((tmp / "album").string());
  ServeUntilRows(3);
  ASSERT_TRUE(c.IsListing());
  waitAtNext = true;
  main.Release();
  c.CancelListing();
  waitAtNext = false;  // the listing may have stopped before it looked at another file

  EXPECT_FALSE(c.IsListing());
  const std::size_t kept = c.RowCount();
  EXPECT_GE(kept, 3u);
  EXPECT_LT(kept, walk.size());
  EXPECT_EQ(Sources(c), std::vector<std::string>(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(kept)));
  const TAddResult ended = c.WaitForListing();
  EXPECT_TRUE(ended.cancelled);
  EXPECT_EQ(ended.count, static_cast<int64_t>(kept));
  ASSERT_FALSE(fe.listing.empty());
  EXPECT_EQ(fe.listing.back(), (std::pair<bool, int64_t>{false, static_cast<int64_t>(kept)}));
  EXPECT_EQ(fe.files_count_text, std::to_string(kept) + " files total:");
  EXPECT_EQ(fe.errors, std::vector<std::string>{});
  main.ServePending();  // a hand-over still queued finds nothing to do
  EXPECT_EQ(c.RowCount(), kept);

  // The rows found stay where they are; the rest come after them.
  c.AddFolder((tmp / "album").string());
  EXPECT_FALSE(c.WaitForListing().cancelled);
  EXPECT_EQ(Sources(c), walk);
  EXPECT_EQ(checker.Complaints(), std::vector<std::string>{});
}

TEST_F(BackgroundListing, AdditionsDuringAListingAreListedAfterItAndReportedOnceAtItsEnd) {
  c.SetListingPace({2, std::chrono::milliseconds::max()});
  const std::vector<std::string> walk = Album(tmp / "album", 6);
  fs::create_directories(tmp / "deep");
  MakeTooDeepChain(tmp / "deep");
  const std::string early = (tmp / "deep" / "early.mp3").string();
  CopyTone(early);
  const std::string b = (tmp / "b.mp3").string();
  CopyTone(b);
  const std::string missing = (tmp / "no such folder").string();

  c.AddPaths({(tmp / "album").string()});
  ServeUntilRows(2);
  ASSERT_TRUE(c.IsListing());
  // A drop (with a file listed already), a folder that cannot be walked and
  // a tree with a folder too deep to read, all while the first one runs.
  EXPECT_TRUE(c.AddPaths({b, walk[0]}).background);
  EXPECT_TRUE(c.AddFolder(missing).background);
  EXPECT_TRUE(c.AddPaths({(tmp / "deep").string()}).background);
  EXPECT_EQ(fe.errors, std::vector<std::string>{});
  c.WaitForListing();
  EXPECT_FALSE(c.IsListing());

  std::vector<std::string> expected = walk;
  expected.push_back(b);
  expected.push_back(early);
  EXPECT_EQ(Sources(c), expected);
  // The walk error when its listing ended, the skipped folder when its did.
  ASSERT_EQ(fe.errors.size(), 2u);
  EXPECT_NE(fe.errors[0].find(missing), std::string::npos) << fe.errors[0];
  EXPECT_EQ(fe.errors[1].rfind("One folder could not be read and was skipped", 0), 0u) << fe.errors[1];
  // One listing for the user: "running" throughout, one end.
  EXPECT_EQ(std::count_if(fe.listing.begin(), fe.listing.end(), [](const auto& call) { return !call.first; }), 1);
  EXPECT_EQ(fe.listing.back(), (std::pair<bool, int64_t>{false, 9}));
  EXPECT_EQ(checker.Complaints(), std::vector<std::string>{});
  RemoveTooDeepChain(tmp / "deep");
}

TEST_F(BackgroundListing, ClearStopsTheListingAndNothingOfItArrivesLater) {
  c.SetListingPace({1, std::chrono::milliseconds::max()});
  Album(tmp / "album", 300);
  c.AddPaths({(tmp / "album").string()});
  ServeUntilRows(2);
  ASSERT_TRUE(c.IsListing());
  main.Release();
  EXPECT_TRUE(c.ClearList());
  EXPECT_FALSE(c.IsListing());
  EXPECT_EQ(c.RowCount(), 0u);
  main.ServePending();
  EXPECT_EQ(c.RowCount(), 0u);
  EXPECT_EQ(c.Model().rowCount(), 0);
  EXPECT_EQ(fe.files_count_text, "0 files total:");
  EXPECT_EQ(fe.errors, std::vector<std::string>{});
  EXPECT_EQ(checker.Complaints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace brim::test
