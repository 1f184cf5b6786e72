/*
 * Turns a whole new text into one replacement of the stretch that differs, leaving the common
 * start and end untouched. replaceText makes that a step of its own, while joinText adds it to the
 * step before.
 */
#include "app/window/undoable_edit.hpp"

#include <algorithm>

#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>

namespace quillmark::app {

QChar shown_char(QChar c) {
  // toPlainText makes the same changes, so without this a stored no-break space would look like an
  // edit.
  if (c == QChar::Nbsp) return u' ';
  if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return u'\n';
  return c;
}

void UndoableEdit::replaceText(QQuickTextDocument* document, const QString& text) const {
  replace(document, text, false);
}

void UndoableEdit::joinText(QQuickTextDocument* document, const QString& text) const {
  replace(document, text, true);
}

void UndoableEdit::replace(QQuickTextDocument* document, const QString& text, bool join) {
  if (document == nullptr || document->textDocument() == nullptr) return;
  QTextDocument* doc = document->textDocument();
  const QString now = doc->toPlainText();
  qsizetype prefix = 0;
  const qsizetype shorter = std::min(now.size(), text.size());
  while (prefix < shorter && now[prefix] == shown_char(text[prefix])) ++prefix;
  qsizetype suffix = 0;
  // The suffix may not overlap the prefix. From "aa" to "aaa" the prefix is 2, so the suffix stays
  // 0 and one "a" is inserted at 2; unbounded, the selection would run backwards.
  while (suffix < shorter - prefix &&
         now[now.size() - 1 - suffix] == shown_char(text[text.size() - 1 - suffix])) {
    ++suffix;
  }
  if (prefix == now.size() && now.size() == text.size()) return;
  QTextCursor cursor(doc);
  cursor.setPosition(static_cast<int>(prefix));
  cursor.setPosition(static_cast<int>(now.size() - suffix), QTextCursor::KeepAnchor);
  const QString middle = text.mid(prefix, text.size() - prefix - suffix);
  // Replacing or removing a stretch is one step of its own. A bare insertion would merge with
  // the typing before it, so it gets a step of its own.
  const bool block = join || !cursor.hasSelection();
  if (join) {
    cursor.joinPreviousEditBlock();
  } else if (block) {
    cursor.beginEditBlock();
  }
  if (middle.isEmpty()) {
    cursor.removeSelectedText();
  } else {
    cursor.insertText(middle);
  }
  if (block) cursor.endEditBlock();
}

}  // namespace quillmark::app
