#pragma once
// Open at login: an XDG autostart entry (~/.config/autostart/<id>.desktop) that starts the
// program with "--hidden" at the next login. Nothing is started or stopped now.

#include <expected>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::integrations::login {

class LoginItem {
 public:
  virtual ~LoginItem() = default;
  virtual std::expected<bool, std::string> is_enabled() = 0;
  virtual std::expected<void, std::string> set_enabled(bool enabled) = 0;
};

class SystemLoginItem final : public LoginItem {
 public:
  // The entry for `executable` (an absolute path) under the desktop entry id, in the user's
  // autostart folder ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart). An error text when
  // no home folder is known or the entry cannot be written for this path.
  static std::expected<SystemLoginItem, std::string> create(
      std::string_view desktop_entry_id, const std::filesystem::path& executable);
  // The same with the autostart folder given.
  static std::expected<SystemLoginItem, std::string> create_in(
      const std::filesystem::path& autostart_folder, std::string_view desktop_entry_id,
      const std::filesystem::path& executable);

  // Yes when the entry file exists.
  std::expected<bool, std::string> is_enabled() override;
  // On: creates the autostart folder if missing (its parent must exist), then writes the entry
  // whole. Off: deletes the entry; a missing one is success.
  std::expected<void, std::string> set_enabled(bool enabled) override;

  const std::filesystem::path& file() const { return file_; }
  const std::string& entry() const { return entry_; }

 private:
  SystemLoginItem(std::filesystem::path file, std::string entry)
      : file_(std::move(file)), entry_(std::move(entry)) {}
  std::filesystem::path file_;
  std::string entry_;
};

// One flag in memory, off at start.
class MemoryLoginItem final : public LoginItem {
 public:
  std::expected<bool, std::string> is_enabled() override;
  std::expected<void, std::string> set_enabled(bool enabled) override;

 private:
  std::mutex mutex_;
  bool enabled_ = false;
};

// One argument of an Exec line as the Desktop Entry rules require: quoted when it holds a
// reserved character (with ", `, $ and \ escaped inside the quotes) and "%" doubled.
std::string quote_exec_argument(std::string_view argument);

// An Exec value (already quoted arguments joined by blanks) escaped as a key-file string:
// backslash, line feed, tab and carriage return become \\, \n, \t and \r. Nothing when the text
// is not UTF-8 or holds another control character.
std::optional<std::string> escape_desktop_string(std::string_view value);

// The whole autostart entry that starts `executable` with "--hidden".
std::expected<std::string, std::string> autostart_entry(const std::filesystem::path& executable);

}  // namespace quillmark::integrations::login
