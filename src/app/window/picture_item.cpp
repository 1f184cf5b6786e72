#include "app/window/picture_item.hpp"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/ui_thread.hpp"

namespace quillmark::app {

namespace {

// The item's node: the picture's one texture and one image node per slice of the picture.
class PictureNode : public QSGNode {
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
};

// A run of picture pixels and where it lands, along one axis, in device pixels.
struct Segment {
  qreal from = 0;
  qreal from_length = 0;
  qreal to = 0;
  qreal to_length = 0;
  bool repeated = false;  // the band of identical pixels, stretched or shrunk to fill
};

// Stretched further than this, a band would have one picture pixel span more than 256 device
// pixels, where the software renderer leaves its fixed-point path for a division per pixel; a
// longer run is laid as several pieces instead.
constexpr qreal longest_piece = PictureItem::stretch_band * 128.0;

std::vector<Segment> segments(int length, int stretch, int band, qreal target) {
  if (stretch < 0 || band < 1 || stretch + band > length) {
    return {{0, qreal(length), 0, target, false}};
  }
  const qreal after = length - stretch - band;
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
    out.push_back({qreal(stretch), qreal(band), from, to - from, to - from != band});
  }
  if (after > 0) out.push_back({qreal(stretch + band), after, stretch + middle, after, false});
  return out;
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
  if (new_geometry.size() != old_geometry.size()) refresh();
}

void PictureItem::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) refresh();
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

  const auto columns = segments(picture_.image.width(), picture_.stretch_column,
                                picture_.stretch_length, width() * ratio);
  const auto rows = segments(picture_.image.height(), picture_.stretch_row,
                             picture_.stretch_length, height() * ratio);
  const int slices = static_cast<int>(columns.size() * rows.size());
  while (node->childCount() > slices) {
    QSGNode* last = node->lastChild();
    node->removeChildNode(last);
    delete last;
  }
  auto* slice = static_cast<QSGImageNode*>(node->firstChild());
  for (const Segment& row : rows) {
    for (const Segment& column : columns) {
      // A new slice joins the tree only once it is complete: the renderer reads it on joining.
      QSGImageNode* joining = slice == nullptr ? view->createImageNode() : nullptr;
      QSGImageNode* target = joining != nullptr ? joining : slice;
      target->setTexture(node->texture.get());
      // A repeated band is the same pixels all along, which nearest filtering gives exactly; a
      // software renderer then scales it by copying rather than by filtering every pixel,
      // which matters under a long card's shadow.
      const bool repeated = row.repeated || column.repeated;
      target->setFiltering(picture_.smooth && !repeated ? QSGTexture::Linear : QSGTexture::Nearest);
      target->setSourceRect(QRectF(column.from, row.from, column.from_length, row.from_length));
      target->setRect(QRectF(column.to / ratio, row.to / ratio, column.to_length / ratio,
                             row.to_length / ratio));
      if (joining != nullptr) {
        node->appendChildNode(joining);
      } else {
        slice = static_cast<QSGImageNode*>(slice->nextSibling());
      }
    }
  }
  return node;
}

}  // namespace quillmark::app
