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

QString TextParts::start(const QString& text, int per_row, int rows) {
  const qsizetype row_width = std::max(1, per_row);
  qsizetype at = 0;
  while (at < text.size() && rows > 0) {
    const qsizetype found = text.indexOf(u'\n', at);
    const qsizetype end = found < 0 ? text.size() : found + 1;
    rows -= static_cast<int>(std::max<qsizetype>(1, (end - at + row_width - 1) / row_width));
    at = end;
  }
  const bool was_partial = partial();
  pending_ = text.mid(at);
  if (was_partial != partial()) emit partialChanged();
  return at == text.size() ? text : text.left(at);
}

QString TextParts::startInView(const QString& text, qreal width, qreal height, int pixel_size) {
  const int per_row = std::max(20, static_cast<int>(width / 5));
  const int rows =
      static_cast<int>(std::ceil(std::max(height, 600.0) / std::max(1, pixel_size))) + 10;
  return start(text, per_row, rows);
}

void TextParts::drop() {
  if (!partial()) return;
  pending_.clear();
  emit partialChanged();
}

void TextParts::showNext(QQuickTextDocument* document, int size) {
  if (!partial()) return;
  // To the next line break, so that no line is laid out twice and no character pair is cut.
  qsizetype end = pending_.size();
  if (pending_.size() > size) {
    const qsizetype found = pending_.indexOf(u'\n', std::max(0, size - 1));
    if (found >= 0) end = found + 1;
  }
  append(document, end);
}

void TextParts::showAll(QQuickTextDocument* document) {
  if (partial()) append(document, pending_.size());
}

void TextParts::append(QQuickTextDocument* document, qsizetype end) {
  const QString part = pending_.left(end);
  pending_.remove(0, end);
  if (document != nullptr && document->textDocument() != nullptr) {
    QTextDocument* doc = document->textDocument();
    // Outside the history, which this empties: undo never takes a part back out.
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(part);
    doc->setUndoRedoEnabled(true);
  }
  if (!partial()) emit partialChanged();
}

int TextParts::clipboardLength() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard_ = clipboard == nullptr ? QString() : clipboard->text();
  return static_cast<int>(clipboard_.size());
}

QString TextParts::withClipboardAt(QQuickTextDocument* document, int from, int to) {
  showAll(document);
  QString text;
  if (document != nullptr && document->textDocument() != nullptr) {
    text = document->textDocument()->toPlainText();
  }
  const QString pasted = std::exchange(clipboard_, QString());
  const qsizetype start = std::clamp<qsizetype>(std::min(from, to), 0, text.size());
  const qsizetype end = std::clamp<qsizetype>(std::max(from, to), start, text.size());
  return text.left(start) + pasted + text.mid(end);
}

bool TextParts::holds(QQuickTextDocument* document, const QString& text) const {
  if (document == nullptr || document->textDocument() == nullptr) return false;
  const QString shown = document->textDocument()->toPlainText();
  if (shown.size() + pending_.size() != text.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar have = i < shown.size() ? shown[i] : shown_char(pending_[i - shown.size()]);
    if (have != shown_char(text[i])) return false;
  }
  return true;
}

}  // namespace quillmark::app
