/*
 * Runs missing_display over a table of environments and arguments and checks whether it returns a
 * message or nothing. Each case builds its own Environment from a map, so the display variables of
 * the machine running the test are not what is examined.
 */
#include "app/life/display_check.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quillmark::app {
namespace display_check_test {

struct Case {
  const char* what;
  std::map<std::string, std::string, std::less<>> env;
  std::vector<std::string> args;
  bool refused;
};

// Refused only where Qt would load X11's platform alone and find no display to connect to.
TEST(MissingDisplay, RefusedOnlyWhereNoPlatformCouldShowTheWindow) {
  // Empty display names count as unset. A platform list passes if one entry can do without a
  // display, as in "xcb;offscreen", and options after a colon do not hide the platform's name. The
  // argument wins over the variable: "-platform xcb" is refused even when QT_QPA_PLATFORM says
  // offscreen. A trailing "-display" with no value names no display.
  const Case cases[] = {
      {"nothing named", {}, {}, true},
      {"an X display", {{"DISPLAY", ":0"}}, {}, false},
      {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-1"}}, {}, false},
      {"empty display names", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, true},
      {"the offscreen platform", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
      {"a snapshot on the offscreen platform",
       {{"QT_QPA_PLATFORM", "offscreen"}, {"QUILLMARK_SNAPSHOT", "w.bmp"}}, {}, false},
      {"a snapshot with no platform", {{"QUILLMARK_SNAPSHOT", "w.bmp"}}, {}, true},
      {"X11 chosen", {{"QT_QPA_PLATFORM", "xcb"}}, {}, true},
      {"X11 then offscreen", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, {}, false},
      {"Wayland chosen, which has a display name of its own", {{"QT_QPA_PLATFORM", "wayland"}},
       {}, false},
      {"a Wayland session", {{"XDG_SESSION_TYPE", "wayland"}}, {}, false},
      {"an X11 session", {{"XDG_SESSION_TYPE", "x11"}}, {}, true},
      {"the platform argument", {}, {"-platform", "offscreen"}, false},
      {"the platform argument with two dashes", {}, {"--platform", "offscreen:size=800x600"},
       false},
      {"the platform argument over the variable", {{"QT_QPA_PLATFORM", "offscreen"}},
       {"-platform", "xcb"}, true},
      {"the display argument", {}, {"--sample", "-display", ":1"}, false},
      {"the display argument without its value", {}, {"-display"}, true},
      {"the program's own options", {}, {"--sample", "--hidden"}, true},
  };
  for (const Case& c : cases) {
    const auto missing = missing_display(Environment(c.env), c.args);
    EXPECT_EQ(missing.has_value(), c.refused) << c.what;
    if (missing) {
      // The message has to tell the user which variable to look at; WAYLAND_DISPLAY would satisfy
      // this search as well.
      EXPECT_NE(missing->find("DISPLAY"), std::string::npos) << c.what;
    }
  }
}

}  // namespace display_check_test
}  // namespace quillmark::app
