/*
 * Keeps a desktop entry in the user's autostart folder, and whether that entry exists is the whole
 * on/off setting. The factory functions settle the folder, check the id and build the entry's text
 * up front, so a bad path or id fails there and switching on or off later only writes or unlinks
 * one file. The in-memory variant keeps a flag under a mutex instead and touches no file.
 */
#include "integrations/login_item.hpp"
#include "domain/text/unicode_text.hpp"

#include "integrations/posix_io.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace quillmark::integrations::login {
namespace {

// One such character puts the whole argument in quotes. The percent sign is not among them, since
// it is doubled with or without quotes.
bool is_reserved(char c) {
  static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  return kReserved.find(c) != std::string_view::npos;
}

// An unset, empty or relative value counts as absent, so callers fall through to their next
// choice.
std::optional<std::filesystem::path> absolute_env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::optional<std::filesystem::path> home_folder() {
  if (auto home = absolute_env("HOME")) return home;
  if (const passwd* entry = ::getpwuid(::geteuid());
      entry && entry->pw_dir && entry->pw_dir[0] == '/') {
    return std::filesystem::path(entry->pw_dir);
  }
  return std::nullopt;
}

// The id becomes a file name, so a slash is refused, and so is a leading dot, which also rules out
// "..".
bool valid_entry_id(std::string_view id) {
  if (id.empty() || id.front() == '.') return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string quote_exec_argument(std::string_view argument) {
  bool needs_quotes = argument.empty();
  for (char c : argument) needs_quotes = needs_quotes || is_reserved(c);
  std::string out;
  if (needs_quotes) out.push_back('"');
  for (char c : argument) {
    if (needs_quotes && (c == '"' || c == '`' || c == '$' || c == '\\')) out.push_back('\\');
    out.push_back(c);
    // A single percent sign would start a field code in an Exec line: /opt/50%/app becomes
    // /opt/50%%/app.
    if (c == '%') out.push_back('%');
  }
  if (needs_quotes) out.push_back('"');
  return out;
}

std::optional<std::string> escape_desktop_string(std::string_view value) {
  if (!domain::is_valid_utf8(value)) return std::nullopt;
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        // Without the cast, bytes of multi-byte UTF-8 characters would be negative where char is
        // signed and be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
        out.push_back(c);
    }
  }
  return out;
}

std::expected<std::string, std::string> autostart_entry(const std::filesystem::path& executable) {
  const std::string program = executable.string();
  if (program.empty() || program.front() != '/') {
    return std::unexpected(std::string("the program's path is not absolute"));
  }
  // Quoting must come first, because a reader undoes the string escapes before it splits the
  // arguments. For /opt/a$b, quoting gives "/opt/a\$b" and escaping then gives "/opt/a\\$b". The
  // option stays outside the quotes to remain a separate argument.
  const auto exec = escape_desktop_string(quote_exec_argument(program) + " --hidden");
  if (!exec)
    return std::unexpected(std::string("the program's path cannot be written in a desktop entry"));
  std::string entry = "[Desktop Entry]\nType=Application\nName=QuillMark\nExec=";
  entry += *exec;
  entry += "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
  return entry;
}

std::expected<SystemLoginItem, std::string> SystemLoginItem::create(
    std::string_view desktop_entry_id, const std::filesystem::path& executable) {
  std::filesystem::path folder;
  if (auto config = absolute_env("XDG_CONFIG_HOME")) {
    folder = *config / "autostart";
  } else if (auto home = home_folder()) {
    folder = *home / ".config" / "autostart";
  } else {
    return std::unexpected(std::string("no home folder is known"));
  }
  return create_in(folder, desktop_entry_id, executable);
}

std::expected<SystemLoginItem, std::string> SystemLoginItem::create_in(
    const std::filesystem::path& autostart_folder, std::string_view desktop_entry_id,
    const std::filesystem::path& executable) {
  if (!valid_entry_id(desktop_entry_id))
    return std::unexpected(std::string("the desktop entry id is not valid"));
  auto entry = autostart_entry(executable);
  if (!entry) return std::unexpected(entry.error());
  return SystemLoginItem(autostart_folder / (std::string(desktop_entry_id) + ".desktop"),
                         std::move(*entry));
}

std::expected<bool, std::string> SystemLoginItem::is_enabled() {
  struct stat info {};
  // stat follows symbolic links, so a dangling one reads as off.
  return ::stat(file_.c_str(), &info) == 0;
}

std::expected<void, std::string> SystemLoginItem::set_enabled(bool enabled) {
  if (!enabled) {
    // An entry already gone counts as success, so switching off twice is harmless.
    if (::unlink(file_.c_str()) != 0 && errno != ENOENT)
      return std::unexpected(os_error_text(errno));
    return {};
  }
  // One level only: the autostart folder, never a missing configuration folder above it.
  const std::filesystem::path folder = file_.parent_path();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return std::unexpected(os_error_text(errno));
  return replace_file(file_, entry_, 0644);
}

std::expected<bool, std::string> MemoryLoginItem::is_enabled() {
  std::lock_guard lock(mutex_);
  return enabled_;
}

std::expected<void, std::string> MemoryLoginItem::set_enabled(bool enabled) {
  std::lock_guard lock(mutex_);
  enabled_ = enabled;
  return {};
}

}  // namespace quillmark::integrations::login
