/*
 * Fits table columns to an available width by sharing the surplus or shortage equally, without
 * taking a column below its least width.
 */
#include "domain/notes/column_widths.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quillmark::domain::notes {

std::vector<double> share_column_widths(double available, const std::vector<ColumnNeed>& needs) {
  std::vector<double> widths;
  std::vector<bool> held(needs.size(), false);
  widths.reserve(needs.size());
  for (const ColumnNeed& need : needs) widths.push_back(std::max(need.natural, need.least));
  // Each round either settles the rest or holds at least one more column at its least.
  for (std::size_t round = 0; round <= needs.size(); ++round) {
    const auto free = static_cast<double>(std::ranges::count(held, false));
    const double rest = available - std::accumulate(widths.begin(), widths.end(), 0.0);
    if (free == 0 || std::abs(rest) < 0.01) break;
    bool stopped = false;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      if (held[i]) continue;
      // With 100 available and needs (natural 80, least 20) and (50, 40), each loses 15. The
      // second stops at 40, and the next round takes the remaining 5 from the first, giving 60 and
      // 40.
      widths[i] += rest / free;
      if (widths[i] < needs[i].least) {
        widths[i] = needs[i].least;
        held[i] = true;
        stopped = true;
      }
    }
    if (!stopped) break;
  }
  // If the least widths alone exceed the space, the sum stays above available.
  return widths;
}

}  // namespace quillmark::domain::notes
