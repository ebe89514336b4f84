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
  setWindowTitle(tr("About Brimtavel"));

  auto* picture = new QLabel(this);
  picture->setObjectName("imgIcon");
  picture->setGeometry(24, 16, 50, 50);
  picture->setPixmap(QIcon(":/icons/brimtavel.svg").pixmap(48, 48));
  picture->setAlignment(Qt::AlignCenter);

  // "Brimtavel for Linux v1.50" (ProductAboutText) in the user's words.
  lbl_product = new QLabel(tr("Brimtavel for %1 v%2").arg(QStringLiteral(BRIM_PLATFORM_NAME), Q(ProductVersion())), this);
  lbl_product->setObjectName("lblProduct");
  QFont bold = lbl_product->font();
  bold.setBold(true);
  lbl_product->setFont(bold);
  lbl_product->move(90, 13);
  lbl_product->adjustSize();  // sized to its text

  // The licence and the credits, one line each, two points below the usual
  // size. FFmpeg's own licence is LGPL; a build of it with GPL parts (as
  // Debian's is) says so itself, and the box shows what the loaded one says.
  lbl_licence = new QLabel(
      tr("Brimtavel is free software under the GNU General Public License, version 3 or later; "
         "it comes with no warranty."),
      this);
  lbl_licence->setObjectName("lblLicence");
  lbl_ffmpeg = new QLabel(
      tr("This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg "
         "in use: %1)")
          .arg(Q(FFmpegLicence())),
      this);
  lbl_ffmpeg->setObjectName("lblFFMPEG");
  lbl_lame = new QLabel(tr("MP3 files are encoded by LAME, under the LGPLv2 or later"), this);
  lbl_lame->setObjectName("lblLAME");
  lbl_qt = new QLabel(tr("The window is made with Qt %1, under the LGPLv3").arg(QString::fromLatin1(qVersion())), this);
  lbl_qt->setObjectName("lblQt");
  int width = 497;
  int y = 51;
  for (QLabel* line : {lbl_ffmpeg, lbl_lame, lbl_qt, lbl_licence}) {
    QFont small = line->font();
    small.setPointSizeF(small.pointSizeF() - 2);
    line->setFont(small);
    line->move(90, y);
    line->adjustSize();
    y += line->height() + 2;
    width = std::max(width, line->geometry().right() + 1 + 24);
  }

  // Both addresses are shown whole: each button is as wide as its text needs.
  btn_mail = new QPushButton(Q(MakerMailAddress()), this);
  btn_mail->setObjectName("btnMail");
  btn_mail->setAutoDefault(false);
  connect(btn_mail, &QPushButton::clicked, this, [] { OpenWithDesktop(MakerMailUrl()); });

  btn_web = new QPushButton(Q(MakerWebAddress()), this);
  btn_web->setObjectName("btnWeb");
  btn_web->setAutoDefault(false);
  connect(btn_web, &QPushButton::clicked, this, [] { OpenWithDesktop(MakerWebAddress()); });

  btn_ok = new QPushButton(tr("OK"), this);
  btn_ok->setObjectName("btnOk");
  btn_ok->setDefault(true);
  connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);

  const int linkWidth = std::max({177, btn_mail->sizeHint().width(), btn_web->sizeHint().width()});
  const int buttonHeight = std::max(22, btn_ok->sizeHint().height());
  width = std::max(width, 24 + linkWidth + 24 + 95 + 22);
  const int dividerY = std::max(83, y + 16);
  const int mailY = dividerY + 61;
  const int webY = mailY + buttonHeight + 10;

  auto* divider = new QFrame(this);
  divider->setObjectName("divider");
  divider->setGeometry(24, dividerY, width - 48, 1);
  divider->setStyleSheet("background-color: #808080;");
  btn_mail->setGeometry(24, mailY, linkWidth, buttonHeight);
  btn_web->setGeometry(24, webY, linkWidth, buttonHeight);
  btn_ok->setGeometry(width - 22 - 95, webY, 95, buttonHeight);
  setFixedSize(width, webY + buttonHeight + 18);

  for (QLabel* label : findChildren<QLabel*>()) label->setWordWrap(false);
}

void TfrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  btn_ok->setFocus(Qt::OtherFocusReason);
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
