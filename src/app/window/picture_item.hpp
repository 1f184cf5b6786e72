#pragma once
// Base of the window's items whose look is computed in C++. A subclass makes a picture in
// memory when something it depends on changes, and the scene graph shows that picture as a
// texture: scaled to the item, or, when the picture names a stretch column and row, drawn one
// picture pixel to one device pixel except for that column and row, which are repeated to fill
// the item (a nine-patch). Unlike QQuickPaintedItem, nothing item-sized is painted or copied
// when a frame is drawn, which matters for items as large as the window.

#include <QImage>
#include <QQuickItem>

namespace quillmark::app {

class PictureItem : public QQuickItem {
  Q_OBJECT

 public:
  struct Picture {
    QImage image;  // premultiplied, in device pixels; a null image shows nothing
    int stretch_column = -1;  // -1: the picture is scaled to the item's width
    int stretch_row = -1;     // -1: the picture is scaled to the item's height
    bool smooth = true;       // filtering where the picture is scaled
  };

  explicit PictureItem(QQuickItem* parent = nullptr);

 protected:
  // The picture for the item's current properties and size. Called while the scene graph
  // synchronises, after `refresh()` or a change of size or device pixel ratio; a subclass that
  // returns the same QImage as before (same cache key) keeps the texture it has.
  virtual Picture make_picture(qreal device_pixel_ratio) = 0;

  // The picture is out of date: it is made again before the next frame.
  void refresh();

  void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  QSGNode* updatePaintNode(QSGNode* old_node, UpdatePaintNodeData* data) override;

 private:
  Picture picture_;
  bool dirty_ = true;
};

}  // namespace quillmark::app
