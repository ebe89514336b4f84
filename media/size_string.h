// Byte counts as the short texts of the grid and the totals: " b", " Kb", " Mb",
// dividing by 1024; and as sizes to compare with a stick's or a card's label.
#pragma once

#include <cstdint>
#include <string>

namespace brim {

// With the decimal separator of the current default locale (QLocale()).
std::string SizeString(int64_t bytes);

// With an explicit decimal separator (one character, UTF-8).
std::string SizeString(int64_t bytes, const std::string& decimalSeparator);

// A size as a device's label gives it, in decimal units (kB, MB, GB, TB:
// powers of 1000), with the binary units (KiB, MiB, GiB, TiB: powers of
// 1024) in brackets after it: "3.71 GB (3.46 GiB)". Three significant digits
// each ("700 MB", "45.2 MB", "3.90 GB"), rounded to the nearest; below 1000
// bytes only "512 B". Labels and "df -H" count in decimal units, the system's
// tools and file managers often in binary ones: both are given, so neither
// reader is misled.
std::string DecimalAndBinarySizeText(int64_t bytes, const std::string& decimalSeparator);

}  // namespace brim
