#pragma once
// A blurred drop shadow of a rounded box. The item reaches `margin` pixels beyond the box on
// every side (DropShadow.qml places it), because a painted item cannot draw outside itself. It
// draws nothing where the colour is transparent. Qt 6.4 offers no effect for this.

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>

namespace quillmark::app {

class SoftShadow : public QQuickPaintedItem {
  Q_OBJECT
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

  void paint(QPainter* painter) override;

  // The shadow's alpha mask for a box of this size: the box drawn `margin` pixels in from each
  // edge and blurred with three box passes that approximate a Gaussian of blur / 2.
  static QImage shadow_mask(QSizeF box, qreal radius, qreal blur, int margin);

 signals:
  void changed();

 protected:
  void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

 private:
  void refresh();

  QColor color_{Qt::transparent};
  qreal radius_ = 0;
  qreal blur_ = 0;
  QImage mask_;
};

}  // namespace quillmark::app
