#pragma once
// The focus timer's ring: a full track and, over it, the arc of the part done, from the top
// clockwise with round ends. Drawn in C++ because the toolkit's SVG arcs misdraw; only a new
// progress, colour or size makes a new picture, so a tick that moves the arc redraws the ring
// alone.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>

#include "app/window/drawn/picture_item.hpp"

namespace quillmark::app {

class ProgressRing : public quillmark::app::PictureItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal progress READ progress WRITE set_progress NOTIFY changed)
  Q_PROPERTY(qreal stroke READ stroke WRITE set_stroke NOTIFY changed)
  Q_PROPERTY(QColor trackColor READ track_color WRITE set_track_color NOTIFY changed)
  Q_PROPERTY(QColor arcColor READ arc_color WRITE set_arc_color NOTIFY changed)

 public:
  explicit ProgressRing(QQuickItem* parent = nullptr);

  qreal progress() const { return progress_; }
  qreal stroke() const { return stroke_; }
  QColor track_color() const { return track_; }
  QColor arc_color() const { return arc_; }
  void set_progress(qreal progress);
  void set_stroke(qreal stroke);
  void set_track_color(const QColor& color);
  void set_arc_color(const QColor& color);

  // The ring of `side` logical pixels at `ratio` device pixels to one. The arc is left out up to
  // 0.05 % and closed from 99.95 %, so a rounding step never shows a dot or a gap.
  static QImage ring_image(qreal side, qreal ratio, qreal progress, qreal stroke, QColor track,
                           QColor arc);

 signals:
  void changed();

 private:
  Recipe recipe(qreal device_pixel_ratio) const override;

  qreal progress_ = 0;
  qreal stroke_ = 11;
  QColor track_{Qt::transparent};
  QColor arc_{Qt::transparent};
};

}  // namespace quillmark::app
