#include "app/open_url.h"

#include <QProcess>
#include <QStringList>

namespace brim {

namespace {
std::string& Opener() {
  static std::string opener = kDefaultOpener;
  return opener;
}
}  // namespace

void SetDesktopOpener(const std::string& program) { Opener() = program.empty() ? kDefaultOpener : program; }

const std::string& DesktopOpener() { return Opener(); }

bool OpenWithDesktop(const std::string& text) {
  return QProcess::startDetached(QString::fromStdString(Opener()),
                                 QStringList{QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))});
}

}  // namespace brim
