#pragma once
// Base of the window's items whose look is computed in C++. A subclass makes a picture in
// memory when something it depends on changes, and the scene graph shows that picture as a
// texture: scaled to the item, or, when the picture names a stretch column and row, drawn one
// picture pixel to one device pixel except for that column and row, which are repeated to fill
// the item (a nine-patch). Unlike QQuickPaintedItem, nothing item-sized is painted or copied
// when a frame is drawn, which matters for items as large as the window. A stretched picture
// far longer than the window, under a long card, draws only the slices near what its
// `viewport` (the page's scrolling view) shows, and a repeated band of one colour is drawn as a
// plain fill.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <future>
#include <string>
#include <type_traits>
#include <vector>

namespace quillmark::app {

class PictureItem : public QQuickItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QQuickItem* viewport READ viewport WRITE set_viewport NOTIFY viewportChanged)

 public:
  struct Picture {
    QImage image;             // premultiplied, in device pixels; a null image shows nothing
    int stretch_column = -1;  // -1: the picture is scaled to the item's width
    int stretch_row = -1;     // -1: the picture is scaled to the item's height
    bool smooth = true;       // filtering where the picture is scaled
    // How many identical columns (and rows) start at the stretch column (and row). Made
    // pictures have one; the item widens them (see with_stretch_bands).
    int stretch_length = 1;
  };

  // How many identical columns and rows a stretched picture's band holds (see
  // with_stretch_bands).
  static constexpr int stretch_band = 32;

  // How to make the picture for the item as it is now: `key` holds every value the picture
  // depends on (see picture_key), and `make` works from copies of them, so that it may run on
  // another thread. Two recipes with the same key make the same picture.
  struct Recipe {
    std::string key;
    std::function<Picture()> make;
  };

  // Which slices are drawn: the first and last row and column of the picture's slices near what
  // the viewport shows; all of them without a viewport.
  struct Shown {
    int first_row = 0;
    int last_row = -1;
    int first_column = 0;
    int last_column = -1;
    bool operator==(const Shown&) const = default;
  };

  explicit PictureItem(QQuickItem* parent = nullptr);

  QQuickItem* viewport() const { return viewport_; }
  void set_viewport(QQuickItem* viewport);

 signals:
  void viewportChanged();

 protected:
  // The recipe for the item's current properties and size at `device_pixel_ratio`.
  virtual Recipe recipe(qreal device_pixel_ratio) const = 0;

  // The key of a recipe: the bytes of each value (numbers, flags and colours).
  template <class... Values>
  static std::string picture_key(const Values&... values) {
    std::string key;
    (append_key(key, values), ...);
    return key;
  }

  // Something the picture depends on changed: it is made again before the next frame, unless
  // the recipe's key stays the same.
  void refresh();

  // A property's setter: stores `value` and refreshes when it differs; true if it did, for the
  // setter to emit its change.
  template <class T>
  bool change(T& member, const T& value) {
    if (member == value) return false;
    member = value;
    refresh();
    return true;
  }

  // The first picture is started on a worker thread here, while the rest of the window is still
  // being built, or, for an item sized later, when its first frame is prepared; the frame then
  // only collects it.
  void componentComplete() override;
  void updatePolish() override;

  void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  QSGNode* updatePaintNode(QSGNode* old_node, UpdatePaintNodeData* data) override;

 private:
  template <class Value>
  static void append_key(std::string& key, const Value& value) {
    if constexpr (std::is_same_v<Value, QColor>) {
      append_key(key, quint64(value.rgba64()));
    } else {
      static_assert(std::is_arithmetic_v<Value>);
      key.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
  }

  // The picture with its stretch column and row each repeated into a band: the software
  // renderer leaves its fixed-point path when one source pixel spans more than 256 device pixels,
  // which under a long card took a quarter of the processor time of a scroll. A band of
  // identical pixels, laid in pieces along a very long side, looks exactly the same.
  static Picture with_stretch_bands(Picture picture);
  // The subclass's recipe, whose picture is given its stretch bands.
  Recipe banded_recipe(qreal device_pixel_ratio) const;

  // Starts making the picture for the item as it is now on the shared pool, unless it is made
  // or being made already.
  void start_first_picture();

  // The viewport scrolled or changed size: the slices are laid again if others now show.
  Q_SLOT void viewport_moved();

  QPointer<QQuickItem> viewport_;
  std::vector<QMetaObject::Connection> viewport_connections_;
  Shown built_{};

  Picture picture_;
  std::string picture_key_;
  bool dirty_ = true;
  bool drawn_ = false;  // the scene graph has asked for the item's node
  // The picture started before the item was first drawn, and its recipe's key.
  std::shared_future<Picture> early_;
  std::string early_key_;
};

}  // namespace quillmark::app
