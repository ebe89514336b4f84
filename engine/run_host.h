// What a running transcoder asks of whoever hosts it. The batch binds these to
// the media list, the progress lock, the task pool and the main thread; the
// command-line "transcode" binds them to the terminal and Ctrl-C. A transcoder
// without a host publishes nothing and is never cancelled.
#pragma once

namespace brim {

class TRunHost {
 public:
  virtual ~TRunHost() = default;

  // Publishes the row's progress value (-1, a percentage, 100). Called from
  // the transcoder's worker thread; returns at once (the value is shown later).
  virtual void PublishProgress(int index, int percent) = 0;

  // The cancellation test: true once the task running this conversion has been
  // cancelled. Called from the worker thread after each handled packet.
  virtual bool IsCancelled() = 0;

  // The failure report: marks the row as failed. Called from the worker thread
  // after the FFmpeg objects are released and before the new file is deleted;
  // returns once the report has been shown.
  virtual void ReportFailure(int index) = 0;
};

}  // namespace brim
