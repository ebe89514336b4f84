// One listing on a thread of its own: the paths of a drop, of the command
// line or of a chooser are walked (folders) and each file found is inspected
// (InspectMpegFile: one open for its type, size, play time and tags) on that
// thread, so that a large tree never stalls the window. What it found reaches
// the main thread in batches, through the main-thread dispatcher's posts: the
// worker never waits for the main thread, and a main thread that is busy for
// a while gets everything that piled up meanwhile as one batch.
//
// The job knows nothing of the list: the media controller turns each batch
// into rows and the end into messages.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "media/file_scan.h"
#include "media/folder_walk.h"
#include "platform/main_thread.h"

namespace brim {

// A file found and inspected.
struct TListedFile {
  std::string path;
  TMpegScan scan;
  bool recheck = false;  // one of TListingRequest::recheck: listed already, inspected again
  // The folder of the request whose walk found it, as the request named it;
  // "" for a file named on its own (and for a recheck).
  std::string added_under;
};

// How a listing ended; handed over after its last batch.
struct TListingOutcome {
  int64_t count = 0;                 // files handed over (before duplicates)
  std::vector<std::string> ignored;  // paths that are neither ".mp3" names nor folders
  // A named folder that could not be walked at all: the folder and the
  // reason, one text each, in the order of the paths.
  std::vector<std::string> walk_errors;
  // Subfolders the walks went past, in walk order.
  std::vector<TSkippedFolder> skipped_folders;
  bool cancelled = false;  // stopped by Cancel or the cancel check
};

// How often a listing hands its files over: once this many are waiting, or
// once this long has passed since the last hand-over, whichever comes first.
// The defaults keep a window live and cheap to update; a listing nobody
// watches (the command line) takes everything at the end in one batch.
struct TListingPace {
  std::size_t files = 500;
  std::chrono::milliseconds interval{100};

  static TListingPace AllAtTheEnd() {
    return {static_cast<std::size_t>(-1), std::chrono::milliseconds::max()};
  }
};

// What one listing takes: the paths of one drop, chooser or command line.
struct TListingRequest {
  std::vector<std::string> paths;
  // Add Folder's: every path is a folder to walk, whatever its name says;
  // one that cannot be walked is a walk error, as any named folder's.
  bool folders = false;
  // Files listed already, inspected again after the new ones (a file may
  // have changed or gone since); handed over with recheck set, not counted.
  std::vector<std::string> recheck;
  // How each file is looked at: InspectMpegFile unless set (a test's files
  // that are not there).
  std::function<TMpegScan(const std::string& path, const std::function<bool()>& cancelled)> inspect;
};

class TListingJob {
 public:
  // Main thread: each batch, in the order found.
  using TDeliver = std::function<void(std::vector<TListedFile>&& batch)>;
  // Main thread: once, after the last batch.
  using TFinish = std::function<void(TListingOutcome&& outcome)>;

  // Starts at once. The paths are taken in order: a name ending in ".mp3"
  // (any case) is inspected as it is (a missing one is "Not valid"), a
  // folder is walked (WalkMp3Folder) and each file it finds is inspected,
  // anything else is ignored (with request.folders: each is walked). cancelCheck (may be empty) is asked on the
  // job's thread again and again, as the walk and the scans go; its first
  // true answer stops the job as Cancel does, and it is not asked again.
  // A job that stops hands over the files inspected before it stopped; the
  // file whose scan it cut short is not one of them.
  TListingJob(TMainThreadDispatcher& mainThread, TListingRequest request, std::function<bool()> cancelCheck,
              TDeliver deliver, TFinish finish, TListingPace pace = {});
  // Main thread. Stops the job, waits for its thread, and makes sure that
  // nothing is delivered any more (not even what was already posted).
  ~TListingJob();
  TListingJob(const TListingJob&) = delete;
  TListingJob& operator=(const TListingJob&) = delete;

  // Any thread: asks the job to stop; it ends soon (within one entry of a
  // walk or one read of a scan) and hands over what it had inspected.
  void Cancel() { stop_.store(true); }

  // Main thread: stops the job, waits for its thread, then hands over at
  // once what it had inspected and ends (finish runs now, unless it has run
  // already, also when called from inside deliver or finish).
  void Stop();

  // Main thread: whether finish has run (or runs now).
  bool Ended() const;

  struct TShared;

 private:
  void Run(TListingRequest request, std::function<bool()> cancelCheck, TListingPace pace);

  std::shared_ptr<TShared> shared_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace brim
