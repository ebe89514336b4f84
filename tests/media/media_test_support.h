// Shared by the media tests: a recording front end and a small MP3 fixture.
#pragma once

#include <QLocale>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "media/media_front_end.h"
#include "support/test_support.h"

namespace brim::test {

// Records what the controller asks of its front end; dialogs answer with
// what the test put in.
class TFakeFrontEnd : public IMediaFrontEnd {
 public:
  std::optional<std::vector<std::string>> dialogAnswer;  // nullopt: cancelled
  std::optional<std::string> folderAnswer;
  std::string lastFilter, lastPrompt;
  int selectedRow = -1;
  int refreshes = 0;  // SetGridColumnSize ends every refresh
  std::vector<size_t> rowCounts;
  std::vector<std::string> walkErrors;
  std::string filesCountText;
  TColorCounterTexts counterTexts;
  TMeters meters;
  bool outputControlsEnabled = true;
  std::string shownOutputText;

  std::optional<std::vector<std::string>> OpenFilesDialog(const std::string& filter) override {
    lastFilter = filter;
    return dialogAnswer;
  }
  std::optional<std::string> ChooseFolder(const std::string& prompt) override {
    lastPrompt = prompt;
    return folderAnswer;
  }
  // The row count a view would show: set by a reset, lowered by a removal.
  void EndListReset(size_t rows) override { rowCounts.push_back(rows); }
  void EndRemoveRow() override { rowCounts.push_back(rowCounts.empty() ? 0 : rowCounts.back() - 1); }
  int SelectedRow() const override { return selectedRow; }
  void SetGridColumnSize() override { ++refreshes; }
  void ShowColorCounters(const TColorCounts&, const TColorCounterTexts& texts) override { counterTexts = texts; }
  void ShowFilesCount(const std::string& text) override { filesCountText = text; }
  void ShowMeters(const TMeters& m) override { meters = m; }
  void ShowOutputPath(const std::string& text, const std::vector<std::string>&) override { shownOutputText = text; }
  void EnableOutputFolderControls(bool enabled) override { outputControlsEnabled = enabled; }
  void ReportWalkError(const std::string& message) override { walkErrors.push_back(message); }
};

// Pins the default locale for the life of the object.
class TLocaleScope {
 public:
  explicit TLocaleScope(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
  ~TLocaleScope() { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

// A chain of folders under parent whose full path is too long to open
// (ENAMETOOLONG for every user, root included), and its removal, which
// path-based removal cannot do.
void MakeTooDeepChain(const std::filesystem::path& parent);
void RemoveTooDeepChain(const std::filesystem::path& parent);

// One short valid MP3 made once per test program and copied where needed.
const std::filesystem::path& ToneFixture();
void CopyTone(const std::filesystem::path& to);

}  // namespace brim::test
