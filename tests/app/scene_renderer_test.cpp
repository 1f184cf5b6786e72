/*
 * Checks two small decisions as tables: whether the scene is drawn by the software renderer, given
 * facts about the display, and whether the text of a flag means yes. The facts are passed in as
 * plain values, so no display is needed.
 */
#include "app/life/scene_renderer.hpp"

#include <gtest/gtest.h>

namespace quillmark::app {
namespace scene_renderer_test {

struct Case {
  const char* what;
  DisplayFacts facts;
  bool software;
};

TEST(SceneRenderer, SoftwareOnlyWhereOpenGlWouldBeRasterisedInSoftware) {
  // The four facts are, in order: renderer chosen by the student, software GL forced, X display,
  // direct rendering. The first outranks the rest, then the second; missing direct rendering
  // counts only on X.
  const Case cases[] = {
      {"an X server without direct rendering (Xvfb, a remote display)", {false, false, true, false},
       true},
      {"an X server with a graphics driver", {false, false, true, true}, false},
      {"a display other than X (Wayland, offscreen)", {false, false, false, false}, false},
      {"software GL forced on a driver's display", {false, true, true, true}, true},
      {"software GL forced elsewhere", {false, true, false, false}, true},
      {"a renderer chosen by the student stands, without direct rendering",
       {true, false, true, false}, false},
      {"a renderer chosen by the student stands over forced software GL",
       {true, true, true, true}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(prefers_software_renderer(c.facts), c.software) << c.what;
  }
}

TEST(SceneRenderer, ReadsMesasBooleanFlag) {
  for (const char* yes : {"1", "true", "TRUE", "y", "Yes"}) EXPECT_TRUE(is_true_flag(yes)) << yes;
  for (const char* no : {"", "0", "false", "no", "2", "on "}) EXPECT_FALSE(is_true_flag(no)) << no;
}

}  // namespace scene_renderer_test
}  // namespace quillmark::app
