#pragma once
// Desktop preferences read once at start-up, and the program's presence in the task switcher.

#include <functional>
#include <optional>
#include <string>

namespace quillmark::integrations {

// The reduced-motion preference: QUILLMARK_REDUCE_MOTION (when set as text) decides alone, and
// only "1" means yes; otherwise the desktop's animation setting, where switched-off animations
// mean yes. Never fails: anything unreadable means no.
bool reduce_motion();

// The rule above with its inputs given: the variable's text (when set and UTF-8) and a reader
// of the desktop's "enable-animations" setting as the gsettings tool prints it.
bool reduce_motion_from(const std::optional<std::string>& variable,
                        const std::function<std::optional<std::string>()>& read_enable_animations);

// Runs "gsettings get org.gnome.desktop.interface enable-animations"; nothing when the tool or
// the key is missing.
std::optional<std::string> read_gnome_enable_animations();

// Whether the program shows as a regular application (window and task-switcher entry) or lives
// in the tray only. Acts only on the UI thread: visible raises and activates the program's
// shown windows; hidden changes nothing, since a hidden window has no task-bar entry.
void set_dock_visible(bool visible);

}  // namespace quillmark::integrations
