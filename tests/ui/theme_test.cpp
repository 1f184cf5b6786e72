// The theme's tokens in the four combinations of appearance and accent, the class colours, and
// what a switch change tells the bindings.

#include <limits>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMetaProperty>
#include <QPalette>
#include <QSignalSpy>
#include <map>
#include <set>
#include <string>

#include "app/window/theme.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace theme_test {

struct Combination {
  const char* name;
  bool dark;
  bool ocean;
  QRgb canvas, ink, accent, accent_ink, accent_soft, brand, accent_halo, on_accent, toast;
};

class ThemeTokens : public ::testing::TestWithParam<Combination> {};

TEST_P(ThemeTokens, HaveTheirValues) {
  const Combination& c = GetParam();
  Theme theme;
  theme.set_dark(c.dark);
  theme.set_ocean(c.ocean);
  EXPECT_EQ(theme.canvas().rgba(), c.canvas);
  EXPECT_EQ(theme.ink().rgba(), c.ink);
  EXPECT_EQ(theme.accent().rgba(), c.accent);
  EXPECT_EQ(theme.accent_ink().rgba(), c.accent_ink);
  EXPECT_EQ(theme.accent_soft().rgba(), c.accent_soft);
  EXPECT_EQ(theme.brand().rgba(), c.brand);
  EXPECT_EQ(theme.accent_halo().rgba(), c.accent_halo);
  EXPECT_EQ(theme.on_accent().rgba(), c.on_accent);
  EXPECT_EQ(theme.toast().rgba(), c.toast);
}

INSTANTIATE_TEST_SUITE_P(
    Theme, ThemeTokens,
    ::testing::Values(
        Combination{"light_pink", false, false, 0xffedeae4, 0xff3a3530, 0xffc94374, 0xffa82a5f,
                    0x29e85d8a, 0xffe85d8a, 0x1ae85d8a, 0xffffffff, 0xff3a3530},
        Combination{"light_ocean", false, true, 0xffedeae4, 0xff3a3530, 0xff2f73b3, 0xff245e94,
                    0x293b82c4, 0xff3b82c4, 0x1a3b82c4, 0xffffffff, 0xff3a3530},
        Combination{"dark_pink", true, false, 0xff000000, 0xffffffff, 0xffff8fb0, 0xffff8fb0,
                    0x38e85d8a, 0xffe85d8a, 0x33e85d8a, 0xff26232a, 0xff26242a},
        Combination{"dark_ocean", true, true, 0xff000000, 0xffffffff, 0xff6ba8e0, 0xff6ba8e0,
                    0x383b82c4, 0xff3b82c4, 0x333b82c4, 0xff26232a, 0xff26242a}),
    [](const ::testing::TestParamInfo<Combination>& test) { return std::string(test.param.name); });

// Every colour token, read through the meta-object as QML reads it.
std::map<std::string, QRgb> tokens_of(const Theme& theme) {
  std::map<std::string, QRgb> tokens;
  const QMetaObject* meta = theme.metaObject();
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
    QMetaProperty property = meta->property(i);
    if (property.metaType() == QMetaType::fromType<QColor>() && !property.isConstant())
      tokens[property.name()] = property.read(&theme).value<QColor>().rgba();
  }
  return tokens;
}

TEST(Theme, OceanChangesOnlyTheAccentTokens) {
  Theme theme;
  const auto pink = tokens_of(theme);
  theme.set_ocean(true);
  const auto ocean = tokens_of(theme);
  ASSERT_EQ(pink.size(), ocean.size());
  ASSERT_GT(pink.size(), 50u);
  const std::set<std::string> neutral{"canvas", "ink",    "line", "muted", "card",
                                      "toast",  "danger", "ok",   "warn",  "glass"};
  for (const auto& [name, value] : pink) {
    if (neutral.contains(name)) {
      EXPECT_EQ(ocean.at(name), value) << name;
    }
    if (name.starts_with("accent") || name.starts_with("brand")) {
      EXPECT_NE(ocean.at(name), value) << name;
    }
  }
}

TEST(Theme, DarkKeepsTheGradientEnds) {
  Theme theme;
  theme.set_ocean(true);
  const QRgb light_start = theme.brand_strong().rgba();
  const QRgb light_end = theme.brand_darkest().rgba();
  theme.set_dark(true);
  EXPECT_EQ(theme.brand_strong().rgba(), light_start);
  EXPECT_EQ(theme.brand_darkest().rgba(), light_end);
  EXPECT_EQ(theme.brand_light().rgba(), 0xff6ba8e0u);
  EXPECT_EQ(theme.brand_deep().rgba(), 0xff2a6ba8u);
}

