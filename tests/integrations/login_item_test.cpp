/*
 * Follows an autostart entry from its text to its file. The program path is quoted as an Exec
 * argument, the result is escaped for the key file, and autostart_entry builds the full text,
 * which SystemLoginItem writes when enabled and deletes when disabled. MemoryLoginItem is held to
 * the same on and off behaviour without a file.
 */
#include "integrations/login_item.hpp"

#include "test_support.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace quillmark::integrations::login {
namespace login_item_test {

using testing::read_file;
using testing::TempFolder;

TEST(ExecQuoting, FollowsTheDesktopEntryRules) {
  // A blank or a shell character puts the argument in quotes, and inside them a double quote,
  // backtick, dollar sign or backslash gains a backslash. A percent sign is doubled with or
  // without quotes, since a single one starts a field code. An empty argument becomes a quoted
  // pair, or it would vanish from the command line.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/usr/bin/quillmark", "/usr/bin/quillmark"},
      {"/opt/Quill Mark/quillmark", "\"/opt/Quill Mark/quillmark\""},
      {"/opt/a\"b", "\"/opt/a\\\"b\""},
      {"/opt/$HOME/x", "\"/opt/\\$HOME/x\""},
      {"/opt/a`b`", "\"/opt/a\\`b\\`\""},
      {"/opt/a\\b", "\"/opt/a\\\\b\""},
      {"/opt/100%/q", "/opt/100%%/q"},
      {"/opt/100% x", "\"/opt/100%% x\""},
      {"/opt/it's", "\"/opt/it's\""},
      {"/opt/a;b&c|d", "\"/opt/a;b&c|d\""},
      {"/opt/~user", "\"/opt/~user\""},
      {"", "\"\""},
  };
  for (const auto& [argument, quoted] : cases)
    EXPECT_EQ(quote_exec_argument(argument), quoted) << argument;
}

TEST(ExecQuoting, KeyFileEscapingComesOnTop) {
  // A backslash inside a quoted argument ends up as four in the file.
  EXPECT_EQ(escape_desktop_string(quote_exec_argument("/opt/a\\b")), "\"/opt/a\\\\\\\\b\"");
  // A raw line break would end the key's value in the file, so it is written as a backslash and an
  // "n".
  EXPECT_EQ(escape_desktop_string("\"/opt/a\nb\""), "\"/opt/a\\nb\"");
  EXPECT_EQ(escape_desktop_string("a\tb\rc"), "a\\tb\\rc");
  // The literal is split because "b" is a hex digit and would be read as part of the escape.
  // Control characters without an escape of their own are refused.
  EXPECT_EQ(escape_desktop_string("a\x01"
                                  "b"),
            std::nullopt);
  // The byte 0xFF never occurs in valid UTF-8.
  EXPECT_EQ(escape_desktop_string("a\xff"), std::nullopt);
}

TEST(AutostartEntry, StartsTheProgramHidden) {
  const auto entry = autostart_entry("/opt/Quill Mark/bin/quillmark");
  ASSERT_TRUE(entry.has_value());
  // The quotes close before --hidden, which keeps it a separate argument.
  EXPECT_EQ(*entry,
            "[Desktop Entry]\nType=Application\nName=QuillMark\n"
            "Exec=\"/opt/Quill Mark/bin/quillmark\" --hidden\n"
            "Terminal=false\nX-GNOME-Autostart-enabled=true\n");
  EXPECT_FALSE(autostart_entry("relative/quillmark").has_value());
  // The refusal of a control character during escaping reaches the caller as a missing entry.
  EXPECT_FALSE(autostart_entry("/opt/\x01/quillmark").has_value());
}

TEST(SystemLoginItem, WritesAndDeletesTheAutostartEntry) {
  TempFolder temp;
  auto item = SystemLoginItem::create_in(temp.path() / "autostart", "org.example.QuillMark",
                                         "/usr/bin/quillmark");
  ASSERT_TRUE(item.has_value()) << item.error();
  EXPECT_EQ(item->file(), temp.path() / "autostart" / "org.example.QuillMark.desktop");
  EXPECT_EQ(item->is_enabled(), false);

  ASSERT_TRUE(item->set_enabled(true).has_value());
  EXPECT_EQ(item->is_enabled(), true);
  EXPECT_EQ(read_file(item->file()), *autostart_entry("/usr/bin/quillmark"));
  ASSERT_TRUE(item->set_enabled(true).has_value());  // replaces the file
  // One directory entry after two writes shows that replacing the file leaves no second file
  // beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path() / "autostart"),
                          std::filesystem::directory_iterator{}),
            1);

  ASSERT_TRUE(item->set_enabled(false).has_value());
  EXPECT_EQ(item->is_enabled(), false);
  EXPECT_TRUE(item->set_enabled(false).has_value());  // twice in a row
}

TEST(SystemLoginItem, CreatesOnlyTheLastFolderLevel) {
  TempFolder temp;
  auto item = SystemLoginItem::create_in(temp.path() / "missing-config" / "autostart", "quillmark",
                                         "/usr/bin/quillmark");
  // A missing parent folder is no error yet; it shows when the item is enabled.
  ASSERT_TRUE(item.has_value());
  const auto result = item->set_enabled(true);
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().find("No such file or directory"), std::string::npos) << result.error();
  // The failed call must not have created the parent on its way.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "missing-config"));
}

TEST(SystemLoginItem, RefusesUnusableIdsAndPaths) {
  TempFolder temp;
  // An id becomes a file name, so one with a path separator could place the entry outside the
  // folder.
  EXPECT_FALSE(
      SystemLoginItem::create_in(temp.path(), "../escape", "/usr/bin/quillmark").has_value());
  EXPECT_FALSE(SystemLoginItem::create_in(temp.path(), "", "/usr/bin/quillmark").has_value());
  // The program path must be absolute here, as in autostart_entry.
  EXPECT_FALSE(SystemLoginItem::create_in(temp.path(), "quillmark", "quillmark").has_value());
}

TEST(MemoryLoginItem, StartsOffAndKeepsTheFlag) {
  MemoryLoginItem item;
  EXPECT_EQ(item.is_enabled(), false);
  EXPECT_TRUE(item.set_enabled(true).has_value());
  EXPECT_EQ(item.is_enabled(), true);
  EXPECT_TRUE(item.set_enabled(false).has_value());
  // Switching off twice succeeds, just as it does for the item backed by a file.
  EXPECT_TRUE(item.set_enabled(false).has_value());
  EXPECT_EQ(item.is_enabled(), false);
}

}  // namespace login_item_test
}  // namespace quillmark::integrations::login
