#pragma once
// The window's backdrop: the canvas colour with two soft lights, one in the accent colour above
// and to the left, one in the brand colour below and to the right, placed and sized after the
// item (the whole window). Made as one opaque picture: the scene graph then copies it where a
// frame changes instead of filling the canvas and blending both lights over it, and skips what
// lies under it.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>

#include "app/window/drawn/picture_item.hpp"

namespace quillmark::app {

class Backdrop : public quillmark::app::PictureItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor canvasColor READ canvas_color WRITE set_canvas_color NOTIFY changed)
  Q_PROPERTY(QColor accentLight READ accent_light WRITE set_accent_light NOTIFY changed)
  Q_PROPERTY(QColor brandLight READ brand_light WRITE set_brand_light NOTIFY changed)

 public:
  explicit Backdrop(QQuickItem* parent = nullptr);

  QColor canvas_color() const { return canvas_; }
  QColor accent_light() const { return accent_; }
  QColor brand_light() const { return brand_; }
  void set_canvas_color(const QColor& color);
  void set_accent_light(const QColor& color);
  void set_brand_light(const QColor& color);

  // The whole backdrop for a window of `size` at `ratio` device pixels to one: opaque when the
  // canvas is.
  static QImage backdrop_image(QSizeF size, qreal ratio, QColor canvas, QColor accent,
                               QColor brand);

 signals:
  void changed();

 private:
  Recipe recipe(qreal device_pixel_ratio) const override;

  QColor canvas_{Qt::white};
  QColor accent_{Qt::transparent};
  QColor brand_{Qt::transparent};
};

}  // namespace quillmark::app
