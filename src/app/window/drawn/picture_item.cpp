#include "app/window/drawn/picture_item.hpp"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QSGTransformNode>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/core/ui_thread.hpp"

namespace quillmark::app {

namespace {

// The item's node: the picture's one texture and one image node per slice of the picture. A
// transform node (one that moves nothing) rather than a plain one: the software renderer keeps
// where each transform node stands, and places a slice added later (the card grew, the view
// scrolled on) from its parent's; under a plain node it finds none and draws the slice at the
// window's corner until something above the item moves.
class PictureNode : public QSGTransformNode {
 public:
  ~PictureNode() override {
    // The slices refer to the texture; they go first.
    while (QSGNode* child = firstChild()) {
      removeChildNode(child);
      delete child;
    }
  }

  std::unique_ptr<QSGTexture> texture;
  qint64 image_key = 0;
  // Which children are plain fills rather than slices of the texture, in their order.
  std::vector<bool> fills;
};

// A run of picture pixels and where it lands, along one axis, in device pixels.
struct Segment {
  qreal from = 0;
  qreal from_length = 0;
  qreal to = 0;
  qreal to_length = 0;
  bool repeated = false;  // the band of identical pixels, stretched or shrunk to fill
  bool band = false;      // a piece of that band, whether stretched or not
};

// Stretched further than this, a band would have one picture pixel span more than 256 device
// pixels, where the software renderer leaves its fixed-point path for a division per pixel; a
// longer run is laid as several pieces instead.
constexpr qreal longest_piece = PictureItem::stretch_band * 128.0;

std::vector<Segment> segments(int length, int stretch, int band, qreal target) {
  if (stretch < 0 || band < 1 || stretch + band > length) {
    // A picture made at the item's size, out to whole pixels, is drawn pixel for pixel.
    if (length == std::ceil(target - 1e-6)) target = length;
    return {{0, qreal(length), 0, target, false}};
  }
  const qreal after = length - stretch - band;
  // Out to the next whole pixel, as the window's rectangles are: a picture drawing a card's
  // edge then puts it where a rectangle of that size would.
  target = std::ceil(target - 1e-6);
  const qreal middle = std::max<qreal>(0, target - stretch - after);
  std::vector<Segment> out;
  if (stretch > 0) out.push_back({0, qreal(stretch), 0, qreal(stretch), false});
  const int pieces = std::max(1, static_cast<int>(std::ceil(middle / longest_piece)));
  // Pieces meet on whole pixels, so that no row or column is drawn twice or missed.
  const auto edge = [&](int piece) {
    return piece == pieces ? stretch + middle : stretch + std::floor(middle * piece / pieces);
  };
  for (int piece = 0; piece < pieces && middle > 0; ++piece) {
    const qreal from = edge(piece);
    const qreal to = edge(piece + 1);
    out.push_back({qreal(stretch), qreal(band), from, to - from, to - from != band, true});
  }
  if (after > 0) out.push_back({qreal(stretch + band), after, stretch + middle, after, false});
  return out;
}

// The first and last of `laid` that reach into [low, high); none (first past last) if none do.
std::pair<int, int> reaching(const std::vector<Segment>& laid, qreal low, qreal high) {
  int first = -1;
  int last = -2;
  for (int at = 0; at < static_cast<int>(laid.size()); ++at) {
    const Segment& segment = laid[static_cast<std::size_t>(at)];
    if (segment.to >= high || segment.to + segment.to_length <= low) continue;
    if (first < 0) first = at;
    last = at;
  }
  return first < 0 ? std::pair{0, -1} : std::pair{first, last};
}

// The picture's slices along each axis for an item of `size` device pixels: its columns, then
// its rows.
std::pair<std::vector<Segment>, std::vector<Segment>> laid_out(const PictureItem::Picture& picture,
                                                               QSizeF size) {
  return {
      segments(picture.image.width(), picture.stretch_column, picture.stretch_length, size.width()),
      segments(picture.image.height(), picture.stretch_row, picture.stretch_length, size.height())};
}

PictureItem::Shown shown_in(const QQuickItem& item, const QQuickItem* viewport,
                            const std::vector<Segment>& columns, const std::vector<Segment>& rows,
                            qreal device_pixel_ratio) {
  using Shown = PictureItem::Shown;
  Shown all{0, static_cast<int>(rows.size()) - 1, 0, static_cast<int>(columns.size()) - 1};
  if (viewport == nullptr || viewport->window() != item.window()) return all;
  const QRectF seen =
      item.mapRectFromItem(viewport, QRectF(0, 0, viewport->width(), viewport->height()));
  // A view's length either way beyond it: a frame scrolled that far between two checks still
  // shows whole.
  const QRectF near = seen.adjusted(-seen.width(), -seen.height(), seen.width(), seen.height());
  const auto [first_row, last_row] =
      reaching(rows, near.top() * device_pixel_ratio, near.bottom() * device_pixel_ratio);
  const auto [first_column, last_column] =
      reaching(columns, near.left() * device_pixel_ratio, near.right() * device_pixel_ratio);
  if (first_row > last_row || first_column > last_column) return Shown{};
  return Shown{first_row, last_row, first_column, last_column};
}

// The pixel at `at` along one axis of a widened picture, in the picture it was widened from.
int unwidened(int at, int stretch, int added) {
  if (stretch < 0 || at <= stretch) return at;
  return std::max(stretch, at - added);
}

// Pictures made lately, by the kind of item and its recipe's key: the same shadow under the seven
// days of a week, the same icon on every row, or a page made again, is made once. Small pictures
// only, at most 256 and 4 MiB in all, the least lately used going first. Items may be drawn by
// more than one thread.
class MadePictures {
 public:
  static constexpr qsizetype most_bytes = qsizetype(4) << 20;
  static constexpr qsizetype largest_picture = qsizetype(512) << 10;
  static constexpr std::size_t most_pictures = 256;

