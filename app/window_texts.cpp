/*
 * Turns the core's numbers, enums and result structs into the sentences the window shows,
 * translated with tr and with numbers in the default QLocale. The functions keep no state, so
 * their results follow the locale and translation in force at the call. Small builders feed larger
 * ones: Count and Size supply the figures for the totals, the status line and the batch summary,
 * and RateChoices supplies the rate named in a fit result. Where a value gives nothing to say,
 * such as a refusal of kind None, the result is usually an empty string that the caller can test.
 */
#include "app/window_texts.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/qt_text.h"
#include "media/bitrate_table.h"
#include "media/file_list_model.h"
#include "media/size_string.h"

namespace brim {

namespace {

// Asked for on each use rather than stored, so a default locale changed while the program runs
// takes effect in the next text.
QString DecimalPoint() { return QLocale().decimalPoint(); }

// The rate list's variable choices, as the core's table words them.
constexpr const char* kVbrChoices[] = {
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "VBR Quality 0, Highest Quality"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "VBR Quality 1, Higher Quality"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "VBR Quality 2, High Quality"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "VBR Quality 3, High Quality"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "VBR Quality 4, High Quality"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "VBR Quality 5, Average Quality"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "VBR Quality 6, Average Quality"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "VBR Quality 7, Low Quality"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "VBR Quality 8, Lower Quality"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "VBR Quality 9, Lowest Quality"),
};

// The position is the column number that ColumnHeading gets, so the order must follow the model's
// columns. A heading too many fails to compile, but one too few leaves a null pointer at the end
// of the array.
constexpr const char* kHeadings[TFileListModel::kColumnCount] = {
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "File"), QT_TRANSLATE_NOOP("brim::TWindowTexts", "Dest file"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "Old | New size"), QT_TRANSLATE_NOOP("brim::TWindowTexts", "%"),
    QT_TRANSLATE_NOOP("brim::TWindowTexts", "Progress")};

// tr takes its plural count as an int. A count beyond that range is held at the limit:
// 3,000,000,000 becomes 2,147,483,647, where a plain cast would turn it negative.
int Clamped(int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }

}  // namespace

// The explicit qlonglong selects one toString overload whatever type int64_t stands for on the
// platform.
QString TWindowTexts::Count(int64_t n) { return QLocale().toString(qlonglong{n}); }

// Lets SizeString do the rounding and the choice of unit, then takes its text apart so that a
// translation can replace the unit and move it around the number.
QString TWindowTexts::Size(int64_t bytes) {
  // The core's number and unit ("1.8 Mb"); the unit in the user's words.
  const QString text = Q(SizeString(bytes, S(DecimalPoint())));
  // Split at the last space: "1.8 Mb" has it at index 3, which gives "1.8" and "Mb". A space
  // inside the number would stay with the number.
  const qsizetype space = text.lastIndexOf(u' ');
  const QString number = text.left(space), unit = text.mid(space + 1);
  // These comparisons go by the exact unit words SizeString writes, so both must change together.
  // Any unit other than Mb and Kb falls through to the wording for bytes.
  if (unit == u"Mb") return tr("%1 Mb", "a size in MiB").arg(number);
  if (unit == u"Kb") return tr("%1 Kb", "a size in KiB").arg(number);
  return tr("%1 b", "a size in bytes").arg(number);
}

// Unlike Size, this takes the core's text whole: only the decimal separator follows the locale,
// while the units stay as the core writes them.
QString TWindowTexts::DecimalAndBinarySize(int64_t bytes) {
  return Q(DecimalAndBinarySizeText(bytes, S(DecimalPoint())));
}

// %Ln is filled in by tr itself, with the locale's digits, and also selects the plural form of a
// translation. Without a translation the source text is used as it stands, so one row reads "1
// files total:".
QString TWindowTexts::FilesCount(std::size_t rows) {
  return tr("%Ln files total:", nullptr, Clamped(static_cast<int64_t>(rows)));
}

QString TWindowTexts::ClassCounter(int64_t files) { return tr("%Ln files", nullptr, Clamped(files)); }

