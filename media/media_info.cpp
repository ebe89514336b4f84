#include "media/media_info.h"

#include <charconv>

#include "media/path_text.h"

namespace brim {

int ProgressValue(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TRowType AllMediaInfo::TypeOf(std::size_t row) const {
  if (row >= InType.size()) return TRowType::NotValid;
  if (EqualsIgnoringAsciiCase(InType[row], kTypeMp3)) return TRowType::Mp3;
  if (EqualsIgnoringAsciiCase(InType[row], kTypeResizeError)) return TRowType::ResizeError;
  return TRowType::NotValid;
}

int AllMediaInfo::ProgressOf(std::size_t row) const {
  return row < OutProgress.size() ? ProgressValue(OutProgress[row]) : -1;
}

}  // namespace brim
