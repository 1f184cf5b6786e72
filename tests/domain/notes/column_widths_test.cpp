#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "domain/notes/column_widths.hpp"

namespace column_widths_test {

using quillmark::domain::notes::ColumnNeed;
using quillmark::domain::notes::share_column_widths;

// The columns of a note's section laid across a line: the room left over is shared equally, the
// room missing is taken equally until a column is at its least, and a column at its least
// leaves the rest of the shortfall to the others.
TEST(ColumnWidths, ShareTheLineByWhatTheirContentCanUse) {
  struct Case {
    const char* name;
    double available;
    std::vector<ColumnNeed> needs;
    std::vector<double> want;
  };
  const Case cases[] = {
      {"room to spare is shared equally", 582, {{20, 100}, {20, 100}}, {291, 291}},
      {"a short line takes equally from both", 160, {{20, 100}, {20, 100}}, {80, 80}},
      // Five table columns of 70 px beside two one-word bullets of 60 px, in 482 px: the bullets
      // give up all they can spare and the table keeps its words whole.
      {"a table beside two short bullets", 482, {{352, 640}, {60, 60}}, {422, 60}},
      {"a table with room for its cells unwrapped", 800, {{352, 640}, {60, 60}}, {690, 110}},
      {"a column held at its least leaves the rest to the others",
       300,
       {{150, 200}, {30, 200}, {30, 200}},
       {150, 75, 75}},
      {"leasts wider than the line are kept", 100, {{80, 90}, {70, 90}}, {80, 70}},
      {"a natural width below the least starts from the least",
       200,
       {{120, 10}, {0, 40}},
       {140, 60}},
      {"one column takes the whole line", 300, {{50, 80}}, {300}},
      {"no columns", 300, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> got = share_column_widths(c.available, c.needs);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i], c.want[i], 0.02) << "column " << i;
      EXPECT_GE(got[i], c.needs[i].least - 0.01) << "column " << i;
    }
    const double least =
        std::accumulate(c.needs.begin(), c.needs.end(), 0.0,
                        [](double sum, const ColumnNeed& n) { return sum + n.least; });
    if (!got.empty() && least <= c.available) {
      EXPECT_NEAR(std::accumulate(got.begin(), got.end(), 0.0), c.available, 0.02);
    }
  }
}

}  // namespace column_widths_test
