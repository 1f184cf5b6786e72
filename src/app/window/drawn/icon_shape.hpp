#pragma once
// The shared stroked icon: one path of a fixed set in a 24 x 24 view box, fitted into the item
// inset by half the stroke width, stroked with round caps and mitred joins. Icon.qml wraps it
// with the size and default colour. Drawn as a picture: a window shows the same few icons many
// times over, and each kind, size and colour is drawn once, on a worker while the window is
// built, rather than once per icon on the window's thread as its first frame is drawn.

#include <QtQml/qqmlregistration.h>
#include <QColor>

#include "app/window/drawn/picture_item.hpp"

class QPainter;

namespace quillmark::app {

class IconShape : public quillmark::app::PictureItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int kind READ kind WRITE set_kind NOTIFY kindChanged)
  Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY colorChanged)
  // The inside of the path painted in `color` too (a chosen rating's star).
  Q_PROPERTY(bool filled READ filled WRITE set_filled NOTIFY filledChanged)

 public:
  explicit IconShape(QQuickItem* parent = nullptr);

  int kind() const { return kind_; }
  void set_kind(int kind);
  QColor color() const { return color_; }
  void set_color(const QColor& color);
  bool filled() const { return filled_; }
  void set_filled(bool filled);

  // Draws the icon of `kind` in `color` fitted into `size` (in the painter's units).
  static void draw(QPainter& painter, int kind, const QColor& color, QSizeF size,
                   bool filled = false);

  // The path data and stroke width of a kind; a kind past the table draws as chevron-right.
  static const char* path_of(int kind);
  static double stroke_width_of(int kind);

 signals:
  void kindChanged();
  void colorChanged();
  void filledChanged();

 private:
  Recipe recipe(qreal device_pixel_ratio) const override;

  int kind_ = 0;
  QColor color_{0x3a, 0x35, 0x30};
  bool filled_ = false;
};

}  // namespace quillmark::app
