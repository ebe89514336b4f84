/*
 * Answers whether new files fit: it reads a typed size, finds the highest constant bitrate whose
 * estimated total stays within a limit, and compares needed with free space per file system.
 * WillBeConverted decides which rows count wherever rows are walked, so the totals follow one
 * rule. Each estimate is rounded up to whole blocks, and WithSpaceMargin then enlarges the sum.
 * The measuring functions accept folders that do not exist yet by asking the nearest existing one
 * above. Nothing is kept between calls, and the disk is only read.
 */
#include "media/size_fit.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>
#include <vector>

#include "media/bitrate_table.h"
#include "media/size_string.h"
#include "platform/file_ops.h"
#include "platform/path_split.h"

namespace brim {

namespace {

// These tests know ASCII only, so the result does not depend on the C locale, and bytes of UTF-8
// text, which may be negative as char, are simply not matched.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Returns a view into the caller's text, which must outlive it. Text of blanks only becomes empty.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Bytes per unit, the unit's name in lower case; 0 for none known.
int64_t UnitBytes(std::string_view unit) {
  // The empty key makes a bare number count as bytes. Case is ignored, so "Mb" means megabytes
  // like "MB", never megabits. The larger products start from int64_t because a terabyte does not
  // fit in a 32-bit int.
  static const std::map<std::string, int64_t, std::less<>> kUnits = {
      {"", 1},
      {"b", 1},
      {"byte", 1},
      {"bytes", 1},
      {"kb", 1000},
      {"mb", 1000 * 1000},
      {"gb", int64_t{1000} * 1000 * 1000},
      {"tb", int64_t{1000} * 1000 * 1000 * 1000},
      {"kib", int64_t{1} << 10},
      {"mib", int64_t{1} << 20},
      {"gib", int64_t{1} << 30},
      {"tib", int64_t{1} << 40},
  };
  std::string lower;
  for (const char c : unit) lower += Lower(c);
  const auto it = kUnits.find(lower);
  return it == kUnits.end() ? 0 : it->second;
}

constexpr const char* kSizeExample = "such as 8 GB, 700 MB or 3.5 GiB";
constexpr const char* kUnitChoices =
    "B, kB, MB, GB or TB (powers of 1000, as sticks and cards are sold) or KiB, MiB, GiB or TiB (powers of 1024)";

}  // namespace

// Reads number, separator, fraction and unit from left to right by shortening s, and sets why on
// each path, so an old value never survives. "3.5 GiB" gives whole "3", fraction "5" and
// 1073741824 per unit: 3221225472 + 536870912 = 3758096384 bytes.
std::optional<int64_t> ParseSizeText(std::string_view text, std::string_view decimal_separator,
                                     TSizeTextError& why) {
  why = TSizeTextError::None;
  std::string_view s = Trimmed(text);
  if (s.empty()) {
    why = TSizeTextError::Empty;
    return std::nullopt;
  }
  if (s.front() == '-') {
    why = TSizeTextError::Negative;
    return std::nullopt;
  }
  // The number: whole digits, then perhaps a separator and a fraction.
  std::string whole, fraction;
  while (!s.empty() && IsDigit(s.front())) whole += s.front(), s.remove_prefix(1);
  bool separated = false;
  // A dot is accepted in every locale, besides the caller's own separator, but only one separator
  // is taken. Digit grouping is therefore not understood: "1.000,5 GB" leaves ",5 GB" as the unit
  // and is refused, and "1.000 GB" is one gigabyte.
  for (const std::string_view separator : {std::string_view("."), decimal_separator}) {
    if (separated || separator.empty() || s.substr(0, separator.size()) != separator) continue;
    separated = true;
    s.remove_prefix(separator.size());
    while (!s.empty() && IsDigit(s.front())) fraction += s.front(), s.remove_prefix(1);
  }
  // Digits on one side are enough, so ".5 GB" and "5. GB" pass, while "." and "GB" do not.
  if (whole.empty() && fraction.empty()) {
    why = TSizeTextError::NoNumber;
    return std::nullopt;
  }
  const std::string_view unit = Trimmed(s);
  const int64_t per_unit = UnitBytes(unit);
  // Whatever follows the number lands here as the unit, so "1 000 MB" fails with the unit "000
  // MB".
  if (per_unit == 0) {
    why = TSizeTextError::BadUnit;
    return std::nullopt;
  }

  // Exact integer arithmetic: whole x unit + fraction x unit / 10^digits,
  // cut to whole bytes. 18 fraction digits are more than any unit here needs.
  if (fraction.size() > 18) fraction.resize(18);
  while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // Leading zeros are gone by now, so 20 digits mean a value above the int64_t maximum in any
  // unit. With at most 19 digits and the largest unit, about 1.1e12, the product stays near 1e31,
  // well inside 128 bits.
  if (whole.size() > 19) {
    why = TSizeTextError::TooLarge;
    return std::nullopt;
  }
  unsigned __int128 bytes = 0;
  for (const char c : whole) bytes = bytes * 10 + static_cast<unsigned>(c - '0');
  bytes *= static_cast<unsigned __int128>(per_unit);
  unsigned __int128 numerator = 0, denominator = 1;
  for (const char c : fraction) {
    numerator = numerator * 10 + static_cast<unsigned>(c - '0');
    denominator *= 10;
  }
  // Multiplying before dividing keeps the fraction exact until the final cut: "1.5 B" adds 5 * 1 /
  // 10 = 0 and stays 1 byte.
  bytes += numerator * static_cast<unsigned __int128>(per_unit) / denominator;
  // The comparison is made in 128 bits, before the narrowing cast could lose the high part.
  if (bytes > static_cast<unsigned __int128>(kMax)) {
    why = TSizeTextError::TooLarge;
    return std::nullopt;
  }
  // Tested after the cut, so a positive number can end here too: "0.0001 kB" is a tenth of a byte
  // and becomes 0.
  if (bytes == 0) {
    why = TSizeTextError::Zero;
    return std::nullopt;
  }
  return static_cast<int64_t>(bytes);
}

std::string SizeTextErrorText(TSizeTextError why, std::string_view text) {
  const std::string quoted = "\"" + std::string(text) + "\"";
  switch (why) {
    case TSizeTextError::None: break;
    case TSizeTextError::Empty: return std::string("no size given: type one ") + kSizeExample;
    case TSizeTextError::Negative: return quoted + " is not a size: a size cannot be negative";
    case TSizeTextError::NoNumber: return quoted + " is not a size: type a number and a unit, " + kSizeExample;
    case TSizeTextError::BadUnit: return quoted + " is not a size: the unit must be " + kUnitChoices;
    case TSizeTextError::TooLarge: return quoted + " is too large a size";
    case TSizeTextError::Zero: return quoted + " is not a size to fit into: it must be more than 0 bytes";
  }
  return {};
}

// error is written only on failure; after a success it still holds what the caller had in it.
std::optional<int64_t> ParseSizeText(std::string_view text, std::string_view decimal_separator, std::string& error) {
  TSizeTextError why = TSizeTextError::None;
  const std::optional<int64_t> bytes = ParseSizeText(text, decimal_separator, why);
  if (!bytes) error = SizeTextErrorText(why, text);
  return bytes;
}

std::optional<int64_t> ParseSizeText(std::string_view text, std::string& error) {
  return ParseSizeText(text, QLocale().decimalPoint().toStdString(), error);
}

namespace {

// What a file of bytes takes on a file system of blocks of block_bytes.
int64_t InWholeBlocks(int64_t bytes, int64_t block_bytes) {
  // Adding block_bytes - 1 before the division rounds up: with blocks of 4096, 4097 bytes take
  // 8192, 4096 stay 4096 and 0 stay 0. block_bytes must be at least 1.
  return (bytes + block_bytes - 1) / block_bytes * block_bytes;
}

}  // namespace

// A row that failed counts again, since it is still to be made. Rows that already have a result
// count only when skip_converted is off, and those skipped as larger or with too long a name do
// not count either way.
bool WillBeConverted(const TMediaRow& row, bool skip_converted) {
  if (row.type == TRowType::NotValid) return false;
  switch (row.state) {
    case TRowState::Planned:
    case TRowState::CopyPlanned:
    case TRowState::Failed: return true;
    case TRowState::Converted:
    case TRowState::Copied:
    case TRowState::DoneBefore:
    case TRowState::OtherRun: return !skip_converted;
    case TRowState::SkippedLarger:
    case TRowState::NameTooLong: return false;
  }
  return false;
}

TFitResult FitIntoSize(const TMediaRows& rows, int64_t limit, const TFitRules& rules) {
  // The rows that count, gathered once: each rate goes over them again.
  std::vector<const TMediaRow*> counted;
  counted.reserve(rows.size());
  for (const TMediaRow& row : rows)
    if (WillBeConverted(row, rules.skip_converted)) counted.push_back(&row);

  TFitResult result;
  result.limit = limit;
  if (counted.empty()) return result;  // NothingToConvert
  // A block size of 0 or less would break the rounding division, so it becomes 1, which means no
  // rounding.
  const int64_t block = std::max<int64_t>(rules.block_bytes, 1);
  // The constant rates come first in the table, highest first: the first
  // that fits is the highest. Each needs no more than the one before it.
  for (int choice = 0; choice < kBitrateChoiceCount && !IsVbrChoice(choice); ++choice) {
    int64_t files = 0, needed = 0;
    for (const TMediaRow* row : counted) {
      int64_t bytes = EstimateNewSize(row->basis, choice);
      // A new file of equal size counts as larger too. leave_out_larger is tested first and so
      // wins over copy_larger, which counts the source's own size; with neither set, the larger
      // estimate itself is counted.
      if (bytes >= row->size) {
        if (rules.leave_out_larger) continue;
        if (rules.copy_larger) bytes = std::max<int64_t>(row->size, 0);
      }
      ++files;
      // Rounding is done per file, not on the sum: 5000 and 9000 bytes in blocks of 4096 take 8192
      // + 12288 = 20480.
      needed += InWholeBlocks(bytes, block);
    }
    // A rate at which every row would be left out converts nothing: no fit.
    if (files == 0) continue;
    // Stored before the comparison, so when no rate fits, the result describes the last rate tried
    // that still had files, which the "Even at" text then reports.
    result.choice = choice;
    result.files = files;
    result.needed = needed;
    if ((rules.keep_margin ? WithSpaceMargin(needed, files, block) : needed) <= limit) {
      result.outcome = TFitResult::Fits;
      return result;
    }
    result.outcome = TFitResult::DoesNotFit;
  }
  return result;
}

std::string FitResultText(const TFitResult& result, const std::string& decimal_separator) {
  // A lambda, so the table is indexed only for the outcomes that carry a chosen rate; the other
  // two never read result.choice.
  const auto rate = [&] { return BitrateChoiceTexts()[static_cast<std::size_t>(result.choice)]; };
  const auto files = [&] {
    return "the " + std::to_string(result.files) + (result.files == 1 ? " file needs " : " files need ") +
           DecimalAndBinarySizeText(result.needed, decimal_separator) + " of " +
           DecimalAndBinarySizeText(result.limit, decimal_separator);
  };
  switch (result.outcome) {
    case TFitResult::Fits: return "At " + rate() + " " + files();
    case TFitResult::DoesNotFit:
      return "Even at " + rate() + " " + files() + (result.files == 1 ? ": it does not fit" : ": they do not fit");
    case TFitResult::NothingToConvert: return "No files to convert: nothing to fit";
    case TFitResult::NoSpaceKnown: return result.error;
  }
  return {};
}

std::string FitResultText(const TFitResult& result) {
  return FitResultText(result, QLocale().decimalPoint().toStdString());
}

namespace {

// The folder itself when it is one, else the nearest folder above it that is;
// "" when none is (a relative or empty name).
std::string NearestFolder(const std::string& folder) {
  // A relative name is turned away because it would be measured from the current folder.
  if (folder.empty() || folder.front() != '/') return {};
  // A folder still to be made will lie on the file system of its nearest existing parent, so that
  // one is measured. The walk ends when ParentFolder has nothing left to give.
  for (std::string candidate = folder; !candidate.empty(); candidate = std::string(ParentFolder(candidate)))
    if (IsFolder(candidate)) return candidate;
  return {};
}

// The free space of the file system that holds folder's nearest folder.
TFreeSpace MeasureFolder(const std::string& folder) {
  // known is set only at the very end; each earlier return leaves an error text instead.
  TFreeSpace space;
  space.folder = NearestFolder(folder);
  if (space.folder.empty()) {
    space.error = "The folder \"" + folder + "\" does not exist, nor any folder above it.";
    return space;
  }
  struct statvfs fs {};
  if (::statvfs(space.folder.c_str(), &fs) != 0) {
    space.error = ErrnoText("cannot measure the free space of", space.folder, errno);
    return space;
  }
  // statvfs counts f_bavail in units of f_frsize; f_bsize stands in when that is 0. f_bavail
  // leaves out the blocks reserved for the superuser.
  const int64_t block = fs.f_frsize > 0 ? static_cast<int64_t>(fs.f_frsize) : static_cast<int64_t>(fs.f_bsize);
  space.block_bytes = std::max<int64_t>(block, 1);
  // The product is formed in 128 bits and capped at the int64_t maximum, so a huge file system
  // cannot turn into a negative size.
  const unsigned __int128 free = static_cast<unsigned __int128>(fs.f_bavail) * static_cast<uint64_t>(space.block_bytes);
  space.bytes = free > static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max())
                    ? std::numeric_limits<int64_t>::max()
                    : static_cast<int64_t>(free);
  space.known = true;
  return space;
}

}  // namespace

