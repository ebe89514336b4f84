// Fitting the new files into a size: a size as a user types it ("8 GB",
// "3.5 GiB"), the free space where the new files go, and the highest constant
// rate at which the estimated new files of the rows still to convert fit.
//
// Choosing reads no file: each row carries its size basis, and the estimate
// of every candidate rate is made from it as a change of rate makes it
// (EstimateNewSize). The free space is asked of the file system (statvfs),
// which reads no file either.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/media_info.h"
#include "media/output_naming.h"

namespace brim {

// A size typed by a user: a whole or decimal number and a unit, case
// ignored, with or without a space between: B (or bytes, or no unit: whole
// bytes), kB, MB, GB, TB as powers of 1000 (how sticks and cards are sold),
// KiB, MiB, GiB, TiB as powers of 1024. The decimal separator is "." or
// decimal_separator (the locale's, such as ","). A fraction of a byte is cut
// off. nullopt with error set (naming the text) for anything else: no
// number, a unit of one letter ("8G" could mean either), a sign, zero, more
// than 2^63 - 1 bytes.
std::optional<int64_t> ParseSizeText(std::string_view text, std::string_view decimal_separator, std::string& error);
// With the decimal separator of the current default locale (QLocale()).
std::optional<int64_t> ParseSizeText(std::string_view text, std::string& error);

// Why a typed size was refused, for a front end that words it itself.
enum class TSizeTextError { None, Empty, Negative, NoNumber, BadUnit, TooLarge, Zero };
std::optional<int64_t> ParseSizeText(std::string_view text, std::string_view decimal_separator,
                                     TSizeTextError& why);
// The English words ParseSizeText's error gives for why (text the typed one).
std::string SizeTextErrorText(TSizeTextError why, std::string_view text);

// Whether a row's new file is still to be made by the next batch, as far as
// the rows know without reading a file: an MP3 row (one whose conversion
// failed too) that is planned or failed. A row converted or done before, or
// left to another run, has its new file there, which the next batch keeps
// when skip_converted ("Skip files converted before"), and converts again
// otherwise. A row skipped because it would not get smaller, and one whose
// new name cannot be given, are left aside.
bool WillBeConverted(const TMediaRow& row, bool skip_converted);

// Which rows count, and how.
struct TFitRules {
  bool skip_converted = true;  // see WillBeConverted
  // The rows that would not get smaller at a rate are left out at that rate
  // (they are to be skipped, as "convert --skip-larger" does).
  bool leave_out_larger = false;
  // Or they count at their sources' sizes (they are to be copied unchanged,
  // as "convert --copy-larger" does).
  bool copy_larger = false;
  // Each new file takes whole blocks of this size on its file system (the
  // free space of one is counted in its blocks); 1: counted in bytes.
  int64_t block_bytes = 1;
  // A rate fits only with the margin a batch wants free (WithSpaceMargin):
  // fitting into the free space chooses no rate that the batch's own check
  // of the space would then refuse.
  bool keep_margin = false;
};

// What fitting found.
struct TFitResult {
  enum TOutcome {
    Fits,              // choice is the highest constant rate that fits
    DoesNotFit,        // not even the lowest one fits; choice is that one
    NothingToConvert,  // no row counts: there is nothing to fit
    NoSpaceKnown,      // the free space could not be measured (error says why)
  };
  TOutcome outcome = NothingToConvert;
  int choice = -1;     // the rate choice the figures are for
  int64_t files = 0;   // the rows counted at that rate
  int64_t needed = 0;  // their estimated new files, in bytes (in whole blocks)
  int64_t limit = 0;   // the size to fit into
  std::string error;   // NoSpaceKnown: why
};

// The highest of the constant rates (320 kbps ... 32 kbps) at which the
// estimated new files of the rows that count fit into limit bytes. The
// variable rates are never chosen: their size is an average that a library
// may well exceed.
TFitResult FitIntoSize(const TMediaRows& rows, int64_t limit, const TFitRules& rules);

// The one line a fit is told in, sizes in decimal units with the binary in
// brackets right after each (DecimalAndBinarySizeText):
//   Fits:       "At 160 kbps the 412 files need 3.71 GB (3.46 GiB) of 3.90 GB (3.63 GiB)"
//   DoesNotFit: "Even at 32 kbps the 412 files need 4.20 GB (3.91 GiB) of 3.90 GB (3.63 GiB): they do not fit"
//   NothingToConvert: "No files to convert: nothing to fit"
//   NoSpaceKnown: the error.
std::string FitResultText(const TFitResult& result, const std::string& decimal_separator);
std::string FitResultText(const TFitResult& result);

// What to fit into: a size the user gave, or the free space where the new
// files go (FreeSpaceForNewFiles).
struct TFitTarget {
  bool free_space = false;
  int64_t bytes = 0;  // when not free_space
};

// The room the new files have on the file systems they go to.
struct TFreeSpace {
  bool known = false;
  int64_t bytes = 0;        // free to any user (statvfs's f_bavail blocks)
  int64_t block_bytes = 1;  // the file system's block (the largest, of several)
  std::string folder;       // the folder measured (the one with the least room)
  std::string error;        // when not known: why
};

// The free space of the output folder: of the nearest folder on its path
// that exists (the batch makes the rest). Beside their sources the new files
// may go to several file systems: each folder they go to is measured, and
// the least free space of all is taken, so that the files fit wherever they
// go (all of them are counted against it: simple, and never too much).
TFreeSpace FreeSpaceForNewFiles(const TMediaRows& rows, const TOutputOptions& output, bool skip_converted);

// The estimated bytes of a number of new files (each in whole blocks of
// block_bytes) with the margin a batch wants free beyond them: 1 % and one
// block a file more, for estimates a little short, the folders a batch makes
// and the records the file system keeps of each file.
int64_t WithSpaceMargin(int64_t estimated, int64_t files, int64_t block_bytes);

// The new files one file system is to take, and its room for them.
struct TSpaceNeed {
  // Where they go: the output folder when they go there, else the folder of
  // the first of them.
  std::string folder;
  bool output_folder = false;  // folder is the output folder
  int64_t files = 0;
  int64_t needed = 0;  // their estimates in whole blocks, with the margin (WithSpaceMargin)
  int64_t free = 0;    // free to any user
  bool Fits() const { return needed <= free; }
};

// The new files of the rows the next batch writes (WillBeConverted with
// skip_converted, the rows as Start has left them once it decided which it
// keeps as done before and which it skips), each
// counted as its new size says (the estimate), grouped by the file system
// they go to: one entry each, in the order of their first rows. A folder
// whose free space cannot be measured is left out: the batch itself then
// tells what is wrong with it.
std::vector<TSpaceNeed> SpaceForNewFiles(const TMediaRows& rows, const TOutputOptions& output);
// The first of needs that does not fit; nullptr when every one does.
const TSpaceNeed* FirstShortOfSpace(const std::vector<TSpaceNeed>& needs);

// The question asked before a batch whose new files do not fit, sizes as
// DecimalAndBinarySizeText gives them: "The new files need about 3.71 GB
// (3.46 GiB); the output folder has 2.10 GB (1.96 GiB) free." Beside their
// sources: "The new files need about ... on the disk of "/media/stick/Music/";
// it has ... free."
std::string NotEnoughSpaceText(const TSpaceNeed& need, const std::string& decimal_separator);
std::string NotEnoughSpaceText(const TSpaceNeed& need);

}  // namespace brim
