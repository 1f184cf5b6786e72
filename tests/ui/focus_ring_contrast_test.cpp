// The keyboard-focus ring against what it is drawn on, in the four themes: its outer stroke
// against every surface a control stands on, and against any fill one of its two strokes (the
// ring or the gap inside it) differs from the fill by 3:1 at least.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QColor>

#include "app/window/drawn/theme.hpp"
#include "ui/contrast.hpp"

namespace quillmark::app {
namespace focus_ring_contrast_test {

using testing::contrast;
using testing::over;

using Pick = std::function<QColor(const Theme&)>;

struct Named {
  std::string name;
  Pick colour;
};

// Where a ring is drawn: its two colours, the surfaces its controls stand on and the fills of
// those controls. Translucent surfaces are seen over the canvas, translucent fills over the
// first surface.
struct Place {
  const char* name;
  Pick ring;
  Pick gap;
  std::vector<Named> surfaces;
  std::vector<Named> fills;
};

#define QM_TOKEN(t) Named{#t, [](const Theme& theme) { return theme.t(); }}

int class_count() { return static_cast<int>(Theme().class_colors().size()); }

std::vector<Named> page_fills() {
  std::vector<Named> fills{
      QM_TOKEN(accent),        QM_TOKEN(brand),       QM_TOKEN(brand_strong),
      QM_TOKEN(brand_darkest), QM_TOKEN(brand_deep),  QM_TOKEN(accent_ink),
      QM_TOKEN(ink),           QM_TOKEN(danger),      QM_TOKEN(danger_soft),
      QM_TOKEN(white),         QM_TOKEN(chip),        QM_TOKEN(inset),
      QM_TOKEN(track),         QM_TOKEN(card),        QM_TOKEN(glass_strong),
      QM_TOKEN(glass),         QM_TOKEN(accent_tint), QM_TOKEN(accent_soft),
      QM_TOKEN(accent_wash),   QM_TOKEN(accent_subtle), QM_TOKEN(accent_faint),
      QM_TOKEN(ok_soft),       QM_TOKEN(info_soft),   QM_TOKEN(warn_soft),
      QM_TOKEN(tint_amber),    QM_TOKEN(tint_violet), QM_TOKEN(tint_green),
      QM_TOKEN(deep_surface),  QM_TOKEN(toast)};
  for (int i = 0; i < class_count(); ++i)
    fills.push_back({"class tint " + std::to_string(i),
                     [i](const Theme& theme) { return theme.classTint(i); }});
  return fills;
}

std::vector<Named> class_colours() {
  std::vector<Named> fills;
  for (int i = -1; i < class_count(); ++i)
    fills.push_back({"class colour " + std::to_string(i),
                     [i](const Theme& theme) { return theme.classListColor(i); }});
  return fills;
}

std::vector<Place> places() {
  return {
      {"page", [](const Theme& t) { return t.focus_ring(); },
       [](const Theme& t) { return t.focus_gap(); },
       {QM_TOKEN(canvas), QM_TOKEN(card), QM_TOKEN(card_sunken), QM_TOKEN(inset),
        QM_TOKEN(track), QM_TOKEN(glass), QM_TOKEN(glass_strong)},
       page_fills()},
      // The undo toast's buttons, on its dark fill in either appearance.
      {"toast", [](const Theme& t) { return t.toast_ink(); },
       [](const Theme& t) { return t.toast(); },
       {QM_TOKEN(toast)},
       {QM_TOKEN(toast), QM_TOKEN(toast_hover)}},
      // Buttons on the brand gradient of the profile card, the pass and the first-run card.
      {"brand card", [](const Theme& t) { return t.white(); },
       [](const Theme& t) { return t.charcoal(); },
       {QM_TOKEN(brand_strong), QM_TOKEN(brand_darkest)},
       {QM_TOKEN(white), QM_TOKEN(white_30), QM_TOKEN(brand_strong), QM_TOKEN(brand_darkest)}},
      // Tiles filled with a class colour, on the page.
      {"class colour", [](const Theme& t) { return t.focus_ring_on_colour(); },
       [](const Theme& t) { return t.focus_gap_on_colour(); },
       {QM_TOKEN(canvas), QM_TOKEN(card)},
       class_colours()},
  };
}

#undef QM_TOKEN

struct Look {
  const char* name;
  bool dark;
  bool ocean;
};

class FocusRingContrast : public ::testing::TestWithParam<Look> {};

TEST_P(FocusRingContrast, ReachesThreeToOneWhereverItIsDrawn) {
  Theme theme;
  theme.set_dark(GetParam().dark);
  theme.set_ocean(GetParam().ocean);
  for (const Place& place : places()) {
    SCOPED_TRACE(place.name);
    const QColor base = over(place.surfaces.front().colour(theme), theme.canvas());
    const QColor ring = over(place.ring(theme), base);
    const QColor gap = over(place.gap(theme), base);
    EXPECT_GE(contrast(ring, gap), 3.0) << "ring against its gap";
    for (const Named& surface : place.surfaces) {
      const QColor s = over(surface.colour(theme), theme.canvas());
      EXPECT_GE(contrast(ring, s), 3.0) << "surface " << surface.name;
    }
    for (const Named& fill : place.fills) {
      const QColor f = over(fill.colour(theme), base);
      EXPECT_GE(std::max(contrast(ring, f), contrast(gap, f)), 3.0)
          << "fill " << fill.name << ": ring " << contrast(ring, f) << ", gap "
          << contrast(gap, f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Theme, FocusRingContrast,
                         ::testing::Values(Look{"light", false, false},
                                           Look{"ocean", false, true},
                                           Look{"dark", true, false},
                                           Look{"dark_ocean", true, true}),
                         [](const ::testing::TestParamInfo<Look>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace focus_ring_contrast_test
}  // namespace quillmark::app