// With an output folder there is one place to measure. Beside the sources there may be several,
// and the answer is the one with the least room, so a total that fits there fits in each of the
// others as well.
TFreeSpace FreeSpaceForNewFiles(const TMediaRows& rows, const TOutputOptions& output, bool skip_converted) {
  if (!output.save_to_source) {
    if (output.folder.empty()) {
      TFreeSpace none;
      none.error = "No output folder has been chosen yet.";
      return none;
    }
    return MeasureFolder(output.folder);
  }
  // Beside their sources: every folder a new file goes to, each measured once.
  TFreeSpace least;
  std::map<std::string, bool, std::less<>> measured;
  for (const TMediaRow& row : rows) {
    if (!WillBeConverted(row, skip_converted) || row.new_path.empty()) continue;
    const std::string folder = FolderToOpen(row.new_path);
    // emplace reports false for a folder seen before, so many files in one folder cost a single
    // measurement.
    if (!measured.emplace(folder, true).second) continue;
    const TFreeSpace space = MeasureFolder(folder);
    // One folder that cannot be measured ends the search with its error, since the smallest of the
    // remaining ones might not be the true minimum.
    if (!space.known) return space;
    // The largest block size seen is kept apart from the least space, so rounding is not too small
    // for any folder. With 50 GB free in blocks of 4096 and 8 GB free in blocks of 512, the result
    // is 8 GB with 4096.
    const int64_t block = std::max(least.block_bytes, space.block_bytes);
    if (!least.known || space.bytes < least.bytes) least = space;
    least.block_bytes = block;
  }
  if (!least.known && least.error.empty()) least.error = "No files to convert: nothing to fit";
  return least;
}

