#include "media/colour_class.h"

#include <algorithm>
#include <cmath>

#include "media/path_text.h"
#include "media/size_string.h"

namespace brim {

const char* ColorClassName(TColorClass c) {
  switch (c) {
    case kClassGreen: return "green";
    case kClassYellow: return "yellow";
    case kClassRed: return "red";
    case kClassNotValid: return "not-valid";
  }
  return "not-valid";
}

TColorClass ColorItemOf(TRowType type, int64_t oldSize, int64_t new_size) {
  if (type != TRowType::Mp3) return kClassNotValid;
  if (new_size > oldSize) return kClassRed;
  // About 4 percent of the new size, rounded down to a multiple of 4, in
  // whole bytes. The comparison itself is made in single precision, as the
  // class has always been worked out, so that the same sizes keep the same
  // colour: above 16 MiB a float holds sizes only to a few bytes, which can
  // turn a difference a few bytes past the tolerance yellow. Below 100 bytes
  // the tolerance is 0 and a tiny relative one stands in, so only equal
  // whole-byte sizes are "about as large".
  const float oldF = static_cast<float>(oldSize);
  const float newF = static_cast<float>(new_size);
  float tolerance = static_cast<float>((new_size / 100) * 4);
  if (tolerance == 0.0f) tolerance = std::max(0.0001f, 0.0001f * std::min(std::fabs(oldF), std::fabs(newF)));
  return oldF - newF <= tolerance ? kClassYellow : kClassGreen;
}

TColorClass ColorItemOf(const TMediaRow& row) { return ColorItemOf(row.type, row.size, row.new_size); }

TColorCounts CountColorClasses(const TMediaRows& rows) {
  TColorCounts counts;
  for (const TMediaRow& row : rows) {
    switch (ColorItemOf(row)) {
      case kClassGreen: ++counts.green; break;
      case kClassYellow: ++counts.yellow; break;
      case kClassRed: ++counts.red; break;
      case kClassNotValid:
        ++counts.not_valid;
        if (row.type == TRowType::ResizeError) ++counts.failed;
        break;
    }
  }
  return counts;
}

TColorCounterTexts ColorCounterTexts(const TColorCounts& counts) {
  TColorCounterTexts texts;
  texts.green = std::to_string(counts.green) + " files";
  texts.yellow = std::to_string(counts.yellow) + " files";
  texts.red = std::to_string(counts.red) + " files";
  // Twelve spaces keep the counter's place in the row when there is nothing to say.
  const int64_t corrupted = counts.not_valid - counts.failed;
  if (counts.not_valid == 0) {
    texts.not_valid = std::string(12, ' ');
  } else {
    if (corrupted > 0) texts.not_valid = std::to_string(corrupted) + " corrupted files";
    if (counts.failed > 0)
      texts.not_valid += (corrupted > 0 ? ", " : "") + std::to_string(counts.failed) + " failed files";
  }
  return texts;
}

std::string FilesCountText(std::size_t rows) { return std::to_string(rows) + " files total:"; }

namespace {
int ProportionalWidth(int64_t part, int64_t whole, int fullWidth) {
  // The product in 64 bits, the division in extended precision, truncated.
  const long double w = static_cast<long double>(part * static_cast<int64_t>(fullWidth)) /
                        static_cast<long double>(whole);
  // Totals only go below 0 through "-1" sizes of unreadable files; a bar is never negative.
  return w < 0 ? 0 : static_cast<int>(w);
}
}  // namespace

TMeters ComputeMetersFromTotals(int64_t old_total, int64_t new_total, int fullWidth) {
  TMeters m;
  m.old_total = old_total;
  m.new_total = new_total;
  m.old_text = "Old: " + SizeString(old_total);
  m.new_text = "New: " + SizeString(new_total);
  if (old_total <= 0 && new_total <= 0) {
    // Nothing listed (or nothing readable): full bars would claim sizes that
    // are not there, so both stay empty.
    m.bar = kClassYellow;
    return m;
  }
  if (old_total != 0 && new_total != 0 && new_total > old_total) {
    m.bar = kClassRed;
    m.old_bar_width = ProportionalWidth(old_total, new_total, fullWidth);
    m.new_bar_width = fullWidth;
    return m;
  }
  const bool aboutEqual = old_total == 0 || new_total == 0 || old_total == new_total ||
                          old_total - new_total <= (old_total / 100) * 4;
  if (aboutEqual) {
    m.bar = kClassYellow;
    m.old_bar_width = fullWidth;
    m.new_bar_width = fullWidth;
    return m;
  }
  m.bar = kClassGreen;
  m.old_bar_width = fullWidth;
  m.new_bar_width = ProportionalWidth(new_total, old_total, fullWidth);
  return m;
}

TMeters ComputeMeters(const TMediaRows& rows, int fullWidth) {
  int64_t old_total = 0;
  int64_t new_total = 0;
  for (const TMediaRow& row : rows) {
    // A file that could not be opened (a FIFO, a missing file) has the size
    // -1: it has no size to add.
    old_total += std::max<int64_t>(row.size, 0);
    if (row.CountsInNewTotal()) new_total += row.new_size;
  }
  return ComputeMetersFromTotals(old_total, new_total, fullWidth);
}

std::string SizeCellText(const TMediaRow& row) {
  if (row.type != TRowType::Mp3) return RowTypeText(row.type);
  return SizeString(row.size) + " | " + SizeString(row.new_size);
}

int FileColumnWidth(int clientWidth, int sizeColumnWidth, int percentColumnWidth, int progressColumnWidth) {
  return std::max(100, clientWidth - sizeColumnWidth - percentColumnWidth - progressColumnWidth - 5);
}

}  // namespace brim
