#pragma once
// The widths of the columns of a note's side-by-side section, laid across a line.

#include <vector>

namespace quillmark::domain::notes {

// What a column's content asks for across: `least`, the narrowest it is laid out at without
// breaking a word or squeezing a fixed part; `natural`, what it takes unwrapped.
struct ColumnNeed {
  double least = 0;
  double natural = 0;
};

// Shares `available` (the line less the gaps between the columns) among the columns: each
// starts from its natural width (never below its least), then the room left over, or missing,
// is shared equally. A column brought down to its least keeps it, and the others give up what it
// cannot, so a column that cannot use its share leaves it to one that can. When the leasts
// together need more than `available`, every column keeps its least and the line is wider.
std::vector<double> share_column_widths(double available, const std::vector<ColumnNeed>& needs);

}  // namespace quillmark::domain::notes
