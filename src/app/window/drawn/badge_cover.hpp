#pragma once
// The cover of a class's little book (ClassBadge.qml, whose label lies over it): its soft
// shadow, the back in the class's colour, the pages, the front in the card colour under the
// class's tint and border, and the spine with its shading. A list of classes shows these many
// times over: drawn as one picture, each colour and size is made once, on a worker while the
// window is built, where the drawing was ten items a cover.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QSizeF>

#include "app/window/drawn/picture_item.hpp"

namespace quillmark::app {

class BadgeCover : public quillmark::app::PictureItem {
  Q_OBJECT
  QML_ELEMENT
  // How far the item reaches beyond the cover on every side, for the shadow.
  Q_PROPERTY(int margin READ margin CONSTANT)
  Q_PROPERTY(QColor cover READ cover WRITE set_cover NOTIFY changed)
  Q_PROPERTY(QColor tint READ tint WRITE set_tint NOTIFY changed)
  Q_PROPERTY(QColor card READ card WRITE set_card NOTIFY changed)
  Q_PROPERTY(QColor pages READ pages WRITE set_pages NOTIFY changed)
  Q_PROPERTY(QColor shadow READ shadow WRITE set_shadow NOTIFY changed)
  Q_PROPERTY(QColor spineShade READ spine_shade WRITE set_spine_shade NOTIFY changed)

 public:
  explicit BadgeCover(QQuickItem* parent = nullptr);

  static constexpr int kMargin = 8;
  int margin() const { return kMargin; }
  QColor cover() const { return colours_.cover; }
  QColor tint() const { return colours_.tint; }
  QColor card() const { return colours_.card; }
  QColor pages() const { return colours_.pages; }
  QColor shadow() const { return colours_.shadow; }
  QColor spine_shade() const { return colours_.spine_shade; }
  void set_cover(const QColor& colour);
  void set_tint(const QColor& colour);
  void set_card(const QColor& colour);
  void set_pages(const QColor& colour);
  void set_shadow(const QColor& colour);
  void set_spine_shade(const QColor& colour);

  struct Colours {
    QColor cover{Qt::transparent};
    QColor tint{Qt::transparent};
    QColor card{Qt::transparent};
    QColor pages{Qt::transparent};
    QColor shadow{Qt::transparent};
    QColor spine_shade{Qt::transparent};
    bool operator==(const Colours&) const = default;
  };
  // The cover of `size` (the book's width and height) with `kMargin` around it, in device
  // pixels.
  static QImage draw(QSizeF size, qreal device_pixel_ratio, const Colours& colours);

 signals:
  void changed();

 private:
  Recipe recipe(qreal device_pixel_ratio) const override;
  void set(QColor Colours::*field, const QColor& colour);

  Colours colours_;
};

}  // namespace quillmark::app