// not_valid includes the failed rows, so the corrupted ones are the difference: 5 not valid with 2
// failed gives "3 corrupted files, 2 failed files". A part whose count is zero is left out.
QString TWindowTexts::NotValidCounter(const TColorCounts& counts) {
  // Twelve spaces keep the counter's place in the row when there is nothing to say.
  if (counts.not_valid == 0) return QString(12, u' ');
  QStringList parts;
  if (const int64_t corrupted = counts.not_valid - counts.failed; corrupted > 0)
    parts << tr("%Ln corrupted files", nullptr, Clamped(corrupted));
  if (counts.failed > 0) parts << tr("%Ln failed files", nullptr, Clamped(counts.failed));
  return parts.join(tr(", ", "between the parts of a list"));
}

QString TWindowTexts::OldTotal(int64_t bytes) { return tr("Old: %1").arg(Size(bytes)); }
QString TWindowTexts::NewTotal(int64_t bytes) { return tr("New: %1").arg(Size(bytes)); }

QString TWindowTexts::Listing(int64_t found) { return tr("Listing\u2026 %Ln files", nullptr, Clamped(found)); }

QString TWindowTexts::ColumnHeading(int column) {
  // Keeps a column outside the model from reading past the end of kHeadings; it gets an empty
  // heading.
  if (column < 0 || column >= TFileListModel::kColumnCount) return {};
  return tr(kHeadings[column]);
}

// The switch has no default, so a compiler that checks enum switches can point out a type added
// later. Until it has a case, such a type reads "Not valid".
QString TWindowTexts::RowType(TRowType type) {
  switch (type) {
    case TRowType::Mp3: return tr("mp3", "the type of a usable row");
    case TRowType::ResizeError: return tr("Error resizing file.");
    case TRowType::NotValid: break;
  }
  return tr("Not valid");
}

QString TWindowTexts::SizeCell(const TMediaRow& row) {
  if (row.type != TRowType::Mp3) return RowType(row.type);
  // Both sizes go into one arg call, which fills the two places at once and never searches
  // inserted text for further place markers.
  return tr("%1 | %2", "old size | new size").arg(Size(row.size), Size(row.new_size));
}

QString TWindowTexts::StateWords(TRowState state) {
  switch (state) {
    case TRowState::DoneBefore: return tr("Done before");
    case TRowState::SkippedLarger: return tr("Skipped: not smaller");
    case TRowState::NameTooLong: return tr("Name too long");
    case TRowState::OtherRun: return tr("In another run");
    case TRowState::Copied: return tr("Copied unchanged");
    // Planned, CopyPlanned and Converted end here, among others. A new state that needs words must
    // get its own case, or its cell shows none.
    default: return {};
  }
}

// The position in the result is the choice number that FitResult looks up, so the order and length
// must stay those of the core's table.
QStringList TWindowTexts::RateChoices() {
  QStringList choices;
  const std::vector<std::string>& core = BitrateChoiceTexts();
  // The variable choices are the last ten entries of the core's table. With 24 entries, constant
  // is 14: entries 0 to 13 keep the core's text and entry 14 takes kVbrChoices[0]. The sizes are
  // cast to int first because an unsigned subtraction could wrap around.
  const int constant = static_cast<int>(core.size()) - static_cast<int>(std::size(kVbrChoices));
  for (int i = 0; i < static_cast<int>(core.size()); ++i)
    choices << (i < constant ? Q(core[static_cast<std::size_t>(i)]) : tr(kVbrChoices[i - constant]));
  return choices;
}

QString TWindowTexts::VbrNotice() {
  return tr("In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. "
            "The output file size is quite unpredictable, the new file size shown is only an approximation.");
}

QString TWindowTexts::Idle() { return tr("Idle"); }

QString TWindowTexts::OverallStatus(int32_t percent, int32_t complete, int32_t rows) {
  return tr("%1% completed (%2/%3)").arg(Count(percent), Count(complete), Count(rows));
}

// A negative value means that no estimate is known; the scheduler's SecondsLeft returns -1 until
// it has a pace to go by.
QString TWindowTexts::TimeLeft(long seconds) {
  if (seconds < 0) return {};
  if (seconds < 60) return tr("less than a minute left");
  // Rounded to the nearest minute before the test for hours: 89 seconds give 1 minute and 90 give
  // 2. At 3,570 seconds the result is 60 minutes, so the text reads "about 1 h 0 min left" and
  // never "about 60 min left".
  const long minutes = (seconds + 30) / 60;
  if (minutes < 60) return tr("about %1 min left").arg(Count(minutes));
  return tr("about %1 h %2 min left").arg(Count(minutes / 60), Count(minutes % 60));
}

