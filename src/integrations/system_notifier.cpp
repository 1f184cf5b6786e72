#include "integrations/notifier.hpp"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace quillmark::integrations {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr int kCallTimeoutMs = 5000;

QString from_utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Asked once per process; a server that cannot be asked is treated as reading plain text.
bool server_reads_markup(QDBusConnection& bus) {
  static const bool reads = [&] {
    const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                            QStringLiteral("GetCapabilities"));
    const QDBusReply<QStringList> reply = bus.call(ask, QDBus::Block, kCallTimeoutMs);
    return reply.isValid() && reply.value().contains(QStringLiteral("body-markup"));
  }();
  return reads;
}

}  // namespace

std::expected<void, std::string> SystemNotifier::notify(const Notice& notice) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    const QString why = bus.lastError().message();
    return std::unexpected(why.isEmpty() ? std::string("no desktop session bus")
                                         : why.toStdString());
  }
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), from_utf8(desktop_entry_id_));
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  call << QStringLiteral("QuillMark")                                          // app_name
       << static_cast<uint>(0)                                                 // replaces_id
       << QString()                                                            // app_icon
       << from_utf8(notice.title)                                              // summary
       << from_utf8(notification_body(notice.body, server_reads_markup(bus)))  // body
       << QStringList()                                                        // actions
       << hints                                                                // hints
       << static_cast<int>(-1);  // expire_timeout: the server's default
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage)
    return std::unexpected(reply.errorMessage().toStdString());
  return {};
}

}  // namespace quillmark::integrations