  std::optional<PictureItem::Picture> find(const std::string& key) {
    const std::lock_guard lock(mutex_);
    const auto found = by_key_.find(key);
    if (found == by_key_.end()) return std::nullopt;
    kept_.splice(kept_.begin(), kept_, found->second);
    return found->second->second;
  }

  void keep(const std::string& key, const PictureItem::Picture& picture) {
    const qsizetype bytes = picture.image.sizeInBytes();
    if (picture.image.isNull() || bytes > largest_picture) return;
    const std::lock_guard lock(mutex_);
    if (by_key_.contains(key)) return;
    kept_.emplace_front(key, picture);
    by_key_.emplace(key, kept_.begin());
    bytes_ += bytes;
    while (bytes_ > most_bytes || kept_.size() > most_pictures) {
      bytes_ -= kept_.back().second.image.sizeInBytes();
      by_key_.erase(kept_.back().first);
      kept_.pop_back();
    }
  }

 private:
  using Kept = std::pair<std::string, PictureItem::Picture>;
  std::mutex mutex_;
  std::list<Kept> kept_;
  // Where each key's picture is in the list: with a few hundred kept, every icon and shadow of
  // a new page asks once.
  std::unordered_map<std::string, std::list<Kept>::iterator> by_key_;
  qsizetype bytes_ = 0;
};

MadePictures& made_pictures() {
  static MadePictures pictures;
  return pictures;
}

// A recipe's key made unique across the kinds of item, whose keys alone may coincide.
std::string kept_key(const QQuickItem& item, const std::string& key) {
  return std::string(item.metaObject()->className()) + '\0' + key;
}

}  // namespace

PictureItem::Picture PictureItem::with_stretch_bands(Picture picture) {
  const QImage& from = picture.image;
  if (from.isNull() || picture.stretch_length != 1 ||
      (picture.stretch_column < 0 && picture.stretch_row < 0)) {
    return picture;
  }
  const QImage source = from.format() == QImage::Format_ARGB32_Premultiplied
                            ? from
                            : from.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const bool columns = picture.stretch_column >= 0 && picture.stretch_column < source.width();
  const bool rows = picture.stretch_row >= 0 && picture.stretch_row < source.height();
  const int added_columns = columns ? stretch_band - 1 : 0;
  const int added_rows = rows ? stretch_band - 1 : 0;
  QImage widened(source.width() + added_columns, source.height() + added_rows,
                 QImage::Format_ARGB32_Premultiplied);
  widened.setDevicePixelRatio(source.devicePixelRatio());
  for (int y = 0; y < widened.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(
        source.constScanLine(unwidened(y, rows ? picture.stretch_row : -1, added_rows)));
    auto* out = reinterpret_cast<QRgb*>(widened.scanLine(y));
    for (int x = 0; x < widened.width(); ++x) {
      out[x] = in[unwidened(x, columns ? picture.stretch_column : -1, added_columns)];
    }
  }
  picture.image = std::move(widened);
  if (!columns) picture.stretch_column = -1;
  if (!rows) picture.stretch_row = -1;
  picture.stretch_length = stretch_band;
  return picture;
}

PictureItem::Recipe PictureItem::banded_recipe(qreal device_pixel_ratio) const {
  Recipe made = recipe(device_pixel_ratio);
  made.make = [make = std::move(made.make)] { return with_stretch_bands(make()); };
  return made;
}

PictureItem::PictureItem(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
}

void PictureItem::refresh() {
  dirty_ = true;
  update();
  // Most items have their size only after they are complete: their first picture then starts
  // when the frame is prepared, before the items are drawn, rather than while they are drawn.
  if (!drawn_ && isComponentComplete()) polish();
}

void PictureItem::componentComplete() {
  QQuickItem::componentComplete();
  start_first_picture();
}

void PictureItem::updatePolish() {
  QQuickItem::updatePolish();
  if (!drawn_) start_first_picture();
}

void PictureItem::start_first_picture() {
  if (width() <= 0 || height() <= 0) return;
  const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio()
                      : QGuiApplication::primaryScreen() != nullptr
                          ? QGuiApplication::primaryScreen()->devicePixelRatio()
                          : 1.0;
  Recipe first = banded_recipe(ratio);
  if (first.key == picture_key_ || (early_.valid() && first.key == early_key_)) return;
  if (auto made = made_pictures().find(kept_key(*this, first.key))) {
    picture_ = std::move(*made);
    picture_key_ = std::move(first.key);
    early_ = {};
    return;
  }
  // On the shared pool rather than a thread of its own each: a window starts dozens of these,
  // and starting and ending a thread for each costs more than a small picture does. Whichever
  // comes first, the pool or the first frame, makes the picture; the other takes it.
  struct Job {
    std::function<Picture()> make;
    std::atomic<bool> claimed{false};
    std::promise<Picture> made;
  };
  auto job = std::make_shared<Job>();
  job->make = std::move(first.make);
  std::shared_future<Picture> made = job->made.get_future().share();
  early_ = std::async(std::launch::deferred, [job, made] {
             if (!job->claimed.exchange(true)) return job->make();
             return made.get();
           }).share();
  early_key_ = std::move(first.key);
  start_on_pool([job] {
    if (job->claimed.exchange(true)) return;
    try {
      job->made.set_value(job->make());
    } catch (...) {
      job->made.set_exception(std::current_exception());
    }
  });
}

void PictureItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
  QQuickItem::geometryChange(new_geometry, old_geometry);
  if (new_geometry.size() != old_geometry.size()) {
    refresh();
  } else if (viewport_ != nullptr) {
    viewport_moved();
  }
}

