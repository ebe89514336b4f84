#include "app/output_location_group.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brim {

namespace {

constexpr int kFolderBoxWidth = 200;  // the least width of the box; it takes the rest
constexpr int kIndent = 15;           // the tree option sits under the folder box

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TOutputLocationGroup::TOutputLocationGroup(QWidget* parent) : QGroupBox("Output &Location", parent) {
  setObjectName("grpOutputLocation");
  rbSaveToSource_ = new QRadioButton("Save new files to their &original folders", this);
  rbSaveToSource_->setObjectName("rbSaveToSource");
  rbSaveToSource_->setFocusPolicy(Qt::ClickFocus);
  rbSaveTo_ = new QRadioButton("Save new files &to: ", this);
  rbSaveTo_->setObjectName("rbSaveTo");
  rbSaveTo_->setChecked(true);
  auto* choice = new QButtonGroup(this);
  choice->addButton(rbSaveToSource_);
  choice->addButton(rbSaveTo_);

  cboOutputPath_ = new QComboBox(this);
  cboOutputPath_->setObjectName("cboOutputPath");
  cboOutputPath_->setEditable(true);
  cboOutputPath_->setInsertPolicy(QComboBox::NoInsert);  // the history decides what is listed
  cboOutputPath_->setMaxCount(10);
  cboOutputPath_->setMinimumWidth(kFolderBoxWidth);
  cboOutputPath_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  cboOutputPath_->installEventFilter(this);
  // Linux folders differ in letter case: neither the completion nor Return
  // may turn a typed "/data/OUT" into a listed "/data/out/".
  cboOutputPath_->completer()->setCaseSensitivity(Qt::CaseSensitive);

  btnDest_ = new QPushButton("...", this);
  btnDest_->setObjectName("btnDest");
  btnDest_->setFixedWidth(std::max(27, btnDest_->fontMetrics().horizontalAdvance("...") + 12));
  btnDest_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

  chkRelative_ = new QCheckBox("&Keep the original folder structure", this);
  chkRelative_->setObjectName("chkRelative");
  // Whichever the layout: a new file already there from an earlier run is kept.
  chkSkipConverted_ = new QCheckBox("&Skip files converted before", this);
  chkSkipConverted_->setObjectName("chkSkipConverted");
  chkSkipConverted_->setChecked(true);
  chkSkipConverted_->setToolTip(
      "A file whose own new file is already there from an earlier run, with its tags and as long as "
      "its source, is not converted again; if it was made at another rate, you are asked first.");

  auto* folderRow = new QHBoxLayout;
  folderRow->setContentsMargins(4, 0, 0, 0);
  folderRow->setSpacing(10);
  folderRow->addWidget(cboOutputPath_, 1);
  folderRow->addWidget(btnDest_);
  auto* treeRow = new QHBoxLayout;
  treeRow->setContentsMargins(kIndent, 0, 0, 0);
  treeRow->addWidget(chkRelative_);

  auto* column = new QVBoxLayout(this);
  // Five rows since "Skip files converted before": set closer so that the
  // three groups still fit beside the grid at the window's first size.
  column->setContentsMargins(14, 6, 12, 6);
  column->setSpacing(4);
  column->addWidget(rbSaveToSource_);
  column->addWidget(rbSaveTo_);
  column->addLayout(folderRow);
  column->addLayout(treeRow);
  column->addWidget(chkSkipConverted_);

  connect(rbSaveTo_, &QRadioButton::toggled, this, &TOutputLocationGroup::SaveToToggled);
  connect(rbSaveToSource_, &QRadioButton::toggled, this, &TOutputLocationGroup::SaveToSourceToggled);
  connect(chkRelative_, &QCheckBox::toggled, this, &TOutputLocationGroup::RelativeToggled);
  connect(chkSkipConverted_, &QCheckBox::toggled, this, &TOutputLocationGroup::SkipConvertedToggled);
  connect(btnDest_, &QPushButton::clicked, this, &TOutputLocationGroup::DestClicked);
  connect(cboOutputPath_, &QComboBox::editTextChanged, this, &TOutputLocationGroup::FolderEdited);
}

QString TOutputLocationGroup::FolderText() const { return cboOutputPath_->currentText(); }
bool TOutputLocationGroup::SaveToSource() const { return rbSaveToSource_->isChecked(); }
bool TOutputLocationGroup::Relative() const { return chkRelative_->isChecked(); }
bool TOutputLocationGroup::SkipConverted() const { return chkSkipConverted_->isChecked(); }

void TOutputLocationGroup::ApplySaved(bool saveToSource, bool relative, bool skipConverted) {
  chkSkipConverted_->setChecked(skipConverted);
  (saveToSource ? rbSaveToSource_ : rbSaveTo_)->setChecked(true);
  rbSaveToSource_->setFocusPolicy(saveToSource ? Qt::StrongFocus : Qt::ClickFocus);
  rbSaveTo_->setFocusPolicy(saveToSource ? Qt::ClickFocus : Qt::StrongFocus);
  chkRelative_->setChecked(relative);
}

void TOutputLocationGroup::ShowOutputPath(const std::string& text, const std::vector<std::string>& history) {
  const QSignalBlocker quiet(cboOutputPath_);
  cboOutputPath_->clear();
  for (const auto& entry : history) cboOutputPath_->addItem(Q(entry));
  if (!history.empty() && history.front() == text) cboOutputPath_->setCurrentIndex(0);
  cboOutputPath_->setEditText(Q(text));
}

void TOutputLocationGroup::FocusFolderBox() { cboOutputPath_->setFocus(Qt::OtherFocusReason); }

void TOutputLocationGroup::EnableFolderControls(bool enabled) {
  cboOutputPath_->setEnabled(enabled);
  chkRelative_->setEnabled(enabled);
  btnDest_->setEnabled(enabled);
}

void TOutputLocationGroup::SetLocked(bool locked) {
  rbSaveTo_->setEnabled(!locked);
  rbSaveToSource_->setEnabled(!locked);
  chkSkipConverted_->setEnabled(!locked);
  EnableFolderControls(!locked && rbSaveTo_->isChecked());
}

bool TOutputLocationGroup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cboOutputPath_) {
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

}  // namespace brim
