// The file dialogs go through the desktop portal when the session has one: a fake portal on a
// private session bus (the file_portal test entry runs this under dbus-run-session) takes the
// requests and answers as a portal does, so no dialog of this process opens.

#include "app/desktop/portal_file_chooser.hpp"

#include <chrono>
#include <cstdlib>
#include <utility>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTimer>
#include <QWidget>

#include "app/app_fixture.hpp"
#include "app/desktop/file_dialogs.hpp"

namespace quillmark::app {
namespace portal_file_chooser_test {

struct Asked {
  QString method;
  QString title;
  QVariantMap options;
};

class FakePortal final : public QDBusVirtualObject {
 public:
  uint code = 0;
  QStringList uris;
  // A portal whose dialog stays open until the student answers, or the program closes it.
  bool silent = false;

  // The request paths the program asked to close.
  std::vector<QString> closed() {
    std::lock_guard lock(mutex_);
    return closed_;
  }
  // Answers the open request as the student would, by cancelling.
  void cancel_open(const QDBusConnection& connection) {
    QString path;
    {
      std::lock_guard lock(mutex_);
      path = std::exchange(open_, QString());
    }
    if (path.isEmpty()) return;
    QDBusMessage response = QDBusMessage::createSignal(
        path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    response << uint{1} << QVariantMap();
    connection.send(response);
  }

  std::vector<Asked> asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() == u"org.freedesktop.DBus.Properties") {
      connection.send(message.createReply(QVariant::fromValue(QDBusVariant(uint{3}))));
      return true;
    }
    if (message.interface() == u"org.freedesktop.portal.Request" && message.member() == u"Close") {
      {
        std::lock_guard lock(mutex_);
        closed_.push_back(message.path());
        if (open_ == message.path()) open_.clear();
      }
      connection.send(message.createReply());
      return true;
    }
    if (message.interface() != u"org.freedesktop.portal.FileChooser") return false;
    const QVariantList args = message.arguments();
    Asked request{message.member(), args.value(1).toString(),
                  qdbus_cast<QVariantMap>(args.value(2))};
    QString sender = message.service();
    sender.remove(0, 1).replace(u'.', u'_');
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender +
                         u'/' + request.options.value(QStringLiteral("handle_token")).toString();
    {
      std::lock_guard lock(mutex_);
      asked_.push_back(std::move(request));
    }
    connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));
    if (silent) {
      std::lock_guard lock(mutex_);
      open_ = path;
      return true;
    }
    QDBusMessage response = QDBusMessage::createSignal(
        path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    QVariantMap results;
    if (!uris.isEmpty()) results.insert(QStringLiteral("uris"), uris);
    response << code << results;
    connection.send(response);
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<Asked> asked_;
  std::vector<QString> closed_;
  QString open_;
};

// The fake portal on a connection of its own to the session bus, under the portal's name, with
// a watch that counts (and closes) any dialog of this process: a fall-back the portal should
// have spared.
struct PortalOnBus {
  FakePortal portal;
  QDBusConnection connection =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
  int own_dialogs = 0;
  QTimer watch;

  PortalOnBus() {
    QObject::connect(&watch, &QTimer::timeout, [this] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        ++own_dialogs;
        dialog->close();
      }
    });
    watch.start(20);
  }
  ~PortalOnBus() {
    connection.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
  }
  bool registered() {
    return connection.isConnected() &&
           connection.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                            &portal, QDBusConnection::SubPath) &&
           connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
  }
};

