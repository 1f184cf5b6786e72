#pragma once
// The bell of the brand: a filled body and a stroked clapper in a 24 x 24 view box, drawn in one
// colour. The logo tile of the sidebar shows it; the window icon is the same tile, painted at each
// size the desktop asks for.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QIcon>
#include <QQuickPaintedItem>

class QPainter;

namespace quillmark::app {

class BrandGlyph : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY colorChanged)

 public:
  explicit BrandGlyph(QQuickItem* parent = nullptr);

  QColor color() const { return color_; }
  void set_color(const QColor& color);
  void paint(QPainter* painter) override;

  // Draws the bell into the square box.
  static void draw(QPainter& painter, const QRectF& box, const QColor& color);
  // The window icon: the logo tile (the pink gradient with the white bell) on a square, drawn
  // when and at the sizes the desktop asks for, so that setting it costs nothing at start-up.
  static QIcon window_icon();

 signals:
  void colorChanged();

 private:
  QColor color_{Qt::white};
};

}  // namespace quillmark::app
