// A large folder added to the window is listed in the background: the rows
// come in while the walk goes on, the status bar counts them, the Start
// command reads "Cancel" and Escape stops the listing keeping what it found,
// a drop meanwhile is listed after it, and closing stops it without asking.
#include <QDropEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "media/folder_walk.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

// Holds the window's listing, in its worker's cancel check, so that a test
// can look at the window in the middle of a listing for as long as it needs:
// the worker waits after each hand-over until the window's loop has served
// it (so it is never more than a batch ahead of the grid), and from the
// moment the grid shows rows rows it waits until released. An event of the
// given type (and key) releases it before the window handles it: a cancel
// waits for the worker, which must not be held then.
class TListingGate final : public QObject, public TMainThreadDispatcher {
 public:
  TListingGate(TfrmBrimtavel& w, int rows) : rows_(rows) {
    QAbstractItemModel& model = w.Media().Model();
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, this,
                     [this, &model] { shown_.store(model.rowCount()); });
    w.Media().ListInBackground(*this);
    w.Media().SetCancelCheck([this] {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [&] { return released_ || (served_ == posted_ && shown_.load() < rows_); });
      return false;
    });
    qApp->installEventFilter(this);
  }
  ~TListingGate() override { Release(); }

  void ReleaseOn(QEvent::Type type, int key = 0) {
    type_ = type;
    key_ = key;
  }
  void Release() {
    {
      std::lock_guard lock(mu_);
      released_ = true;
    }
    cv_.notify_all();
  }

  // The window's hand-overs pass through here, counted.
  void RunAndWait(const std::function<void()>& proc) override { main_.RunAndWait(proc); }
  void Post(std::function<void()> proc) override {
    {
      std::lock_guard lock(mu_);
      ++posted_;
    }
    main_.Post([this, proc = std::move(proc)] {
      proc();
      {
        std::lock_guard lock(mu_);
        ++served_;
      }
      cv_.notify_all();
    });
  }
  void PostAfter(std::chrono::milliseconds after, std::function<void()> proc) override {
    main_.PostAfter(after, std::move(proc));
  }
  void ServePending() override { main_.ServePending(); }
  bool HasPending() const override { return main_.HasPending(); }
  bool IsMainThread() const override { return main_.IsMainThread(); }
  void WaitForEvents(std::chrono::milliseconds timeout) override { main_.WaitForEvents(timeout); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (type_ != QEvent::None && event->type() == type_ &&
        (key_ == 0 || static_cast<QKeyEvent*>(event)->key() == key_))
      Release();
    return false;
  }

 private:
  const int rows_;
  TQtDispatcher main_;
  std::atomic<int> shown_{0};
  std::mutex mu_;
  std::condition_variable cv_;
  int posted_ = 0, served_ = 0;
  bool released_ = false;
  QEvent::Type type_ = QEvent::None;
  int key_ = 0;
};

class WindowListing : public TWindowTest {
 protected:
  // count hard links of one tone in folder: quick to make, real to inspect.
  std::vector<std::string> Album(const fs::path& folder, int count) {
    fs::create_directories(folder);
    const fs::path first = rig.Tone(folder / "t0.mp3");
    for (int i = 1; i < count; ++i) fs::create_hard_link(first, folder / ("t" + std::to_string(i) + ".mp3"));
    return WalkMp3Folder(folder.string()).files;
  }
  int Rows() const { return ui.grid->model()->rowCount(); }
  std::vector<std::string> Listed() const { return Sources(w->Media()); }
  std::string Status() const { return Text(ui.lblProgress->text()); }
  std::string StartText() { return Shown(ui.Action("mnuStart")->text()); }
  void Drop(const std::string& path) { ASSERT_TRUE(DropPaths(w, {path})); }

  // A gate goes before the window: nothing of a listing may reach it then.
  void TearDown() override { w->Media().DropDeferred(); }

  QLocale saved_;
};

