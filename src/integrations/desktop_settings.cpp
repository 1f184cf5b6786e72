/*
 * Settles the motion preference by feeding an environment variable and a child process's output
 * into one rule that touches neither itself, and brings the program's shown windows forward
 * through Qt.
 */
#include "integrations/desktop_settings.hpp"
#include "domain/text/unicode_text.hpp"

#include "integrations/child_process.hpp"

#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <array>
#include <cstdlib>

namespace quillmark::integrations {

bool reduce_motion_from(const std::optional<std::string>& variable,
                        const std::function<std::optional<std::string>()>& read_enable_animations) {
  // A set variable skips the reader, so no child process starts; "true" or an empty value
  // therefore means no, even with animations off.
  if (variable) return *variable == "1";
  const auto setting = read_enable_animations();
  if (!setting || !domain::is_valid_utf8(*setting)) return false;
  // The tool ends its output with a line feed, so "false\n" has to be trimmed before it can match.
  return domain::trim_white_space(*setting) == "false";
}

std::optional<std::string> read_gnome_enable_animations() {
  static const std::array<std::string, 4> argv = {"gsettings", "get", "org.gnome.desktop.interface",
                                                  "enable-animations"};
  return run_and_capture(argv, std::chrono::seconds(2), 256);
}

bool reduce_motion() {
  std::optional<std::string> variable;
  // Text that is not UTF-8 counts as unset, which leaves the decision to the desktop.
  if (const char* value = std::getenv("QUILLMARK_REDUCE_MOTION");
      value && domain::is_valid_utf8(value))
    variable = value;
  return reduce_motion_from(variable, read_gnome_enable_animations);
}

void set_dock_visible(bool visible) {
  // qGuiApp is null until the application object exists, so it is tested before its thread is
  // asked for.
  if (!visible || !qGuiApp || QThread::currentThread() != qGuiApp->thread()) return;
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (!window->isVisible()) continue;
    window->raise();
    window->requestActivate();
  }
}

}  // namespace quillmark::integrations
