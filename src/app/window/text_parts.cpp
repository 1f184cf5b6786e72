/*
 * Cuts a text by estimated rows, hands the head to the view and feeds the tail from pending_ to
 * the document's end through append. The document's text followed by pending_ stands for the full
 * text, which whole, holds and copy rely on. A paste is recognised later by the document's undo
 * count, so append, beforeUndo and beforeRedo compare it with the counts saved around the paste.
 * clipboardLength has to run before pasteInView, and beforeUndo and beforeRedo before the input's
 * own undo and redo.
 */
#include "app/window/text_parts.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include "app/window/undoable_edit.hpp"

namespace quillmark::app {

namespace {

// A place to cut a long line near `at`: after the next space within a short reach, so that a
// word is laid out whole, else at `at` itself, never between the two halves of a pair.
qsizetype cut_near(const QString& text, qsizetype at) {
  if (at >= text.size()) return text.size();
  const qsizetype reach = std::min<qsizetype>(text.size(), at + 200);
  for (qsizetype i = at; i < reach; ++i) {
    if (text[i] == u'\n' || text[i] == u' ') return i + 1;
  }
  // With a pair at 299 and 300, a cut asked for at 300 moves to 301.
  return text[at].isLowSurrogate() && at > 0 && text[at - 1].isHighSurrogate() ? at + 1 : at;
}

}  // namespace

qsizetype TextParts::first_part_end(const QString& text, qsizetype from, int per_row, int rows) {
  const qsizetype row_width = std::max(1, per_row);
  qsizetype at = from;
  while (at < text.size() && rows > 0) {
    const qsizetype found = text.indexOf(u'\n', at);
    const qsizetype end = found < 0 ? text.size() : found + 1;
    // Rounded up, with the line break counted: 80 characters and a break at 40 per row need (81 +
    // 39) / 40 = 3 rows.
    const qsizetype needs = std::max<qsizetype>(1, (end - at + row_width - 1) / row_width);
    // A line longer than the rows left is cut: laid out whole, one line can hold the frame.
    if (needs > rows) return cut_near(text, at + rows * row_width);
    // The narrowing loses nothing, as `needs` is at most `rows` here.
    rows -= static_cast<int>(needs);
    at = end;
  }
  return at;
}

// A width of 640 gives 128 characters; a width of 50 gives the floor of 20, not 10.
int TextParts::per_row_in(qreal width) { return std::max(20, static_cast<int>(width / 5)); }

// The floor of 600 gives a view with no height yet a useful first part: height 0 at 15 pixels
// gives 40 + 10 = 50 rows.
int TextParts::rows_in(qreal height, int pixel_size) {
  return static_cast<int>(std::ceil(std::max(height, 600.0) / std::max(1, pixel_size))) + 10;
}

QString TextParts::start(const QString& text, int per_row, int rows) {
  const qsizetype at = first_part_end(text, 0, per_row, rows);
  // Read before pending_ changes, so the signal goes out only when partial() really flips.
  const bool was_partial = partial();
  pending_ = text.mid(at);
  shown_length_ = static_cast<int>(at);
  // With no paste on record, append adds the later parts outside the history.
  steps_before_paste_ = steps_after_paste_ = -1;
  undone_.clear();
  if (was_partial != partial()) emit partialChanged();
  return at == text.size() ? text : text.left(at);
}

QString TextParts::startInView(const QString& text, qreal width, qreal height, int pixel_size) {
  return start(text, per_row_in(width), rows_in(height, pixel_size));
}

void TextParts::drop() {
  // Reset even when nothing waits, since the paste's counts and undone_ can outlast pending_.
  steps_before_paste_ = steps_after_paste_ = shown_length_ = -1;
  undone_.clear();
  if (!partial()) return;
  pending_.clear();
  emit partialChanged();
}

void TextParts::showNext(QQuickTextDocument* document, int size) {
  if (!partial()) return;
  // To the next line break, so that no line is laid out twice and no character pair is cut.
  qsizetype end = pending_.size();
  if (pending_.size() > size) {
    // Searching from size - 1 lets a break that is itself the last wanted character count. For
    // size 100, a break at 99 ends the part at 100, while one at 250 is too far and the part is
    // cut near 100.
    const qsizetype found = pending_.indexOf(u'\n', std::max(0, size - 1));
    end = found >= 0 && found < 2 * size ? found + 1 : cut_near(pending_, size);
  }
  append(document, end);
}

void TextParts::showAll(QQuickTextDocument* document) {
  if (partial()) append(document, pending_.size());
}

void TextParts::append(QQuickTextDocument* document, qsizetype end) {
  const QString part = pending_.left(end);
  // Taken off before the insert, so that a handler run by the document's change never finds the
  // part both in the document and in pending_.
  pending_.remove(0, end);
  if (document != nullptr && document->textDocument() != nullptr) {
    QTextDocument* doc = document->textDocument();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    // An equal count means the paste is still taken as the latest step; after another edit the
    // part must not join that edit's step.
    if (steps_after_paste_ >= 0 && doc->availableUndoSteps() == steps_after_paste_) {
      // Part of the paste's step, which undo takes back whole.
      cursor.joinPreviousEditBlock();
      cursor.insertText(part);
      cursor.endEditBlock();
      // Read again because the joined insert can change the count, and the next part is matched
      // against it.
      steps_after_paste_ = doc->availableUndoSteps();
    } else {
      // Outside the history, which this empties: undo never takes a part back out.
      doc->setUndoRedoEnabled(false);
      cursor.insertText(part);
      doc->setUndoRedoEnabled(true);
      // These counts belonged to the history just emptied; kept, they could match a later,
      // unrelated step.
      steps_before_paste_ = steps_after_paste_ = -1;
    }
  }
  shown_length_ = document_length(document);
  if (!partial()) emit partialChanged();
}

int TextParts::document_length(QQuickTextDocument* document) {
  if (document == nullptr || document->textDocument() == nullptr) return -1;
  // Qt counts the final paragraph separator too: an empty document has a characterCount of 1, so
  // its length is 0.
  return document->textDocument()->characterCount() - 1;
}

bool TextParts::leftAsShown(QQuickTextDocument* document) const {
  // The first test matters: a missing document has length -1, which would otherwise equal the -1
  // that drop leaves.
  return shown_length_ >= 0 && document_length(document) == shown_length_;
}

int TextParts::clipboardLength() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard_ = clipboard == nullptr ? QString() : clipboard->text();
  return static_cast<int>(clipboard_.size());
}

