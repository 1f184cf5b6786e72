#pragma once
// Whether the toolkit will find somewhere to show the window: without a display Qt's platform
// loader aborts the process, after the single-instance guard has been claimed.

#include <optional>
#include <span>
#include <string>

#include "app/environment/environment.hpp"

namespace quillmark::app {

// The reason the window cannot be shown, when the platform Qt would load is X11's alone and no
// X or Wayland display is named (by DISPLAY, WAYLAND_DISPLAY or a `-display` argument); nothing
// when a display is named or another platform (offscreen, Wayland) is chosen or may be tried.
// `args` are the program's arguments after its name.
std::optional<std::string> missing_display(const Environment& env,
                                           std::span<const std::string> args);

}  // namespace quillmark::app
