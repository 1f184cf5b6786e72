// The file dialogs list the planner's folder without opening any of its files: closing a
// descriptor of a file drops every POSIX lock this process holds on it, SQLite's included, and
// another program's connection would then take the live write-ahead log for its own. A name
// typed into a save dialog without its filter's extension is given it.

#include "app/desktop/file_dialogs.hpp"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTimer>

#include "app/app_fixture.hpp"
#include "storage/database.hpp"

namespace quillmark::app {
namespace file_dialogs_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::note;

// The POSIX locks this process holds on the files of `dir`, as the kernel lists them: mode, file
// and range. A set, so a lock some other work of the process takes for a moment is not mistaken
// for a lost one. Only that folder's: the cases before this one in the same program may leave a
// planner of theirs open, to be closed whenever its owner goes.
std::set<std::string> locks_held(const fs::path& dir) {
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    struct stat status{};
    if (::stat(entry.path().c_str(), &status) != 0) continue;
    char name[64];
    std::snprintf(name, sizeof name, "%02x:%02x:%lu", major(status.st_dev), minor(status.st_dev),
                  static_cast<unsigned long>(status.st_ino));
    files.insert(name);
  }
  std::ifstream in("/proc/locks");
  std::set<std::string> held;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string number, kind, advisory, mode, pid, file, start, end;
    fields >> number >> kind >> advisory >> mode >> pid >> file >> start >> end;
    if (kind == "POSIX" && pid == std::to_string(::getpid()) && files.contains(file))
      held.insert(mode + " " + file + " " + start + "-" + end);
  }
  return held;
}

// Every lock the planner's connection held is still held.
bool still_holds(const std::set<std::string>& now, const std::set<std::string>& held) {
  return std::includes(now.begin(), now.end(), held.begin(), held.end());
}

// Another program reads the planner and closes: the last connection out checkpoints the log and
// deletes it, so it must see this process still holding on.
void read_from_outside(const fs::path& planner) {
  const std::string command = "/usr/bin/python3 -c \"import sqlite3, sys; c = sqlite3.connect("
                              "sys.argv[1]); c.execute('select count(*) from sqlite_master')"
                              ".fetchall(); c.close()\" '" +
                              planner.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

TEST(FileDialogs, ListingThePlannersFolderLeavesItsLocksAlone) {
  // No session bus: the in-process dialog, as on a desktop without the portal.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  testing::qt_app();
  const fs::path dir = testing::fresh_database_path().parent_path() / "dialog-folder";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path planner = dir / "quillmark.sqlite";
  auto store = storage::Database::open(planner);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->notes().save(note("n1", "Lecture", "kept")));
  std::ofstream(dir / "backup.json") << "{}";
  ASSERT_TRUE(fs::exists(dir / "quillmark.sqlite-wal"));
  const std::set<std::string> held = locks_held(dir);
  ASSERT_FALSE(held.empty());

  struct Case {
    const char* title;
    bool save;
    FileFilter filter;
  };
  const Case cases[] = {
      {"Restore from a QuillMark backup", false, {"QuillMark backup", {"json"}}},
      {"Export a QuillMark backup", true, {"QuillMark backup", {"json"}}},
      {"Export note as Microsoft Word", true, {"Microsoft Word document", {"docx"}}},
      {"Import a handout", false, {"Handouts", {"pdf", "txt", "md"}}},
      {"Choose a profile photo", false, {"Images", {"jpg", "jpeg", "png", "webp", "gif"}}},
      {"Every file", false, {"All files", {"*"}}},
  };
  for (const Case& c : cases) {
    std::set<std::string> while_listed;
    bool listed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      poll.stop();
      dialog->setViewMode(QFileDialog::Detail);  // the kind column too
      const QString folder = QString::fromStdString(dir.string());
      auto* model = dialog->findChild<QFileSystemModel*>();
      dialog->setDirectory(folder);
      // The dialog keeps the folder last shown, already read, for the next dialog.
      listed = testing::spin_until(
          [&] {
            const QModelIndex shown = model->index(folder);
            return model->rootPath() == folder && shown.isValid() && !model->canFetchMore(shown);
          },
          30s);
      // Drawn, with every row's icon and kind asked for, while its watcher and worker settle.
      for (int round = 0; round < 5; ++round) {
        (void)dialog->grab();
        testing::spin_for(200ms);
      }
      while_listed = locks_held(dir);
      dialog->reject();
    });
    poll.start(20);
    const auto answer = c.save ? file_chooser().save_path(c.title, "planner.json", c.filter)
                               : file_chooser().open_path(c.title, c.filter);
    EXPECT_FALSE(answer) << c.title;
    EXPECT_TRUE(listed) << c.title;
    EXPECT_TRUE(still_holds(while_listed, held)) << c.title;
    EXPECT_TRUE(still_holds(locks_held(dir), held)) << c.title;
    read_from_outside(planner);
    EXPECT_TRUE(fs::exists(dir / "quillmark.sqlite-wal")) << c.title;
  }
  // The planner's connection still writes where it always did.
  ASSERT_TRUE(store->notes().save(note("n2", "Seminar", "also kept")));
  EXPECT_EQ(store->load_all()->notes.size(), 2u);
}

