// The core without a front end, as the benchmarks time it: no one to ask,
// nothing shown.
#pragma once

#include "media/list_view.h"
#include "media/user_prompts.h"

namespace brim::bench {

// Stands in for both the prompts and the list view, so one object can be passed as both controller
// arguments; its replies are constants and its notices are dropped, which keeps waiting for a
// person and drawing out of the timings.
class TQuietFrontEnd final : public IUserPrompts, public IListView {
 public:
  // Returns nullopt rather than an empty list, which would be a choice of zero files.
  std::optional<std::vector<std::string>> ChooseFiles() override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(TFolderChoice) override { return std::nullopt; }
  void ShowError(const std::string&) override {}
  TLargerFilesAnswer AskAboutLargerFiles(int) override { return TLargerFilesAnswer::ConvertAnyway; }
  TEarlierResultsAnswer AskAboutEarlierResults(int, const std::string&, const std::string&) override {
    return TEarlierResultsAnswer::Keep;
  }
  // The need passed in is ignored, so the reply cannot vary with the machine's disk.
  TSpaceAnswer AskAboutSpace(const TSpaceNeed&) override { return TSpaceAnswer::ConvertAnyway; }
  void ShowSkippedFolders(const std::vector<TSkippedFolder>&) override {}
  void ShowSummary(const TListSummary&) override {}
  void ShowFilesCount(const std::string&) override {}
  void ShowOutputFolder(const std::string&, const std::vector<std::string>&) override {}
};

}  // namespace brim::bench
