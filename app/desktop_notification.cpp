#include "app/desktop_notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStringList>
#include <QVariantMap>

namespace brim {

namespace {

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Only a bus that is there is used: without one, Qt would try to start a
// bus of its own.
bool SessionBusKnown() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + "/bus");
}

}  // namespace

void NotifyDesktop(const std::string& title, const std::string& body) {
  if (!SessionBusKnown()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call =
      QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", "Notify");
  // app name, replaces id, icon, summary, body, actions, hints, time-out (-1: the server's)
  call << QStringLiteral("Brimtavel") << 0u << QStringLiteral("brimtavel") << Q(title) << Q(body) << QStringList()
       << QVariantMap() << -1;
  bus.send(call);  // no answer is awaited
}

}  // namespace brim