// Adds one percent and one block per file: 100000000 bytes in 10 files with blocks of 4096 become
// 100000000 + 1000000 + 40960 = 101040960. Each step is compared with the room left below the
// maximum before it is computed, so an overflow ends at the int64_t maximum instead of wrapping.
// Negative input counts as 0.
int64_t WithSpaceMargin(int64_t estimated, int64_t files, int64_t block_bytes) {
  const int64_t bytes = std::max<int64_t>(estimated, 0);
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const int64_t block = std::max<int64_t>(block_bytes, 1), count = std::max<int64_t>(files, 0);
  const int64_t per_file = count > kMax / block ? kMax : count * block;
  const int64_t margin = bytes / 100 > kMax - per_file ? kMax : bytes / 100 + per_file;
  return bytes > kMax - margin ? kMax : bytes + margin;
}

namespace {

// A folder as the space check sees it: the file system it is on and that
// one's room.
struct TMeasuredFolder {
  bool known = false;
  dev_t dev = 0;
  int64_t free = 0;
  int64_t block_bytes = 1;
};

TMeasuredFolder MeasureFileSystem(const std::string& folder) {
  const TFreeSpace space = MeasureFolder(folder);
  struct stat st {};
  // stat is asked about the existing folder that was measured, not the given name, which may not
  // exist yet. st_dev is equal for folders of one file system, which lets their needs be added up.
  if (!space.known || ::stat(space.folder.c_str(), &st) != 0) return {};
  return {true, st.st_dev, space.bytes, space.block_bytes};
}

}  // namespace

