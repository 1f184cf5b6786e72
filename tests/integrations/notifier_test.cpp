/*
 * Checks notices as they are recorded, as body text and as a real D-Bus call. For the last, the
 * test claims the notification service name on the session bus and answers as the server from its
 * own event loop, while a second thread sends the notice. The outcome is read after that thread
 * has been joined. Without a usable bus, or with a server already running, that test is skipped.
 */
#include "integrations/notifier.hpp"
#include "test_support.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace quillmark::integrations {
namespace notifier_test {

TEST(RecordingNotifier, KeepsNoticesInCallOrder) {
  RecordingNotifier notifier;
  ASSERT_TRUE(notifier.notify({"Biology quiz", "Starts in 10 minutes"}).has_value());
  ASSERT_TRUE(notifier.notify({"Focus block done", "Take a break"}).has_value());
  const std::vector<Notice> expected = {{"Biology quiz", "Starts in 10 minutes"},
                                        {"Focus block done", "Take a break"}};
  EXPECT_EQ(notifier.notices(), expected);
}

TEST(NotificationBody, EscapesMarkupOnlyForServersThatReadIt) {
  EXPECT_EQ(notification_body("Read <b>ch. 3</b> & 4", true),
            "Read &lt;b&gt;ch. 3&lt;/b&gt; &amp; 4");
  EXPECT_EQ(notification_body("Read <b>ch. 3</b> & 4", false), "Read <b>ch. 3</b> & 4");
}

// A stand-in notification server on its own bus connection, answering like a real one.
class FakeNotificationServer : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    // Announcing body-markup is what makes the notifier escape the body it sends next.
    if (message.member() == QLatin1String("GetCapabilities")) {
      connection.send(message.createReply(
          QVariant(QStringList{QStringLiteral("body"), QStringLiteral("body-markup")})));
      return true;
    }
    if (message.member() == QLatin1String("Notify")) {
      arguments = message.arguments();
      // The reply must be an unsigned 32-bit number, the type the protocol gives to a notice's id.
      connection.send(message.createReply(QVariant::fromValue(static_cast<uint>(7))));
      received = true;
      return true;
    }
    // False tells Qt that the call was not handled here.
    return false;
  }
  QList<QVariant> arguments;
  std::atomic<bool> received{false};
};

TEST(SystemNotifier, SendsTheNoticeToTheSessionNotificationService) {
  QUILLMARK_SKIP_WITHOUT(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "no session bus");
  // QCoreApplication keeps references to argc and argv, so they must live as long as the
  // application object, which is never deleted.
  static int argc = 1;
  static char name[] = "integrations_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;

  // The server gets a named connection of its own, which can be closed afterwards without touching
  // the shared one.
  QDBusConnection bus =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notices"));
  if (!bus.isConnected()) GTEST_SKIP() << "session bus unreachable";
  if (!bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
    GTEST_SKIP() << "a notification server already runs on this bus";
  }
  FakeNotificationServer server;
  ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &server));

  std::atomic<bool> done{false};
  std::expected<void, std::string> result;
  // notify waits for replies that this thread has to give, so calling it here could block both
  // sides. result is written before done is set.
  std::thread sender([&] {
    result = SystemNotifier("quillmark").notify({"Quiz <soon>", "Bring notes & a pen"});
    done = true;
  });
  // Calls to the server object are delivered through this loop. The 20 ms limit makes it look at
  // done again regularly.
  QEventLoop loop;
  while (!done) loop.processEvents(QEventLoop::AllEvents, 20);
  sender.join();
  // The object is taken off the bus before the local server goes out of scope.
  bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
  bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
  QDBusConnection::disconnectFromBus(QStringLiteral("fake-notices"));

  ASSERT_TRUE(result.has_value()) << result.error();
  ASSERT_TRUE(server.received);
  ASSERT_EQ(server.arguments.size(), 8);
  EXPECT_EQ(server.arguments[0].toString(), QStringLiteral("QuillMark"));
  // The title keeps its angle brackets, while the ampersand in the body is escaped.
  EXPECT_EQ(server.arguments[3].toString(), QStringLiteral("Quiz <soon>"));
  EXPECT_EQ(server.arguments[4].toString(), QStringLiteral("Bring notes &amp; a pen"));
  // -1 leaves the display time to the server.
  EXPECT_EQ(server.arguments[7].toInt(), -1);
}

}  // namespace notifier_test
}  // namespace quillmark::integrations