TEST(Theme, ClassColoursByIndex) {
  Theme theme;
  EXPECT_EQ(theme.classColor(-1).rgba(), theme.class_neutral().rgba());
  EXPECT_EQ(theme.classColor(0).rgba(), 0xffd9b36cu);
  EXPECT_EQ(theme.classColor(9).rgba(), 0x00000000u);
  EXPECT_EQ(theme.classInk(1).rgba(), 0xff465c77u);
  EXPECT_EQ(theme.classTint(2).rgba(), 0xffeadfd8u);
  EXPECT_EQ(theme.classTint(9).rgba(), 0x00000000u);
  theme.set_dark(true);
  EXPECT_EQ(theme.classColor(-3).rgba(), 0xff7a7680u);
  EXPECT_EQ(theme.classInk(1).rgba(), 0xffbbcbdfu);
  EXPECT_EQ(theme.classInk(-1).rgba(), 0x00000000u);
  EXPECT_EQ(theme.classTint(3).rgba(), 0x2e9fbb8au);  // teal at 18%
  EXPECT_EQ(theme.classTint(9).rgba(), 0x2e000000u);
  EXPECT_EQ(theme.class_colors().size(), 9);
}

TEST(Theme, ClassColourIndexesFromSyncedRowsNeverReachPastTheLists) {
  // Colour numbers arrive from synced and imported rows: any int must give a colour.
  struct Case {
    int index;
    bool dark;
    QRgb colour, list, ink, tint;
  };
  const QRgb none = 0x00000000u;
  const Case cases[] = {
      {std::numeric_limits<int>::min(), false, 0xff847b6du, none, none, none},
      {std::numeric_limits<int>::max(), false, none, none, none, none},
      {1000, true, none, none, none, 0x2e000000u},
      {-2, true, 0xff7a7680u, none, none, 0x2e000000u},
      {8, false, 0xff98a4b5u, 0xff98a4b5u, 0xff505d70u, 0xffe0e2e5u},
  };
  for (const Case& c : cases) {
    Theme theme;
    theme.set_dark(c.dark);
    EXPECT_EQ(theme.classColor(c.index).rgba(), c.colour) << c.index;
    EXPECT_EQ(theme.classListColor(c.index).rgba(), c.list) << c.index;
    EXPECT_EQ(theme.classInk(c.index).rgba(), c.ink) << c.index;
    EXPECT_EQ(theme.classTint(c.index).rgba(), c.tint) << c.index;
  }
}

TEST(Theme, SwitchesNotifyOnlyOnChange) {
  testing::test_app();
  Theme theme;
  QSignalSpy palette(&theme, &Theme::paletteChanged);
  QSignalSpy dark(&theme, &Theme::darkChanged);
  QSignalSpy ocean(&theme, &Theme::oceanChanged);
  theme.apply(false, false);
  EXPECT_EQ(palette.count(), 0);
  theme.apply(true, false);
  EXPECT_EQ(palette.count(), 1);
  EXPECT_EQ(dark.count(), 1);
  EXPECT_EQ(ocean.count(), 0);
  theme.apply(true, true);
  EXPECT_EQ(palette.count(), 2);
  EXPECT_EQ(ocean.count(), 1);
  EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window).rgba(), 0xff000000u);
  QSignalSpy motion(&theme, &Theme::reduceMotionChanged);
  theme.set_reduce_motion(true);
  theme.set_reduce_motion(true);
  EXPECT_EQ(motion.count(), 1);
}

// The toolkit's own parts (text selection, menus, scroll bars) are drawn from the application
// palette: after the theme is applied it holds the theme's tokens, in light as in dark, not the
// system's palette nor colours of its own.
TEST(Theme, ApplicationPaletteIsMadeOfTheTokens) {
  testing::test_app();
  const struct {
    bool dark;
    bool ocean;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}, {false, false}};
  for (const auto& c : cases) {
    Theme theme;
    theme.apply(c.dark, c.ocean);
    const QPalette palette = QGuiApplication::palette();
    const auto role = [&](QPalette::ColorRole r) {
      return palette.color(QPalette::Active, r).rgba();
    };
    const std::string label =
        std::string(c.dark ? "dark" : "light") + (c.ocean ? " ocean" : " pink");
    EXPECT_EQ(role(QPalette::Window), theme.canvas().rgba()) << label;
    EXPECT_EQ(role(QPalette::WindowText), theme.ink().rgba()) << label;
    EXPECT_EQ(role(QPalette::Base), theme.card().rgba()) << label;
    EXPECT_EQ(role(QPalette::Text), theme.ink().rgba()) << label;
    EXPECT_EQ(role(QPalette::Button), theme.card().rgba()) << label;
    EXPECT_EQ(role(QPalette::ButtonText), theme.ink().rgba()) << label;
    EXPECT_EQ(role(QPalette::PlaceholderText), theme.faint().rgba()) << label;
    EXPECT_EQ(role(QPalette::Highlight), theme.accent().rgba()) << label;
    EXPECT_EQ(role(QPalette::HighlightedText), theme.on_accent().rgba()) << label;
    EXPECT_EQ(role(QPalette::ToolTipBase), theme.card().rgba()) << label;
  }
}

}  // namespace theme_test
}  // namespace quillmark::app
