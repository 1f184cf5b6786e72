#include "app/window/accessibility/text_changes.hpp"

#include <algorithm>
#include <utility>

#include <QAccessible>
#include <QHash>
#include <QMetaMethod>
#include <QQuickTextDocument>
#include <QTextDocument>

#include "app/window/accessibility/accessible_items.hpp"
#include "app/window/accessibility/text_boundaries.hpp"
#include "app/window/text/text_window.hpp"
#include "app/window/text/undoable_edit.hpp"

namespace quillmark::app {

namespace {

// Each watched input's watch, by the input (not its child: Qt Quick finds an input's
// `Accessible` object as its newest child).
QHash<const QObject*, TextWatch*>& watches() {
  static QHash<const QObject*, TextWatch*> by_input;
  return by_input;
}

TextWatch* watch_of(const QObject* input) { return watches().value(input); }

}  // namespace

TextWatch::TextWatch(QObject* input) : input_(input) {
  if (input->inherits("QQuickTextEdit")) {
    // The document says where each change begins, which the text alone leaves open.
    auto* quick = input->property("textDocument").value<QQuickTextDocument*>();
    document_ = quick != nullptr ? quick->textDocument() : nullptr;
    if (document_ == nullptr) return;
    read_ = document_->toPlainText();
    connect(document_, &QTextDocument::contentsChange, this,
            [this](int at, int, int) { document_changed(at); });
    return;
  }
  read_ = line_text();
  const QMetaObject* own = input->metaObject();
  const int signal = own->indexOfSignal("textChanged()");
  if (signal >= 0)
    connect(input, own->method(signal), this,
            metaObject()->method(metaObject()->indexOfSlot("line_changed()")));
}

QString TextWatch::line_text() const {
  // A password is read as its dots, never as what was typed.
  const bool normal = input_->property("echoMode").toInt() == 0;
  return input_->property(normal ? "text" : "displayText").toString();
}

void TextWatch::line_changed() {
  const QString now = line_text();
  // The caret ends what came in: a letter typed beside the same letter came in before the caret.
  const qsizetype caret = input_->property("cursorPosition").toInt();
  changed_to(now, caret - std::max<qsizetype>(0, now.size() - read_.size()));
}

void TextWatch::document_changed(int at) {
  if (TextWindow::windowing(input_) != nullptr) {
    known_ = false;
    return;
  }
  changed_to(document_->toPlainText(), at);
}

void TextWatch::changed_to(const QString& now, qsizetype head_at_most) {
  if (!known_) {
    reads(now);
    return;
  }
  const QString before = std::exchange(read_, now);
  tell_text_replaced(input_, before, now, head_at_most);
}

void watch_text_changes(QObject* input) {
  if (input == nullptr || watch_of(input) != nullptr) return;
  watches().insert(input, new TextWatch(input));
  QObject::connect(input, &QObject::destroyed, input, [input] { delete watches().take(input); });
}

void tell_text_change(QObject* input, qsizetype at, const QString& removed,
                      const QString& inserted) {
  if (!heard(input) || (removed.isEmpty() && inserted.isEmpty())) return;
  const auto position = static_cast<int>(at);
  if (!removed.isEmpty()) {
    QAccessibleTextRemoveEvent event(input, position, as_heard(removed));
    QAccessible::updateAccessibility(&event);
  }
  if (!inserted.isEmpty()) {
    QAccessibleTextInsertEvent event(input, position, as_heard(inserted));
    QAccessible::updateAccessibility(&event);
  }
}

void tell_text_replaced(QObject* input, const QString& before, const QString& after,
                        qsizetype head_at_most) {
  if (!heard(input)) return;
  const auto [head, tail] = agreement_as_shown(before, after, std::max<qsizetype>(0, head_at_most));
  if (head == before.size() && head == after.size()) return;
  tell_text_change(input, head, before.mid(head, before.size() - head - tail),
                   after.mid(head, after.size() - head - tail));
}

bool heard(const QObject* input) {
  // Only an input assistive technology has met (its watch comes with its interface): telling of
  // another would make its interface now, maybe before the input can say where it is shown.
  return watch_of(input) != nullptr && QAccessible::isActive();
}

void text_now_reads(QObject* input, const QString& text) {
  if (TextWatch* watch = watch_of(input)) watch->reads(text);
}

// Watched a moment after it is met: the watch asks a multi-line input for its document, which the
// input may make then as its newest child.
void install_text_change_watch() { when_text_input_met(&watch_text_changes); }

}  // namespace quillmark::app
