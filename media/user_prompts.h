// What the core asks the user: which files, which folder, and the messages
// that need an answer before work goes on. The window shows dialogs; the
// command line has no one to ask and answers "cancelled". Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "media/folder_walk.h"
#include "media/size_fit.h"

namespace brim {

// What to do with files that would not get smaller at the chosen rate.
enum class TLargerFilesAnswer {
  ConvertAnyway,
  SkipThem,
  // Copy each source's bytes, unchanged, to its new name: the set on the
  // device is complete and no file grows.
  CopyUnchanged,
  Cancel,  // start nothing
};

// What to do with rows whose new file from an earlier run was made at
// another rate than the one chosen now.
enum class TEarlierResultsAnswer {
  Replace,  // convert them, each new file then taking its earlier file's place
  Keep,     // keep the earlier files; convert the rest
  Cancel,   // start nothing
};

// What to do when the new files do not fit where they go.
enum class TSpaceAnswer {
  ConvertAnyway,  // start: what does not fit fails once the disk is full
  Cancel,         // start nothing
};

// Why a folder is asked for: the window words its chooser after it.
enum class TFolderChoice {
  FolderToAdd,   // a folder to list, with all its subfolders
  OutputFolder,  // where the new files go
};

class IUserPrompts {
 public:
  virtual ~IUserPrompts() = default;

  // MP3 files to add (several at once, each existing). nullopt: cancelled.
  virtual std::optional<std::vector<std::string>> ChooseFiles() = 0;
  // One folder. nullopt: cancelled.
  virtual std::optional<std::string> ChooseFolder(TFolderChoice purpose) = 0;
  // Something failed that the user should know of; nothing to decide.
  virtual void ShowError(const std::string& text) = 0;
  // Asked once before a batch in which count rows would not get smaller.
  virtual TLargerFilesAnswer AskAboutLargerFiles(int count) = 0;
  // Asked once before a batch in which count rows have their new file from
  // an earlier run at another rate: earlier_rate as the rate list words it
  // ("80 kbps"), or "other rates" when they differ; chosenRate the choice's
  // text.
  virtual TEarlierResultsAnswer AskAboutEarlierResults(int count, const std::string& earlier_rate,
                                                       const std::string& chosenRate) = 0;
  // Asked once before a batch whose new files do not fit: need is the
  // first file system short of room (NotEnoughSpaceText words it).
  virtual TSpaceAnswer AskAboutSpace(const TSpaceNeed& need) = 0;
  // The folders one listing went past because they could not be read (never
  // empty), once per operation, after the rest was listed. A window shows
  // one message naming them (SkippedFoldersText); the command line warns once
  // per folder.
  virtual void ShowSkippedFolders(const std::vector<TSkippedFolder>& skipped) = 0;
};

}  // namespace brim
