/*
 * Shows the desktop portal's open or save dialog and waits for the answer in a nested event loop.
 * choose_with_portal probes the portal, subscribes to the Response signal, sends the request and
 * then runs the loop until on_response, the loss of the service or close_portal_chooser ends it.
 * g_open is the link between the waiting call and close_portal_chooser, which can run from events
 * handled during the wait.
 */
#include "app/desktop/portal_file_chooser.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QUrl>

namespace quillmark::app {
namespace {

// The portal's filter list, a(sa(us)): each filter's name and its (kind, pattern) pairs, kind 0
// being a glob.
struct PortalPattern {
  uint kind = 0;
  QString pattern;
};
struct PortalFilter {
  QString name;
  QList<PortalPattern> patterns;
};

}  // namespace
}  // namespace quillmark::app

// Q_DECLARE_METATYPE has to stand at global scope, which is why the namespaces close before it and
// open again after it.
Q_DECLARE_METATYPE(quillmark::app::PortalPattern)
Q_DECLARE_METATYPE(quillmark::app::PortalFilter)

namespace quillmark::app {
namespace {

// The order of the fields written here gives the D-Bus signature (us), so it must match what the
// portal expects and the reading operator below.
QDBusArgument& operator<<(QDBusArgument& out, const PortalPattern& value) {
  out.beginStructure();
  out << value.kind << value.pattern;
  out.endStructure();
  return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, PortalPattern& value) {
  in.beginStructure();
  in >> value.kind >> value.pattern;
  in.endStructure();
  return in;
}
QDBusArgument& operator<<(QDBusArgument& out, const PortalFilter& value) {
  out.beginStructure();
  out << value.name << value.patterns;
  out.endStructure();
  return out;
}
// Only the writing side is used for the request, but qDBusRegisterMetaType needs both operators.
const QDBusArgument& operator>>(const QDBusArgument& in, PortalFilter& value) {
  in.beginStructure();
  in >> value.name >> value.patterns;
  in.endStructure();
  return in;
}

constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kFileChooserInterface = "org.freedesktop.portal.FileChooser";
// Limits the probe and the call that hands over the request, each on its own. The time the user
// spends in the dialog is not limited.
constexpr int kPortalWaitMs = 3000;

// Reads the FileChooser's version property just to see whether a normal reply comes; the number
// itself is not looked at. BlockWithGui keeps events running meanwhile, so a close can arrive
// during this call.
bool portal_answers(QDBusConnection& bus) {
  QDBusMessage probe = QDBusMessage::createMethodCall(
      QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  probe << QString::fromLatin1(kFileChooserInterface) << QStringLiteral("version");
  const QDBusMessage reply = bus.call(probe, QDBus::BlockWithGui, kPortalWaitMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

QVariantMap options_of(const PortalRequest& request, const QString& token) {
  // The static initialiser registers the types once, on the first request, before a filter list is
  // put into a message. Without it QtDBus could not marshal them.
  static const bool registered = [] {
    qDBusRegisterMetaType<PortalPattern>();
    qDBusRegisterMetaType<QList<PortalPattern>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();
    return true;
  }();
  (void)registered;
  PortalFilter filter{QString::fromStdString(request.filter_name), {}};
  for (const auto& extension : request.extensions) {
    const QString ext = QString::fromStdString(extension);
    // Each extension goes in as two globs, since a glob may be matched by case: "png" gives
    // "*.png" and "*.PNG".
    filter.patterns.push_back({0, QStringLiteral("*.") + ext.toLower()});
    filter.patterns.push_back({0, QStringLiteral("*.") + ext.toUpper()});
  }
  QVariantMap options;
  options.insert(QStringLiteral("handle_token"), token);
  options.insert(QStringLiteral("modal"), true);
  // With no extensions the option is left out, rather than sending a filter without patterns.
  if (!filter.patterns.isEmpty()) {
    options.insert(QStringLiteral("filters"), QVariant::fromValue(QList<PortalFilter>{filter}));
  }
  if (request.save && !request.suggested_name.empty()) {
    options.insert(QStringLiteral("current_name"), QString::fromStdString(request.suggested_name));
  }
  return options;
}

// The request whose answer is awaited now, for a quit to close.
struct OpenRequest {
  QEventLoop* loop = nullptr;
  QString handle;  // known once the portal has taken the request
  bool closed = false;
};
// Points at a local variable of choose_with_portal, and is null while no request waits.
OpenRequest* g_open = nullptr;

// Clears g_open on every way out of choose_with_portal, so that no early return leaves it pointing
// at a dead local.
class AwaitedRequest {
 public:
  explicit AwaitedRequest(OpenRequest& request) { g_open = &request; }
  ~AwaitedRequest() { g_open = nullptr; }
  AwaitedRequest(const AwaitedRequest&) = delete;
  AwaitedRequest& operator=(const AwaitedRequest&) = delete;
};

void close_request(const QString& handle) {
  // The handle is empty until the portal has taken the request, and then there is nothing to
  // address yet.
  if (handle.isEmpty()) return;
  QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(
      QString::fromLatin1(kPortalService), handle, QStringLiteral("org.freedesktop.portal.Request"),
      QStringLiteral("Close")));
}

// SLOT matches by text, so the types named here must stay the same as in the declaration of
// on_response.
bool listen_for_response(QDBusConnection& bus, const QString& path, PortalResponse& response) {
  return bus.connect(QString::fromLatin1(kPortalService), path,
                     QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                     &response, SLOT(on_response(uint, QVariantMap)));
}

}  // namespace

void PortalResponse::on_response(uint response, const QVariantMap& values) {
  // Set before the signal goes out, because the answer may come while the loop is not running yet
  // and quit would then have no effect.
  answered = true;
  code = response;
  results = values;
  emit arrived();
}

// Works at any stage of the wait. Before the handle is known only the flag is kept, and
// choose_with_portal looks at it after each blocking call; later the dialog is closed and the loop
// ended. A second call does nothing.
void close_portal_chooser() {
  if (g_open == nullptr || g_open->closed) return;
  g_open->closed = true;
  close_request(g_open->handle);
  if (g_open->loop != nullptr) g_open->loop->quit();
}

std::optional<std::optional<std::filesystem::path>> choose_with_portal(
    const PortalRequest& request) {
  const std::optional<std::filesystem::path> cancelled;
  QEventLoop loop;
  OpenRequest open{&loop, {}, false};
  // Declared after loop and open, so it is destroyed first and g_open never outlives them.
  const AwaitedRequest awaited(open);
  // Where the portal cannot be used: a dialog of our own instead, unless a quit closed the
  // chooser meanwhile. Once the portal holds the request, its dialog is shut too.
  const auto unusable = [&]() -> std::optional<std::optional<std::filesystem::path>> {
    if (!open.closed) return std::nullopt;
    if (!open.handle.isEmpty()) close_request(open.handle);
    return cancelled;
  };
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !portal_answers(bus) || open.closed) return unusable();

  // The request's object path is known before the call, so its answer cannot come unheard.
  const QString token =
      QStringLiteral("quillmark%1").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                        QLatin1Char('0'));
  QString sender = bus.baseService();
  // The portal builds request paths from the caller's bus name without its colon and with dots as
  // underscores: ":1.42" becomes "1_42".
  sender.remove(0, 1).replace(u'.', u'_');
  const QString expected =
      QString::fromLatin1(kPortalPath) + QStringLiteral("/request/") + sender + u'/' + token;
  PortalResponse response;
  QObject::connect(&response, &PortalResponse::arrived, &loop, &QEventLoop::quit);
  if (!listen_for_response(bus, expected, response)) return unusable();

