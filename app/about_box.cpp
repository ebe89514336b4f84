#include "app/about_box.h"

#include <algorithm>

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/open_url.h"
#include "app/product.h"
#include "engine/ffmpeg_check.h"

namespace brim {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmAbout");
  setWindowTitle("About Brimtavel");

  auto* picture = new QLabel(this);
  picture->setObjectName("imgIcon");
  picture->setGeometry(24, 16, 50, 50);
  picture->setPixmap(QIcon(":/icons/brimtavel.svg").pixmap(48, 48));
  picture->setAlignment(Qt::AlignCenter);

  lblProduct = new QLabel(Q(ProductAboutText()), this);
  lblProduct->setObjectName("lblProduct");
  QFont bold = lblProduct->font();
  bold.setBold(true);
  lblProduct->setFont(bold);
  lblProduct->move(90, 13);
  lblProduct->adjustSize();  // sized to its text

  // The licence and the credits, one line each, two points below the usual
  // size. FFmpeg's own licence is LGPL; a build of it with GPL parts (as
  // Debian's is) says so itself, and the box shows what the loaded one says.
  lblLicence = new QLabel(
      "Brimtavel is free software under the GNU General Public License, version 3 or later; "
      "it comes with no warranty.",
      this);
  lblLicence->setObjectName("lblLicence");
  lblFFMPEG = new QLabel(
      "This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg "
      "in use: " + Q(FFmpegLicence()) + ")",
      this);
  lblFFMPEG->setObjectName("lblFFMPEG");
  lblLAME = new QLabel("MP3 files are encoded by LAME, under the LGPLv2 or later", this);
  lblLAME->setObjectName("lblLAME");
  lblQt = new QLabel(QString("The window is made with Qt %1, under the LGPLv3").arg(qVersion()), this);
  lblQt->setObjectName("lblQt");
  int width = 497;
  int y = 51;
  for (QLabel* line : {lblFFMPEG, lblLAME, lblQt, lblLicence}) {
    QFont small = line->font();
    small.setPointSizeF(small.pointSizeF() - 2);
    line->setFont(small);
    line->move(90, y);
    line->adjustSize();
    y += line->height() + 2;
    width = std::max(width, line->geometry().right() + 1 + 24);
  }

  // Both addresses are shown whole: each button is as wide as its text needs.
  btnMail = new QPushButton(Q(MakerMailAddress()), this);
  btnMail->setObjectName("btnMail");
  btnMail->setAutoDefault(false);
  connect(btnMail, &QPushButton::clicked, this, [] { OpenWithDesktop(MakerMailUrl()); });

  btnWeb = new QPushButton(Q(MakerWebAddress()), this);
  btnWeb->setObjectName("btnWeb");
  btnWeb->setAutoDefault(false);
  connect(btnWeb, &QPushButton::clicked, this, [] { OpenWithDesktop(MakerWebAddress()); });

  btnOk = new QPushButton("OK", this);
  btnOk->setObjectName("btnOk");
  btnOk->setDefault(true);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

  const int linkWidth = std::max({177, btnMail->sizeHint().width(), btnWeb->sizeHint().width()});
  const int buttonHeight = std::max(22, btnOk->sizeHint().height());
  width = std::max(width, 24 + linkWidth + 24 + 95 + 22);
  const int dividerY = std::max(83, y + 16);
  const int mailY = dividerY + 61;
  const int webY = mailY + buttonHeight + 10;

  auto* divider = new QFrame(this);
  divider->setObjectName("divider");
  divider->setGeometry(24, dividerY, width - 48, 1);
  divider->setStyleSheet("background-color: #808080;");
  btnMail->setGeometry(24, mailY, linkWidth, buttonHeight);
  btnWeb->setGeometry(24, webY, linkWidth, buttonHeight);
  btnOk->setGeometry(width - 22 - 95, webY, 95, buttonHeight);
  setFixedSize(width, webY + buttonHeight + 18);

  for (QLabel* label : findChildren<QLabel*>()) label->setWordWrap(false);
}

void TfrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  btnOk->setFocus(Qt::OtherFocusReason);
}

void TfrmAbout::keyPressEvent(QKeyEvent* event) {
  // Escape closes the box when it is released, with the result OK; its press
  // must not reject the dialog first.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmAbout::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    accept();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

}  // namespace brim
