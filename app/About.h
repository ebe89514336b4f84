// The About box: the product line, the FFmpeg notice, the maker's mail and web
// addresses as buttons, and OK. Escape released anywhere, or OK, closes it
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

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace brim
