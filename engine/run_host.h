// What a running transcoder asks of whoever hosts it. The batch binds these to
// its progress counters and its cancel flag; the command-line "transcode"
// binds them to the terminal and Ctrl-C. A transcoder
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
};

}  // namespace brim
