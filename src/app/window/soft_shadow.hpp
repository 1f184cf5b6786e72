#pragma once
// A blurred drop shadow of a rounded box. The item reaches `margin` pixels beyond the box on
// every side (DropShadow.qml places it), because an item cannot draw outside itself. It draws
// nothing where the colour is transparent. Qt 6.4 offers no effect for this. The shadow is
// blurred once for a box just large enough to hold its corners and one straight column and row,
// which are then stretched to the item's size: a box blur leaves the straight middle of a long
// side the same all along it.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>

#include "app/window/picture_item.hpp"

namespace quillmark::app {

class SoftShadow : public quillmark::app::PictureItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY changed)
  Q_PROPERTY(qreal radius READ radius WRITE set_radius NOTIFY changed)
  Q_PROPERTY(qreal blur READ blur WRITE set_blur NOTIFY changed)
  Q_PROPERTY(int margin READ margin NOTIFY changed)

 public:
  explicit SoftShadow(QQuickItem* parent = nullptr);

  QColor color() const { return color_; }
  qreal radius() const { return radius_; }
  qreal blur() const { return blur_; }
  int margin() const;
  void set_color(const QColor& color);
  void set_radius(qreal radius);
  void set_blur(qreal blur);

  // The shadow's alpha mask for a box of this size: the box drawn `margin` pixels in from each
  // edge and blurred with three box passes that approximate a Gaussian of blur / 2.
  static QImage shadow_mask(QSizeF box, qreal radius, qreal blur, int margin);

  // The same shadow, tinted, for a box of `box` device pixels: the full mask when the box is
  // too small to stretch, else a smaller one with the column and row to repeat.
  struct Patch {
    QImage image;
    int stretch_column = -1;
    int stretch_row = -1;
  };
  static Patch shadow_patch(QSizeF box, qreal radius, qreal blur, int margin, QColor color);

 signals:
  void changed();

 private:
  Recipe recipe(qreal device_pixel_ratio) const override;

  QColor color_{Qt::transparent};
  qreal radius_ = 0;
  qreal blur_ = 0;
};

}  // namespace quillmark::app
