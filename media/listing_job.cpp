#include "media/listing_job.h"

#include <exception>
#include <mutex>
#include <utility>

#include "media/path_text.h"
#include "mp3meta/mpeg_info.h"
#include "platform/file_ops.h"

namespace brim {

// What the worker and the main thread share. The worker adds to waiting and
// posts one hand-over when none is on its way; the hand-over takes whatever
// has piled up by the time it runs. detached and finished belong to the main
// thread alone.
struct TListingJob::TShared {
  TMainThreadDispatcher& mainThread;
  TDeliver deliver;
  TFinish finish;

  std::mutex mu;
  std::vector<TListedFile> waiting;
  bool posted = false;  // a hand-over is queued and has not taken waiting yet
  bool ended = false;   // the worker is done; outcome is final
  TListingOutcome outcome;

  bool detached = false;  // the job is gone: hand-overs still queued do nothing
  bool finished = false;  // finish has run

  TShared(TMainThreadDispatcher& main, TDeliver d, TFinish f)
      : mainThread(main), deliver(std::move(d)), finish(std::move(f)) {}

  // Main thread.
  static void HandOver(const std::shared_ptr<TShared>& self) {
    if (self->detached || self->finished) return;
    std::vector<TListedFile> batch;
    bool ended = false;
    TListingOutcome outcome;
    {
      std::lock_guard lock(self->mu);
      batch.swap(self->waiting);
      self->posted = false;
      ended = self->ended;
      if (ended) outcome = std::move(self->outcome);
    }
    if (!batch.empty()) self->deliver(std::move(batch));
    // deliver may have ended the job (a clear stops and drops it).
    if (!ended || self->detached || self->finished) return;
    self->finished = true;
    // finish may destroy the job and this shared state's other owners: the
    // caller's copy of self keeps it alive until it returns.
    self->finish(std::move(outcome));
  }

  // Worker: hands files over (may be none, at the end).
  void Post(const std::shared_ptr<TShared>& self, std::vector<TListedFile>& files, bool last) {
    bool post = false;
    {
      std::lock_guard lock(mu);
      if (waiting.empty()) {
        waiting.swap(files);
      } else {
        waiting.insert(waiting.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
      }
      files.clear();
      if (last) ended = true;
      if (!posted) post = posted = true;
    }
    if (post) mainThread.Post([self] { HandOver(self); });
  }
};

TListingJob::TListingJob(TMainThreadDispatcher& mainThread, TListingRequest request,
                         std::function<bool()> cancelCheck, TDeliver deliver, TFinish finish, TListingPace pace)
    : shared_(std::make_shared<TShared>(mainThread, std::move(deliver), std::move(finish))) {
  thread_ = std::thread([this, request = std::move(request), check = std::move(cancelCheck), pace]() mutable {
    Run(std::move(request), std::move(check), pace);
  });
}

TListingJob::~TListingJob() {
  Cancel();
  if (thread_.joinable()) thread_.join();
  shared_->detached = true;
}

void TListingJob::Stop() {
  Cancel();
  if (thread_.joinable()) thread_.join();
  // The worker's last post is in the main thread's queue; this takes what it
  // would have taken, and the post then finds nothing to do.
  const std::shared_ptr<TShared> shared = shared_;
  TShared::HandOver(shared);
}

bool TListingJob::Ended() const { return shared_->finished; }

void TListingJob::Run(TListingRequest request, std::function<bool()> cancelCheck, TListingPace pace) {
  using TClock = std::chrono::steady_clock;
  TListingOutcome outcome;
  std::vector<TListedFile> batch;
  auto lastHandOver = TClock::now();
  const auto sinceLast = [&] { return TClock::now() - lastHandOver; };

  // Latched: once stopped, the user's check is not asked again.
  bool stopped = false;
  const std::function<bool()> stop = [&] {
    if (!stopped) stopped = stop_.load() || (cancelCheck && cancelCheck());
    return stopped;
  };

  const auto inspect = [&](std::string path, bool recheck, const std::string& addedUnder) {
    if (stop()) return;
    TListedFile file{std::move(path), {}, recheck, addedUnder};
    file.scan = request.inspect ? request.inspect(file.path, stop) : InspectMpegFile(file.path, stop);
    if (file.scan.cancelled) {
      stopped = true;
      return;  // half a look at the file is no row
    }
    batch.push_back(std::move(file));
    if (!recheck) ++outcome.count;
    if (batch.size() >= pace.files ||
        (pace.interval != std::chrono::milliseconds::max() && sinceLast() >= pace.interval)) {
      shared_->Post(shared_, batch, false);
      lastHandOver = TClock::now();
    }
  };

  const auto take = [&](std::string path) { inspect(std::move(path), false, {}); };

  try {
    for (auto& path : request.paths) {
      if (stop()) break;
      if (!request.folders && HasMp3Extension(path)) {
        take(std::move(path));  // listed as it is; a missing file shows up as "Not valid"
      } else if (request.folders || IsFolder(path)) {
        const std::function<void(std::string)> found = [&](std::string file) {
          inspect(std::move(file), false, path);
        };
        TFolderWalkResult walk = WalkMp3Folder(path, found, stop);
        if (walk.cancelled || stopped) break;
        if (!walk.ok) {
          // A folder that cannot be walked adds nothing; the other paths still go in.
          outcome.walk_errors.push_back(std::move(walk.error));
          continue;
        }
        outcome.skipped_folders.insert(outcome.skipped_folders.end(),
                                      std::make_move_iterator(walk.skipped_folders.begin()),
                                      std::make_move_iterator(walk.skipped_folders.end()));
      } else {
        outcome.ignored.push_back(std::move(path));
      }
    }
    for (auto& path : request.recheck) {
      if (stopped) break;
      inspect(std::move(path), true, {});
    }
  } catch (const std::exception& e) {
    // Out of memory or the like: what was found is kept, and the user learns
    // why the rest is missing.
    outcome.walk_errors.push_back(std::string("listing stopped: ") + e.what());
  }
  outcome.cancelled = stopped;
  {
    std::lock_guard lock(shared_->mu);
    shared_->outcome = std::move(outcome);
  }
  shared_->Post(shared_, batch, true);
}

}  // namespace brim
