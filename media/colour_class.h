// The colour class of a row, the counters over all rows, and the totals with
// their bars. Shared by the window and "brimtavel-cli plan" so both show the
// same classes and figures.
//
// Sizes are read and summed as 64-bit integers: a source of 2 GiB or more and
// an estimate above 2147483647 bytes keep their true values, never wrap and
// never turn negative.
#pragma once

#include <cstdint>
#include <string>

#include "media/media_info.h"

namespace brim {

enum TColorClass : int { kClassGreen = 0, kClassYellow = 1, kClassRed = 2, kClassNotValid = 3 };

// "green", "yellow", "red", "not-valid".
const char* ColorClassName(TColorClass c);

// The class of one row from its type, old size and new size:
// not an MP3 row -> not valid; new > old -> red; otherwise yellow when
// old - new <= (new div 100) * 4 (about 4 percent of the new size, exact
// integer arithmetic; below 100 bytes only equal sizes are yellow), else green.
TColorClass ColorItemOf(TRowType type, int64_t oldSize, int64_t new_size);
TColorClass ColorItemOf(const TMediaRow& row);

struct TColorCounts {
  int64_t green = 0, yellow = 0, red = 0, not_valid = 0;
  // Of the not-valid rows, those whose
  // conversion failed (a full disk, say): MP3 files, not corrupted ones.
  int64_t failed = 0;
};

// What the four counters show: "<n> files" for green, yellow and red. The
// not-valid counter says "<n> corrupted files" for the files that are no
// usable MP3 audio and "<n> failed files" for those whose conversion failed,
// both joined by ", " when there are both, or twelve spaces when there are
// none.
struct TColorCounterTexts {
  std::string green, yellow, red, not_valid;
};

TColorCounts CountColorClasses(const TMediaRows& rows);
TColorCounterTexts ColorCounterTexts(const TColorCounts& counts);

// "<n> files total:".
std::string FilesCountText(std::size_t rows);

inline constexpr int kMetersDefaultSize = 242;

// The totals and the size bars. Exactly one new-size bar is shown: bar says
// which (green, yellow or red; never not valid).
struct TMeters {
  int64_t old_total = 0;
  int64_t new_total = 0;
  std::string old_text;  // "Old: " + SizeString(old_total)
  std::string new_text;  // "New: " + SizeString(new_total)
  TColorClass bar = kClassYellow;
  int old_bar_width = 0;
  int new_bar_width = 0;  // width of the bar that is shown
};

// Sums the old and new sizes over every row (also rows that are not valid; the
// -1 of a file that could not be opened adds nothing, and a row that failed
// or was skipped in the last batch adds no new size) and works out the bars for the full width
// fullWidth: red when the new total is larger, yellow when either total is 0
// or they are within (old div 100) * 4 bytes, green otherwise; the larger total
// is drawn full and the other in proportion (truncated).
TMeters ComputeMeters(const TMediaRows& rows, int fullWidth = kMetersDefaultSize);
TMeters ComputeMetersFromTotals(int64_t old_total, int64_t new_total, int fullWidth = kMetersDefaultSize);

// The grid's size cell: "<old> | <new>" for an MP3 row, else the type text.
std::string SizeCellText(const TMediaRow& row);

// Width of the "File" column: what the client width leaves after the size,
// "%" and progress columns and 5 points, at least 100.
int FileColumnWidth(int clientWidth, int sizeColumnWidth, int percentColumnWidth, int progressColumnWidth);

}  // namespace brim