QString TWindowTexts::BatchSummary(const TBatchTotals& t) {
  // The converted count is always there, even as 0, so the summary is never empty. The other
  // counts join it only when they are above zero.
  QStringList parts{tr("%Ln converted", nullptr, t.converted)};
  const auto add = [&parts](int count, QString text) {
    if (count > 0) parts << text;
  };
  add(t.copied, tr("%Ln copied", nullptr, t.copied));
  add(t.done_before, tr("%Ln done before", nullptr, t.done_before));
  add(t.failed, tr("%Ln failed", nullptr, t.failed));
  add(t.skipped_larger, tr("%Ln skipped as not smaller", nullptr, t.skipped_larger));
  add(t.not_valid, tr("%Ln not valid", nullptr, t.not_valid));
  add(t.cancelled, tr("%Ln cancelled", nullptr, t.cancelled));
  add(t.other_run, tr("%Ln left to another run", nullptr, t.other_run));
  // Without a translation tr cannot choose an English plural, so the singular needs a source
  // string of its own. Both still pass the count, for languages with more plural forms.
  add(t.leftovers_removed, t.leftovers_removed == 1
                               ? tr("%Ln unfinished file of a stopped run removed", nullptr, t.leftovers_removed)
                               : tr("%Ln unfinished files of stopped runs removed", nullptr, t.leftovers_removed));
  QString text = parts.join(tr(", ", "between the parts of a list"));
  // With no row converted, copied or kept from before, there are no new files whose sizes could be
  // compared, so the counts stand alone.
  if (t.converted + t.copied + t.done_before == 0) return text;
  text = tr("%1 \u2014 %2 \u2192 %3", "the counts \u2014 the old size \u2192 the new size")
             .arg(text, Size(t.old_bytes), Size(t.new_bytes));
  // Guards the division below: an old total of zero gives no percentage.
  if (t.old_bytes > 0) {
    const double change = static_cast<double>(t.old_bytes - t.new_bytes) * 100.0 / static_cast<double>(t.old_bytes);
    // The sign is dropped here because the words carry it. From 1,000 to 600 bytes the change is
    // 40, "40 % saved"; from 1,000 to 1,250 it is -25, "25 % larger".
    const QString percent = Count(std::lround(std::fabs(change)));
    text = change >= 0 ? tr("%1 (%2 % saved)").arg(text, percent) : tr("%1 (%2 % larger)").arg(text, percent);
  }
  return text;
}

QString TWindowTexts::DiskFull(const std::string& folder, int err, int not_started) {
  // Copied into a QString at once, since a later strerror call may overwrite the buffer. The
  // system's message is in the locale's 8-bit encoding, hence fromLocal8Bit.
  const QString why = QString::fromLocal8Bit(std::strerror(err));
  if (not_started == 0)
    return tr("No space is left for the new files in \"%1\" (%2): the files converted so far are complete.")
        .arg(Q(folder), why);
  // tr puts in the count before arg adds the folder and the reason, so a folder name that contains
  // "%Ln" or "%2" is shown as it is.
  return (not_started == 1 ? tr("No space is left for the new files in \"%1\" (%2): the %Ln file not yet started "
                                "was cancelled; the files converted so far are complete.",
                                nullptr, not_started)
                           : tr("No space is left for the new files in \"%1\" (%2): the %Ln files not yet started "
                                "were cancelled; the files converted so far are complete.",
                                nullptr, not_started))
      .arg(Q(folder), why);
}

QString TWindowTexts::FolderRefusal(const std::string& folder) {
  // The check itself is the core's; this function only words its answer. refusal.user is used just
  // for the kind that concerns an unknown user.
  const TFolderRefusal refusal = OutputFolderRefusalOf(folder);
  switch (refusal.kind) {
    case TFolderRefusal::None: break;
    case TFolderRefusal::HomeUnknown:
      return tr("The output folder \"%1\" cannot be used: your home folder is unknown. Type a folder that starts "
                "with /.")
          .arg(Q(folder));
    case TFolderRefusal::UserUnknown:
      return tr("The output folder \"%1\" cannot be used: the user \"%2\" is unknown.").arg(Q(folder), Q(refusal.user));
    case TFolderRefusal::NotFullPath:
      return tr("The output folder \"%1\" is not a full path. Type a folder that starts with / or ~.").arg(Q(folder));
  }
  return {};
}

