#include "media/size_string.h"

#include <QLocale>
#include <QString>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace brim {

namespace {

// One decimal place, an exact half going to the even neighbour: nearbyint
// rounds in the current rounding mode, which is to-nearest-even unless
// someone changed it, so it is set explicitly around the call.
double RoundToTenthHalfEven(double v) {
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double tenths = std::nearbyint(v * 10.0);
  std::fesetround(saved);
  return tenths * 0.1;
}

// Shortest general form, at most 15 significant digits, no exponent for the
// magnitudes that can occur here (a 64-bit count is below 2^44 Mb).
std::string ShortestGeneral(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", v);
  return buffer;
}

}  // namespace

std::string SizeString(int64_t bytes, const std::string& decimalSeparator) {
  double v = static_cast<double>(bytes);
  const char* unit = " b";
  if (v >= 1024) {
    v /= 1024;
    unit = " Kb";
  }
  if (v > 1024) {
    v /= 1024;
    unit = " Mb";
  }
  std::string number;
  if (unit[1] == 'K') {
    number = ShortestGeneral(std::trunc(v));
  } else {
    number = ShortestGeneral(RoundToTenthHalfEven(v));
  }
  const auto dot = number.find('.');
  if (dot != std::string::npos) number.replace(dot, 1, decimalSeparator);
  return number + unit;
}

namespace {

// bytes in the largest of the units (each base times the one before) that
// keeps the value at 1 or more, to three significant digits.
std::string ThreeDigitsIn(int64_t bytes, double base, const char* const (&units)[5], const std::string& separator) {
  double v = static_cast<double>(bytes);
  std::size_t unit = 0;
  // 999.5 and more would print as 1000: the next unit says it in three digits.
  while (unit + 1 < std::size(units) && v >= 999.5) {
    v /= base;
    ++unit;
  }
  char buffer[64];
  if (unit == 0) {
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(bytes));
  } else {
    const int decimals = v < 9.995 ? 2 : v < 99.95 ? 1 : 0;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  }
  std::string number = buffer;
  if (const auto dot = number.find('.'); dot != std::string::npos) number.replace(dot, 1, separator);
  return number + " " + units[unit];
}

}  // namespace

std::string DecimalAndBinarySizeText(int64_t bytes, const std::string& decimalSeparator) {
  static constexpr const char* kDecimal[5] = {"B", "kB", "MB", "GB", "TB"};
  static constexpr const char* kBinary[5] = {"B", "KiB", "MiB", "GiB", "TiB"};
  const std::string decimal = ThreeDigitsIn(bytes, 1000.0, kDecimal, decimalSeparator);
  if (bytes < 1000) return decimal;  // the same count of bytes either way
  return decimal + " (" + ThreeDigitsIn(bytes, 1024.0, kBinary, decimalSeparator) + ")";
}

std::string SizeString(int64_t bytes) {
  return SizeString(bytes, QLocale().decimalPoint().toStdString());
}

}  // namespace brim
