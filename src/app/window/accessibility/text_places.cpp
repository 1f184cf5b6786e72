#include "app/window/accessibility/text_places.hpp"

#include <algorithm>
#include <memory>

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QQuickItem>

#include "app/window/accessibility/character_places.hpp"
#include "app/window/accessibility/whole_text.hpp"
#include "app/window/text/text_window.hpp"

namespace quillmark::app {

// Named as the file is: its batch of the unity build sees the other files' helpers.
namespace text_places {
namespace {

// AT-SPI's coordinate types (its CoordType).
enum Coordinates : uint { Screen = 0, Window = 1, Parent = 2 };

// Where the coordinates asked for start, on the screen: the window's as the bridge places
// every element in its window (the window element's place), the parent element's place.
QPoint origin(QAccessibleInterface* face, uint coordinates) {
  if (coordinates == Parent) {
    QAccessibleInterface* parent = face->parent();
    return parent != nullptr ? parent->rect().topLeft() : QPoint();
  }
  if (coordinates != Window) return {};
  for (QAccessibleInterface* up = face->parent(); up != nullptr; up = up->parent()) {
    if (up->role() == QAccessible::Window) return up->rect().topLeft();
  }
  return {};
}

QList<QVariant> place_reply(QAccessibleInterface* face, const QRect& place, uint coordinates) {
  // No place is none in any coordinates.
  if (place.isNull()) return {0, 0, 0, 0};
  const QRect in = place.translated(-origin(face, coordinates));
  return {in.x(), in.y(), in.width(), in.height()};
}

}  // namespace
}  // namespace text_places

bool answer_text_places(QAccessibleInterface* face, const QDBusMessage& message,
                        const QDBusConnection& connection) {
  const QString& member = message.member();
  const bool character = member == QLatin1String("GetCharacterExtents");
  const bool range = member == QLatin1String("GetRangeExtents");
  const bool point = member == QLatin1String("GetOffsetAtPoint");
  if (!character && !range && !point) return false;
  auto* input = qobject_cast<QQuickItem*>(face->object());
  QAccessibleTextInterface* own = face->textInterface();
  if (input == nullptr || own == nullptr || !places_characters(input)) return false;
  const QList<QVariant> arguments = message.arguments();
  const auto number = [&arguments](int at) { return arguments.value(at).toInt(); };

  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  QAccessibleTextInterface* text = whole != nullptr ? whole.get() : own;
  if (character) {
    return connection.send(message.createReply(text_places::place_reply(
        face, text->characterRect(number(0)), arguments.value(1).toUInt())));
  }
  if (point) {
    const QPoint at =
        QPoint(number(0), number(1)) + text_places::origin(face, arguments.value(2).toUInt());
    return connection.send(message.createReply(QVariant(text->offsetAtPoint(at))));
  }
  // Only the part a window holds has places: the stretch is cut to it. An end before the start
  // (-1 too, as a GTK text takes it) is no stretch.
  const TextWindow* window = TextWindow::windowing(input);
  const int start = window != nullptr ? window->offset() : 0;
  const int from = std::max(number(0), start) - start;
  const int to = std::min(number(1), start + own->characterCount()) - start;
  return connection.send(message.createReply(text_places::place_reply(
      face, range_place(input, *own, from, to), arguments.value(2).toUInt())));
}

}  // namespace quillmark::app
