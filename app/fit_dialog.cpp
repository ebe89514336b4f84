/*
 * Asks for a target, hands it to the function given at construction and closes once the answer
 * fits. The Fit button is wired to TryFit, not to accept, so unreadable text or any other outcome
 * ends in the answer label with the dialog still open. Each call of fit_ overwrites result_, so a
 * caller should read the result only after the dialog was accepted.
 */
#include "app/fit_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/window_texts.h"

namespace brim {

TFitDialog::TFitDialog(QWidget* parent, TFitFunction fit) : QDialog(parent), fit_(std::move(fit)) {
  setObjectName("dlgFit");
  setWindowTitle(tr("Fit Into"));
  auto* intro = new QLabel(tr("Choose the highest constant rate at which the new files fit into:"), this);
  intro->setWordWrap(true);
  rb_size_ = new QRadioButton(tr("A &size:"), this);
  rb_size_->setObjectName("rbFitSize");
  // Checked before toggled is connected below; the size box starts enabled anyway, so the two
  // agree. Sharing a parent makes the radio buttons exclude each other.
  rb_size_->setChecked(true);
  edt_size_ = new QLineEdit(this);
  edt_size_->setObjectName("edtFitSize");
  edt_size_->setPlaceholderText(tr("8 GB, 700 MB, 3.5 GiB"));
  rb_free_ = new QRadioButton(tr("The &free space of the output folder"), this);
  rb_free_->setObjectName("rbFitFree");
  lbl_answer_ = new QLabel(this);
  lbl_answer_->setObjectName("lblFitAnswer");
  lbl_answer_->setWordWrap(true);
  lbl_answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lbl_answer_->hide();
  buttons_ = new QDialogButtonBox(this);
  QPushButton* fitButton = buttons_->addButton(tr("&Fit"), QDialogButtonBox::AcceptRole);
  fitButton->setObjectName("btnFitNow");
  fitButton->setDefault(true);
  buttons_->addButton(QDialogButtonBox::Cancel);

  auto* choices = new QGridLayout;
  choices->addWidget(rb_size_, 0, 0);
  choices->addWidget(edt_size_, 0, 1);
  choices->addWidget(rb_free_, 1, 0, 1, 2);
  auto* column = new QVBoxLayout(this);
  column->addWidget(intro);
  column->addLayout(choices);
  column->addWidget(lbl_answer_);
  column->addWidget(buttons_);

  // Typing a size chooses it; the box is the size's own.
  connect(edt_size_, &QLineEdit::textEdited, this, [this] { rb_size_->setChecked(true); });
  // Choosing the free space disables the size box but keeps its text for a change of mind.
  connect(rb_size_, &QRadioButton::toggled, edt_size_, &QWidget::setEnabled);
  connect(buttons_, &QDialogButtonBox::accepted, this, &TFitDialog::TryFit);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  edt_size_->setFocus();
  setMinimumWidth(420);
  // The box's label is the radio button beside it, which names no box.
  edt_size_->setAccessibleName(tr("Size"));
}

void TFitDialog::ShowAnswer(const std::string& text) {
  lbl_answer_->setText(Q(text));
  lbl_answer_->show();
}

void TFitDialog::TryFit() {
  TFitTarget target;
  if (rb_free_->isChecked()) {
    target.free_space = true;
  } else {
    TSizeTextError why = TSizeTextError::None;
    const QString typed = edt_size_->text();
    const std::optional<int64_t> bytes = ParseSizeText(S(typed), S(QLocale().decimalPoint()), why);
    // Tests whether there is a value, not whether it is zero: a parsed 0 would go on to fit_.
    if (!bytes) {
      ShowAnswer(S(TWindowTexts::SizeTextError(why, typed)));
      edt_size_->setFocus();
      return;
    }
    target.bytes = *bytes;
  }
  // Runs on the window's own thread, so the dialog does not respond until it returns. An empty
  // function would throw here.
  result_ = fit_(target);
  if (result_.outcome != TFitResult::Fits) return ShowAnswer(S(TWindowTexts::FitResult(result_)));
  accept();
}

}  // namespace brim
