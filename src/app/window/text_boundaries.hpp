#pragma once
// The piece of a text at, before and after a place by a boundary kind (character, word,
// sentence, line), as a screen reader asks for them. Qt 6.4 answers a text without a document
// of its own (a one-line input, a label) by walking its boundaries forward until one marks an
// item, and at the text's end no boundary follows: the walk never ends and the window answers
// nothing more. Its "before" and "after" of an input with a document read the piece at the place
// again. Here every answer is found in a bounded number of steps.

#include <functional>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QString>

class QAccessibleInterface;

namespace quillmark::app {

// A piece of text and where it lies; nothing there (a place outside the text, nothing before
// the first piece or after the last) is empty at -1, as Qt and AT-SPI word it.
struct TextPiece {
  QString text;
  int start = -1;
  int end = -1;
  bool operator==(const TextPiece&) const = default;
};

enum class Around { At, Before, After };

// The piece of `text` holding `offset` by `type`; at the text's end the piece ending there (but
// no character, as Qt has it; nor anything in an empty text). Pieces as Qt's boundary finder
// marks its items, a line running to its line break, the break included.
TextPiece piece_in_text(const QString& text, int offset, QAccessible::TextBoundaryType type);

// The piece that `at` finds at `offset`, or the one before or after it, in a text of `length`.
// `at` is asked only of places from 0 to `length`, and must answer a piece holding the place or
// ending or starting at it, or nothing.
using PieceAt = std::function<TextPiece(int offset)>;
TextPiece piece_around(const PieceAt& at, int length, int offset, Around where);

// The piece of a laid out `text` (an input with a document, or a long text in a window) at
// `offset` as Qt's own interface finds it in its lines, where that holds or meets the place; else
// the character there.
TextPiece laid_out_piece_at(const QAccessibleTextInterface& text, int offset,
                            QAccessible::TextBoundaryType type);

// What `face` (an element with the Text interface) reads at, before or after `offset` by
// `type`: a long text in a window from the whole text, an input with a document from its laid
// out lines, any other text from its characters.
TextPiece read_piece(QAccessibleInterface* face, int offset, QAccessible::TextBoundaryType type,
                     Around where);

// The character at `offset` of `face`'s text as a Unicode code point, 0 outside the text.
uint read_character(QAccessibleInterface* face, int offset);

}  // namespace quillmark::app
