// What a fallible step of the core returns: TStatus (done, or why not, in
// words a user can read) and TResult<T> (a value, or the TStatus of why there
// is none). Expected failures - a file that cannot be read, a full disk, a
// cancel - come back this way, never as exceptions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace brim {

enum class TStatusCode : uint8_t {
  Ok,
  Failed,      // the step could not be done; the text says why, naming the file
  NoMemory,    // not enough memory for it (a large cover under a memory limit)
  Cancelled,   // its cancel check said stop: no result, and no fault of the file
  // The step failed through a fault no file explains: besides the text that
  // says what failed, Alert() is a message for the front end to show the user
  // as it stands (the window in a message box, the command line on standard
  // error).
  Unexpected,
};

class TStatus {
 public:
  TStatus() = default;  // done
  TStatus(TStatusCode code, std::string text) : code_(code), text_(std::move(text)) {}

  static TStatus Failed(std::string text) { return {TStatusCode::Failed, std::move(text)}; }
  // A failure the system reported: err is its errno, kept for a caller that
  // tells one cause from another (a link refused, a name missing).
  static TStatus Failed(std::string text, int err) {
    TStatus status(TStatusCode::Failed, std::move(text));
    status.errno_ = err;
    return status;
  }
  static TStatus Cancelled() { return {TStatusCode::Cancelled, "cancelled"}; }
  static TStatus Unexpected(std::string text, std::string alert) {
    TStatus status(TStatusCode::Unexpected, std::move(text));
    status.alert_ = std::move(alert);
    return status;
  }

  bool Ok() const { return code_ == TStatusCode::Ok; }
  bool IsCancelled() const { return code_ == TStatusCode::Cancelled; }
  TStatusCode Code() const { return code_; }
  // Empty when done.
  const std::string& Text() const { return text_; }
  // Empty unless Unexpected.
  const std::string& Alert() const { return alert_; }
  // The errno of a failure the system reported; 0 for any other status.
  int Errno() const { return errno_; }

 private:
  TStatusCode code_ = TStatusCode::Ok;
  std::string text_;
  std::string alert_;
  int errno_ = 0;
};

template <typename T>
class TResult {
 public:
  TResult(T value) : value_(std::move(value)) {}  // NOLINT: a value is a result
  // status must not be Ok: a result without a value is a failure.
  TResult(TStatus status) : status_(std::move(status)) {}  // NOLINT: so is a failure

  bool Ok() const { return value_.has_value(); }
  // Only when Ok().
  const T& Value() const& { return *value_; }
  T& Value() & { return *value_; }
  T&& Value() && { return std::move(*value_); }
  // Ok when there is a value.
  const TStatus& Status() const { return status_; }

  // As std::optional compares: a failure equals no value.
  friend bool operator==(const TResult& result, const T& value) { return result.Ok() && *result.value_ == value; }

 private:
  std::optional<T> value_;
  TStatus status_;
};

}  // namespace brim
