// The texts the window makes from the core's values, in the user's language
// (tr) with the locale's numbers (QLocale). The core words the same things in
// English for brimtavel-cli, whose output scripts read; without a
// translation these texts are the core's, word for word.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "batch/batch_summary.h"
#include "engine/ffmpeg_check.h"
#include "media/colour_class.h"
#include "media/device_copy_check.h"
#include "media/folder_walk.h"
#include "media/media_info.h"
#include "media/output_naming.h"
#include "media/size_fit.h"

namespace brim {

class TWindowTexts {
  Q_DECLARE_TR_FUNCTIONS(brim::TWindowTexts)

 public:
  // ---- numbers and sizes ------------------------------------------------
  // A count with the locale's group separator ("4,210").
  static QString Count(int64_t n);
  // "1.8 Mb", "512 Kb", "300 b" with the locale's decimal separator.
  static QString Size(int64_t bytes);
  // "3.71 GB (3.46 GiB)" with the locale's decimal separator.
  static QString DecimalAndBinarySize(int64_t bytes);

  // ---- the list ---------------------------------------------------------
  static QString FilesCount(std::size_t rows);           // "4 files total:"
  static QString ClassCounter(int64_t files);             // "4 files"
  static QString NotValidCounter(const TColorCounts& counts);  // "3 corrupted files, 2 failed files"
  static QString OldTotal(int64_t bytes);                 // "Old: 1.8 Mb"
  static QString NewTotal(int64_t bytes);                 // "New: 1.2 Mb"
  static QString Listing(int64_t found);                  // "Listing… 4,210 files"
  // The grid's headings, by column of the list's model.
  static QString ColumnHeading(int column);
  // "mp3", "Not valid", "Error resizing file."
  static QString RowType(TRowType type);
  // The size cell: "<old> | <new>" for an MP3 row, else its type.
  static QString SizeCell(const TMediaRow& row);
  // The progress column's words for a row not converted in this batch
  // ("Done before", ...); "" for the states a bar shows.
  static QString StateWords(TRowState state);
  // The rate list's 24 choices, in table order.
  static QStringList RateChoices();
  // The one-time notice of the first VBR choice (kVbrNoticeText).
  static QString VbrNotice();

  // ---- the batch ----------------------------------------------------------
  static QString Idle();
  static QString OverallStatus(int32_t percent, int32_t complete, int32_t rows);  // "37% completed (3/12)"
  static QString TimeLeft(long seconds);  // "about 4 min left"; "" below 0
  static QString BatchSummary(const TBatchTotals& totals);
  // The one message of a batch that found a disk full, the system's error
  // in the system's words.
  static QString DiskFull(const std::string& folder, int err, int not_started);

  // ---- questions and messages ---------------------------------------------
  // Why the folder box cannot take folder (OutputFolderRefusal); "" when it can.
  static QString FolderRefusal(const std::string& folder);
  // Why the device choices are not used (DeviceRefusalText); "" when they are.
  static QString DeviceRefusal(const TDeviceRefusal& refusal);
  // The warning of an output folder that fails the write check (NotAccessibleWarning).
  static QString NotAccessible(const std::string& folder);
  static QString LargerFiles(int count);
  static QString EarlierResults(int count, const QString& earlier_rate);
  static QString ReplaceEarlier(const QString& chosen_rate);
  static QString NotEnoughSpace(const TSpaceNeed& need);
  static QString FitResult(const TFitResult& result);
  // Why a typed size was refused (SizeTextErrorText), text the typed one.
  static QString SizeTextError(TSizeTextError why, const QString& text);
  static QString SkippedFolders(const std::vector<TSkippedFolder>& skipped);
  static QString MissingFFmpeg(const std::vector<TFFmpegComponent>& missing);
};

}  // namespace brim
