#pragma once
// The id of the program's desktop entry (its .desktop file name without the extension), a build
// setting. Notifications name it so the desktop ties them to the launcher; the autostart entry
// of the login item uses it as its file name.

#include <string_view>

namespace quillmark::integrations {

inline constexpr std::string_view kDesktopEntryId = QUILLMARK_DESKTOP_ID;

}  // namespace quillmark::integrations
