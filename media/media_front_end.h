// What the media list needs from the front end that shows it (the window, the
// command line, or a test's fake). Every call comes on the main thread.
//
// Each method has a harmless default so that a front end implements only what
// it shows; the dialogs default to "cancelled".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "media/colour_class.h"

namespace brim {

inline constexpr const char* kOpenDialogFilter = "MP3 Files (*.mp3)|*.mp3|All Files (*.*)|*.*";
inline constexpr const char* kAddFolderPrompt =
    "Select a folder (files in all subdirectories will be included as well).";
inline constexpr const char* kChooseOutputFolderPrompt = "Choose a folder for new files";

class IMediaFrontEnd {
 public:
  virtual ~IMediaFrontEnd() = default;

  // The open-files dialog: filter as given (pairs of "label|mask"), multiple
  // selection, path and files must exist. nullopt when cancelled.
  virtual std::optional<std::vector<std::string>> OpenFilesDialog(const std::string& filter) {
    (void)filter;
    return std::nullopt;
  }
  // A folder chooser showing prompt. nullopt when cancelled.
  virtual std::optional<std::string> ChooseFolder(const std::string& prompt) {
    (void)prompt;
    return std::nullopt;
  }

  // The grid, as a view of the list's rows (a table model for the window).
  //
  // Every change of the row set is bracketed: a reset (files added,
  // duplicates dropped, the list cleared) or the removal of one row. A view
  // keeps its old row count until the End call and reads no cell in between;
  // at End every column is in step again.
  virtual void BeginListReset() {}
  virtual void EndListReset(std::size_t rows) { (void)rows; }
  virtual void BeginRemoveRow(std::size_t row) { (void)row; }
  virtual void EndRemoveRow() {}
  // Cells changed without a change of the row set: every row (new estimates,
  // a new plan), one row (a failed conversion changed its type), or one row's
  // progress (read it under the progress lock).
  virtual void AllRowsChanged() {}
  virtual void RowChanged(std::size_t row) { (void)row; }
  virtual void RowProgressChanged(std::size_t row) { (void)row; }
  virtual int SelectedRow() const { return -1; }  // -1: no row selected
  virtual void SetGridColumnSize() {}  // the "File" column width rule (FileColumnWidth)

  // The counters and the totals.
  virtual void ShowColorCounters(const TColorCounts& counts, const TColorCounterTexts& texts) {
    (void)counts;
    (void)texts;
  }
  virtual void ShowFilesCount(const std::string& headerText) { (void)headerText; }
  virtual void ShowMeters(const TMeters& meters) { (void)meters; }

  // The output-location group: the box's text and drop-down history, and
  // whether the box, the check box and the "..." button are enabled.
  virtual void ShowOutputPath(const std::string& text, const std::vector<std::string>& history) {
    (void)text;
    (void)history;
  }
  virtual void EnableOutputFolderControls(bool enabled) { (void)enabled; }

  // A folder walk failed (gone, no permission, ...); the list was left as it was.
  virtual void ReportWalkError(const std::string& message) { (void)message; }
};

}  // namespace brim
