#pragma once
// Where a long text is cut into the parts an input shows of it: at a line break where one is
// near, else after a space so that a word is laid out whole, and never between the two halves
// of a surrogate pair.

#include <QString>

namespace quillmark::app::text_cuts {

// A cut at or a little after `at`.
qsizetype cut_near(const QString& text, qsizetype at);
// A cut at or before `at`, a line break looked for up to `reach` characters back.
qsizetype cut_before(const QString& text, qsizetype at, qsizetype reach);
// The first line break at or after `at` within `reach`, else cut_near(at).
qsizetype line_end_near(const QString& text, qsizetype at, qsizetype reach);

// Where the lines from `from` on that fill `rows` rows of `per_row` characters end, a long line
// counting for every row it may wrap to (and cut when it is longer than the rows left).
qsizetype first_part_end(const QString& text, qsizetype from, int per_row, int rows);
// The same backwards: where the lines before `to` that fill the rows start.
qsizetype last_part_start(const QString& text, qsizetype to, int per_row, int rows);

// Rows and characters per row of a view, reckoning with narrow glyphs so that a long line
// counts for all the rows it may wrap to.
int per_row_in(qreal width);
int rows_in(qreal height, int pixel_size);

}  // namespace quillmark::app::text_cuts
