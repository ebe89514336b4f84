#include "app/output_location_group.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/accessibility.h"

namespace brim {

namespace {

constexpr int kFolderBoxWidth = 100;  // the least width of the box; it takes the rest
constexpr int kIndent = 15;           // the tree option sits under the folder box

constexpr const char* kTreeBelowAddedTip = QT_TRANSLATE_NOOP(
    "brim::TOutputLocationGroup",
    "Keep the folder tree below each added folder: Music/Artist/Album/01 Title.mp3 from the added folder Music "
    "goes to <output folder>/Artist/Album/; a file added on its own goes to the output folder itself.");
constexpr const char* kOriginalNamesTip = QT_TRANSLATE_NOOP(
    "brim::TOutputLocationGroup",
    "Keep the original file names: the new files are named as their sources are, without \".lite\".");

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TOutputLocationGroup::TOutputLocationGroup(QWidget* parent) : QGroupBox(tr("Output &Location"), parent) {
  setObjectName("grpOutputLocation");
  rb_save_to_source_ = new QRadioButton(tr("Save new files to their &original folders"), this);
  rb_save_to_source_->setObjectName("rbSaveToSource");
  rb_save_to_source_->setFocusPolicy(Qt::ClickFocus);
  rb_save_to_ = new QRadioButton(tr("Save new files &to: "), this);
  rb_save_to_->setObjectName("rbSaveTo");
  rb_save_to_->setChecked(true);
  auto* choice = new QButtonGroup(this);
  choice->addButton(rb_save_to_source_);
  choice->addButton(rb_save_to_);

  cbo_output_path_ = new QComboBox(this);
  cbo_output_path_->setObjectName("cboOutputPath");
  cbo_output_path_->setEditable(true);
  cbo_output_path_->setInsertPolicy(QComboBox::NoInsert);  // the history decides what is listed
  cbo_output_path_->setMaxCount(10);
  cbo_output_path_->setMinimumWidth(kFolderBoxWidth);
  cbo_output_path_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  cbo_output_path_->installEventFilter(this);
  // Linux folders differ in letter case: neither the completion nor Return
  // may turn a typed "/data/OUT" into a listed "/data/out/".
  cbo_output_path_->completer()->setCaseSensitivity(Qt::CaseSensitive);

  btn_dest_ = new QPushButton("...", this);
  btn_dest_->setObjectName("btnDest");
  btn_dest_->setFixedWidth(std::max(27, btn_dest_->fontMetrics().horizontalAdvance("...") + 12));
  btn_dest_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

  chk_relative_ = new QCheckBox(tr("&Keep the original folder structure"), this);
  chk_relative_->setObjectName("chkRelative");
  // A copy for a device (a car stereo's stick): Artist/Album/... straight
  // into the output folder, and names as the sources have them.
  chk_tree_below_added_ = new QCheckBox(tr("&Below added folders"), this);
  chk_tree_below_added_->setObjectName("chkTreeBelowAdded");
  chk_tree_below_added_->setToolTip(tr(kTreeBelowAddedTip));
  chk_original_names_ = new QCheckBox(tr("Original &names"), this);
  chk_original_names_->setObjectName("chkOriginalNames");
  chk_original_names_->setToolTip(tr(kOriginalNamesTip));
  // Whichever the layout: a new file already there from an earlier run is kept.
  chk_skip_converted_ = new QCheckBox(tr("&Skip files converted before"), this);
  chk_skip_converted_->setObjectName("chkSkipConverted");
  chk_skip_converted_->setChecked(true);
  chk_skip_converted_->setToolTip(
      tr("A file whose own new file is already there from an earlier run, with its tags and as long as "
         "its source, is not converted again; if it was made at another rate, you are asked first."));

  // The radio and its folder share a row: the group keeps the height it had
  // before the device choices took a row of their own.
  auto* folderRow = new QHBoxLayout;
  folderRow->setContentsMargins(0, 0, 0, 0);
  folderRow->setSpacing(6);
  folderRow->addWidget(rb_save_to_);
  folderRow->addWidget(cbo_output_path_, 1);
  folderRow->addWidget(btn_dest_);
  // The options of "Save new files to:" sit under the folder box; the two
  // of a copy for a device share a row.
  auto* deviceRow = new QHBoxLayout;
  deviceRow->setSpacing(4);
  deviceRow->addWidget(chk_tree_below_added_);
  deviceRow->addWidget(chk_original_names_);
  deviceRow->addStretch(1);
  auto* options = new QVBoxLayout;
  options->setContentsMargins(kIndent, 0, 0, 0);
  options->setSpacing(4);
  options->addWidget(chk_relative_);
  options->addLayout(deviceRow);

  auto* column = new QVBoxLayout(this);
  // Five rows, the device choices among them: set close so that the three
  // groups still fit beside the grid at the window's first size.
  column->setContentsMargins(14, 6, 12, 6);
  column->setSpacing(4);
  column->addWidget(rb_save_to_source_);
  column->addLayout(folderRow);
  column->addLayout(options);
  column->addWidget(chk_skip_converted_);

  connect(rb_save_to_, &QRadioButton::toggled, this, &TOutputLocationGroup::SaveToToggled);
  connect(rb_save_to_source_, &QRadioButton::toggled, this, &TOutputLocationGroup::SaveToSourceToggled);
  // The two tree options exclude each other: checking one clears the other
  // first, so that the last signal tells the layout now chosen.
  connect(chk_relative_, &QCheckBox::toggled, this, [this](bool checked) {
    if (checked) chk_tree_below_added_->setChecked(false);
    emit RelativeToggled(checked);
  });
  connect(chk_tree_below_added_, &QCheckBox::toggled, this, [this](bool checked) {
    if (checked) chk_relative_->setChecked(false);
    emit TreeBelowAddedToggled(checked);
  });
  connect(chk_original_names_, &QCheckBox::toggled, this, &TOutputLocationGroup::OriginalNamesToggled);
  connect(chk_skip_converted_, &QCheckBox::toggled, this, &TOutputLocationGroup::SkipConvertedToggled);
  connect(btn_dest_, &QPushButton::clicked, this, &TOutputLocationGroup::DestClicked);
  connect(cbo_output_path_, &QComboBox::editTextChanged, this, &TOutputLocationGroup::FolderEdited);
  NameControls();
}

QString TOutputLocationGroup::FolderText() const { return cbo_output_path_->currentText(); }
bool TOutputLocationGroup::SaveToSource() const { return rb_save_to_source_->isChecked(); }
bool TOutputLocationGroup::Relative() const { return chk_relative_->isChecked(); }
bool TOutputLocationGroup::TreeBelowAdded() const { return chk_tree_below_added_->isChecked(); }
bool TOutputLocationGroup::OriginalNames() const { return chk_original_names_->isChecked(); }
bool TOutputLocationGroup::SkipConverted() const { return chk_skip_converted_->isChecked(); }

void TOutputLocationGroup::ApplySaved(bool save_to_source, bool relative, bool skip_converted) {
  chk_skip_converted_->setChecked(skip_converted);
  (save_to_source ? rb_save_to_source_ : rb_save_to_)->setChecked(true);
  rb_save_to_source_->setFocusPolicy(save_to_source ? Qt::StrongFocus : Qt::ClickFocus);
  rb_save_to_->setFocusPolicy(save_to_source ? Qt::ClickFocus : Qt::StrongFocus);
  chk_relative_->setChecked(relative);
}

void TOutputLocationGroup::ApplySavedDeviceChoices(bool tree_below_added, bool original_names) {
  chk_tree_below_added_->setChecked(tree_below_added && !chk_relative_->isChecked());
  chk_original_names_->setChecked(original_names);
}

void TOutputLocationGroup::ShowDeviceChoicesRefusal(const QString& why) {
  device_refusal_ = why;
  chk_tree_below_added_->setToolTip(why.isEmpty() ? tr(kTreeBelowAddedTip) : why);
  chk_original_names_->setToolTip(why.isEmpty() ? tr(kOriginalNamesTip) : why);
  EnableDeviceChoices();
}

void TOutputLocationGroup::EnableDeviceChoices() {
  // Refused, they keep what the user chose, greyed: nothing of it is used.
  const bool enabled = folder_controls_enabled_ && device_refusal_.isEmpty();
  chk_tree_below_added_->setEnabled(enabled);
  chk_original_names_->setEnabled(enabled);
}

void TOutputLocationGroup::ShowOutputPath(const std::string& text, const std::vector<std::string>& history) {
  const QSignalBlocker quiet(cbo_output_path_);
  cbo_output_path_->clear();
  for (const auto& entry : history) cbo_output_path_->addItem(Q(entry));
  if (!history.empty() && history.front() == text) cbo_output_path_->setCurrentIndex(0);
  cbo_output_path_->setEditText(Q(text));
}

void TOutputLocationGroup::FocusFolderBox() { cbo_output_path_->setFocus(Qt::OtherFocusReason); }

void TOutputLocationGroup::EnableFolderControls(bool enabled) {
  cbo_output_path_->setEnabled(enabled);
  chk_relative_->setEnabled(enabled);
  btn_dest_->setEnabled(enabled);
  folder_controls_enabled_ = enabled;
  EnableDeviceChoices();
}

void TOutputLocationGroup::SetLocked(bool locked) {
  rb_save_to_->setEnabled(!locked);
  rb_save_to_source_->setEnabled(!locked);
  chk_skip_converted_->setEnabled(!locked);
  EnableFolderControls(!locked && rb_save_to_->isChecked());
}

bool TOutputLocationGroup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cbo_output_path_) {
    // Leaving is moving to another control of the window. Opening the box's
    // own list takes the focus away for a moment, and so does switching to
    // another window (or a message box): the user comes back to the box as
    // it was, and a half-typed folder must not take a place in the history.
    const auto leftForAnotherControl = [event] {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    };
    if (event->type() == QEvent::FocusOut && leftForAnotherControl())
      emit FolderLeft();
    else if (event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      emit FolderKeyUp(key);
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void TOutputLocationGroup::NameControls() {
  const QString folder = tr("Output folder");
  cbo_output_path_->setAccessibleName(folder);
  // The box's text field is what has the focus and what is read.
  cbo_output_path_->lineEdit()->setAccessibleName(folder);
  NameByLabel(cbo_output_path_, folder);
  btn_dest_->setAccessibleName(tr("Choose the output folder"));
}

}  // namespace brim
