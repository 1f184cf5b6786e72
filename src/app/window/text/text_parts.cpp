/*
 * Splits a text into a first part, returned to the caller, and a rest kept in `pending_` that
 * later calls append to the input's document. start replaces the rest, showNext and showAll move
 * it into the document through append, and holds compares document and rest with a text. The
 * document must hold the first part before more is appended, as append writes at its end.
 */
#include "app/window/text/text_parts.hpp"

#include <QTextCursor>
#include <QTextDocument>

#include "app/window/text/text_cuts.hpp"
#include "app/window/text/undoable_edit.hpp"

namespace quillmark::app {

using text_cuts::first_part_end;
using text_cuts::per_row_in;
using text_cuts::rows_in;

QString TextParts::start(const QString& text, int per_row, int rows) {
  const qsizetype at = first_part_end(text, 0, per_row, rows);
  // Read before `pending_` changes, so that the signal goes out only when partial flips.
  const bool was_partial = partial();
  pending_ = text.mid(at);
  if (was_partial != partial()) emit partialChanged();
  return at == text.size() ? text : text.left(at);
}

QString TextParts::startInView(const QString& text, qreal width, qreal height, int pixel_size) {
  return start(text, per_row_in(width), rows_in(height, pixel_size));
}

void TextParts::drop() {
  if (!partial()) return;
  pending_.clear();
  emit partialChanged();
}

void TextParts::showNext(QQuickTextDocument* document, int size) {
  if (!partial()) return;
  // To the next line break, so that no line is laid out twice and no character pair is cut.
  append(document, pending_.size() > size ? text_cuts::line_end_near(pending_, size, size)
                                          : pending_.size());
}

void TextParts::showAll(QQuickTextDocument* document) {
  if (partial()) append(document, pending_.size());
}

void TextParts::append(QQuickTextDocument* document, qsizetype end) {
  const QString part = pending_.left(end);
  pending_.remove(0, end);
  if (document != nullptr && document->textDocument() != nullptr) {
    QTextDocument* doc = document->textDocument();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    // Outside the history, which this empties: undo never takes a part back out.
    doc->setUndoRedoEnabled(false);
    cursor.insertText(part);
    doc->setUndoRedoEnabled(true);
  }
  // Earlier parts leave partial true, so only the last one is signalled.
  if (!partial()) emit partialChanged();
}

QString TextParts::startSourceInView(qreal width, qreal height, int pixel_size) {
  return startInView(source_, width, height, pixel_size);
}

bool TextParts::holdsSource(QQuickTextDocument* document) const { return holds(document, source_); }

void TextParts::set_source(const QString& source) {
  if (source_ == source) return;
  source_ = source;
  emit sourceChanged();
}

bool TextParts::holds(QQuickTextDocument* document, const QString& text) const {
  if (document == nullptr || document->textDocument() == nullptr) return false;
  const QString shown = document->textDocument()->toPlainText();
  // Equal lengths keep the loop's index into `pending_` in range.
  if (shown.size() + pending_.size() != text.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // toPlainText has already turned no-break spaces and separators into plain ones, while
    // `pending_` has the raw characters, so those are mapped here.
    const QChar have = i < shown.size() ? shown[i] : shown_char(pending_[i - shown.size()]);
    if (have != shown_char(text[i])) return false;
  }
  return true;
}

}  // namespace quillmark::app
