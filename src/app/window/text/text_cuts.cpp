/*
 * Finds the offsets at which a long text is cut, searching forwards or backwards from a wanted
 * place for a line break or a space. The two part functions walk line by line, charge each line
 * the rows it wraps to, and fall back on the cut functions when a line needs more rows than are
 * left.
 */
#include "app/window/text/text_cuts.hpp"

#include <algorithm>
#include <cmath>

namespace quillmark::app::text_cuts {

namespace {

// Never between the halves of a pair.
qsizetype whole_character(const QString& text, qsizetype at) {
  return at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()
             ? at + 1
             : at;
}

}  // namespace

qsizetype cut_near(const QString& text, qsizetype at) {
  if (at >= text.size()) return text.size();
  at = std::max<qsizetype>(0, at);
  const qsizetype reach = std::min<qsizetype>(text.size(), at + 200);
  for (qsizetype i = at; i < reach; ++i) {
    if (text[i] == u'\n' || text[i] == u' ') return i + 1;
  }
  return whole_character(text, at);
}

qsizetype cut_before(const QString& text, qsizetype at, qsizetype reach) {
  if (at <= 0) return 0;
  at = std::min(at, text.size());
  // Searching from at - 1 lets a break just before `at` give `at` itself, which is what a `reach`
  // of 0 accepts.
  const qsizetype line = at > 0 ? text.lastIndexOf(u'\n', at - 1) : -1;
  if (line >= 0 && at - line - 1 <= reach) return line + 1;
  for (qsizetype i = at - 1; i >= std::max<qsizetype>(0, at - 200); --i) {
    if (text[i] == u' ') return i + 1;
  }
  const qsizetype cut = whole_character(text, at);
  // whole_character only moves forward, so a cut inside a pair goes back one instead, to stay
  // before `at`.
  return cut > at ? at - 1 : cut;
}

qsizetype line_end_near(const QString& text, qsizetype at, qsizetype reach) {
  if (at >= text.size()) return text.size();
  at = std::max<qsizetype>(0, at);
  const qsizetype found = text.indexOf(u'\n', at > 0 ? at - 1 : 0);
  return found >= 0 && found - at < reach ? found + 1 : cut_near(text, at);
}

qsizetype first_part_end(const QString& text, qsizetype from, int per_row, int rows) {
  const qsizetype row_width = std::max(1, per_row);
  qsizetype at = from;
  while (at < text.size() && rows > 0) {
    const qsizetype found = text.indexOf(u'\n', at);
    const qsizetype end = found < 0 ? text.size() : found + 1;
    // Rounded up, the break counted with the line: 45 characters in rows of 20 need (45 + 19) / 20
    // = 3 rows.
    const qsizetype needs = std::max<qsizetype>(1, (end - at + row_width - 1) / row_width);
    // A line longer than the rows left is cut: laid out whole, one line can hold the frame.
    if (needs > rows) return cut_near(text, at + rows * row_width);
    rows -= static_cast<int>(needs);
    at = end;
  }
  return at;
}

qsizetype last_part_start(const QString& text, qsizetype to, int per_row, int rows) {
  const qsizetype row_width = std::max(1, per_row);
  qsizetype at = std::min(to, text.size());
  while (at > 0 && rows > 0) {
    // Starts at - 2 to pass over the break that ends this line; with `at` 1 that would be
    // negative, which lastIndexOf counts from the text's end.
    const qsizetype found = at >= 2 ? text.lastIndexOf(u'\n', at - 2) : -1;
    const qsizetype start = found < 0 ? 0 : found + 1;
    const qsizetype needs = std::max<qsizetype>(1, (at - start + row_width - 1) / row_width);
    if (needs > rows) return cut_before(text, at - rows * row_width, 0);
    rows -= static_cast<int>(needs);
    at = start;
  }
  return at;
}

int per_row_in(qreal width) { return std::max(20, static_cast<int>(width / 5)); }

// A view of 900 pixels in a 15 pixel font gives 60 + 10 = 70 rows; a height below 600 counts as
// 600.
int rows_in(qreal height, int pixel_size) {
  return static_cast<int>(std::ceil(std::max(height, 600.0) / std::max(1, pixel_size))) + 10;
}

}  // namespace quillmark::app::text_cuts
