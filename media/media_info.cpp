/*
 * Turns row values into list texts, with "Not valid" as the shared fallback.
 */
#include "media/media_info.h"

namespace brim {

const char* RowTypeText(TRowType type) {
  switch (type) {
    case TRowType::Mp3: return kTypeMp3;
    case TRowType::ResizeError: return kTypeResizeError;
    case TRowType::NotValid: break;
  }
  return kTypeNotValid;
}

const std::string& NewPathText(const TMediaRow& row) {
  // Static, because the returned reference must outlive the call.
  static const std::string not_valid = kTypeNotValid;
  return row.new_path.empty() ? not_valid : row.new_path;
}

}  // namespace brim
