#include "app/window/text_boundaries.hpp"

#include <algorithm>
#include <memory>

#include <QAccessibleInterface>
#include <QTextBoundaryFinder>

#include "app/window/whole_text.hpp"

namespace quillmark::app {

namespace {

TextPiece piece_of(const QString& text, int start, int end) {
  return {text.mid(start, end - start), start, end};
}

// A line runs from the character after a line break to its own line break, the break included.
TextPiece line_in_text(const QString& text, int offset) {
  const auto length = static_cast<int>(text.size());
  const int start = offset > 0 ? static_cast<int>(text.lastIndexOf(u'\n', offset - 1)) + 1 : 0;
  const int before_end = static_cast<int>(text.indexOf(u'\n', offset));
  return piece_of(text, start, before_end < 0 ? length : before_end + 1);
}

}  // namespace

TextPiece piece_in_text(const QString& text, int offset, QAccessible::TextBoundaryType type) {
  const auto length = static_cast<int>(text.size());
  if (offset < 0 || offset > length) return {};
  QTextBoundaryFinder::BoundaryType kind = QTextBoundaryFinder::Grapheme;
  switch (type) {
    case QAccessible::CharBoundary:
      // As Qt answers it: no character at the end.
      if (offset == length) return {};
      break;
    case QAccessible::WordBoundary:
      kind = QTextBoundaryFinder::Word;
      break;
    case QAccessible::SentenceBoundary:
      kind = QTextBoundaryFinder::Sentence;
      break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
      return line_in_text(text, offset);
    case QAccessible::NoBoundary:
      return piece_of(text, 0, length);
  }
  if (length == 0) return {};
  QTextBoundaryFinder finder(kind, text);
  const auto marks_item = [&finder] {
    return (finder.boundaryReasons() &
            (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
  };
  // The piece starts at the last boundary marking an item at or before the place (at the end,
  // before it), else at the text's start.
  finder.setPosition(offset == length ? length - 1 : offset);
  qsizetype start = finder.position();
  while (start > 0 && !marks_item()) start = finder.toPreviousBoundary();
  start = std::max<qsizetype>(start, 0);
  // It ends at the next such boundary, else at the text's end.
  finder.setPosition(start);
  qsizetype end = finder.toNextBoundary();
  while (end > 0 && end < length && !marks_item()) end = finder.toNextBoundary();
  if (end <= 0) end = length;
  return piece_of(text, static_cast<int>(start), static_cast<int>(std::min<qsizetype>(end, length)));
}

TextPiece piece_around(const PieceAt& at, int length, int offset, Around where) {
  if (offset < 0 || offset > length) return {};
  const TextPiece found = at(offset);
  if (where == Around::At) return found;
  // Nothing at the place (a character at the end): what lies before and after is that of the
  // empty piece there.
  const TextPiece here = found.start >= 0 ? found : TextPiece{{}, offset, offset};
  if (where == Around::After) {
    // A piece of a document may end at a place and the next start further on (a space between
    // words belongs to neither): step on until one starts at or after this one's end and runs
    // past it. Each step moves on.
    for (int place = here.end; place <= length;) {
      const TextPiece next = at(place);
      if (next.start >= here.end && next.end > next.start) return next;
      place = next.end > place ? next.end : place + 1;
    }
    return {};
  }
  for (int place = here.start - 1; place >= 0;) {
    const TextPiece previous = at(place);
    if (previous.end <= here.start && previous.start < previous.end && previous.start >= 0)
      return previous;
    place = previous.start >= 0 && previous.start < place ? previous.start : place - 1;
  }
  return {};
}

TextPiece laid_out_piece_at(const QAccessibleTextInterface& text, int offset,
                            QAccessible::TextBoundaryType type) {
  TextPiece piece;
  piece.text = text.textAtOffset(offset, type, &piece.start, &piece.end);
  // A document has no word or sentence at a line break, nor a line there, and between two
  // spaces it names the word before them: the character there is read instead, as a one-line
  // text reads a break or a space.
  const bool holds = piece.start >= 0 && piece.start <= offset && offset <= piece.end;
  if (offset < text.characterCount() && (!holds || piece.start == piece.end)) {
    piece.text = text.textAtOffset(offset, QAccessible::CharBoundary, &piece.start, &piece.end);
  } else if (!holds) {
    piece = {};
  }
  return piece;
}

TextPiece read_piece(QAccessibleInterface* face, int offset, QAccessible::TextBoundaryType type,
                     Around where) {
  QAccessibleTextInterface* own = face != nullptr ? face->textInterface() : nullptr;
  if (own == nullptr) return {};
  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  // A long text in a window, and an input with a document, find their pieces in the lines
  // laid out.
  QAccessibleTextInterface* laid_out = whole != nullptr ? whole.get() : nullptr;
  if (laid_out == nullptr && face->object() != nullptr && face->object()->inherits("QQuickTextEdit"))
    laid_out = own;
  if (laid_out != nullptr) {
    const int length = laid_out->characterCount();
    return piece_around(
        [laid_out, type](int place) { return laid_out_piece_at(*laid_out, place, type); },
        length, offset, where);
  }
  const QString text = own->text(0, own->characterCount());
  return piece_around([&text, type](int place) { return piece_in_text(text, place, type); },
                      static_cast<int>(text.size()), offset, where);
}

uint read_character(QAccessibleInterface* face, int offset) {
  QAccessibleTextInterface* own = face != nullptr ? face->textInterface() : nullptr;
  if (own == nullptr) return 0;
  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  QAccessibleTextInterface* text = whole != nullptr ? whole.get() : own;
  const int length = text->characterCount();
  if (offset < 0 || offset >= length) return 0;
  const QList<uint> characters = text->text(offset, std::min(offset + 2, length)).toUcs4();
  return characters.value(0);
}

}  // namespace quillmark::app
