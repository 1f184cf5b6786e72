/*
 * Decides before any window exists whether Qt Quick should draw in software. Environment variables
 * are looked at first, and the X server is asked only when they settle nothing. The facts gathered
 * go through one pure function, and unless it says yes, Qt's own choice is left alone.
 */
#include "app/life/scene_renderer.hpp"

#include <xcb/xcb.h>

#include <iterator>
#include <cstring>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "domain/text/unicode_text.hpp"

namespace quillmark::app {

// The order sets the priority: a chosen renderer wins even over forced software GL. On X11 without
// direct rendering the result is true; off X11 it is false, although direct_rendering is false
// there too.
bool prefers_software_renderer(const DisplayFacts& facts) {
  if (facts.renderer_chosen) return false;
  if (facts.software_gl_forced) return true;
  return facts.x11 && !facts.direct_rendering;
}

bool is_true_flag(std::string_view value) {
  const std::string lower = domain::ascii_lower(value);
  return lower == "1" || lower == "true" || lower == "y" || lower == "yes";
}

namespace {

bool offers_direct_rendering(xcb_connection_t* connection) {
  // Asked together: one round trip to the server rather than three.
  const char* const names[] = {"DRI3", "DRI2", "NV-GLX"};
  xcb_query_extension_cookie_t cookies[std::size(names)];
  for (std::size_t i = 0; i < std::size(names); ++i) {
    cookies[i] = xcb_query_extension(connection, static_cast<uint16_t>(std::strlen(names[i])),
                                     names[i]);
  }
  bool found = false;
  // Every reply is fetched, even after a match, since an uncollected one would stay queued in the
  // connection. Replies are allocated with malloc, hence std::free.
  for (const auto& cookie : cookies) {
    const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection, cookie, nullptr), &std::free);
    found = found || (reply != nullptr && reply->present != 0);
  }
  return found;
}

}  // namespace

void choose_scene_renderer(const Environment& env) {
  DisplayFacts facts;
  facts.renderer_chosen = env.present("QT_QUICK_BACKEND") || env.present("QSG_RHI_BACKEND");
  facts.software_gl_forced = is_true_flag(env.raw("LIBGL_ALWAYS_SOFTWARE").value_or(""));
  if (!facts.renderer_chosen && !facts.software_gl_forced) {
    // The interface is null when Qt runs on another platform, which leaves x11 false and the
    // software renderer unasked for.
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
      if (xcb_connection_t* connection = x11->connection()) {
        facts.x11 = true;
        facts.direct_rendering = offers_direct_rendering(connection);
      }
    }
  }
  if (prefers_software_renderer(facts)) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
}

}  // namespace quillmark::app
