#include "app/window/text_selections.hpp"

#include <memory>
#include <utility>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHash>
#include <QMetaMethod>
#include <QTimer>

#include "app/window/accessible_items.hpp"
#include "app/window/atspi_states.hpp"
#include "app/window/whole_text.hpp"

namespace quillmark::app {

namespace {

bool is_text_input(const QObject* object) {
  return object->inherits("QQuickTextInput") || object->inherits("QQuickTextEdit");
}

// Each watched input's watch, by the input (not its child: Qt Quick finds an input's
// `Accessible` object as its newest child).
QHash<const QObject*, SelectionWatch*>& watches() {
  static QHash<const QObject*, SelectionWatch*> by_input;
  return by_input;
}

SelectionWatch* watch_of(const QObject* input) { return watches().value(input); }

void watch(QObject* input) {
  if (input == nullptr || watch_of(input) != nullptr) return;
  watches().insert(input, new SelectionWatch(input));
  QObject::connect(input, &QObject::destroyed, input, [input] { delete watches().take(input); });
}

// The selection of `input` in its Text interface's positions (the whole text's when windowed);
// the caret at both ends when nothing is selected.
std::pair<int, int> selection_of(QObject* input) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  if (face == nullptr || face->textInterface() == nullptr) return {-1, -1};
  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  QAccessibleTextInterface* text = whole != nullptr ? whole.get() : face->textInterface();
  int start = -1;
  int end = -1;
  if (text->selectionCount() > 0) text->selection(0, &start, &end);
  if (start < 0 || start == end) start = end = text->cursorPosition();
  return {start, end};
}

QAccessibleInterface* watch_factory(const QString&, QObject* object) {
  // A moment later, as the change watch does: the interface is being made now.
  if (object != nullptr && is_text_input(object)) {
    QTimer::singleShot(0, object, [object] { watch(object); });
  }
  return nullptr;  // the interface itself is another factory's
}

}  // namespace

SelectionWatch::SelectionWatch(QObject* input) : input_(input) {
  std::tie(start_, end_) = selection_of(input);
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
  const auto [start, end] = selection_of(input_);
  // A caret moving with nothing selected is the caret's news, not the selection's.
  const bool none = start == end && start_ == end_;
  if ((start == start_ && end == end_) || none) {
    start_ = start;
    end_ = end;
    return;
  }
  start_ = start;
  end_ = end;
  send_object_event(input_, QStringLiteral("TextSelectionChanged"), QString(), start, end,
                    QString());
}

void selection_may_have_changed(QObject* input) {
  if (SelectionWatch* watch = watch_of(input)) watch->look_soon();
}

void install_selection_watch() { install_accessible_factory(&watch_factory); }

}  // namespace quillmark::app
