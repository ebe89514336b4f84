/*
 * Passes error messages to one replaceable, process-wide callback, or to stderr while none is set.
 */
#include "mp3meta/mp3_error.h"

#include <cstdio>
#include <mutex>

namespace brim {

namespace {
std::mutex reporter_mutex;
TMP3ErrorReporter& Reporter() {
  static TMP3ErrorReporter reporter;
  return reporter;
}
}  // namespace

void SetMP3ErrorReporter(TMP3ErrorReporter reporter) {
  std::lock_guard lock(reporter_mutex);
  Reporter() = std::move(reporter);
}

void ReportMP3Error(const std::string& message) {
  // The copy lets the call run after the lock is released, so a reporter can itself report or
  // install another without deadlock.
  TMP3ErrorReporter reporter;
  {
    std::lock_guard lock(reporter_mutex);
    reporter = Reporter();
  }
  if (reporter)
    reporter(message);
  else
    std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace brim
