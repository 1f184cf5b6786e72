/*
 * Turns the dark and ocean switches into colours: token getters go through pick() to
 * in_appearance(), while class colours are looked up by index in fixed tables. The setters emit
 * only on a real change, the switch's own signal first and then paletteChanged, which the token
 * properties listen to. apply() sets both switches in one step and is the one path here that also
 * updates the application's palette.
 */
#include "app/window/drawn/theme.hpp"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <array>

namespace quillmark::app {

namespace {

// Amber, indigo, coral, teal, pink, violet, mint, ocean, slate.
constexpr std::array<QRgb, 9> kClassColors{0xffd9b36c, 0xff8ea9c9, 0xffc99c8d,
                                           0xff9fbb8a, 0xffc99bae, 0xffa99bc7,
                                           0xffa4c1a0, 0xff8bb6c6, 0xff98a4b5};
// The four tables run in parallel: one index must mean the same class colour in each, so entries
// are added or reordered in all of them together.
constexpr std::array<QRgb, 9> kClassTints{0xffeae1ce, 0xffdee2e8, 0xffeadfd8,
                                          0xffe0e5d8, 0xffeadde2, 0xffe3deea,
                                          0xffdfe6dc, 0xffdce5e7, 0xffe0e2e5};
constexpr std::array<QRgb, 9> kClassInksDark{0xffe8d1a7, 0xffbbcbdf, 0xffdfc4bb,
                                             0xffc5d6b9, 0xffdfc3ce, 0xffcbc3dd,
                                             0xffc8dac6, 0xffb9d3dd, 0xffc1c8d3};
constexpr std::array<QRgb, 9> kClassInksLight{0xff795b28, 0xff465c77, 0xff805b4d,
                                              0xff4c6540, 0xff81546a, 0xff655581,
                                              0xff4c6948, 0xff426675, 0xff505d70};

QList<QColor> colors_of(const std::array<QRgb, 9>& values) {
  QList<QColor> colors;
  for (QRgb value : values) colors.push_back(QColor::fromRgba(value));
  return colors;
}

// An index outside the table gives transparent black, so callers need no range check of their own.
QColor entry(const std::array<QRgb, 9>& values, int index) {
  if (index < 0 || index >= static_cast<int>(values.size())) return QColor::fromRgba(0);
  return QColor::fromRgba(values[static_cast<std::size_t>(index)]);
}

// A colour with its alpha set to p% of 255, to the nearest whole number.
QColor at_percent(QColor color, int percent) {
  // Adding 50 before the integer division rounds to nearest: 18% gives (4590 + 50) / 100 = 46, or
  // 0x2e.
  color.setAlpha((percent * 255 + 50) / 100);
  return color;
}

// `top` laid over `under`, as the scene blends them.
QColor over(const QColor& top, const QColor& under) {
  // The mixed channels are not divided by the resulting alpha, so the result is exact only when
  // `under` is opaque.
  const float a = top.alphaF();
  const auto mix = [a](float t, float u) { return t * a + u * (1 - a); };
  return QColor::fromRgbF(mix(top.redF(), under.redF()), mix(top.greenF(), under.greenF()),
                          mix(top.blueF(), under.blueF()),
                          a + under.alphaF() * (1 - a));
}

// A token's four colours; the tokens by name, for a colour asked of an appearance as an argument.
struct TokenColours {
  // The field order must match the argument order in QM_THEME_TOKENS and pick(), since both fill
  // this struct by position.
  QRgb light_pink, light_ocean, dark_pink, dark_ocean;
};
namespace token {
#define QM_THEME_TOKEN_COLOURS(camel, snake, lp, lo, dp, dn) constexpr TokenColours snake{lp, lo, dp, dn};
QM_THEME_TOKENS(QM_THEME_TOKEN_COLOURS)
#undef QM_THEME_TOKEN_COLOURS
}  // namespace token

QColor in_appearance(const TokenColours& colours, bool dark, bool ocean) {
  if (dark) return QColor::fromRgba(ocean ? colours.dark_ocean : colours.dark_pink);
  return QColor::fromRgba(ocean ? colours.light_ocean : colours.light_pink);
}

}  // namespace

void Theme::set_dark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  emit darkChanged();
  emit paletteChanged();
}

void Theme::set_ocean(bool ocean) {
  if (ocean_ == ocean) return;
  ocean_ = ocean;
  emit oceanChanged();
  emit paletteChanged();
}

