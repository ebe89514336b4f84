// Shared by the media tests: a recording front end and a small MP3 fixture.
#pragma once

#include <QLocale>

#include <filesystem>
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include <QAbstractItemModel>

#include "media/list_view.h"
#include "media/user_prompts.h"
#include "support/media_rows.h"
#include "support/test_support.h"

namespace brim::test {

// Records what the controller asks and shows; the prompts answer with what
// the test put in. Watch() follows a model as a view would: the row count it
// shows after every reset, insertion or removal, and how often it learnt of
// new rows (a reset or an insertion).
class TFakeFrontEnd : public IUserPrompts, public IListView {
 public:
  std::optional<std::vector<std::string>> dialogAnswer;  // nullopt: cancelled
  std::optional<std::string> folderAnswer;
  std::optional<TFolderChoice> lastChoice;
  int refreshes = 0;  // model resets and insertions
  std::vector<std::pair<bool, int64_t>> listing;  // ShowListing's calls
  std::vector<size_t> rowCounts;
  std::vector<std::string> errors;
  TListSummary summary;
  int summaries = 0;
  std::string shownOutputText;
  std::string files_count_text;  // the header as last shown

  void Watch(QAbstractItemModel& model) {
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this, &model] {
      ++refreshes;
      rowCounts.push_back(static_cast<size_t>(model.rowCount()));
    });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this, &model] {
      ++refreshes;
      rowCounts.push_back(static_cast<size_t>(model.rowCount()));
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [this, &model] { rowCounts.push_back(static_cast<size_t>(model.rowCount())); });
  }

  std::optional<std::vector<std::string>> ChooseFiles() override { return dialogAnswer; }
  std::optional<std::string> ChooseFolder(TFolderChoice purpose) override {
    lastChoice = purpose;
    return folderAnswer;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  TLargerFilesAnswer AskAboutLargerFiles(int) override { return TLargerFilesAnswer::ConvertAnyway; }
  TEarlierResultsAnswer AskAboutEarlierResults(int, const std::string&, const std::string&) override {
    return TEarlierResultsAnswer::Keep;
  }
  TSpaceAnswer AskAboutSpace(const TSpaceNeed&) override { return TSpaceAnswer::ConvertAnyway; }
  // As the window shows them: one message.
  void ShowSkippedFolders(const std::vector<TSkippedFolder>& skipped) override {
    errors.push_back(SkippedFoldersText(skipped));
  }
  void ShowSummary(const TListSummary& s) override {
    summary = s;
    ++summaries;
  }
  void ShowFilesCount(const std::string& text) override { files_count_text = text; }
  void ShowOutputFolder(const std::string& text, const std::vector<std::string>&) override { shownOutputText = text; }
  void ShowListing(bool running, int64_t found) override { listing.emplace_back(running, found); }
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