void PictureItem::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) refresh();
}

void PictureItem::set_viewport(QQuickItem* viewport) {
  if (viewport_ == viewport) return;
  for (const auto& connection : viewport_connections_) disconnect(connection);
  viewport_connections_.clear();
  viewport_ = viewport;
  if (viewport != nullptr) {
    // A scrolling view says where its content is; any item, how large it is. The content
    // changing length is when this item can have moved within it.
    for (const char* signal :
         {"widthChanged()", "heightChanged()", "contentXChanged()", "contentYChanged()",
          "contentWidthChanged()", "contentHeightChanged()"}) {
      const QMetaObject* type = viewport->metaObject();
      const int index = type->indexOfSignal(signal);
      if (index < 0) continue;
      viewport_connections_.push_back(
          connect(viewport, type->method(index), this,
                  metaObject()->method(metaObject()->indexOfSlot("viewport_moved()"))));
    }
  }
  update();
  emit viewportChanged();
}

void PictureItem::viewport_moved() {
  QQuickWindow* view = window();
  if (view == nullptr || picture_.image.isNull() || dirty_) return;
  const qreal ratio = view->effectiveDevicePixelRatio();
  const auto [columns, rows] = laid_out(picture_, size() * ratio);
  if (shown_in(*this, viewport_, columns, rows, ratio) != built_) update();
}