QString TextParts::pasteInView(QQuickTextDocument* document, int from, int to, qreal width,
                               qreal height, int pixel_size) {
  // Comes before the text is read, so that the positions and the tail after the selection cover
  // the full text.
  showAll(document);
  const QString pasted = std::exchange(clipboard_, QString());
  if (document == nullptr || document->textDocument() == nullptr) return {};
  QTextDocument* doc = document->textDocument();
  const QString text = doc->toPlainText();
  // The ends may come in either order or out of range: from 9 and to 4 in a text of 6 become 4 and
  // 6.
  const qsizetype start = std::clamp<qsizetype>(std::min(from, to), 0, text.size());
  const qsizetype end = std::clamp<qsizetype>(std::max(from, to), start, text.size());
  QString whole = text.left(start) + pasted + text.mid(end);
  const qsizetype shown_end =
      first_part_end(whole, start, per_row_in(width), rows_in(height, pixel_size));

  // One step replaces all from the paste's start: what it shows now, and later the parts.
  steps_before_paste_ = doc->availableUndoSteps();
  paste_start_ = start;
  undone_.clear();
  QTextCursor cursor(doc);
  cursor.setPosition(static_cast<int>(start));
  // Selects to the end, not just to `to`, because the text after the paste may have to wait as
  // well. Pasting "XY" over 2 to 3 of "abcdef" replaces "cdef" with the shown part of "XYdef".
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.beginEditBlock();
  cursor.insertText(whole.mid(start, shown_end - start));
  cursor.endEditBlock();
  steps_after_paste_ = doc->availableUndoSteps();
  shown_length_ = document_length(document);
  const bool was_partial = partial();
  pending_ = whole.mid(shown_end);
  if (was_partial != partial()) emit partialChanged();
  return whole;
}

void TextParts::beforeUndo(QQuickTextDocument* document) {
  if (!partial() || steps_after_paste_ < 0 || document == nullptr ||
      document->textDocument() == nullptr ||
      document->textDocument()->availableUndoSteps() != steps_after_paste_) {
    return;
  }
  // Left in pending_, the paste's tail would be appended to the text from before the paste once
  // the undo has run.
  undone_ = std::exchange(pending_, QString());
  emit partialChanged();
}

int TextParts::beforeRedo(QQuickTextDocument* document) {
  // Undoing the paste brings the count back to steps_before_paste_; at any other count the next
  // redo is not taken for the paste.
  if (undone_.isEmpty() || document == nullptr || document->textDocument() == nullptr ||
      document->textDocument()->availableUndoSteps() != steps_before_paste_ ||
      !document->textDocument()->isRedoAvailable()) {
    return -1;
  }
  const bool was_partial = partial();
  // steps_after_paste_ is kept, so parts shown after the redo can join the paste's step again.
  pending_ = std::exchange(undone_, QString());
  if (was_partial != partial()) emit partialChanged();
  return static_cast<int>(paste_start_);
}

void TextParts::edited() {
  undone_.clear();
}

QString TextParts::whole(QQuickTextDocument* document) const {
  if (document == nullptr || document->textDocument() == nullptr) return pending_;
  return document->textDocument()->toPlainText() + pending_;
}

void TextParts::copy(QQuickTextDocument* document, int from, int to, bool with_rest) const {
  if (document == nullptr || document->textDocument() == nullptr) return;
  QTextCursor cursor(document->textDocument());
  cursor.setPosition(std::min(from, to));
  if (with_rest) {
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(std::max(from, to), QTextCursor::KeepAnchor);
  }
  // The selection as the input would copy it: separators as line breaks.
  QString text = cursor.selectedText();
  for (QChar& c : text) c = shown_char(c);
  if (with_rest) text += pending_;
  // An empty selection leaves the clipboard's present content alone.
  if (text.isEmpty()) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

QString TextParts::startSourceInView(qreal width, qreal height, int pixel_size) {
  return startInView(source_, width, height, pixel_size);
}

bool TextParts::holdsSource(QQuickTextDocument* document) const { return holds(document, source_); }

void TextParts::set_source(const QString& source) {
  if (source_ == source) return;
  // pending_ still belongs to the earlier text until startSourceInView cuts this one.
  source_ = source;
  emit sourceChanged();
}

bool TextParts::holds(QQuickTextDocument* document, const QString& text) const {
  if (document == nullptr || document->textDocument() == nullptr) return false;
  const QString shown = document->textDocument()->toPlainText();
  // Besides being quick, this keeps the index into pending_ in range below: with 10 characters
  // shown and 5 waiting, i = 12 reads pending_[2].
  if (shown.size() + pending_.size() != text.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar have = i < shown.size() ? shown[i] : shown_char(pending_[i - shown.size()]);
    if (have != shown_char(text[i])) return false;
  }
  return true;
}

}  // namespace quillmark::app
