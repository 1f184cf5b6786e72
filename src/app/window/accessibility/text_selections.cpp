#include "app/window/accessibility/text_selections.hpp"

#include <memory>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHash>
#include <QMetaMethod>
#include <QTimer>

#include "app/window/accessibility/accessible_items.hpp"
#include "app/window/accessibility/atspi_states.hpp"
#include "app/window/accessibility/atspi_text.hpp"
#include "app/window/accessibility/whole_text.hpp"

namespace quillmark::app {

namespace {

// Each watched input's watch, by the input (not its child: Qt Quick finds an input's
// `Accessible` object as its newest child).
QHash<const QObject*, SelectionWatch*>& selection_watches() {
  static QHash<const QObject*, SelectionWatch*> by_input;
  return by_input;
}

SelectionWatch* selection_watch_of(const QObject* input) {
  return selection_watches().value(input);
}

void watch_selection(QObject* input) {
  if (input == nullptr || selection_watch_of(input) != nullptr) return;
  selection_watches().insert(input, new SelectionWatch(input));
  QObject::connect(input, &QObject::destroyed, input,
                   [input] { delete selection_watches().take(input); });
}

struct Selection {
  int start = -1;
  int end = -1;
  int caret = -1;
};

// The selection of `input` in its Text interface's positions (the whole text's when windowed),
// the caret at both ends when nothing is selected; and the caret.
Selection selection_of(QObject* input) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  if (face == nullptr || face->textInterface() == nullptr) return {};
  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  QAccessibleTextInterface* text = whole != nullptr ? whole.get() : face->textInterface();
  Selection now;
  now.caret = text->cursorPosition();
  if (text->selectionCount() > 0) text->selection(0, &now.start, &now.end);
  if (now.start < 0 || now.start == now.end) now.start = now.end = now.caret;
  return now;
}

}  // namespace

SelectionWatch::SelectionWatch(QObject* input) : input_(input) {
  const Selection now = selection_of(input);
  start_ = now.start;
  end_ = now.end;
  caret_ = now.caret;
  const QMetaObject* own = input->metaObject();
  const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("look_soon()"));
  for (const char* signal : {"selectionStartChanged()", "selectionEndChanged()"}) {
    const int index = own->indexOfSignal(signal);
    if (index >= 0) connect(input, own->method(index), this, slot);
  }
}

void SelectionWatch::look_soon() {
  if (due_) return;
  due_ = true;
  QTimer::singleShot(0, this, [this] { look(); });
}

void SelectionWatch::look() {
  due_ = false;
  if (input_ == nullptr || !QAccessible::isActive()) return;
  const Selection now = selection_of(input_);
  const bool moved = now.caret != caret_;
  // A caret moving with nothing selected is the caret's news, not the selection's.
  const bool news =
      (now.start != start_ || now.end != end_) && !(now.start == now.end && start_ == end_);
  start_ = now.start;
  end_ = now.end;
  caret_ = now.caret;
  if (!news) return;
  // A multi-line input selecting all moves its caret to the end without a word of it: told
  // first, as a caret moving with a selection is (a move told already is not told again).
  if (moved) tell_caret_now(input_);
  send_object_event(input_, QStringLiteral("TextSelectionChanged"), QString(), now.start, now.end,
                    QString());
}

void selection_may_have_changed(QObject* input) {
  if (SelectionWatch* watch = selection_watch_of(input)) watch->look_soon();
}

void install_selection_watch() { when_text_input_met(&watch_selection); }

}  // namespace quillmark::app