TEST_F(WindowListing, StatusCountsTheFilesAndADropMeanwhileIsListedAfterThem) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const std::vector<std::string> walk = Album(src / "album", 2400);
  const std::string late = rig.Tone(src / "late.mp3", 1.0, 3).string();
  EXPECT_EQ(Status(), "Idle");
  w->Media().SetListingPace({500, std::chrono::milliseconds::max()});
  TListingGate gate(*w, 1000);

  w->AddPaths({(src / "album").string()});
  ASSERT_TRUE(WaitFor([&] { return Rows() >= 1000; }));
  ASSERT_TRUE(w->Media().IsListing());
  // The count of the rows shown, with the locale's thousands separator.
  EXPECT_EQ(Status(), "Listing\u2026 " + Text(QLocale().toString(Rows())) + " files");
  EXPECT_NE(Status().find(','), std::string::npos) << Status();
  EXPECT_EQ(StartText(), "Cancel");
  EXPECT_EQ(PictureOf(ui.btnStart), "stop");
  EXPECT_TRUE(ui.Action("mnuAddFolder")->isEnabled());
  Drop(late);

  gate.Release();
  w->Media().WaitForListing();
  std::vector<std::string> expected = walk;
  expected.push_back(late);
  EXPECT_EQ(Listed(), expected);
  EXPECT_EQ(Rows(), 2401);
  EXPECT_EQ(Text(ui.lblHeader->text()), Text(QLocale().toString(2401)) + " files total:");
  EXPECT_EQ(Status(), "Idle");  // as before the listing
  EXPECT_EQ(StartText(), "Start");
  EXPECT_EQ(PictureOf(ui.btnStart), "play");
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{});
  QLocale::setDefault(saved_);
}

TEST_F(WindowListing, EscapeStopsTheListingAndKeepsTheRowsFound) {
  const std::vector<std::string> walk = Album(src / "album", 3000);
  w->Media().SetListingPace({100, std::chrono::milliseconds::max()});
  TListingGate gate(*w, 100);
  gate.ReleaseOn(QEvent::ShortcutOverride, Qt::Key_Escape);

  w->AddPaths({(src / "album").string()});
  ASSERT_TRUE(WaitFor([&] { return Rows() >= 100; }));
  ASSERT_TRUE(w->Media().IsListing());
  QTest::keyClick(ui.grid, Qt::Key_Escape);

  EXPECT_FALSE(w->Media().IsListing());
  const std::size_t kept = static_cast<std::size_t>(Rows());
  EXPECT_GE(kept, 100u);
  EXPECT_LT(kept, walk.size());
  EXPECT_EQ(Listed(), std::vector<std::string>(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(kept)));
  EXPECT_EQ(Status(), "Idle");
  EXPECT_EQ(StartText(), "Start");
  EXPECT_FALSE(w->BatchRunning());  // the key that stopped the listing started nothing
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{});

  // The Start button during a listing is its Cancel too.
  ASSERT_LT(kept + 200, walk.size());
  TListingGate again(*w, static_cast<int>(kept) + 100);
  again.ReleaseOn(QEvent::MouseButtonRelease);  // the click acts on the release
  w->AddPaths({(src / "album").string()});
  ASSERT_TRUE(WaitFor([&] { return Rows() >= static_cast<int>(kept) + 100; }));
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  EXPECT_FALSE(w->Media().IsListing());
  EXPECT_FALSE(w->BatchRunning());
  EXPECT_LT(static_cast<std::size_t>(Rows()), walk.size());
}

TEST_F(WindowListing, ClosingDuringAListingStopsItWithoutAsking) {
  Album(src / "album", 600);
  w->Media().SetListingPace({100, std::chrono::milliseconds::max()});
  TListingGate gate(*w, 100);
  gate.ReleaseOn(QEvent::Close);
  w->AddPaths({(src / "album").string()});
  ASSERT_TRUE(WaitFor([&] { return Rows() >= 100; }));
  ui.Action("mnuExit")->trigger();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->Media().IsListing());
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{});
  const int rows = Rows();
  QApplication::processEvents();  // a hand-over still queued adds nothing now
  EXPECT_EQ(Rows(), rows);
}

}  // namespace
}  // namespace brim::test
