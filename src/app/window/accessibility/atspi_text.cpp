#include "app/window/accessibility/atspi_text.hpp"

#include <optional>

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include "app/window/accessibility/bridge_events.hpp"
#include "app/window/accessibility/text_attributes.hpp"
#include "app/window/accessibility/text_boundaries.hpp"
#include "app/window/accessibility/text_editing.hpp"
#include "app/window/accessibility/text_places.hpp"
#include "app/window/text/text_window.hpp"
#include "app/window/accessibility/tree_arrivals.hpp"
#include "app/window/accessibility/whole_text.hpp"

namespace quillmark::app {

namespace {

const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// AT-SPI's text boundaries (its TextBoundaryType), in its order; any other number a character.
Boundary boundary(uint atspi) {
  return atspi <= static_cast<uint>(Boundary::LineEnd) ? static_cast<Boundary>(atspi)
                                                       : Boundary::Char;
}

CaretSender caret_sender = nullptr;
QAccessible::UpdateHandler handed_on = nullptr;  // a handler installed before this one
QPointer<QObject> caret_input;                   // whose caret moved last, to be told
bool caret_due = false;
QPointer<QObject> told_input;
int told_caret = -1;

// Whether the caret of `input` moving to `caret` is news, not the move told last; from now on
// it is the move told last.
bool new_move(QObject* input, int caret) {
  if (told_input == input && told_caret == caret) return false;
  told_input = input;
  told_caret = caret;
  return true;
}

// The held inputs: how many holds each, and whether Qt told a move of its caret meanwhile.
struct Hold {
  QPointer<QObject> input;  // gone when the steps took the input away
  int depth = 0;
  bool moved = false;
};
QHash<const QObject*, Hold>& holds() {
  static QHash<const QObject*, Hold> by_input;
  return by_input;
}

// Tells the caret of a windowed input (or one that was) in the whole text's positions, if it moved.
void tell_whole_caret(QObject* input) {
  QAccessibleInterface* face =
      input != nullptr ? QAccessible::queryAccessibleInterface(input) : nullptr;
  if (face == nullptr || face->textInterface() == nullptr || caret_sender == nullptr ||
      !holds_keyboard(input)) {
    return;
  }
  // A window given up meanwhile: the input's own position is the whole text's.
  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  const int caret = whole != nullptr ? whole->cursorPosition() : face->textInterface()->cursorPosition();
  if (new_move(input, caret)) caret_sender(input, caret);
}

void tell_caret() {
  caret_due = false;
  tell_whole_caret(caret_input);
}

void hand_on(QAccessibleEvent* event);

void take_event(QAccessibleEvent* event) {
  watch_arrivals(event);
  // An element takes the keyboard only once it is told standing where it stands.
  if (event->type() == QAccessible::Focus) tell_arrivals();
  if (!tells_what_is_so(event)) return;
  if (tell_name_change(event)) return;
  if (hold_fall(event, hand_on)) return;
  if (event->type() == QAccessible::TextCaretMoved && TextWindow::windowing(event->object()) != nullptr) {
    // A part brought in or given back moves the input's caret in its document, not in the text;
    // what the view does with a key comes after Qt's event: the caret is told once all is done.
    caret_input = event->object();
    if (!caret_due) {
      caret_due = true;
      QTimer::singleShot(0, qApp, tell_caret);
    }
    return;
  }
  if (event->type() == QAccessible::TextCaretMoved) {
    if (const auto held = holds().find(event->object()); held != holds().end()) {
      held->moved = true;
      return;
    }
  }
  // A one-line input tells each move twice, once itself and once through its attached
  // properties: the move is told once.
  if (event->type() == QAccessible::TextCaretMoved &&
      !new_move(event->object(),
                static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition())) {
    return;
  }
  hand_on(event);
}

void hand_on(QAccessibleEvent* event) {
  if (handed_on != nullptr) {
    handed_on(event);
    return;
  }
  // Qt gives a table its model's change before any handler, and the bridge takes no notice of
  // it: passed on again it would reach the table twice.
  if (event->type() == QAccessible::TableModelChanged) return;
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(take_event);
}

}  // namespace

void watch_caret_events(CaretSender send) {
  caret_sender = send;
  const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(take_event);
  if (before != take_event) handed_on = before;
}

void hold_caret_events(QObject* input) {
  if (input == nullptr) return;
  Hold& hold = holds()[input];
  hold.input = input;
  ++hold.depth;
}

void release_caret_events(QObject* input) {
  const auto held = holds().find(input);
  if (held == holds().end() || --held->depth > 0) return;
  const bool moved = held->moved && !held->input.isNull();
  holds().erase(held);
  // Only an input whose move Qt told has the interface already: asking made it now.
  if (!moved || !QAccessible::isActive()) return;
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  if (face == nullptr || face->textInterface() == nullptr) return;
  QAccessibleTextCursorEvent told(input, face->textInterface()->cursorPosition());
  take_event(&told);
}

void tell_caret_now(QObject* input) {
  if (input == nullptr) return;
  if (TextWindow::windowing(input) != nullptr) {
    tell_whole_caret(input);
    return;
  }
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  if (face == nullptr || face->textInterface() == nullptr) return;
  QAccessibleTextCursorEvent event(input, face->textInterface()->cursorPosition());
  QAccessible::updateAccessibility(&event);
}

bool answer_text(QAccessibleInterface* face, const QDBusMessage& message,
                 const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  const bool property = message.interface() == kProperties;
  if (!property && message.interface() != kText) return false;
  const QList<QVariant> arguments = message.arguments();
  if (property && (message.member() != QLatin1String("Get") || arguments.value(0).toString() != kText))
    return false;
  const auto number = [&arguments](int at) { return arguments.value(at).toInt(); };
  const QString& member = message.member();

  // The pieces by boundary of every text, which Qt's bridge answers by Qt's kinds, not AT-SPI's,
  // and can answer with a walk that never ends; and its characters, a line break as "\n".
  if (!property && face->textInterface() != nullptr) {
    const bool at = member == QLatin1String("GetTextAtOffset");
    const bool before = member == QLatin1String("GetTextBeforeOffset");
    if (at || before || member == QLatin1String("GetTextAfterOffset")) {
      const TextPiece piece = read_piece(face, number(0), boundary(arguments.value(1).toUInt()),
                                         at ? Around::At : before ? Around::Before : Around::After);
      return connection.send(message.createReply(QList<QVariant>{piece.text, piece.start, piece.end}));
    }
    if (member == QLatin1String("GetCharacterAtOffset")) {
      return connection.send(
          message.createReply(QVariant(static_cast<int>(read_character(face, number(0))))));
    }
    // -1: to the end.
    if (member == QLatin1String("GetText"))
      return connection.send(message.createReply(QVariant(read_text(face, number(0), number(1)))));
    if (answer_attribute_run(face, message, connection)) return true;
    if (answer_text_places(face, message, connection)) return true;
    // Setting the selection or the caret, of every text: the bridge answers success and does
    // nothing. A text input holds one selection; any other text none that can be set.
    std::optional<bool> done;
    if (member == QLatin1String("SetSelection")) {
      done = number(0) == 0 && select_text(face, number(1), number(2));
    } else if (member == QLatin1String("AddSelection")) {
      done = !has_selection(face) && select_text(face, number(0), number(1));
    } else if (member == QLatin1String("RemoveSelection")) {
      done = number(0) == 0 && end_selection(face);
    } else if (member == QLatin1String("SetCaretOffset")) {
      done = select_text(face, number(0), number(0));
    }
    if (done.has_value()) return connection.send(message.createReply(QVariant(*done)));
  }

  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  if (whole == nullptr) return false;

  if (property) {
    const QString name = arguments.value(1).toString();
    int value = 0;
    if (name == QLatin1String("CharacterCount")) {
      value = whole->characterCount();
    } else if (name == QLatin1String("CaretOffset")) {
      value = whole->cursorPosition();
    } else {
      return false;
    }
    return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
  }

  QList<QVariant> reply;
  if (member == QLatin1String("GetNSelections")) {
    reply << whole->selectionCount();
  } else if (member == QLatin1String("GetSelection")) {
    int start = 0;
    int end = 0;
    whole->selection(number(0), &start, &end);
    if (start < 0) start = end = whole->cursorPosition();
    reply << start << end;
  } else {
    return false;
  }
  return connection.send(message.createReply(reply));
}

}  // namespace quillmark::app