// Groups the rows by file system, because folders on the same one share its free space and could
// each seem to fit alone. The result has one entry per file system, in the order the rows first
// reach it.
std::vector<TSpaceNeed> SpaceForNewFiles(const TMediaRows& rows, const TOutputOptions& output) {
  // The output folder names the file system it is on; any other (a mount
  // beneath it, the sources' disks) is named by the first folder going there.
  std::optional<dev_t> output_dev;
  if (!output.save_to_source && !output.folder.empty())
    if (const TMeasuredFolder there = MeasureFileSystem(output.folder); there.known) output_dev = there.dev;

  std::map<std::string, TMeasuredFolder, std::less<>> folders;  // each folder measured once
  std::map<dev_t, std::size_t> entry_of;                         // a file system's entry in needs
  std::vector<TSpaceNeed> needs;
  // These two run parallel to needs: the same index belongs to the same file system, so all three
  // must grow together.
  std::vector<int64_t> estimated, blocks;  // per entry: before the margin, its block
  for (const TMediaRow& row : rows) {
    if (!WillBeConverted(row, true) || row.new_path.empty()) continue;
    const std::string folder = FolderToOpen(row.new_path);
    auto measured = folders.find(folder);
    // A failed measurement is stored as well, so it is not repeated for each row of that folder.
    if (measured == folders.end()) measured = folders.emplace(folder, MeasureFileSystem(folder)).first;
    const TMeasuredFolder& fs = measured->second;
    if (!fs.known) continue;
    // needs.size() is the index the next entry will get. If the file system already has one,
    // emplace changes nothing and hands back the earlier index.
    const auto [entry, added] = entry_of.emplace(fs.dev, needs.size());
    if (added) {
      TSpaceNeed need;
      // An empty output_dev equals no device, so no entry is marked as the output folder when
      // files go beside their sources.
      need.output_folder = output_dev == fs.dev;
      need.folder = need.output_folder ? output.folder : std::string(FolderPart(row.new_path));
      need.free = fs.free;
      needs.push_back(std::move(need));
      estimated.push_back(0);
      blocks.push_back(fs.block_bytes);
    }
    const int64_t bytes = std::max<int64_t>(row.new_size, 0);
    ++needs[entry->second].files;
    // Only the rounded sizes are summed here. The margin is put on once after the loop, when the
    // total and the file count are final.
    estimated[entry->second] += InWholeBlocks(bytes, fs.block_bytes);
  }
  for (std::size_t i = 0; i < needs.size(); ++i)
    needs[i].needed = WithSpaceMargin(estimated[i], needs[i].files, blocks[i]);
  return needs;
}

// The pointer leads into needs, so it holds only while that vector exists unchanged; nullptr means
// that every entry fits.
const TSpaceNeed* FirstShortOfSpace(const std::vector<TSpaceNeed>& needs) {
  for (const TSpaceNeed& need : needs)
    if (!need.Fits()) return &need;
  return nullptr;
}

std::string NotEnoughSpaceText(const TSpaceNeed& need, const std::string& decimal_separator) {
  const std::string needed = DecimalAndBinarySizeText(need.needed, decimal_separator);
  const std::string free = DecimalAndBinarySizeText(need.free, decimal_separator);
  if (need.output_folder) return "The new files need about " + needed + "; the output folder has " + free + " free.";
  return "The new files need about " + needed + " on the disk of \"" + need.folder + "\"; it has " + free + " free.";
}

// Uses the decimal point of the application's default locale, as the short forms of ParseSizeText
// and FitResultText do.
std::string NotEnoughSpaceText(const TSpaceNeed& need) {
  return NotEnoughSpaceText(need, QLocale().decimalPoint().toStdString());
}

}  // namespace brim
