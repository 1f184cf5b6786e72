#pragma once
// A rounded box filled with a two-colour gradient at any angle (CSS convention: 90 runs left to
// right, 135 from the top left to the bottom right). Optional border. Qt Quick's own rectangle
// only draws vertical and horizontal gradients. A decorative disc can lie over the fill, cut
// by the rounded shape: clipping an item clips to its rectangle, which leaves the disc's part
// beyond a rounded corner showing.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QRectF>

#include "app/window/drawn/picture_item.hpp"

namespace quillmark::app {

class GradientBox : public quillmark::app::PictureItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor startColor READ start_color WRITE set_start_color NOTIFY changed)
  Q_PROPERTY(QColor endColor READ end_color WRITE set_end_color NOTIFY changed)
  Q_PROPERTY(qreal angle READ angle WRITE set_angle NOTIFY changed)
  Q_PROPERTY(qreal radius READ radius WRITE set_radius NOTIFY changed)
  Q_PROPERTY(QColor borderColor READ border_color WRITE set_border_color NOTIFY changed)
  Q_PROPERTY(qreal borderWidth READ border_width WRITE set_border_width NOTIFY changed)
  // The disc's bounding box in the item's coordinates; nothing while its colour is clear.
  Q_PROPERTY(QRectF disc READ disc WRITE set_disc NOTIFY changed)
  Q_PROPERTY(QColor discColor READ disc_color WRITE set_disc_color NOTIFY changed)

 public:
  explicit GradientBox(QQuickItem* parent = nullptr);

  QColor start_color() const { return start_; }
  QColor end_color() const { return end_; }
  qreal angle() const { return angle_; }
  qreal radius() const { return radius_; }
  QColor border_color() const { return border_color_; }
  qreal border_width() const { return border_width_; }
  QRectF disc() const { return disc_; }
  QColor disc_color() const { return disc_color_; }
  void set_start_color(const QColor& color);
  void set_end_color(const QColor& color);
  void set_angle(qreal angle);
  void set_radius(qreal radius);
  void set_border_color(const QColor& color);
  void set_border_width(qreal width);
  void set_disc(const QRectF& disc);
  void set_disc_color(const QColor& color);

  // The linear fill with its rounded corners and border, for a box of `size` at `ratio` device
  // pixels to one.
  struct LinearFill {
    QSizeF size;
    qreal ratio = 1;
    QColor start;
    QColor end;
    qreal angle = 180;
    qreal radius = 0;
    QColor border_color;
    qreal border_width = 0;
    QRectF disc;
    QColor disc_color{Qt::transparent};
  };
  static QImage linear_image(const LinearFill& fill);

 signals:
  void changed();

 private:
  Recipe recipe(qreal device_pixel_ratio) const override;

  QColor start_;
  QColor end_;
  qreal angle_ = 180;
  qreal radius_ = 0;
  QColor border_color_{Qt::transparent};
  qreal border_width_ = 0;
  QRectF disc_;
  QColor disc_color_{Qt::transparent};
};

}  // namespace quillmark::app
