#include "app/window/text/undoable_edit.hpp"

#include <algorithm>

#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>

namespace quillmark::app {

QChar shown_char(QChar c) {
  if (c == QChar::Nbsp) return u' ';
  if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return u'\n';
  return c;
}

Agreement agreement_as_shown(const QString& kept, const QString& seen, qsizetype head_at_most) {
  const auto agree = [](QChar own, QChar shown) { return own == shown || shown_char(own) == shown; };
  const qsizetype shorter = std::min(kept.size(), seen.size());
  const qsizetype head_limit = std::clamp<qsizetype>(head_at_most, 0, shorter);
  Agreement agreement;
  qsizetype& head = agreement.head;
  while (head < head_limit && agree(kept[head], seen[head])) ++head;
  if (head == kept.size() && head == seen.size()) return agreement;
  // Agreeing halves of a pair are the same code unit in both texts: the stretch takes both.
  if (head > 0 && kept[head - 1].isHighSurrogate()) --head;
  qsizetype& tail = agreement.tail;
  while (tail < shorter - head &&
         agree(kept[kept.size() - 1 - tail], seen[seen.size() - 1 - tail])) {
    ++tail;
  }
  if (tail > 0 && kept[kept.size() - tail].isLowSurrogate()) --tail;
  return agreement;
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
  const auto [prefix, suffix] = agreement_as_shown(text, now);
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
