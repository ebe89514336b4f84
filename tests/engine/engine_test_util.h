// Helpers of the transcoder tests: a log capture on FFmpeg's logger, a fake
// host, a decoder that measures what a file really holds, and fixtures that
// the plain tone generator cannot make.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/run_host.h"
#include "support/audio_fixtures.h"

namespace brim::test {

// Collects every line FFmpeg logs (any level, any thread) while it lives and
// puts FFmpeg's default logger back afterwards. One at a time per process.
class TLogCapture {
 public:
  TLogCapture();
  ~TLogCapture();
  TLogCapture(const TLogCapture&) = delete;
  TLogCapture& operator=(const TLogCapture&) = delete;

  struct TLine {
    int level;
    std::string text;
  };
  std::vector<TLine> Lines() const;
  // Lines logged without a context object, exactly equal to text.
  int Count(const std::string& text) const;
  int CountAtLevel(const std::string& text, int level) const;
  std::string Dump() const;

  void Add(bool has_context, int level, std::string text);

 private:
  mutable std::mutex mutex_;
  std::vector<TLine> lines_;  // only those without a context object
  std::vector<TLine> all_;
};

// Records what a run publishes. IsCancelled answers true from its
// cancel_at-th call on (0: never).
class TFakeHost final : public TRunHost {
 public:
  explicit TFakeHost(int cancel_at = 0) : cancel_at_(cancel_at) {}
  void PublishProgress(int index, int percent) override;
  bool IsCancelled() override;

  std::vector<int> Progress() const;
  std::vector<int> Indexes() const;
  int CancelTests() const { return cancel_tests_.load(); }

 private:
  int cancel_at_;
  std::atomic<int> cancel_tests_{0};
  mutable std::mutex mutex_;
  std::vector<int> progress_;
  std::vector<int> indexes_;
};

// A file with one video stream and no audio.
bool MakeVideoOnly(const std::filesystem::path& out);

}  // namespace brim::test
