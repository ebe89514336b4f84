// Byte counts as the short texts of the grid and the totals: " b", " Kb", " Mb",
// dividing by 1024.
#pragma once

#include <cstdint>
#include <string>

namespace brim {

// With the decimal separator of the current default locale (QLocale()).
std::string SizeString(int64_t bytes);

// With an explicit decimal separator (one character, UTF-8).
std::string SizeString(int64_t bytes, const std::string& decimalSeparator);

}  // namespace brim
