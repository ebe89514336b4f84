// "Output Location": beside the sources or into a folder, the folder box with
// its history and "...", "Keep the original folder structure", and the two
// choices of a copy for a device: the folder tree below each added folder
// (which excludes the folder structure) and the original file names. The folder
// box takes typing freely and commits what was typed when the user moves to
// another control or presses Return, as the core expects; switching to
// another window is no leaving.
#pragma once

#include <QGroupBox>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace brim {

class TOutputLocationGroup final : public QGroupBox {
  Q_OBJECT
 public:
  explicit TOutputLocationGroup(QWidget* parent);

  QString FolderText() const;
  bool SaveToSource() const;
  bool Relative() const;
  bool TreeBelowAdded() const;
  bool OriginalNames() const;
  bool SkipConverted() const;

  // The choices read from the settings: the radio that is checked also takes
  // the keyboard focus when tabbed to.
  void ApplySaved(bool save_to_source, bool relative, bool skip_converted);
  // The device choices read from the settings (the tree one only when the
  // folder structure is not kept, as they exclude each other).
  void ApplySavedDeviceChoices(bool tree_below_added, bool original_names);
  // Why the device choices are not used now ("" when they are): they are
  // then greyed, keeping what was chosen, and their tool tips say why.
  void ShowDeviceChoicesRefusal(const QString& why);
  // The folder box's text and history (newest first), without echoing them
  // back as edits.
  void ShowOutputPath(const std::string& text, const std::vector<std::string>& history);
  // Back to the folder box (a folder it refused is to be corrected there).
  void FocusFolderBox();
  // The folder box, "...", the tree options and the original names: only for
  // "Save new files to".
  void EnableFolderControls(bool enabled);
  // During a batch nothing here can change.
  void SetLocked(bool locked);

 signals:
  void SaveToToggled(bool checked);        // rbSaveTo
  void SaveToSourceToggled(bool checked);  // rbSaveToSource
  void RelativeToggled(bool checked);      // chkRelative
  void TreeBelowAddedToggled(bool checked); // chkTreeBelowAdded
  void OriginalNamesToggled(bool checked);  // chkOriginalNames
  void SkipConvertedToggled(bool checked); // chkSkipConverted
  void DestClicked();                      // btnDest ("...")
  void FolderEdited(const QString& text);  // every keystroke
  void FolderLeft();                       // the focus went to another control of the window
  // A key released in the box (a Qt::Key).
  void FolderKeyUp(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRadioButton* rb_save_to_source_;
  QRadioButton* rb_save_to_;
  QComboBox* cbo_output_path_;
  QPushButton* btn_dest_;
  QCheckBox* chk_relative_;
  QCheckBox* chk_tree_below_added_;
  QCheckBox* chk_original_names_;
  QString device_refusal_;
  bool folder_controls_enabled_ = true;

  void EnableDeviceChoices();
  // The names a screen reader gives the controls whose text does not say
  // what they are (the folder box, "...").
  void NameControls();
  QCheckBox* chk_skip_converted_;
};

}  // namespace brim
