// The theme's tokens in the four combinations of appearance and accent, the class colours, what a
// switch change tells the bindings, and the size tokens.

#include <limits>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMetaProperty>
#include <QPalette>
#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/drawn/theme.hpp"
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

// WCAG 2.2 relative luminance of an opaque colour, and the contrast ratio of two.
double luminance(QColor c) {
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(QColor a, QColor b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` laid over the opaque `under`, as the window blends it.
QColor over(QColor top, QColor under) {
  const double a = top.alphaF();
  const auto mix = [a](double t, double u) { return t * a + u * (1 - a); };
  return QColor::fromRgbF(static_cast<float>(mix(top.redF(), under.redF())),
                          static_cast<float>(mix(top.greenF(), under.greenF())),
                          static_cast<float>(mix(top.blueF(), under.blueF())));
}

// A token by the name QML reads it by.
QColor token(const Theme& theme, const char* name) {
  const QMetaObject* meta = theme.metaObject();
  const int index = meta->indexOfProperty(name);
  EXPECT_GE(index, 0) << name;
  return index < 0 ? QColor() : meta->property(index).read(&theme).value<QColor>();
}

// The colour behind a text: the window's canvas, then each layer over it, bottom first.
QColor backdrop(const Theme& theme, const std::vector<QColor>& layers) {
  QColor colour = theme.canvas();
  for (const QColor& layer : layers) colour = over(layer, colour);
  return colour;
}

constexpr double kText = 4.5;
// Text of at least 24 px, or 18.66 px bold.
constexpr double kLargeText = 3.0;

const char* const kThemes[] = {"light pink", "light ocean", "dark pink", "dark ocean"};

// Every pair of a text colour and the fills it is drawn on in the screens, in all four
// combinations of appearance and accent. A translucent fill counts with what lies under it
// (the page, a glass card over it, or a sheet's opaque card).
TEST(ThemeContrast, EveryTextOnItsFill) {
  struct Pair {
    const char* where;
    const char* text;
    std::vector<const char*> layers;  // bottom first, over the canvas
    double least = kText;
  };
  const std::vector<Pair> pairs{
      // Page, glass cards and sheets.
      {"page text", "ink", {}},
      {"page secondary text", "muted", {}},
      {"glass card text", "ink", {"glass"}},
      {"glass card secondary", "muted", {"glass"}},
      {"glass card count", "faint", {"glass"}},
      {"hovered glass card", "ink", {"glassStrong"}},
      {"hovered glass secondary", "muted", {"glassStrong"}},
      {"hovered glass count", "faint", {"glassStrong"}},
      {"hovered glass danger", "dangerInk", {"glassStrong"}},
      {"sheet text", "ink", {"card"}},
      {"sheet secondary", "muted", {"card"}},
      {"sheet hint", "faint", {"card"}},
      {"sheet link", "accentInk", {"card"}},
      {"sheet danger", "dangerInk", {"card"}},
      {"tooltip and menu", "menuInk", {"card"}},
      {"inset box", "ink", {"card", "inset"}},
      {"inset box secondary", "muted", {"card", "inset"}},
      {"inset box hint", "faint", {"card", "inset"}},
      {"inset box warning", "warn", {"card", "inset"}},
      {"inset box success", "success", {"card", "inset"}},
      {"track row", "ink", {"track"}},
      {"track row secondary", "muted", {"track"}},
      {"code block", "chipInk", {"card", "cardSunken"}},
      {"chip label", "chipInk", {"card", "chip"}},
      {"page accent text", "accentInk", {}},
      {"glass accent text", "accentInk", {"glass"}},
      {"focus mode success", "success", {}},
      // Buttons, pills and chips.
      {"accent button", "onAccent", {"card", "accent"}},
      {"deep accent button", "onAccent", {"card", "accentInk"}},
      {"tinted button on a sheet", "accentInk", {"card", "accentSoft"}},
      {"tinted button on glass", "accentInk", {"glass", "accentSoft"}},
      {"tinted row hovered", "accentInk", {"glassStrong", "accentSoft"}},
      {"soft pill on a sheet", "accentInk", {"card", "accentSoft"}},
      {"soft pill on glass", "accentInk", {"glass", "accentSoft"}},
      {"faint button", "accentInk", {"card", "accentFaint"}},
      {"typed line", "ink", {"card", "accentFaint"}},
      {"typed line echo", "muted", {"card", "accentFaint"}},
      {"subtle option", "accentInk", {"card", "accentSubtle"}},
      {"washed note", "muted", {"accentSubtle"}},
      {"washed note heading", "faint", {"accentSubtle"}},
      {"washed block", "accentInk", {"glass", "accentWash"}},
      {"washed block text", "ink", {"glass", "accentWash"}},
      {"washed block secondary", "muted", {"glass", "accentWash"}},
      {"tinted row text", "ink", {"glass", "accentSoft"}},
      {"tinted row secondary", "muted", {"glass", "accentSoft"}},
      {"tinted row hint", "faint", {"glass", "accentSoft"}},
      {"plain button", "ink", {"card", "inset"}},
      {"inverted button", "canvas", {"ink"}},
      {"selected chip", "white", {"brandStrong"}},
      {"danger button on a sheet", "dangerInk", {"card", "dangerSoft"}},
      {"danger button on glass", "dangerInk", {"glass", "dangerSoft"}},
      {"danger row secondary", "muted", {"card", "dangerSoft"}},
      {"NOW badge", "onAccent", {"okInk"}},
      // Notices.
      {"error box on a sheet", "dangerInk", {"card", "dangerTint12"}},
      {"error box on glass", "dangerInk", {"glass", "dangerTint12"}},
      {"info notice", "info", {"card", "infoSoft"}},
      {"info notice on glass", "info", {"glass", "infoSoft"}},
      {"warning badge", "warn", {"card", "warnSoft"}},
      {"warning badge on glass", "warn", {"glass", "warnSoft"}},
      {"kept lines", "success", {"card", "okSoft"}},
      {"kept line on a removed one", "success", {"card", "dangerSoft"}},
      {"ok badge", "okInk", {"card", "okSoft"}},
      // The toast and the dark panels.
      {"toast", "toastInk", {"toast"}},
      {"toast secondary", "toastInkMuted", {"toast"}},
      {"toast action", "brandLight", {"toast"}},
      {"term card", "white", {"deepSurface"}},
      {"term card secondary", "white82", {"deepSurface"}},
      {"term card accent", "brandLight", {"deepSurface"}},
      // The accent gradient cards (GPA, profile, pass, first run): white on both ends.
      {"gradient start", "white", {"brandStrong"}},
      {"gradient end", "white", {"brandDarkest"}},
      {"gradient pill", "white", {"brandStrong", "black16"}},
      {"gradient button hovered", "white", {"brandStrong", "black16"}},
      {"projected strip", "white", {"brandStrong", "black22"}},
      {"set dates pill", "brandDarkest", {"white"}},
      {"avatar initial", "white", {"brandStrong", "white22"}, kLargeText},
      // Rendered note pens on the writing surface.
      {"red pen", "penRed", {}},
      {"orange pen", "penOrange", {}},
      {"green pen", "penGreen", {}},
      {"blue pen", "penBlue", {}},
      {"purple pen", "penPurple", {}},
      {"highlighted text", "penHighlight", {}},
  };
  for (int combination = 0; combination < 4; ++combination) {
    Theme theme;
    theme.set_dark(combination >= 2);
    theme.set_ocean(combination % 2 == 1);
    const auto colour = [&](const char* name) {
      // The error boxes tint the danger colour at 12%.
      if (std::string(name) == "dangerTint12") {
        QColor tint = theme.danger();
        tint.setAlphaF(0.12f);
        return tint;
      }
      return token(theme, name);
    };
    for (const Pair& pair : pairs) {
      std::vector<QColor> layers;
      for (const char* layer : pair.layers) layers.push_back(colour(layer));
      const QColor fill = backdrop(theme, layers);
      const double ratio = contrast(over(colour(pair.text), fill), fill);
      EXPECT_GE(ratio, pair.least) << pair.where << " (" << pair.text << ") in "
                                   << kThemes[combination];
    }
    // The class colours: cover tiles (dark ink on the colour, and on the initials' white
    // label), and class chips and panels (the class ink on its tint over a sheet).
    for (int index = 0; index < theme.class_colors().size(); ++index) {
      const QColor cover = backdrop(theme, {theme.classListColor(index)});
      EXPECT_GE(contrast(theme.charcoal(), cover), kText)
          << "cover tile " << index << " in " << kThemes[combination];
      const QColor label = backdrop(theme, {theme.classListColor(index), theme.white_92()});
      EXPECT_GE(contrast(theme.charcoal(), label), kText)
          << "cover label " << index << " in " << kThemes[combination];
      const QColor tint = backdrop(theme, {theme.card(), theme.classTint(index)});
      EXPECT_GE(contrast(over(theme.classInk(index), tint), tint), kText)
          << "class ink on its tint " << index << " in " << kThemes[combination];
      // A Week block: its tint over the glass card, made one opaque fill.
      const QColor block = theme.classTintSolid(index);
      EXPECT_EQ(block.alpha(), 255) << "Week block " << index << " in " << kThemes[combination];
      EXPECT_EQ(block.rgb(), backdrop(theme, {theme.glass(), theme.classTint(index)}).rgb())
          << "Week block " << index << " in " << kThemes[combination];
      EXPECT_GE(contrast(over(theme.classInk(index), block), block), kText)
          << "class ink on a Week block " << index << " in " << kThemes[combination];
      const QColor glass_tint = backdrop(theme, {theme.glass(), theme.classTint(index)});
      EXPECT_GE(contrast(theme.ink(), glass_tint), kText)
          << "text on a class tint " << index << " in " << kThemes[combination];
    }
  }
}

// The text field's own marks against what they are drawn on: its scroll bars' thumb (at rest
// and pressed; a long text's bar measures the whole text) on the field's fill, at rest and under
// the pointer, and its focus border on the field inside it and the sheet outside it. The
// toolkit's thumb, in the hairline colour, all but vanished there.
TEST(ThemeContrast, TextFieldScrollBarAndFocusBorder) {
  constexpr double kMark = 3.0;
  const struct {
    const char* what;
    const char* mark;
    std::vector<std::vector<const char*>> sides;  // each bottom first, over the canvas
  } marks[] = {
      {"scroll bar", "muted", {{"card", "accentFaint"}, {"card", "accentTint"}}},
      {"pressed scroll bar", "accentInk", {{"card", "accentFaint"}, {"card", "accentTint"}}},
      {"focus border", "accentInk", {{"card", "accentFaint"}, {"card"}}},
  };
  for (int combination = 0; combination < 4; ++combination) {
    Theme theme;
    theme.set_dark(combination >= 2);
    theme.set_ocean(combination % 2 == 1);
    for (const auto& mark : marks) {
      for (const auto& side : mark.sides) {
        std::vector<QColor> layers;
        for (const char* layer : side) layers.push_back(token(theme, layer));
        const QColor fill = backdrop(theme, layers);
        EXPECT_GE(contrast(over(token(theme, mark.mark), fill), fill), kMark)
            << mark.what << " (" << mark.mark << ") on " << side.back() << " in "
            << kThemes[combination];
      }
    }
  }
}

// The size tokens as QML reads them: every constant number of the theme whose name begins with
// the prefix.
std::map<std::string, double> numbers_of(const Theme& theme, std::string_view prefix) {
  std::map<std::string, double> numbers;
  const QMetaObject* meta = theme.metaObject();
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
    QMetaProperty property = meta->property(i);
    const std::string name = property.name();
    if (!name.starts_with(prefix)) continue;
    EXPECT_TRUE(property.isConstant()) << name;
    bool number = false;
    numbers[name] = property.read(&theme).toDouble(&number);
    EXPECT_TRUE(number) << name;
  }
  return numbers;
}

TEST(ThemeSizes, TypeSizesAreTheScaleInItsOrder) {
  Theme theme;
  const auto type = numbers_of(theme, "type");
  ASSERT_GE(type.size(), 10u);
  // The sizes the screens are drawn at; a token outside them would change a screen.
  const std::set<double> scale{12, 13, 14, 15, 16, 19, 20, 22, 26, 34};
  for (const auto& [name, size] : type) EXPECT_TRUE(scale.contains(size)) << name << " " << size;
  // Each role stays larger than the roles it stands over.
  const std::vector<std::vector<std::string>> steps{
      {"typePageTitle"},
      {"typeTitleLarge"},
      {"typeTitle"},
      {"typeCardTitle"},
      {"typeCardHeading"},
      {"typeRowTitle", "typeSubtitle"},
      {"typeBody", "typeLabel", "typeBlockHeading"},
      {"typeDetail", "typeSmallLabel"},
      {"typeCaption", "typeKicker"},
      {"typeFine"}};
  std::size_t named = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    for (const std::string& name : steps[i]) {
      ASSERT_TRUE(type.contains(name)) << name;
      ++named;
      EXPECT_EQ(type.at(name), type.at(steps[i].front())) << name;
      if (i > 0) {
        EXPECT_LT(type.at(name), type.at(steps[i - 1].front())) << name;
      }
    }
  }
  EXPECT_EQ(named, type.size()) << "a type token missing from the steps";
}

TEST(ThemeSizes, PillsAreRoundAndOpacitiesLetSomethingThrough) {
  Theme theme;
  const auto lengths = numbers_of(theme, "radius");
  ASSERT_FALSE(lengths.empty());
  for (const auto& [name, radius] : lengths) EXPECT_GT(radius, 0) << name;
  // A control of the touch target's height, or a chip's, is fully round at its radius.
  EXPECT_EQ(2 * lengths.at("radiusPill"), theme.control_height());
  EXPECT_EQ(2 * lengths.at("radiusChip"), theme.chip_height());
  EXPECT_GE(theme.control_height(), 44);  // the smallest comfortable pointer target
  const auto opacities = numbers_of(theme, "opacity");
  ASSERT_GE(opacities.size(), 5u);
  for (const auto& [name, opacity] : opacities) {
    EXPECT_GT(opacity, 0) << name;
    EXPECT_LT(opacity, 1) << name;
  }
}

}  // namespace theme_test
}  // namespace quillmark::app
