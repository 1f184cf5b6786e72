#include "app/window/accessibility/whole_text.hpp"

#include <algorithm>

#include <QAccessible>
#include <QTextCursor>
#include <QTextDocument>

#include "app/window/accessibility/text_boundaries.hpp"
#include "app/window/text/text_window.hpp"

namespace quillmark::app {

std::unique_ptr<QAccessibleTextInterface> whole_text_of(QAccessibleInterface* face) {
  if (face == nullptr || face->textInterface() == nullptr) return nullptr;
  TextWindow* window = TextWindow::windowing(face->object());
  if (window == nullptr) return nullptr;
  return std::make_unique<WholeText>(*window, *face->textInterface());
}

int WholeText::start() const { return window_.offset(); }

bool WholeText::shown(int from, int to) const {
  return from >= start() && to <= start() + shown_.characterCount();
}

void WholeText::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  if (selectionIndex == 0 && window_.held()) {
    *startOffset = std::min(window_.held_anchor(), window_.held_caret());
    *endOffset = std::max(window_.held_anchor(), window_.held_caret());
    return;
  }
  shown_.selection(selectionIndex, startOffset, endOffset);
  if (selectionIndex != 0) return;
  if (*startOffset >= 0) *startOffset += start();
  if (*endOffset >= 0) *endOffset += start();
}

int WholeText::selectionCount() const {
  if (window_.held()) return window_.held_anchor() != window_.held_caret() ? 1 : 0;
  return shown_.selectionCount();
}

void WholeText::addSelection(int startOffset, int endOffset) {
  if (shown(std::min(startOffset, endOffset), std::max(startOffset, endOffset)))
    shown_.addSelection(startOffset - start(), endOffset - start());
}

void WholeText::removeSelection(int selectionIndex) { shown_.removeSelection(selectionIndex); }

void WholeText::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (shown(std::min(startOffset, endOffset), std::max(startOffset, endOffset)))
    shown_.setSelection(selectionIndex, startOffset - start(), endOffset - start());
}

int WholeText::cursorPosition() const {
  return window_.held() ? window_.held_caret() : start() + shown_.cursorPosition();
}

void WholeText::setCursorPosition(int position) {
  const int at = std::clamp(position, 0, characterCount());
  window_.release();
  if (!shown(at, at)) window_.showAround(at);
  shown_.setCursorPosition(at - start());
}

QString WholeText::text(int startOffset, int endOffset) const {
  // A line break as the planner keeps it, as a screen reader is given every text.
  return window_.part(std::min(startOffset, endOffset), std::max(startOffset, endOffset));
}

QString WholeText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                int* startOffset, int* endOffset) const {
  const int count = characterCount();
  if (boundaryType == QAccessible::NoBoundary) {
    *startOffset = 0;
    *endOffset = count;
    return text(0, count);
  }
  // The paragraph around `offset` (a part's length either way at most) laid out alone as the
  // input lays out its own, and its bounds read as the input's interface reads them: where the
  // window holds it or not, the same words, sentences and lines.
  const int at = std::clamp(offset, 0, count);
  const qsizetype from = std::max<qsizetype>(0, at - TextWindow::kPart);
  const QString around = window_.part(from, at + TextWindow::kPart);
  const qsizetype in = at - from;
  qsizetype begin = in > 0 ? around.lastIndexOf(u'\n', in - 1) + 1 : 0;
  // Its line break with it, which the input reads as a character of its own.
  qsizetype end = around.indexOf(u'\n', in);
  end = end < 0 ? around.size() : end + 1;
  if (boundaryType == QAccessible::LineBoundary && shown(at, at)) {
    // A line the window holds is the line the input draws, its paragraph cut where the window is.
    begin = std::max<qsizetype>(begin, start() - from);
    end = std::min<qsizetype>(end, start() + shown_.characterCount() - from);
  }
  QTextDocument paragraph;
  if (const QTextDocument* doc = window_.shown_document()) {
    paragraph.setDefaultFont(doc->defaultFont());
    paragraph.setDefaultTextOption(doc->defaultTextOption());
    paragraph.setDocumentMargin(doc->documentMargin());
    paragraph.setTextWidth(doc->textWidth());
  }
  // Lines are read from the layout, made only for a document laid out.
  paragraph.documentLayout();
  paragraph.setPlainText(around.mid(begin, end - begin));
  QTextCursor cursor(&paragraph);
  cursor.setPosition(static_cast<int>(in - begin));
  const auto [first, last] = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
  *startOffset = static_cast<int>(from + begin + first);
  *endOffset = static_cast<int>(from + begin + last);
  return text(*startOffset, *endOffset);
}

QString WholeText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
  return around(offset, boundaryType, Around::Before, startOffset, endOffset);
}

QString WholeText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                   int* startOffset, int* endOffset) const {
  return around(offset, boundaryType, Around::After, startOffset, endOffset);
}

QString WholeText::around(int offset, QAccessible::TextBoundaryType boundaryType, Around where,
                          int* startOffset, int* endOffset) const {
  const TextPiece piece = piece_around(
      [this, boundaryType](int place) { return laid_out_piece_at(*this, place, boundaryType); },
      characterCount(), offset, where);
  *startOffset = piece.start;
  *endOffset = piece.end;
  return piece.text;
}

int WholeText::characterCount() const { return window_.length(); }

QRect WholeText::characterRect(int offset) const {
  // The held part's end is a place of the text only where the text ends there: else it is the
  // first character not held.
  const bool held = offset < start() + shown_.characterCount() || offset == characterCount();
  return shown(offset, offset) && held ? shown_.characterRect(offset - start()) : QRect();
}

int WholeText::offsetAtPoint(const QPoint& point) const {
  const int at = shown_.offsetAtPoint(point);
  return at < 0 ? at : at + start();
}

void WholeText::scrollToSubstring(int startIndex, int endIndex) {
  const int from = std::clamp(std::min(startIndex, endIndex), 0, characterCount());
  if (!shown(from, from)) window_.showAround(from);
  const int to = std::min(std::max(startIndex, endIndex), start() + shown_.characterCount());
  shown_.scrollToSubstring(from - start(), to - start());
}

QString WholeText::attributes(int offset, int* startOffset, int* endOffset) const {
  const int in = std::clamp(offset - start(), 0, shown_.characterCount());
  const QString attributes = shown_.attributes(in, startOffset, endOffset);
  *startOffset += start();
  *endOffset += start();
  return attributes;
}

}  // namespace quillmark::app