// The extension goes on a name that lacks it, whatever dots the name holds, and a name that
// has one of the filter's keeps it as typed.
TEST(FileDialogs, ASavedNameGetsItsFiltersExtension) {
  const FileFilter backup{"QuillMark backup", {"json"}};
  const FileFilter handouts{"Handouts", {"pdf", "txt", "md"}};
  const struct {
    const char* typed;
    FileFilter filter;
    const char* saved;
  } cases[] = {
      {"/home/sam/week backup", backup, "/home/sam/week backup.json"},
      {"/home/sam/week backup.json", backup, "/home/sam/week backup.json"},
      {"/home/sam/Week Backup.JSON", backup, "/home/sam/Week Backup.JSON"},
      {"/home/sam/v1.2 notes", backup, "/home/sam/v1.2 notes.json"},
      {"/home/sam/backup.json.old", backup, "/home/sam/backup.json.old.json"},
      {"/home/sam/notes json", backup, "/home/sam/notes json.json"},
      {"/home/sam/week.", backup, "/home/sam/week.json"},
      {"/home/sam.d/week", backup, "/home/sam.d/week.json"},
      {"/home/sam/outline.md", handouts, "/home/sam/outline.md"},
      {"/home/sam/outline", handouts, "/home/sam/outline.pdf"},
      {"/home/sam/anything", {"All files", {"*"}}, "/home/sam/anything"},
      {"/home/sam/anything", {"None", {}}, "/home/sam/anything"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(with_filter_extension(c.typed, c.filter), fs::path(c.saved)) << c.typed;
  }
}

// The in-process dialog saves what is typed into it with the extension added, and asks before
// replacing a file of that name; a folder's name typed opens the folder.
TEST(FileDialogs, TheSaveDialogAddsTheExtensionToTheNameTyped) {
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  testing::qt_app();
  const fs::path dir = testing::fresh_database_path().parent_path() / "save-folder";
  fs::remove_all(dir);
  fs::create_directories(dir / "term");
  const FileFilter filter{"QuillMark backup", {"json"}};
  // Types `name` into the dialog's name field and presses Save, as often as `presses` says,
  // and answers any question the dialog asks meanwhile by closing it.
  const auto typed = [&](const std::string& name, int presses = 1) {
    int asked = 0;
    int pressed = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      auto* dialog = qobject_cast<QFileDialog*>(shown);
      if (shown != nullptr && dialog == nullptr) {
        ++asked;  // a question over the dialog
        shown->close();
        return;
      }
      if (dialog == nullptr) return;
      if (pressed == presses) {
        dialog->reject();
        return;
      }
      ++pressed;
      auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(field, nullptr);
      dialog->setDirectory(QString::fromStdString(dir.string()));
      field->setText(QString::fromStdString(name));
      // As its Save button does, once this look is over: a question it asks waits in a loop
      // of its own, in which the next look must come.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    poll.start(20);
    const auto answer = file_chooser().save_path("Export a QuillMark backup", "planner.json", filter);
    return std::pair{answer, asked};
  };

  EXPECT_EQ(typed("week backup").first, dir / "week backup.json");
  EXPECT_EQ(typed("v1.2 notes").first, dir / "v1.2 notes.json");
  EXPECT_EQ(typed("week backup.json").first, dir / "week backup.json");
  // The name it saves under is there already: the dialog asks about that name, not the one typed.
  std::ofstream(dir / "kept.json") << "{}";
  const auto [replaced, asked] = typed("kept");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(replaced, std::nullopt);
  // A folder's name goes into the folder rather than naming a file after it.
  EXPECT_EQ(typed("term", 2).first, std::nullopt);
  fs::remove_all(dir);
}

}  // namespace file_dialogs_test
}  // namespace quillmark::app