TEST(PortalFileChooser, TheSessionsPortalAnswersAndNoDialogOfOurOwnOpens) {
  if (std::getenv("QUILLMARK_TEST_PORTAL") == nullptr) {
    GTEST_SKIP() << "runs on a private session bus (the file_portal test)";
  }
  testing::qt_app();
  PortalOnBus bus;
  ASSERT_TRUE(bus.registered());
  FakePortal& portal = bus.portal;

  struct Case {
    const char* what;
    bool save;
    uint code;
    QStringList uris;
    std::optional<std::filesystem::path> answer;
  };
  const Case cases[] = {
      {"a file chosen to open", false, 0, {"file:///tmp/Chosen%20backup.json"},
       "/tmp/Chosen backup.json"},
      {"a place chosen to save", true, 0, {"file:///tmp/out.json"}, "/tmp/out.json"},
      {"a name saved without its extension", true, 0, {"file:///tmp/week%20backup"},
       "/tmp/week backup.json"},
      {"a name of another dot saved", true, 0, {"file:///tmp/v1.2%20notes"},
       "/tmp/v1.2 notes.json"},
      {"a file without an extension chosen to open", false, 0, {"file:///tmp/backup"},
       "/tmp/backup"},
      {"cancelled", false, 1, {}, std::nullopt},
      {"something that is no local file", true, 0, {"https://example.com/x.json"}, std::nullopt},
  };
  const FileFilter filter{"QuillMark backup", {"json"}};
  for (const Case& c : cases) {
    portal.code = c.code;
    portal.uris = c.uris;
    const auto before = portal.asked().size();
    const auto answer = c.save ? file_chooser().save_path("Export a QuillMark backup",
                                                          "quillmark-backup.json", filter)
                               : file_chooser().open_path("Restore from a QuillMark backup",
                                                          filter);
    EXPECT_EQ(answer, c.answer) << c.what;
    const auto asked = portal.asked();
    ASSERT_EQ(asked.size(), before + 1) << c.what;
    EXPECT_EQ(asked.back().method, c.save ? "SaveFile" : "OpenFile") << c.what;
    EXPECT_EQ(asked.back().title.toStdString(),
              c.save ? "Export a QuillMark backup" : "Restore from a QuillMark backup");
    EXPECT_TRUE(asked.back().options.contains(QStringLiteral("filters"))) << c.what;
    if (c.save) {
      EXPECT_EQ(asked.back().options.value(QStringLiteral("current_name")).toString(),
                QStringLiteral("quillmark-backup.json"));
    }
  }
  EXPECT_EQ(bus.own_dialogs, 0);
}

TEST(PortalFileChooser, AQuitClosesThePortalsDialogAtOnce) {
  if (std::getenv("QUILLMARK_TEST_PORTAL") == nullptr) {
    GTEST_SKIP() << "runs on a private session bus (the file_portal test)";
  }
  using namespace std::chrono_literals;
  testing::qt_app();
  PortalOnBus bus;
  ASSERT_TRUE(bus.registered());
  FakePortal& portal = bus.portal;
  portal.silent = true;
  // The quit comes once the portal shows its dialog; a student who never answers is stood in
  // for by a cancel long after, which must not be what ends the wait.
  QTimer quit;
  QObject::connect(&quit, &QTimer::timeout, [&] {
    if (portal.asked().empty()) return;
    quit.stop();
    close_file_chooser();
  });
  quit.start(20);
  bool student_answered = false;
  QTimer student;
  student.setSingleShot(true);
  QObject::connect(&student, &QTimer::timeout, [&] {
    student_answered = true;
    portal.cancel_open(bus.connection);
  });
  student.start(60s);
  const auto answer =
      file_chooser().open_path("Import a handout", FileFilter{"Handouts", {"pdf", "txt", "md"}});
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_FALSE(student_answered);
  ASSERT_EQ(portal.asked().size(), 1u);
  // The portal is asked to shut its dialog, not left showing it.
  ASSERT_TRUE(testing::spin_until([&] { return !portal.closed().empty(); }, 30s));
  const auto closed = portal.closed();
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_TRUE(closed.front().startsWith(u"/org/freedesktop/portal/desktop/request/"))
      << closed.front().toStdString();
  EXPECT_EQ(bus.own_dialogs, 0);
}

}  // namespace portal_file_chooser_test
}  // namespace quillmark::app