void Theme::set_reduce_motion(bool reduce) {
  // No colour depends on this switch, so paletteChanged is not emitted.
  if (reduce_motion_ == reduce) return;
  reduce_motion_ = reduce;
  emit reduceMotionChanged();
}

void Theme::apply(bool dark, bool ocean) {
  const bool dark_changed = dark_ != dark;
  const bool ocean_changed = ocean_ != ocean;
  // Both fields are stored before any signal goes out, so a handler never sees one new switch
  // beside one old, and paletteChanged fires once even if both changed.
  dark_ = dark;
  ocean_ = ocean;
  if (dark_changed) emit darkChanged();
  if (ocean_changed) emit oceanChanged();
  if (dark_changed || ocean_changed) emit paletteChanged();

  // The toolkit's own controls (text selection, menus, scroll bars) follow the appearance.
  if (qGuiApp == nullptr) return;
  // Reached even when neither switch changed, so a first call with the default values still
  // installs the palette. The getters below read the switches stored above.
  QPalette palette;
  palette.setColor(QPalette::Window, canvas());
  palette.setColor(QPalette::WindowText, ink());
  palette.setColor(QPalette::Base, card());
  palette.setColor(QPalette::AlternateBase, inset());
  palette.setColor(QPalette::Text, ink());
  palette.setColor(QPalette::Button, card());
  palette.setColor(QPalette::ButtonText, ink());
  palette.setColor(QPalette::PlaceholderText, faint());
  palette.setColor(QPalette::Highlight, accent());
  palette.setColor(QPalette::HighlightedText, on_accent());
  palette.setColor(QPalette::ToolTipBase, card());
  palette.setColor(QPalette::ToolTipText, ink());
  palette.setColor(QPalette::Mid, line());
  palette.setColor(QPalette::Dark, line_strong());
  // Links in a rendered note take the accent ink (the default blue is unreadable on dark).
  palette.setColor(QPalette::Link, accent_ink());
  palette.setColor(QPalette::LinkVisited, accent_ink());
  QGuiApplication::setPalette(palette);
}

qreal Theme::points(qreal pixels) const {
  // Without an application or a screen, 96 dots per inch is assumed: 16 pixels then give 12
  // points.
  const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
  const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  return pixels * 72.0 / dpi;
}

QColor Theme::pick(unsigned light_pink, unsigned light_ocean, unsigned dark_pink,
                   unsigned dark_ocean) const {
  return in_appearance({light_pink, light_ocean, dark_pink, dark_ocean}, dark_, ocean_);
}

QList<QColor> Theme::class_colors() const { return colors_of(kClassColors); }
QList<QColor> Theme::class_tints() const { return colors_of(kClassTints); }
QList<QColor> Theme::class_inks_dark() const { return colors_of(kClassInksDark); }
QList<QColor> Theme::class_inks_light() const { return colors_of(kClassInksLight); }

QColor Theme::classColor(int index, bool dark) const {
  // Only negative indices get the neutral colour; 9 and above fall through to entry() and come out
  // transparent.
  if (index < 0) return in_appearance(token::class_neutral, dark, ocean_);
  return entry(kClassColors, index);
}

QColor Theme::classListColor(int index) const { return entry(kClassColors, index); }

QColor Theme::classInk(int index, bool dark) const {
  // Negative indices have no neutral ink: they too get entry()'s transparent colour.
  return entry(dark ? kClassInksDark : kClassInksLight, index);
}

QColor Theme::classTint(int index, bool dark) const {
  if (!dark) return entry(kClassTints, index);
  if (index < 0 || index >= static_cast<int>(kClassColors.size()))
    return QColor::fromRgba(0x2e000000);
  // The dark tint is derived from the class colour and stays translucent: index 0, 0xffd9b36c,
  // becomes 0x2ed9b36c. The light tints come from their own opaque table.
  return at_percent(entry(kClassColors, index), 18);
}

QColor Theme::classTintSolid(int index, bool dark) const {
  // Glass goes over the canvas first because the canvas is opaque in every appearance, which keeps
  // both blends exact and the result opaque. A light tint from the table covers that base
  // completely; an index outside it shows the bare glass on canvas.
  return over(classTint(index, dark), over(in_appearance(token::glass, dark, ocean_),
                                           in_appearance(token::canvas, dark, ocean_)));
}

}  // namespace quillmark::app
