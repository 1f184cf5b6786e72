#pragma once
// The shared stroked icon: one path of a fixed set in a 24 x 24 view box, fitted into the item
// inset by half the stroke width, stroked with round caps and mitred joins. Icon.qml wraps it
// with the size and default colour.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

namespace quillmark::app {

class IconShape : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int kind READ kind WRITE set_kind NOTIFY kindChanged)
  Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY colorChanged)

 public:
  explicit IconShape(QQuickItem* parent = nullptr);

  int kind() const { return kind_; }
  void set_kind(int kind);
  QColor color() const { return color_; }
  void set_color(const QColor& color);

  void paint(QPainter* painter) override;

  // The path data and stroke width of a kind; a kind past the table draws as chevron-right.
  static const char* path_of(int kind);
  static double stroke_width_of(int kind);

 signals:
  void kindChanged();
  void colorChanged();

 private:
  int kind_ = 0;
  QColor color_{0x3a, 0x35, 0x30};
};

}  // namespace quillmark::app
