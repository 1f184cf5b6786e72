#include "app/window/accessibility/text_boundaries.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include <QAccessibleInterface>
#include <QTextBoundaryFinder>

#include "app/window/accessibility/whole_text.hpp"

namespace quillmark::app {

namespace {

TextPiece piece_of(const QString& text, int start, int end) {
  return {text.mid(start, end - start), start, end};
}

}  // namespace

TextPiece character_in_text(const QString& text, int offset) {
  const auto length = static_cast<int>(text.size());
  // As Qt answers it: no character at the end.
  if (offset < 0 || offset >= length) return {};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(offset);
  const qsizetype start = finder.isAtBoundary() ? offset : finder.toPreviousBoundary();
  finder.setPosition(start);
  const qsizetype end = finder.toNextBoundary();
  return piece_of(text, static_cast<int>(std::max<qsizetype>(start, 0)),
                  static_cast<int>(end <= 0 ? length : std::min<qsizetype>(end, length)));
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

namespace {

// How far either way of a place its pieces are looked for: a part of a long text's window, so
// that a question costs the same in any text.
constexpr int kReach = 8'000;

bool is_break(QChar c) { return c == u'\n' || c == QChar::ParagraphSeparator; }

bool line_kind(Boundary kind) { return kind == Boundary::LineStart || kind == Boundary::LineEnd; }

// Where the lines laid out near `offset` start after a wrap rather than a line break: two lines
// either way of the place's own, as `text` (laid out) finds its lines. `region` is its text from
// `from`, `length` all of its length.
std::vector<int> wraps_near(const QAccessibleTextInterface& text, const QString& region, int from,
                            int length, int offset) {
  std::vector<int> wraps;
  // The line at `place`: its start and where Qt ends it (before or after its break or its last
  // space), or nothing where Qt's line does not hold the place.
  const auto line_at = [&text, length](int place) -> std::pair<int, int> {
    if (place < 0 || place >= length) return {-1, -1};
    int start = -1;
    int end = -1;
    text.textAtOffset(place, QAccessible::LineBoundary, &start, &end);
    if (start < 0 || start > place || end < place) return {-1, -1};
    return {start, end};
  };
  const auto keep = [&](int start) {
    const int in = start - from;
    if (start > 0 && in > 0 && in < region.size() && !is_break(region[in - 1]))
      wraps.push_back(start);
  };
  const auto [first, first_end] = line_at(std::min(offset, length - 1));
  if (first < 0) return wraps;
  keep(first);
  // Back: the line holding the character (or the break) before a line's start.
  int start = first;
  for (int step = 0; step < 2 && start > 0; ++step) {
    int previous = -1;
    for (const int place : {start - 1, start - 2}) {
      const int found = line_at(place).first;
      if (found >= 0 && found < start) previous = std::max(previous, found);
    }
    if (previous < 0) break;
    keep(previous);
    start = previous;
  }
  // On: the line holding the place after where Qt ends a line, or the one after that.
  int end = first_end;
  start = first;
  for (int step = 0; step < 2 && end < length; ++step) {
    std::pair<int, int> next{-1, -1};
    for (const int place : {end, end + 1}) {
      const auto found = line_at(place);
      if (found.first > start && (next.first < 0 || found.first < next.first)) next = found;
    }
    if (next.first < 0) break;
    keep(next.first);
    start = next.first;
    end = std::max(next.second, next.first + 1);
  }
  return wraps;
}

}  // namespace

std::vector<int> marks_in_text(const QString& text, Boundary kind) {
  std::vector<int> marks;
  const auto length = static_cast<int>(text.size());
  switch (kind) {
    case Boundary::Char: break;
    case Boundary::WordStart:
    case Boundary::WordEnd: {
      const auto reason = kind == Boundary::WordStart ? QTextBoundaryFinder::StartOfItem
                                                      : QTextBoundaryFinder::EndOfItem;
      QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
      for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
        if ((finder.boundaryReasons() & reason) != 0) marks.push_back(static_cast<int>(at));
      }
      break;
    }
    case Boundary::SentenceStart:
    case Boundary::SentenceEnd: {
      // A sentence starts at its first character that is no space and ends after its last; line
      // breaks or spaces alone between two sentences are none.
      QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
      qsizetype from = 0;
      for (qsizetype to = finder.toNextBoundary(); to > 0;
           from = to, to = finder.toNextBoundary()) {
        qsizetype first = from;
        while (first < to && text[first].isSpace()) ++first;
        if (first == to) continue;
        qsizetype last = to;
        while (text[last - 1].isSpace()) --last;
        marks.push_back(static_cast<int>(kind == Boundary::SentenceStart ? first : last));
      }
      break;
    }
    case Boundary::LineStart:
    case Boundary::LineEnd:
      for (int at = 0; at < length; ++at) {
        if (is_break(text[at])) marks.push_back(kind == Boundary::LineStart ? at + 1 : at);
      }
      break;
  }
  return marks;
}

TextPiece piece_between(const QString& text, const std::vector<int>& marks, int offset,
                        Boundary kind, Around where) {
  const auto length = static_cast<int>(text.size());
  if (offset < 0 || offset > length || length == 0) return {};
  const auto last_before = [&marks](int place) {
    const auto it = std::lower_bound(marks.begin(), marks.end(), place);
    return it == marks.begin() ? 0 : *(it - 1);
  };
  const auto first_after = [&marks, length](int place) {
    const auto it = std::upper_bound(marks.begin(), marks.end(), place);
    return it == marks.end() ? length : *it;
  };
  int start = 0;
  int end = 0;
  if (kind == Boundary::LineEnd) {
    // A line holds its own end, where its line break stands.
    const auto it = std::lower_bound(marks.begin(), marks.end(), offset);
    end = it == marks.end() ? length : *it;
    start = end > 0 ? last_before(end) : 0;
  } else {
    start = last_before(offset + 1);
    end = first_after(start);
  }
  if (where == Around::Before) {
    if (start <= 0) return {};
    end = start;
    start = last_before(start);
  } else if (where == Around::After) {
    if (end >= length) return {};
    start = end;
    end = first_after(start);
  }
  if (start >= end) return {};
  return piece_of(text, start, end);
}

QString as_heard(QString text) {
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

TextPiece read_piece(QAccessibleInterface* face, int offset, Boundary kind, Around where) {
  QAccessibleTextInterface* own = face != nullptr ? face->textInterface() : nullptr;
  if (own == nullptr) return {};
  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  QAccessibleTextInterface* text = whole != nullptr ? whole.get() : own;
  // A long text in a window, and an input with a document, wrap their lines as laid out.
  const bool laid_out =
      whole != nullptr || (face->object() != nullptr && face->object()->inherits("QQuickTextEdit"));
  const int length = text->characterCount();
  if (offset < 0 || offset > length || length == 0) return {};
  const int from = std::max(0, offset - kReach);
  const int to = std::min(length, offset + kReach);
  const QString region = as_heard(text->text(from, to));
  const int in = offset - from;
  TextPiece piece;
  if (kind == Boundary::Char) {
    piece = piece_around([&region](int place) { return character_in_text(region, place); },
                         static_cast<int>(region.size()), in, where);
  } else {
    std::vector<int> marks = marks_in_text(region, kind);
    if (laid_out && line_kind(kind)) {
      for (const int wrap : wraps_near(*text, region, from, length, offset))
        marks.push_back(wrap - from);
      std::sort(marks.begin(), marks.end());
      marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    }
    // Where the stretch is cut inside the text, its cut stands for a mark.
    if (from > 0) marks.insert(marks.begin(), 0);
    if (to < length) marks.push_back(static_cast<int>(region.size()));
    piece = piece_between(region, marks, in, kind, where);
  }
  if (piece.start < 0) return {};
  return {piece.text, piece.start + from, piece.end + from};
}

QString read_text(QAccessibleInterface* face, int from, int to) {
  QAccessibleTextInterface* own = face != nullptr ? face->textInterface() : nullptr;
  if (own == nullptr) return {};
  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  QAccessibleTextInterface* text = whole != nullptr ? whole.get() : own;
  const int length = text->characterCount();
  const int end = to < 0 || to > length ? length : to;
  const int start = std::clamp(from, 0, end);
  return as_heard(text->text(start, end));
}

uint read_character(QAccessibleInterface* face, int offset) {
  QAccessibleTextInterface* own = face != nullptr ? face->textInterface() : nullptr;
  if (own == nullptr) return 0;
  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  QAccessibleTextInterface* text = whole != nullptr ? whole.get() : own;
  const int length = text->characterCount();
  if (offset < 0 || offset >= length) return 0;
  const QList<uint> characters =
      as_heard(text->text(offset, std::min(offset + 2, length))).toUcs4();
  return characters.value(0);
}

}  // namespace quillmark::app