QString TWindowTexts::DeviceRefusal(const TDeviceRefusal& refusal) {
  // Begins with a colon and ends with the full stop, so the three sentences below must stop
  // without punctuation. It is added after arg has filled in the folders.
  const QString why = tr(": the folder tree below the added folders and the original file names are used only in "
                         "a folder apart from the files of the list, so that no new file can take a source's place.",
                         "ends each of the three texts of why the device choices are not used");
  switch (refusal.kind) {
    case TDeviceRefusal::None: break;
    case TDeviceRefusal::IsListedFolder:
      return tr("The output folder \"%1\" is the folder of files in the list").arg(Q(refusal.folder)) + why;
    case TDeviceRefusal::InsideListed:
      return tr("The output folder \"%1\" lies inside \"%2\", which files in the list come from")
                 .arg(Q(refusal.folder), Q(refusal.place)) +
             why;
    case TDeviceRefusal::HoldsListed:
      return tr("The output folder \"%1\" holds \"%2\", which files in the list come from")
                 .arg(Q(refusal.folder), Q(refusal.place)) +
             why;
  }
  return {};
}

QString TWindowTexts::NotAccessible(const std::string& folder) {
  // The same two sentences and "\r\n\r\n" break as NotAccessibleWarning, but translated
  // separately.
  return tr("%1 is not accessible.").arg(Q(folder)) + "\r\n\r\n" +
         tr("Please check your write permissions or select another folder.");
}

QString TWindowTexts::LargerFiles(int count) {
  return count == 1 ? tr("%Ln file would not get smaller at the chosen rate.", nullptr, count)
                    : tr("%Ln files would not get smaller at the chosen rate.", nullptr, count);
}

QString TWindowTexts::EarlierResults(int count, const QString& earlier_rate) {
  return (count == 1 ? tr("%Ln file was converted before at %1.", nullptr, count)
                     : tr("%Ln files were converted before at %1.", nullptr, count))
      .arg(earlier_rate);
}

QString TWindowTexts::ReplaceEarlier(const QString& chosen_rate) {
  return tr("Replace them with new files at %1, or keep them and convert the rest?").arg(chosen_rate);
}

QString TWindowTexts::NotEnoughSpace(const TSpaceNeed& need) {
  const QString needed = DecimalAndBinarySize(need.needed), free = DecimalAndBinarySize(need.free);
  // The disk's folder is named only when the shortage is not in the output folder, which the user
  // already knows by that name.
  if (need.output_folder) return tr("The new files need about %1; the output folder has %2 free.").arg(needed, free);
  return tr("The new files need about %1 on the disk of \"%2\"; it has %3 free.").arg(needed, Q(need.folder), free);
}

QString TWindowTexts::FitResult(const TFitResult& result) {
  // A choice outside the list gives an empty string instead of an out-of-range access. Both
  // lambdas run only for the outcomes that name a rate and sizes.
  const auto rate = [&] { return RateChoices().value(result.choice); };
  const auto files = [&] {
    // A clause rather than a sentence: it starts in lower case because it is placed after the rate
    // in "At %1 %2" and "Even at %1 %2".
    return (result.files == 1 ? tr("the %Ln file needs %1 of %2", nullptr, Clamped(result.files))
                              : tr("the %Ln files need %1 of %2", nullptr, Clamped(result.files)))
        .arg(DecimalAndBinarySize(result.needed), DecimalAndBinarySize(result.limit));
  };
  switch (result.outcome) {
    case TFitResult::Fits: return tr("At %1 %2").arg(rate(), files());
    case TFitResult::DoesNotFit:
      return result.files == 1 ? tr("Even at %1 %2: it does not fit").arg(rate(), files())
                               : tr("Even at %1 %2: they do not fit").arg(rate(), files());
    case TFitResult::NothingToConvert: return tr("No files to convert: nothing to fit");
    case TFitResult::NoSpaceKnown: return Q(result.error);  // the system's reason, as the core words it
  }
  return {};
}

