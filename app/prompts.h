// The window's questions and messages: the open-files dialog, the folder
// chooser and the modal message boxes, each owned by the window they are
// asked from and titled as the product is.
#pragma once

#include <QCoreApplication>

#include <optional>
#include <string>
#include <vector>

#include "media/user_prompts.h"

class QWidget;

namespace brim {

// Where "Add Files" and "Add Folder" open: the folder remembered for the
// dialog when it still exists, else the user's Music folder (the desktop's
// user folders) when it exists, else the home folder.
std::string AddDialogStartFolder(const std::string& remembered);
// Where the output-folder chooser opens: the folder the box shows when it
// exists ("~" expanded), else the home folder.
std::string OutputChooserStartFolder(const std::string& shown);

class TPrompts {
  Q_DECLARE_TR_FUNCTIONS(brim::TPrompts)

 public:
  explicit TPrompts(QWidget* parent) : parent_(parent) {}

  // MP3 files ("All Files" may be chosen too); nullopt when the user
  // cancelled. Opens at AddDialogStartFolder(AddFilesFolder()) and
  // remembers the folder the files were chosen in.
  std::optional<std::vector<std::string>> OpenFiles();
  // A folder, the chooser worded for its purpose; nullopt when the user
  // cancelled. A folder to add opens at AddDialogStartFolder(AddFolderFolder())
  // and is remembered; an output folder opens at
  // OutputChooserStartFolder(outputShown).
  std::optional<std::string> ChooseFolder(TFolderChoice purpose, const std::string& outputShown);

  // The folders the two add dialogs remember between runs ("" none yet).
  const std::string& AddFilesFolder() const { return add_files_folder_; }
  const std::string& AddFolderFolder() const { return add_folder_folder_; }
  void RememberFolders(const std::string& addFiles, const std::string& addFolder);

  // Modal boxes with one OK button. A warning's CR LF line ends are shown as
  // line breaks.
  void Warning(const std::string& text) const;
  void Error(const std::string& text) const;
  void Information(const std::string& text) const;
  // Asked before a batch in which count files would not get smaller.
  TLargerFilesAnswer AskAboutLargerFiles(int count) const;
  // Asked before a batch in which count files have their new file from an
  // earlier run at another rate (earlier_rate), chosenRate being the choice.
  TEarlierResultsAnswer AskAboutEarlierResults(int count, const std::string& earlier_rate,
                                               const std::string& chosenRate) const;
  // Asked before a batch whose new files do not fit where they go
  // (NotEnoughSpaceText); Cancel is the default and the Escape key's.
  TSpaceAnswer AskAboutSpace(const TSpaceNeed& need) const;

 private:
  QWidget* parent_;
  std::string add_files_folder_;
  std::string add_folder_folder_;
};

}  // namespace brim
