#include "app/window/accessibility/character_places.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include <QAccessibleTextInterface>
#include <QFont>
#include <QFontMetricsF>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/window/accessibility/accessible_items.hpp"

namespace quillmark::app {

// Named as the file is: its batch of the unity build sees the other files' helpers.
namespace character_places {
namespace {

bool multi_line(const QObject* input) { return input->inherits("QQuickTextEdit"); }

// The caret's place before the character at `position`, in the input's own coordinates.
QRectF caret_at(const QQuickItem* input, int position) {
  QRectF place;
  QMetaObject::invokeMethod(const_cast<QQuickItem*>(input), "positionToRectangle",
                            Qt::DirectConnection, Q_RETURN_ARG(QRectF, place),
                            Q_ARG(int, position));
  return place;
}

bool line_break(QChar c) {
  return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The characters from `from` to `to` of the input, each in its own coordinates: from the caret's
// place before it to the one after it on its line; the last of a wrapped line (whose next place
// is on the next line) as wide as it is drawn; a line break as wide as nothing.
class Boxes {
 public:
  Boxes(const QQuickItem* input, const QAccessibleTextInterface& text, int from, int to)
      : input_(input), from_(from), chars_(text.text(from, to)) {}

  // Whether the character at `offset` is the last of its line (the text's end too).
  bool ends_line(int offset) {
    const qsizetype in = offset - from_;
    if (in >= chars_.size() || line_break(chars_.at(in))) return true;
    return qAbs(caret(offset + 1).top() - caret(offset).top()) >= 1.0;
  }

  QRectF operator()(int offset) {
    const qsizetype in = offset - from_;
    const QRectF before = caret(offset);
    if (in >= chars_.size() || line_break(chars_.at(in)))
      return {before.x(), before.y(), 0, before.height()};
    // A character of two units is one place, from its first to past its second.
    if (chars_.at(in).isLowSurrogate() && in > 0) return (*this)(offset - 1);
    const int next =
        chars_.at(in).isHighSurrogate() && in + 1 < chars_.size() ? offset + 2 : offset + 1;
    const QRectF after = caret(next);
    if (after.isValid() && qAbs(after.top() - before.top()) < 1.0) {
      const qreal left = std::min(before.x(), after.x());
      return {left, before.y(), std::max(before.x(), after.x()) - left, before.height()};
    }
    const QFontMetricsF metrics(input_->property("font").value<QFont>());
    return {before.x(), before.y(), metrics.horizontalAdvance(chars_.mid(in, next - offset)),
            before.height()};
  }

 private:
  // Read once each: a box asks for the places on both of its sides.
  QRectF caret(int offset) {
    const auto at = static_cast<std::size_t>(offset - from_);
    if (carets_.size() <= at) carets_.resize(at + 1);
    if (!carets_[at].has_value()) carets_[at] = caret_at(input_, offset);
    return *carets_[at];
  }

  const QQuickItem* input_;
  int from_;
  QString chars_;
  std::vector<std::optional<QRectF>> carets_;
};

// `box` cut to `view` as far as it lies in it (touching the view's edge is not lying in it,
// unless the box is as wide or as tall as nothing); none where it lies outside.
std::optional<QRect> cut(const QRect& box, const QRect& view) {
  const int left = std::max(box.x(), view.x());
  const int right = std::min(box.x() + box.width(), view.x() + view.width());
  const int top = std::max(box.y(), view.y());
  const int bottom = std::min(box.y() + box.height(), view.y() + view.height());
  const bool across = box.width() > 0 ? right > left : left <= right;
  const bool down = box.height() > 0 ? bottom > top : top <= bottom;
  if (!across || !down) return std::nullopt;
  return QRect(left, top, right - left, bottom - top);
}

QRect view_of(const QQuickItem* up) {
  return screen_rect(up, QRectF(0, 0, up->width(), up->height()));
}

// `box` of the input on the screen, in whole pixels.
QRect mapped(const QQuickItem* input, const QRectF& box) {
  const QPoint origin = input->window()->mapToGlobal(QPoint(0, 0));
  const QPointF top_left = input->mapToScene(box.topLeft());
  const QPointF bottom_right = input->mapToScene(box.bottomRight());
  const QPoint from(qRound(top_left.x()), qRound(top_left.y()));
  return {origin + from,
          QSize(qRound(bottom_right.x()) - from.x(), qRound(bottom_right.y()) - from.y())};
}

// `box` of the input on the screen, cut to the views that clip it as the input's place is.
QRect on_screen(const QQuickItem* input, const QRectF& box) {
  QRect shown = mapped(input, box);
  for (const QQuickItem* up = input; up != nullptr; up = up->parentItem()) {
    if (!up->clip()) continue;
    const std::optional<QRect> within = cut(shown, view_of(up));
    if (!within.has_value()) break;  // out of that view: its place beside it stays
    shown = *within;
  }
  return shown;
}

bool on_show(const QQuickItem* input) {
  return input != nullptr && input->window() != nullptr && is_shown(input) &&
         !qFuzzyIsNull(input->opacity());
}

// As the places told are whole pixels, so the point is looked for in them.
bool holds(const QRect& box, const QPoint& point) {
  return point.x() >= box.x() && point.x() < box.x() + box.width() && point.y() >= box.y() &&
         point.y() < box.y() + box.height();
}

}  // namespace
}  // namespace character_places

bool places_characters(const QObject* object) {
  return object != nullptr &&
         (object->inherits("QQuickTextInput") || character_places::multi_line(object));
}

QRect character_place(const QQuickItem* input, const QAccessibleTextInterface& text, int offset) {
  const int count = text.characterCount();
  if (!character_places::on_show(input) || offset < 0 || offset > count) return {};
  character_places::Boxes boxes(input, text, std::max(offset - 1, 0), std::min(offset + 2, count));
  return character_places::on_screen(input, boxes(offset));
}

QRect range_place(const QQuickItem* input, const QAccessibleTextInterface& text, int from, int to) {
  const int count = text.characterCount();
  from = std::max(from, 0);
  to = std::min(to, count);
  if (!character_places::on_show(input) || from >= to) return {};
  character_places::Boxes boxes(input, text, from, std::min(to + 1, count));
  QRectF around = boxes(from);
  for (int offset = from + 1; offset < to; ++offset) {
    const QRectF box = boxes(offset);
    const qreal left = std::min(around.left(), box.left());
    const qreal top = std::min(around.top(), box.top());
    around = QRectF(left, top, std::max(around.right(), box.right()) - left,
                    std::max(around.bottom(), box.bottom()) - top);
  }
  return character_places::on_screen(input, around);
}

int character_at(const QQuickItem* input, const QAccessibleTextInterface& text,
                 const QPoint& screen) {
  if (!character_places::on_show(input)) return -1;
  // A character a view hides is not drawn there.
  for (const QQuickItem* up = input; up != nullptr; up = up->parentItem()) {
    if (up->clip() && !character_places::view_of(up).contains(screen)) return -1;
  }
  // The middle of the pixel: its place told is a line's or character's edge rounded.
  const QPointF point = input->mapFromScene(
      QPointF(screen - input->window()->mapToGlobal(QPoint(0, 0))) + QPointF(0.5, 0.5));
  const int count = text.characterCount();
  int from = 0;
  int to = count;
  if (character_places::multi_line(input)) {
    // The caret's place nearest the point lies on one side of the character drawn there.
    int near = -1;
    QMetaObject::invokeMethod(const_cast<QQuickItem*>(input), "positionAt", Qt::DirectConnection,
                              Q_RETURN_ARG(int, near), Q_ARG(qreal, point.x()),
                              Q_ARG(qreal, point.y()));
    from = std::clamp(near - 1, 0, count);
    to = std::clamp(near + 2, 0, count);
  }
  character_places::Boxes boxes(input, text, from, std::min(to + 1, count));
  for (int offset = from; offset < to; ++offset) {
    if (character_places::holds(character_places::mapped(input, boxes(offset)), screen))
      return offset;
  }
  if (!character_places::multi_line(input)) return -1;
  // Past a line's end, as a GTK text view answers: the line's last place (its line break, the
  // text's end or the space a wrapped line ends in), whose line a screen reader's mouse review
  // reads.
  for (int offset = std::min(to, count); offset >= from; --offset) {
    const QRect box = character_places::mapped(input, boxes(offset));
    if (boxes.ends_line(offset) && screen.y() >= box.y() && screen.y() < box.y() + box.height() &&
        screen.x() >= box.x() + box.width()) {
      return offset;
    }
  }
  return -1;
}

}  // namespace quillmark::app