QString TWindowTexts::SizeTextError(TSizeTextError why, const QString& text) {
  const QString example = tr("such as 8 GB, 700 MB or 3.5 GiB");
  switch (why) {
    case TSizeTextError::None: break;
    case TSizeTextError::Empty: return tr("no size given: type one %1").arg(example);
    case TSizeTextError::Negative: return tr("\"%1\" is not a size: a size cannot be negative").arg(text);
    // The typed text and the example go in together. In two separate arg calls, a typed "%2" would
    // be taken for the example's place.
    case TSizeTextError::NoNumber: return tr("\"%1\" is not a size: type a number and a unit, %2").arg(text, example);
    case TSizeTextError::BadUnit:
      return tr("\"%1\" is not a size: the unit must be B, kB, MB, GB or TB (powers of 1000, as sticks and cards are "
                "sold) or KiB, MiB, GiB or TiB (powers of 1024)")
          .arg(text);
    case TSizeTextError::TooLarge: return tr("\"%1\" is too large a size").arg(text);
    case TSizeTextError::Zero: return tr("\"%1\" is not a size to fit into: it must be more than 0 bytes").arg(text);
  }
  return {};
}

QString TWindowTexts::SkippedFolders(const std::vector<TSkippedFolder>& skipped) {
  const int count = Clamped(static_cast<int64_t>(skipped.size()));
  // Expects at least one folder; an empty list would still produce a message, about 0 folders.
  QString text = count == 1 ? tr("One folder could not be read and was skipped; everything else was added.")
                            : tr("%Ln folders could not be read and were skipped; everything else was added.",
                                 nullptr, count);
  // Each folder line starts with its own line break, so this one leaves an empty line between the
  // sentence and the list.
  text += u'\n';
  const std::size_t listed = std::min(skipped.size(), kSkippedFoldersListed);
  // Each folder with the system's reason, as the system words it.
  for (std::size_t i = 0; i < listed; ++i) text += "\n'" + Q(skipped[i].folder) + "': " + Q(skipped[i].reason);
  // Counts only the folders not named above: 12 skipped with 10 listed would end in "... and 2
  // more."
  if (skipped.size() > listed)
    text += u'\n' + tr("... and %Ln more.", nullptr, Clamped(static_cast<int64_t>(skipped.size() - listed)));
  return text;
}

QString TWindowTexts::MissingFFmpeg(const std::vector<TFFmpegComponent>& missing) {
  // Nothing missing gives no message, so an empty result can stand for a complete set of
  // libraries.
  if (missing.empty()) return {};
  QString names;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    // The last name is joined with " and ", earlier ones with a comma: three names read "a, b and
    // c", two read "a and b".
    if (i > 0) names += i + 1 == missing.size() ? tr(" and ", "the last two names of a list") : tr(", ", "between the parts of a list");
    const QString quoted = "\"" + Q(missing[i].name) + "\"";
    // A kind added to the enum needs a case here; without one its separator would be written but
    // no name after it.
    switch (missing[i].kind) {
      case TFFmpegComponent::TKind::Encoder:
        names += missing[i].name == "libmp3lame" ? tr("the LAME MP3 encoder %1").arg(quoted)
                                                 : tr("the encoder %1").arg(quoted);
        break;
      case TFFmpegComponent::TKind::Decoder: names += tr("the decoder %1").arg(quoted); break;
      case TFFmpegComponent::TKind::Muxer: names += tr("the muxer %1").arg(quoted); break;
      case TFFmpegComponent::TKind::Demuxer: names += tr("the demuxer %1").arg(quoted); break;
      case TFFmpegComponent::TKind::Filter: names += tr("the audio filter %1").arg(quoted); break;
    }
  }
  // The component names go in last as one finished list, so translators handle the sentence and
  // the list's parts separately.
  return tr("Brimtavel can't start because the FFmpeg libraries on this computer lack %1. Install FFmpeg's "
            "libraries with LAME support (on Debian: libavcodec59, libavformat59 and libavfilter8) or reinstall "
            "the program to fix this problem.")
      .arg(names);
}

}  // namespace brim
