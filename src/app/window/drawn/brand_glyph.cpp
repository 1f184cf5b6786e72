/*
 * Draws a bell from two fixed paths in a 24 x 24 space, as a scene item in a settable colour and
 * as a window icon. Both ways end in the static draw(), which scales the paths to the box it is
 * given: paint() passes the item's whole area, the icon engine the middle of a gradient tile. The
 * item repaints when its colour changes.
 */
#include "app/window/drawn/brand_glyph.hpp"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quillmark::app {

namespace {

QPainterPath bell_body() {
  QPainterPath path(QPointF(12, 3.2));
  path.quadTo(10.714, 3.2, 9.6, 3.843);
  path.quadTo(8.486, 4.486, 7.843, 5.6);
  path.quadTo(7.2, 6.714, 7.2, 8);
  path.cubicTo(7.2, 12.6, 5.3, 13.8, 5.3, 13.8);
  path.lineTo(18.7, 13.8);
  path.cubicTo(18.7, 13.8, 16.8, 12.6, 16.8, 8);
  path.quadTo(16.8, 6.012, 15.394, 4.606);
  path.quadTo(13.988, 3.2, 12, 3.2);
  path.closeSubpath();
  return path;
}

// Left open on purpose: it is stroked, and closing it would draw a line across the top.
QPainterPath bell_clapper() {
  QPainterPath path(QPointF(10.3, 19.4));
  path.quadTo(10.671, 19.999, 11.335, 20.233);
  path.quadTo(12, 20.467, 12.665, 20.233);
  path.quadTo(13.329, 19.999, 13.7, 19.4);
  return path;
}

// The logo tile filling `box`: opaque, the gradient corner to corner, the bell in the middle half.
// The application icon (packaging/icons/quillmark.svg) is the same drawing.
void draw_tile(QPainter& painter, const QRectF& box) {
  QLinearGradient gradient(box.topLeft(), box.bottomRight());
  gradient.setColorAt(0, QColor::fromRgba(0xffff8fb0));
  gradient.setColorAt(1, QColor::fromRgba(0xffc43d6e));
  painter.fillRect(box, gradient);
  BrandGlyph::draw(painter,
                   QRectF(box.x() + box.width() / 4, box.y() + box.height() / 4, box.width() / 2,
                          box.height() / 2),
                   Qt::white);
}

class WindowIconEngine final : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    draw_tile(*painter, rect);
  }
  // The engine has no state, so a fresh one is as good as a copy.
  QIconEngine* clone() const override { return new WindowIconEngine; }
  QString key() const override { return QStringLiteral("quillmark-window-icon"); }
};

}  // namespace

BrandGlyph::BrandGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void BrandGlyph::set_color(const QColor& color) {
  if (color_ == color) return;
  color_ = color;
  update();
  emit colorChanged();
}

void BrandGlyph::paint(QPainter* painter) {
  draw(*painter, QRectF(0, 0, width(), height()), color_);
}

void BrandGlyph::draw(QPainter& painter, const QRectF& box, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.topLeft());
  // The pen is set in view-box units and scales with the paths: in a 64 pixel tile the bell's box
  // is 32 wide, the scale 1.33 and the clapper's stroke 1.7 * 1.33 = 2.27 pixels.
  painter.scale(box.width() / 24.0, box.height() / 24.0);
  painter.fillPath(bell_body(), color);
  QPen pen(color, 1.7);
  pen.setCapStyle(Qt::RoundCap);
  painter.strokePath(bell_clapper(), pen);
  painter.restore();
}

// QIcon takes ownership of the engine.
QIcon BrandGlyph::window_icon() { return QIcon(new WindowIconEngine); }

}  // namespace quillmark::app
