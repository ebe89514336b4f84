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

  QPushButton* btn_ok = nullptr;
  QPushButton* btn_mail = nullptr;
  QPushButton* btn_web = nullptr;
  QLabel* lbl_product = nullptr;
  QLabel* lbl_ffmpeg = nullptr;
  QLabel* lbl_lame = nullptr;
  QLabel* lbl_qt = nullptr;
  QLabel* lbl_licence = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace brim
