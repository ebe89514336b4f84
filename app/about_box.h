// The About box: the product line, the licence and the credits (FFmpeg, LAME,
// Qt, each with its licence), the maker's mail and web addresses as buttons,
// and OK. The box grows to show every text and both addresses whole. Escape released anywhere, or OK, closes it
// with the result "accepted"; Return or Space press OK, which has the focus.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace brim {

class TfrmAbout final : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAbout(QWidget* parent = nullptr);

  QPushButton* btnOk = nullptr;
  QPushButton* btnMail = nullptr;
  QPushButton* btnWeb = nullptr;
  QLabel* lblProduct = nullptr;
  QLabel* lblFFMPEG = nullptr;
  QLabel* lblLAME = nullptr;
  QLabel* lblQt = nullptr;
  QLabel* lblLicence = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace brim
