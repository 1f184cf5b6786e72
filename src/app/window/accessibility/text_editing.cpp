#include "app/window/accessibility/text_editing.hpp"

#include <algorithm>
#include <memory>

#include <QAccessible>
#include <QMetaObject>
#include <QQuickItem>
#include <QVariant>

#include "app/window/accessibility/accessible_items.hpp"
#include "app/window/accessibility/text_boundaries.hpp"
#include "app/window/accessibility/whole_text.hpp"

namespace quillmark::app {

namespace {

QQuickItem* input_item(QAccessibleInterface* face) {
  if (face == nullptr || !face->isValid() || face->textInterface() == nullptr) return nullptr;
  auto* item = qobject_cast<QQuickItem*>(face->object());
  // A hidden input keeps its place on the bus for a screen reader that met it while it showed.
  return item != nullptr && is_text_input(item) && is_shown(item) ? item : nullptr;
}

bool has_function(const QObject* item, const char* signature) {
  return item->metaObject()->indexOfMethod(signature) >= 0;
}

// The input's text as assistive technology reads it: the whole text where it is held in parts.
struct Reading {
  std::unique_ptr<QAccessibleTextInterface> whole;
  QAccessibleTextInterface* text = nullptr;
};

Reading reading(QAccessibleInterface* face) {
  Reading read;
  read.whole = whole_text_of(face);
  read.text = read.whole != nullptr ? read.whole.get() : face->textInterface();
  return read;
}

}  // namespace

bool editable_input(QAccessibleInterface* face) {
  QQuickItem* item = input_item(face);
  return item != nullptr && item->isEnabled() && !item->property("readOnly").toBool() &&
         has_function(item, "assistiveReplace(QVariant,QVariant,QVariant)");
}

bool select_text(QAccessibleInterface* face, int anchor, int caret) {
  QQuickItem* item = input_item(face);
  if (item == nullptr) return false;
  const int count = reading(face).text->characterCount();
  if (std::min(anchor, caret) < 0 || std::max(anchor, caret) > count) return false;
  if (has_function(item, "assistiveSelect(QVariant,QVariant)")) {
    return QMetaObject::invokeMethod(item, "assistiveSelect", Q_ARG(QVariant, anchor),
                                     Q_ARG(QVariant, caret));
  }
  if (anchor == caret) return item->setProperty("cursorPosition", caret);
  // A multi-line input's select() tells its owner of a change of its text that changes nothing
  // (an edit block of no edit): a screen reader's selection before its replacement would reach
  // the owner as an edit of its own. The caret moved with the selection's anchor behind it is
  // the same selection, the caret at its second end, and no change.
  if (item->inherits("QQuickTextEdit")) {
    return item->setProperty("cursorPosition", anchor) &&
           QMetaObject::invokeMethod(item, "moveCursorSelection", Q_ARG(int, caret));
  }
  // The one-line input puts the caret at the second end.
  return QMetaObject::invokeMethod(item, "select", Q_ARG(int, anchor), Q_ARG(int, caret));
}

bool has_selection(QAccessibleInterface* face) {
  if (face == nullptr || face->textInterface() == nullptr) return false;
  const Reading read = reading(face);
  int start = -1;
  int end = -1;
  read.text->selection(0, &start, &end);
  return start >= 0 && start != end;
}

bool end_selection(QAccessibleInterface* face) {
  if (input_item(face) == nullptr || !has_selection(face)) return false;
  const int caret = reading(face).text->cursorPosition();
  return select_text(face, caret, caret);
}

bool replace_text(QAccessibleInterface* face, int from, int to, const QString& text) {
  if (!editable_input(face)) return false;
  const int count = reading(face).text->characterCount();
  const int end = to < 0 ? count : to;
  if (from < 0 || from > end || end > count) return false;
  QVariant done;
  // The end left open where asked: a control still bringing its text in reads less than it holds.
  const bool called = QMetaObject::invokeMethod(face->object(), "assistiveReplace",
                                                Q_RETURN_ARG(QVariant, done), Q_ARG(QVariant, from),
                                                Q_ARG(QVariant, to < 0 ? -1 : end), Q_ARG(QVariant, text));
  return called && done.toBool();
}

QString text_between(QAccessibleInterface* face, int from, int to) {
  if (face == nullptr || face->textInterface() == nullptr) return {};
  const int count = reading(face).text->characterCount();
  const int end = to < 0 ? count : to;
  if (from < 0 || from > end || end > count) return {};
  return read_text(face, from, end);
}

}  // namespace quillmark::app