  const QString method = request.save ? QStringLiteral("SaveFile") : QStringLiteral("OpenFile");
  QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kPortalService),
                                                     QString::fromLatin1(kPortalPath),
                                                     QString::fromLatin1(kFileChooserInterface),
                                                     method);
  call << QString() << QString::fromStdString(request.title) << options_of(request, token);
  const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, kPortalWaitMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return unusable();
  // An older portal names a path of its own.
  const QString handle = qvariant_cast<QDBusObjectPath>(reply.arguments().front()).path();
  // From here on close_portal_chooser can reach the dialog itself.
  open.handle = handle.isEmpty() ? expected : handle;
  if (!handle.isEmpty() && handle != expected && !listen_for_response(bus, handle, response))
    return unusable();
  // Closed while the portal was taking the request: its dialog is shut now.
  if (open.closed) return unusable();
  // A portal that goes away without answering counts as a cancel.
  QDBusServiceWatcher watcher(QString::fromLatin1(kPortalService), bus,
                              QDBusServiceWatcher::WatchForUnregistration);
  QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &loop, &QEventLoop::quit);
  // The answer may already have come during the blocking call. Entering the loop then would wait
  // for a signal that has passed.
  if (!response.answered) loop.exec();

  // Code 0 means the user confirmed; other codes count as a cancel, as does a loop ended by a
  // close or by the service going away.
  if (open.closed || !response.answered || response.code != 0) return cancelled;
  const QStringList uris = response.results.value(QStringLiteral("uris")).toStringList();
  if (uris.isEmpty()) return cancelled;
  const QUrl chosen(uris.front());
  if (!chosen.isLocalFile()) return cancelled;
  return std::optional<std::filesystem::path>(chosen.toLocalFile().toStdString());
}

}  // namespace quillmark::app
