/*
 * Pairs two lists of column measurements into the domain's own type, has the domain share out the
 * line, and returns the widths as a list QML can read.
 */
#include "app/window/drawn/column_shares.hpp"

#include <algorithm>

#include "domain/notes/column_widths.hpp"

namespace quillmark::app {

QList<qreal> ColumnShares::share(qreal available, const QList<qreal>& least,
                                 const QList<qreal>& natural) const {
  const qsizetype count = std::max(least.size(), natural.size());
  std::vector<domain::notes::ColumnNeed> needs(static_cast<std::size_t>(count));
  for (qsizetype i = 0; i < count; ++i) {
    auto& need = needs[static_cast<std::size_t>(i)];
    // The lists may differ in length; the longer one sets the number of columns.
    need.least = i < least.size() ? least[i] : 0;
    need.natural = i < natural.size() ? natural[i] : 0;
  }
  QList<qreal> widths;
  for (const double width : domain::notes::share_column_widths(available, needs)) {
    widths.push_back(width);
  }
  return widths;
}

}  // namespace quillmark::app
