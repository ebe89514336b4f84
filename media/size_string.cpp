#include "media/size_string.h"

#include <QLocale>
#include <QString>

#include <cfenv>
#include <cmath>
#include <cstdio>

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

std::string SizeString(int64_t bytes) {
  return SizeString(bytes, QLocale().decimalPoint().toStdString());
}

}  // namespace brim
