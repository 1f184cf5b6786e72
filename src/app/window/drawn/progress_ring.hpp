#pragma once
// A progress ring (the focus timer's, the grade form's score): a full track and, over it, the
// arc of the part done, from the top clockwise with round ends. Drawn in C++ because the
// toolkit's SVG arcs misdraw; only a new progress, colour or size makes a new picture, so a tick
// that moves the arc redraws the ring alone.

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
  // The centre line's radius; below 0 the circle fills the box, half a stroke in from its sides.
  Q_PROPERTY(qreal radius READ radius WRITE set_radius NOTIFY changed)
  // The track drawn as eight 45° quadratic curves, each through the meeting point of the
  // tangents at its ends, rather than as a true circle: a little outside it between the eighths.
  Q_PROPERTY(bool quadraticTrack READ quadratic_track WRITE set_quadratic_track NOTIFY changed)

 public:
  explicit ProgressRing(QQuickItem* parent = nullptr);

  qreal progress() const { return progress_; }
  qreal stroke() const { return shape_.stroke; }
  QColor track_color() const { return track_; }
  QColor arc_color() const { return arc_; }
  qreal radius() const { return shape_.radius; }
  bool quadratic_track() const { return shape_.quadratic_track; }
  void set_progress(qreal progress);
  void set_stroke(qreal stroke);
  void set_track_color(const QColor& color);
  void set_arc_color(const QColor& color);
  void set_radius(qreal radius);
  void set_quadratic_track(bool quadratic);

  // How the ring is drawn, beside its progress: the stroke, the centre line's radius (below 0,
  // the box's) and the track's curves.
  struct Shape {
    qreal stroke = 11;
    qreal radius = -1;
    bool quadratic_track = false;
  };

  // The ring of `side` logical pixels at `ratio` device pixels to one, centred in it. The arc is
  // left out up to 0.05 % and closed from 99.95 %, so a rounding step never shows a dot or a gap;
  // between, it sweeps its share of the turn to the fraction of a degree.
  static QImage ring_image(qreal side, qreal ratio, qreal progress, const Shape& shape,
                           QColor track, QColor arc);

 signals:
  void changed();

 private:
  Recipe recipe(qreal device_pixel_ratio) const override;

  qreal progress_ = 0;
  Shape shape_;
  QColor track_{Qt::transparent};
  QColor arc_{Qt::transparent};
};

}  // namespace quillmark::app