QSGNode* PictureItem::updatePaintNode(QSGNode* old_node, UpdatePaintNodeData*) {
  drawn_ = true;
  auto* node = static_cast<PictureNode*>(old_node);
  QQuickWindow* view = window();
  const qreal ratio = view != nullptr ? view->effectiveDevicePixelRatio() : 1.0;
  if (dirty_ && view != nullptr) {
    Recipe wanted = banded_recipe(ratio);
    if (wanted.key != picture_key_) {
      const std::string kept = kept_key(*this, wanted.key);
      const bool early = early_.valid() && early_key_ == wanted.key;
      if (early) {
        picture_ = early_.get();
      } else if (auto made = made_pictures().find(kept)) {
        picture_ = std::move(*made);
      } else {
        picture_ = wanted.make();
      }
      made_pictures().keep(kept, picture_);
      picture_key_ = std::move(wanted.key);
    }
    early_ = {};
    dirty_ = false;
  }
  if (view == nullptr || picture_.image.isNull() || width() <= 0 || height() <= 0) {
    delete node;
    return nullptr;
  }
  if (node == nullptr) node = new PictureNode;
  // The old texture goes only once no slice refers to it any more.
  std::unique_ptr<QSGTexture> old_texture;
  if (!node->texture || node->image_key != picture_.image.cacheKey()) {
    old_texture = std::move(node->texture);
    node->texture.reset(view->createTextureFromImage(picture_.image));
    node->image_key = picture_.image.cacheKey();
  }

  const auto [columns, rows] = laid_out(picture_, size() * ratio);
  built_ = shown_in(*this, viewport_, columns, rows, ratio);
  // The repeated band of both the column and the row is one pixel's colour.
  const QRgb band_pixel = picture_.stretch_column >= 0 && picture_.stretch_row >= 0
                              ? picture_.image.pixel(picture_.stretch_column, picture_.stretch_row)
                              : 0;
  std::size_t laid = 0;
  QSGNode* slice = node->firstChild();
  // The slice at `laid` as a node of the kind wanted: the one there if it is of that kind, else
  // a new one put in its place. A new node joins the tree only once it is complete: the renderer
  // reads it on joining.
  const auto place = [&](bool fill, const std::function<QSGNode*(QSGNode*)>& set) {
    if (slice != nullptr && node->fills[laid] == fill) {
      set(slice);
      slice = slice->nextSibling();
    } else {
      QSGNode* made = set(nullptr);
      if (slice != nullptr) {
        node->insertChildNodeBefore(made, slice);
        QSGNode* replaced = slice;
        slice = slice->nextSibling();
        node->removeChildNode(replaced);
        delete replaced;
        node->fills[laid] = fill;
      } else {
        node->appendChildNode(made);
        node->fills.push_back(fill);
      }
    }
    ++laid;
  };
  for (int r = built_.first_row; r <= built_.last_row; ++r) {
    const Segment& row = rows[static_cast<std::size_t>(r)];
    for (int c = built_.first_column; c <= built_.last_column; ++c) {
      const Segment& column = columns[static_cast<std::size_t>(c)];
      const QRectF target(column.to / ratio, row.to / ratio, column.to_length / ratio,
                          row.to_length / ratio);
      if (row.band && column.band) {
        // Under a long card this is most of the picture: a plain fill draws it faster than a
        // stretched slice, and a clear one needs nothing drawn.
        if (qAlpha(band_pixel) == 0) continue;
        place(true, [&](QSGNode* old) -> QSGNode* {
          auto* fill =
              old != nullptr ? static_cast<QSGRectangleNode*>(old) : view->createRectangleNode();
          fill->setRect(target);
          fill->setColor(QColor::fromRgba(qUnpremultiply(band_pixel)));
          return fill;
        });
        continue;
      }
      place(false, [&](QSGNode* old) -> QSGNode* {
        auto* image = old != nullptr ? static_cast<QSGImageNode*>(old) : view->createImageNode();
        image->setTexture(node->texture.get());
        // A repeated band is the same pixels all along, which nearest filtering gives exactly;
        // a software renderer then scales it by copying rather than by filtering every pixel,
        // which matters under a long card's shadow.
        const bool repeated = row.repeated || column.repeated;
        image->setFiltering(picture_.smooth && !repeated ? QSGTexture::Linear
                                                         : QSGTexture::Nearest);
        image->setSourceRect(QRectF(column.from, row.from, column.from_length, row.from_length));
        image->setRect(target);
        return image;
      });
    }
  }
  while (slice != nullptr) {
    QSGNode* extra = slice;
    slice = slice->nextSibling();
    node->removeChildNode(extra);
    delete extra;
  }
  node->fills.resize(laid);
  return node;
}

}  // namespace quillmark::app
