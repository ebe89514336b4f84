// "Fit into…": asks what the new files must fit into — a size the user types
// or the free space of the output folder — and has the core find the rate.
// It closes once a rate fits; when none does, or the text is no size, it
// says why and stays open for another try. It chooses nothing itself: the
// window takes the rate found as a choice of the rate box.
#pragma once

#include <QDialog>

#include <functional>

#include "media/size_fit.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace brim {

class TFitDialog final : public QDialog {
  Q_OBJECT
 public:
  // fit: the core's answer for a target (TMediaController::FitNewFiles).
  using TFitFunction = std::function<TFitResult(const TFitTarget&)>;
  TFitDialog(QWidget* parent, TFitFunction fit);

  // The fit found when the dialog was accepted.
  const TFitResult& Result() const { return result_; }

 private:
  // The "Fit" button: reads the choice, asks the core, and closes on a fit.
  void TryFit();
  void ShowAnswer(const std::string& text);

  TFitFunction fit_;
  TFitResult result_;
  QRadioButton* rb_size_;
  QLineEdit* edt_size_;
  QRadioButton* rb_free_;
  QLabel* lbl_answer_;
  QDialogButtonBox* buttons_;
};

}  // namespace brim
