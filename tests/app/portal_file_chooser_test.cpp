// The file dialogs go through the desktop portal when the session has one: a fake portal on a
// private session bus (the file_portal test entry runs this under dbus-run-session) takes the
// requests and answers as a portal does, so no dialog of this process opens.

#include "app/desktop/portal_file_chooser.hpp"

#include <cstdlib>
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
};

TEST(PortalFileChooser, TheSessionsPortalAnswersAndNoDialogOfOurOwnOpens) {
  if (std::getenv("QUILLMARK_TEST_PORTAL") == nullptr) {
    GTEST_SKIP() << "runs on a private session bus (the file_portal test)";
  }
  testing::qt_app();
  FakePortal portal;
  QDBusConnection fake =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
  ASSERT_TRUE(fake.isConnected());
  ASSERT_TRUE(fake.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                         &portal));
  ASSERT_TRUE(fake.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
  // Any dialog of this process would be a fall-back the portal should have spared.
  int own_dialogs = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      ++own_dialogs;
      dialog->close();
    }
  });
  watch.start(20);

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
  EXPECT_EQ(own_dialogs, 0);
  fake.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
  QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
}

}  // namespace portal_file_chooser_test
}  // namespace quillmark::app
