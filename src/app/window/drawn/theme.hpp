#pragma once
// The window's theme: three switches, every colour of the interface, and the font sizes, lengths
// and opacities that several screens give one role.
// Screens read tokens by name (Theme.accentInk); a switch change recolours every binding at once.
// Colours are never written as literals in the screens, nor are sizes that have a token.

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariantList>

#include "app/window/drawn/theme_tokens.hpp"

namespace quillmark::app {

// clang-format off
#define QM_THEME_TOKEN_DECL(camel, snake, lp, lo, dp, dn) \
  Q_PROPERTY(QColor camel READ snake NOTIFY paletteChanged)
#define QM_THEME_TOKEN_GETTER(camel, snake, lp, lo, dp, dn) \
  QColor snake() const { return pick(lp, lo, dp, dn); }
#define QM_THEME_FIXED_DECL(camel, snake, argb) Q_PROPERTY(QColor camel READ snake CONSTANT)
#define QM_THEME_FIXED_GETTER(camel, snake, argb) \
  QColor snake() const { return QColor::fromRgba(argb); }
#define QM_THEME_LENGTH_DECL(camel, snake, value) Q_PROPERTY(int camel READ snake CONSTANT)
#define QM_THEME_LENGTH_GETTER(camel, snake, value) \
  int snake() const { return value; }
#define QM_THEME_OPACITY_DECL(camel, snake, value) Q_PROPERTY(qreal camel READ snake CONSTANT)
#define QM_THEME_OPACITY_GETTER(camel, snake, value) \
  qreal snake() const { return value; }

class Theme : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool dark READ dark WRITE set_dark NOTIFY darkChanged)
  Q_PROPERTY(bool ocean READ ocean WRITE set_ocean NOTIFY oceanChanged)
  Q_PROPERTY(bool reduceMotion READ reduce_motion WRITE set_reduce_motion NOTIFY reduceMotionChanged)
  QM_THEME_TOKENS(QM_THEME_TOKEN_DECL)
  QM_THEME_FIXED_COLORS(QM_THEME_FIXED_DECL)
  Q_PROPERTY(QList<QColor> classColors READ class_colors CONSTANT)
  Q_PROPERTY(QList<QColor> classTints READ class_tints CONSTANT)
  Q_PROPERTY(QList<QColor> classInksDark READ class_inks_dark CONSTANT)
  Q_PROPERTY(QList<QColor> classInksLight READ class_inks_light CONSTANT)
  // Fixed lengths and the spring's duration.
  Q_PROPERTY(int springDuration READ spring_duration CONSTANT)
  // Font sizes, lengths and opacities by role.
  QM_THEME_TYPE_SIZES(QM_THEME_LENGTH_DECL)
  QM_THEME_LENGTHS(QM_THEME_LENGTH_DECL)
  QM_THEME_OPACITIES(QM_THEME_OPACITY_DECL)
  // Easing curves in the form QML's Easing.Bezier takes (a list of variants).
  Q_PROPERTY(QVariantList springCurve READ spring_curve CONSTANT)
  Q_PROPERTY(QVariantList easeOutCurve READ ease_out_curve CONSTANT)
  Q_PROPERTY(QVariantList popCurve READ pop_curve CONSTANT)
  Q_PROPERTY(QVariantList bouncyPopCurve READ bouncy_pop_curve CONSTANT)
  Q_PROPERTY(QVariantList settleCurve READ settle_curve CONSTANT)

 public:
  using QObject::QObject;

  bool dark() const { return dark_; }
  bool ocean() const { return ocean_; }
  bool reduce_motion() const { return reduce_motion_; }
  void set_dark(bool dark);
  void set_ocean(bool ocean);
  void set_reduce_motion(bool reduce);
  // Sets both switches and gives the toolkit's own controls the matching palette.
  void apply(bool dark, bool ocean);

  QM_THEME_TOKENS(QM_THEME_TOKEN_GETTER)
  QM_THEME_FIXED_COLORS(QM_THEME_FIXED_GETTER)
  QM_THEME_TYPE_SIZES(QM_THEME_LENGTH_GETTER)
  QM_THEME_LENGTHS(QM_THEME_LENGTH_GETTER)
  QM_THEME_OPACITIES(QM_THEME_OPACITY_GETTER)

  QList<QColor> class_colors() const;
  QList<QColor> class_tints() const;
  QList<QColor> class_inks_dark() const;
  QList<QColor> class_inks_light() const;
  // A class colour index to colours in the light or dark appearance: a negative index gives
  // class_neutral, one past the lists a transparent colour (black at 18% for the dark tint).
  // The screens pass Theme.dark, so that the binding follows the appearance: a read of it whose
  // value a binding does not use is dropped when the QML is compiled. The C++ overloads take
  // the appearance shown.
  Q_INVOKABLE QColor classColor(int index, bool dark) const;
  Q_INVOKABLE QColor classInk(int index, bool dark) const;
  Q_INVOKABLE QColor classTint(int index, bool dark) const;
  // The tint laid over a glass card on the canvas, as one opaque colour: a Week block drawn
  // over another hides it, as the light tints do.
  Q_INVOKABLE QColor classTintSolid(int index, bool dark) const;
  QColor classColor(int index) const { return classColor(index, dark_); }
  QColor classInk(int index) const { return classInk(index, dark_); }
  QColor classTint(int index) const { return classTint(index, dark_); }
  QColor classTintSolid(int index) const { return classTintSolid(index, dark_); }
  // The class-colors entry itself: transparent outside the list, negative indices included.
  Q_INVOKABLE QColor classListColor(int index) const;

  // A font size in logical pixels that is not a whole number, as the point size that gives it
  // (QML's pixelSize takes whole numbers only).
  Q_INVOKABLE qreal points(qreal pixels) const;

  int spring_duration() const { return 450; }
  QVariantList spring_curve() const { return {0.34, 1.56, 0.64, 1.0, 1.0, 1.0}; }
  QVariantList ease_out_curve() const { return {0.0, 0.0, 0.58, 1.0, 1.0, 1.0}; }
  QVariantList pop_curve() const { return {0.34, 1.4, 0.64, 1.0, 1.0, 1.0}; }
  QVariantList bouncy_pop_curve() const { return {0.22, 1.25, 0.36, 1.0, 1.0, 1.0}; }
  QVariantList settle_curve() const { return {0.22, 1.0, 0.36, 1.0, 1.0, 1.0}; }

 signals:
  void darkChanged();
  void oceanChanged();
  void reduceMotionChanged();
  void paletteChanged();

 private:
  QColor pick(unsigned light_pink, unsigned light_ocean, unsigned dark_pink,
              unsigned dark_ocean) const;

  bool dark_ = false;
  bool ocean_ = false;
  bool reduce_motion_ = false;
};

}  // namespace quillmark::app
// clang-format on
