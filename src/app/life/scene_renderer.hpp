#pragma once
// Which of Qt Quick's renderers draws the window. Where OpenGL could only be Mesa's software
// rasteriser (an X server that offers no direct rendering, as a virtual or remote display, or a
// driver told to rasterise in software), Qt Quick's own software renderer draws the same window
// far sooner: OpenGL on that rasteriser loads a compiler and compiles every shader variant the
// first frame draws, a third of a second on the first start, before a pixel shows. It is also
// the renderer the window's pictures are drawn for and every snapshot is taken with.

#include <string_view>

#include "app/environment/environment.hpp"

namespace quillmark::app {

// What the choice rests on, read from the process's environment and its display.
struct DisplayFacts {
  // QT_QUICK_BACKEND or QSG_RHI_BACKEND set: the student (or a tool) chose, and that stands.
  bool renderer_chosen = false;
  // LIBGL_ALWAYS_SOFTWARE set to a true value.
  bool software_gl_forced = false;
  // The window goes to an X server, and whether that server offers direct rendering to a
  // graphics driver (DRI2, DRI3, or NVIDIA's own GLX).
  bool x11 = false;
  bool direct_rendering = false;
};

bool prefers_software_renderer(const DisplayFacts& facts);

// Mesa's reading of a boolean variable: "1", "true", "y", "yes" (in any case) are true.
bool is_true_flag(std::string_view value);

// Reads the facts and, where they call for it, asks Qt Quick for its software renderer. Called
// once the application object exists (its display connection is open) and before any window.
void choose_scene_renderer(const Environment& env);

}  // namespace quillmark::app
