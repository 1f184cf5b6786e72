#pragma once
// The piece of a text at, before and after a place by a boundary kind, as AT-SPI defines its
// kinds and a screen reader asks for them: a character; a word from its start to the next
// word's start (the space after it with it) or from its end to the next word's end; a sentence
// likewise; a line from its start to the next line's start (its line break with it) or from the
// line break before it to its own end. Qt 6.4 answers only its own kinds (a word alone, without
// the space after it, so a screen reader moving by word from a field's start hears nothing),
// and for a text without a document of its own its walk never ends at the text's end. Here every
// answer is found in a bounded number of steps, in a bounded stretch around the place.

#include <functional>
#include <vector>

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

// AT-SPI's boundary kinds (its TextBoundaryType), in its order.
enum class Boundary { Char, WordStart, WordEnd, SentenceStart, SentenceEnd, LineStart, LineEnd };

// The character of `text` (a letter with its marks, a pair of surrogates) holding `offset`;
// nothing at the end, as Qt has it.
TextPiece character_in_text(const QString& text, int offset);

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

// Where in `text` the pieces of `kind` (not a character's) begin: its words' or sentences'
// starts or ends, and where its lines start or end at its line breaks. Sorted.
std::vector<int> marks_in_text(const QString& text, Boundary kind);

// The piece of `text` at, before or after `offset` between `marks` (as marks_in_text gives
// them, and any more, sorted): from the last mark at or before the place to the next (a line
// by its end: to the first mark at or after the place, from the one before), the text's ends
// standing in where no mark is.
TextPiece piece_between(const QString& text, const std::vector<int>& marks, int offset,
                        Boundary kind, Around where);

// `text` as a screen reader is given it: a line break as the planner keeps it ("\n"), not as
// Qt's document reads it (a paragraph or line separator, which a screen reader cannot name).
QString as_heard(QString text);

// What `face` (an element with the Text interface) reads at, before or after `offset` by
// `kind`: a long text in a window from the whole text, an input with a document with its lines
// as laid out, any other text from its characters.
TextPiece read_piece(QAccessibleInterface* face, int offset, Boundary kind, Around where);

// `face`'s text from `from` to `to` (-1: its end) as a screen reader is given it.
QString read_text(QAccessibleInterface* face, int from, int to);

// The character at `offset` of `face`'s text as a Unicode code point, 0 outside the text.
uint read_character(QAccessibleInterface* face, int offset);

}  // namespace quillmark::app
