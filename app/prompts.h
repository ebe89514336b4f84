// The window's questions and messages: the open-files dialog, the folder
// chooser and the modal message boxes, each owned by the window they are
// asked from and titled as the product is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "media/user_prompts.h"

class QWidget;

namespace brim {

class TPrompts {
 public:
  explicit TPrompts(QWidget* parent) : parent_(parent) {}

  // MP3 files ("All Files" may be chosen too); nullopt when the user cancelled.
  std::optional<std::vector<std::string>> OpenFiles() const;
  // A folder, the chooser worded for its purpose; nullopt when the user cancelled.
  std::optional<std::string> ChooseFolder(TFolderChoice purpose) const;

  // Modal boxes with one OK button. A warning's CR LF line ends are shown as
  // line breaks.
  void Warning(const std::string& text) const;
  void Error(const std::string& text) const;
  void Information(const std::string& text) const;
  // Asked before a batch in which count files would not get smaller.
  TLargerFilesAnswer AskAboutLargerFiles(int count) const;

 private:
  QWidget* parent_;
};

}  // namespace brim
