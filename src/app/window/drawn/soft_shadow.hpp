#pragma once
// A blurred drop shadow of a rounded box. The item reaches `margin` pixels beyond the box on
// every side (DropShadow.qml places it), because an item cannot draw outside itself. It draws
// nothing where the colour is transparent. Qt 6.4 offers no effect for this. The shadow is
// blurred once for a box just large enough to hold its corners and one straight column and row,
// which are then stretched to the item's size: a box blur leaves the straight middle of a long
// side the same all along it. The shadow can also draw the card that casts it (its fill and
// border): a long card and its shadow then take one picture, whose middle is one plain fill,
// rather than two layers blended over each other in every frame of a scroll.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QPointF>

#include "app/window/drawn/picture_item.hpp"

namespace quillmark::app {

class SoftShadow : public quillmark::app::PictureItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY changed)
  Q_PROPERTY(qreal radius READ radius WRITE set_radius NOTIFY changed)
  Q_PROPERTY(qreal blur READ blur WRITE set_blur NOTIFY changed)
  Q_PROPERTY(int margin READ margin NOTIFY changed)
  // The card drawn over its shadow; nothing while both colours are clear. `cardOffset` is where
  // the card lies from the shadow's box: the shadow's own offset, reversed.
  Q_PROPERTY(QColor cardColor READ card_color WRITE set_card_color NOTIFY changed)
  Q_PROPERTY(
      QColor cardBorderColor READ card_border_color WRITE set_card_border_color NOTIFY changed)
  Q_PROPERTY(
      qreal cardBorderWidth READ card_border_width WRITE set_card_border_width NOTIFY changed)
  Q_PROPERTY(QPointF cardOffset READ card_offset WRITE set_card_offset NOTIFY changed)

 public:
  explicit SoftShadow(QQuickItem* parent = nullptr);

  QColor color() const { return color_; }
  qreal radius() const { return radius_; }
  qreal blur() const { return blur_; }
  int margin() const;
  QColor card_color() const { return card_.fill; }
  QColor card_border_color() const { return card_.border; }
  qreal card_border_width() const { return card_.border_width; }
  QPointF card_offset() const { return card_.offset; }
  void set_color(const QColor& color);
  void set_radius(qreal radius);
  void set_blur(qreal blur);
  void set_card_color(const QColor& color);
  void set_card_border_color(const QColor& color);
  void set_card_border_width(qreal width);
  void set_card_offset(QPointF offset);

  // The shadow's alpha mask for a box of this size: the box drawn `margin` pixels in from each
  // edge and blurred with three box passes that approximate a Gaussian of blur / 2.
  static QImage shadow_mask(QSizeF box, qreal radius, qreal blur, int margin);
  // That mask in `color`.
  static QImage shadow_image(QSizeF box, qreal radius, qreal blur, int margin, QColor color);
  // How far a shadow of `blur` reaches beyond its box.
  static int margin_for(qreal blur);

  // The same shadow, tinted, for a box of `box` device pixels: the full mask when the box is
  // too small to stretch, else a smaller one with the column and row to repeat.
  struct Patch {
    QImage image;
    int stretch_column = -1;
    int stretch_row = -1;
  };
  static Patch shadow_patch(QSizeF box, qreal radius, qreal blur, int margin, QColor color);

  // The card over its shadow, in device pixels: the rounded box at `offset` from the shadow's,
  // its fill inside a border of `border_width`, as a rectangle of the window draws them.
  struct Card {
    QColor fill{Qt::transparent};
    QColor border{Qt::transparent};
    qreal border_width = 0;
    QPointF offset;
    bool shown() const { return fill.alpha() > 0 || (border.alpha() > 0 && border_width > 0); }
    bool operator==(const Card&) const = default;
  };
  static Patch card_patch(QSizeF box, qreal radius, qreal blur, int margin, QColor color,
                          const Card& card);

 signals:
  void changed();

 private:
  Recipe recipe(qreal device_pixel_ratio) const override;

  QColor color_{Qt::transparent};
  qreal radius_ = 0;
  qreal blur_ = 0;
  Card card_;
};

}  // namespace quillmark::app
