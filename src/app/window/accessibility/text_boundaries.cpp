#include "app/window/accessibility/text_boundaries.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include <QAccessibleInterface>
#include <QTextBoundaryFinder>
#include <QTimer>

#include "app/window/accessibility/whole_text.hpp"

namespace quillmark::app {

namespace {

TextPiece piece_of(const QString& text, int start, int end) {
  return {text.mid(start, end - start), start, end};
}

// character_in_text by a finder of `text`'s characters already made.
TextPiece character_by(QTextBoundaryFinder& finder, const QString& text, int offset) {
  const auto length = static_cast<int>(text.size());
  // As Qt answers it: no character at the end.
  if (offset < 0 || offset >= length) return {};
  finder.setPosition(offset);
  const qsizetype start = finder.isAtBoundary() ? offset : finder.toPreviousBoundary();
  finder.setPosition(start);
  const qsizetype end = finder.toNextBoundary();
  return piece_of(text, static_cast<int>(std::max<qsizetype>(start, 0)),
                  static_cast<int>(end <= 0 ? length : std::min<qsizetype>(end, length)));
}

}  // namespace

TextPiece character_in_text(const QString& text, int offset) {
  if (offset < 0 || offset >= text.size()) return {};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  return character_by(finder, text, offset);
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

bool starts_pieces(Boundary kind) {
  return kind == Boundary::WordStart || kind == Boundary::SentenceStart ||
         kind == Boundary::LineStart;
}

// Where `text`'s pieces of `kind`'s sort (words, sentences or lines; not characters) start and
// where they end, found in one pass: a screen reader asks a place by both.
std::pair<std::vector<int>, std::vector<int>> starts_and_ends(const QString& text, Boundary kind) {
  std::vector<int> starts;
  std::vector<int> ends;
  switch (kind) {
    case Boundary::Char: break;
    case Boundary::WordStart:
    case Boundary::WordEnd: {
      QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
      for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
        const auto reasons = finder.boundaryReasons();
        if ((reasons & QTextBoundaryFinder::StartOfItem) != 0) starts.push_back(static_cast<int>(at));
        if ((reasons & QTextBoundaryFinder::EndOfItem) != 0) ends.push_back(static_cast<int>(at));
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
        starts.push_back(static_cast<int>(first));
        ends.push_back(static_cast<int>(last));
      }
      break;
    }
    case Boundary::LineStart:
    case Boundary::LineEnd: {
      // Each break found by the toolkit's search, not a character at a time: a long text's
      // stretch of 16,000 characters is looked through at every place asked.
      qsizetype line = text.indexOf(u'\n');
      qsizetype paragraph = text.indexOf(QChar::ParagraphSeparator);
      while (line >= 0 || paragraph >= 0) {
        const qsizetype at = line < 0 ? paragraph : paragraph < 0 ? line : std::min(line, paragraph);
        starts.push_back(static_cast<int>(at + 1));
        ends.push_back(static_cast<int>(at));
        if (at == line) {
          line = text.indexOf(u'\n', at + 1);
        } else {
          paragraph = text.indexOf(QChar::ParagraphSeparator, at + 1);
        }
      }
      break;
    }
  }
  return {std::move(starts), std::move(ends)};
}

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

// The stretch the last question read round its place, with what was found in it: a screen
// reader asks a place by every kind, and before and after it too, and in a text shorter than the
// stretch every place reads the whole text; each question found the same characters and marks
// again, a pass of the toolkit's finder over up to 16,000 characters. What is found depends on
// the characters alone, so a stretch that reads the same is found once.
struct Stretch {
  QString text;
  std::optional<QTextBoundaryFinder> characters;
  std::array<std::optional<std::vector<int>>, 7> marks;
  // The wraps near a place of a laid out text, which a place's six questions by line all look
  // for (each laying out up to nine paragraphs): kept for that text and place only until the
  // event loop turns, as nothing is laid out anew before then.
  struct Wraps {
    const QObject* of = nullptr;
    int offset = -1;
    int length = -1;
    std::vector<int> found;
  };
  std::optional<Wraps> wraps;
  bool wraps_kept = false;

  QTextBoundaryFinder& character_finder() {
    if (!characters) characters.emplace(QTextBoundaryFinder::Grapheme, text);
    return *characters;
  }
  const std::vector<int>& marks_of(Boundary kind) {
    auto& found = marks[static_cast<std::size_t>(kind)];
    if (!found) {
      // Its pair (the starts of the ends' pieces, or the ends of the starts') is found with it.
      auto [starts, ends] = starts_and_ends(text, kind);
      const auto at = static_cast<std::size_t>(kind);
      const std::size_t start_at = starts_pieces(kind) ? at : at - 1;
      marks[start_at] = std::move(starts);
      marks[start_at + 1] = std::move(ends);
    }
    return *found;
  }
};

Stretch& kept_stretch() {
  // Each thread that answers keeps its own.
  thread_local Stretch kept;
  return kept;
}

Stretch& stretch_reading(const QString& region) {
  Stretch& kept = kept_stretch();
  if (kept.text != region) {
    kept.text = region;
    kept.characters.reset();
    kept.marks = {};
    kept.wraps.reset();
  }
  return kept;
}

const std::vector<int>& wraps_kept_near(Stretch& stretch, const QObject* of,
                                        const QAccessibleTextInterface& text, int from, int length,
                                        int offset) {
  auto& kept = stretch.wraps;
  if (!kept || kept->of != of || kept->offset != offset || kept->length != length) {
    kept = Stretch::Wraps{of, offset, length, wraps_near(text, stretch.text, from, length, offset)};
    if (!stretch.wraps_kept) {
      stretch.wraps_kept = true;
      QTimer::singleShot(0, [] {
        kept_stretch().wraps.reset();
        kept_stretch().wraps_kept = false;
      });
    }
  }
  return kept->found;
}

}  // namespace

std::vector<int> marks_in_text(const QString& text, Boundary kind) {
  if (kind == Boundary::Char) return {};
  auto [starts, ends] = starts_and_ends(text, kind);
  return starts_pieces(kind) ? std::move(starts) : std::move(ends);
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
  Stretch& stretch = stretch_reading(as_heard(text->text(from, to)));
  const QString& region = stretch.text;
  const int in = offset - from;
  TextPiece piece;
  if (kind == Boundary::Char) {
    QTextBoundaryFinder& finder = stretch.character_finder();
    piece = piece_around([&](int place) { return character_by(finder, region, place); },
                         static_cast<int>(region.size()), in, where);
  } else {
    std::vector<int> marks = stretch.marks_of(kind);
    if (laid_out && line_kind(kind)) {
      for (const int wrap : wraps_kept_near(stretch, face->object(), *text, from, length, offset))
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
