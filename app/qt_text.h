// Texts between the core (UTF-8 std::string) and Qt (QString).
#pragma once

#include <QString>

#include <string>

namespace brim {

inline QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string S(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace brim
