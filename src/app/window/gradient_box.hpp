#pragma once
// A rounded box filled with a two-colour gradient at any angle (CSS convention: 90 runs left to
// right, 135 from the top left to the bottom right), or, with `radial`, a circular gradient from
// the centre that is transparent from `radialStop` of the half diagonal outward. Optional border.
// Qt Quick's own rectangle only draws vertical and horizontal gradients.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>

#include "app/window/picture_item.hpp"

namespace quillmark::app {

class GradientBox : public quillmark::app::PictureItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor startColor READ start_color WRITE set_start_color NOTIFY changed)
  Q_PROPERTY(QColor endColor READ end_color WRITE set_end_color NOTIFY changed)
  Q_PROPERTY(qreal angle READ angle WRITE set_angle NOTIFY changed)
  Q_PROPERTY(qreal radius READ radius WRITE set_radius NOTIFY changed)
  Q_PROPERTY(bool radial READ radial WRITE set_radial NOTIFY changed)
  Q_PROPERTY(qreal radialStop READ radial_stop WRITE set_radial_stop NOTIFY changed)
  Q_PROPERTY(QColor borderColor READ border_color WRITE set_border_color NOTIFY changed)
  Q_PROPERTY(qreal borderWidth READ border_width WRITE set_border_width NOTIFY changed)

 public:
  explicit GradientBox(QQuickItem* parent = nullptr);

  QColor start_color() const { return start_; }
  QColor end_color() const { return end_; }
  qreal angle() const { return angle_; }
  qreal radius() const { return radius_; }
  bool radial() const { return radial_; }
  qreal radial_stop() const { return radial_stop_; }
  QColor border_color() const { return border_color_; }
  qreal border_width() const { return border_width_; }
  void set_start_color(const QColor& color);
  void set_end_color(const QColor& color);
  void set_angle(qreal angle);
  void set_radius(qreal radius);
  void set_radial(bool radial);
  void set_radial_stop(qreal stop);
  void set_border_color(const QColor& color);
  void set_border_width(qreal width);

  // The radial fill: `color` at the centre fading linearly to transparent at `stop` of the half
  // diagonal.
  static QImage radial_image(QSize size, QColor color, qreal stop);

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
  };
  static QImage linear_image(const LinearFill& fill);

 signals:
  void changed();

 private:
  template <class T>
  void assign(T& member, const T& value);
  Recipe recipe(qreal device_pixel_ratio) const override;

  QColor start_;
  QColor end_;
  qreal angle_ = 180;
  qreal radius_ = 0;
  bool radial_ = false;
  qreal radial_stop_ = 0.6;
  QColor border_color_{Qt::transparent};
  qreal border_width_ = 0;
};

}  // namespace quillmark::app
