/*
 * Lays out a fixed-size dialog at pixel positions and wires its buttons: two hand an address to
 * the desktop and one accepts the dialog. The constructor builds everything; showEvent then gives
 * OK the focus whenever the dialog appears. The two key handlers work as a pair: the press of
 * Escape is swallowed and its release accepts, in place of QDialog's own rejection.
 */
#include "app/About.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/open_url.h"
#include "app/product.h"

namespace brim {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmAbout");
  setWindowTitle("About Brimtavel");
  setFixedSize(497, 216);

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

  lblFFMPEG = new QLabel("This software uses libraries from the FFmpeg project under the LGPLv2.1", this);
  lblFFMPEG->setObjectName("lblFFMPEG");
  lblFFMPEG->setGeometry(90, 51, 407, 16);
  // Its own size, two points below the label's usual one.
  QFont small = lblFFMPEG->font();
  small.setPointSizeF(small.pointSizeF() - 2);
  lblFFMPEG->setFont(small);

  auto* divider = new QFrame(this);
  divider->setObjectName("divider");
  // The line runs from x 24 to 473, which leaves the same 24 pixels on the right of the 497-wide
  // dialog.
  divider->setGeometry(24, 83, 449, 1);
  divider->setStyleSheet("background-color: #808080;");

  btnMail = new QPushButton(Q(MakerMailAddress()), this);
  btnMail->setObjectName("btnMail");
  btnMail->setGeometry(24, 144, 177, 22);
  // Push buttons in a QDialog are auto-default unless told otherwise: with the focus here, Return
  // would press this button instead of OK.
  btnMail->setAutoDefault(false);
  connect(btnMail, &QPushButton::clicked, this, [] { OpenWithDesktop(MakerMailUrl()); });

  btnWeb = new QPushButton(Q(MakerWebAddress()), this);
  btnWeb->setObjectName("btnWeb");
  btnWeb->setGeometry(24, 176, 177, 22);
  btnWeb->setAutoDefault(false);
  connect(btnWeb, &QPushButton::clicked, this, [] { OpenWithDesktop(MakerWebAddress()); });

  btnOk = new QPushButton("OK", this);
  btnOk->setObjectName("btnOk");
  btnOk->setGeometry(380, 176, 95, 22);
  btnOk->setDefault(true);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

  for (QLabel* label : findChildren<QLabel*>()) label->setWordWrap(false);
}

void TfrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set after the base handler has run; btnMail comes first in the tab order and could otherwise
  // take the focus.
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
    // Whatever child has the focus, an Escape release that it leaves unhandled travels up to the
    // dialog and ends it here.
    accept();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

}  // namespace brim
