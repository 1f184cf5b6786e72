/*
 * Checks the short age shown beside a ping, the instant up to which pings count as read, and the
 * split of tasks into those needing attention now and those for later. The ping functions work on
 * values alone, with read times arriving as loosely typed JSON that may be absent or malformed.
 * split_attention hands back references to the caller's tasks, so each test keeps its task list
 * alive and unchanged while it compares ids.
 */
#include <gtest/gtest.h>

#include <limits>

#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/attention.hpp"
#include "domain/planning/pings.hpp"

namespace pings_attention_test {

using namespace quillmark::domain;
using planner_fixture::at;

const Date kMonday = make_date(2026, 3, 2);

TEST(Pings, AgeTexts) {
  const auto ping = at(kMonday, 8, 0);
  struct Case {
    LocalDateTime ping;
    LocalDateTime now;
    const char* age;
  };
  // Within one date the hours keep counting, up to 15h here. Across midnight a ping from 22:00
  // still shows 5h at 3:59:59 and turns to Yday at 4:00; three days on it shows its weekday. A
  // ping later than now reads as now, not as a negative age.
  const Case cases[] = {
      {ping, at(kMonday, 8, 0, 59), "now"},
      {ping, at(kMonday, 8, 1), "1m"},
      {ping, at(kMonday, 8, 59, 59), "59m"},
      {ping, at(kMonday, 9, 0), "1h"},
      {ping, at(kMonday, 23, 30), "15h"},
      {at(kMonday, 22, 0), at(add_days(kMonday, 1), 3, 0), "5h"},
      {at(kMonday, 22, 0), at(add_days(kMonday, 1), 3, 59, 59), "5h"},
      {at(kMonday, 22, 0), at(add_days(kMonday, 1), 4, 0), "Yday"},
      {at(kMonday, 22, 0), at(add_days(kMonday, 1), 6, 0), "Yday"},
      {at(kMonday, 10, 0), at(add_days(kMonday, 3), 10, 0), "Mon"},
      {at(kMonday, 8, 1), at(kMonday, 8, 0), "now"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pings::ping_age(c.ping, c.now), c.age) << minute_of_day(c.now.time);
  }
}

TEST(Pings, ReadInstantIsBoundedAndMergedToTheLatest) {
  const Instant now = 1'000'000;
  const Json later(now + 600'000), fraction(1234.9), text("5"), zero(0), null_value(nullptr);
  EXPECT_EQ(pings::effective_pings_read_at(&later, now), now + 300'000);
  EXPECT_EQ(pings::effective_pings_read_at(nullptr, now), 0);
  EXPECT_EQ(pings::effective_pings_read_at(&fraction, now), 1234);
  EXPECT_EQ(pings::effective_pings_read_at(&text, now), 0);
  const Json huge(1e300);
  // With now at the largest instant, adding the five-minute allowance would overflow, so the limit
  // has to stop at the maximum.
  EXPECT_EQ(pings::effective_pings_read_at(&huge, std::numeric_limits<Instant>::max()),
            std::numeric_limits<Instant>::max());

  const Json a(12.7), b(9);
  const Json* values[] = {nullptr, &zero, &text, &a, &b};
  EXPECT_EQ(pings::merge_pings_read_at(values, now), 12);
  // Absent and null values give no result at all, which is different from a read time of 0.
  const Json* none[] = {nullptr, &null_value};
  EXPECT_EQ(pings::merge_pings_read_at(none, now), std::nullopt);
  // A device whose clock runs ahead: its read time counts as now plus five minutes, so pings
  // after that still come in unread; a read time within the five minutes is kept as it is.
  const Json ahead(now + 86'400'000), near(now + 200'000);
  const Json* ahead_of_here[] = {&b, &ahead};
  EXPECT_EQ(pings::merge_pings_read_at(ahead_of_here, now), now + 300'000);
  const Json* near_here[] = {&near, &b};
  EXPECT_EQ(pings::merge_pings_read_at(near_here, now), now + 200'000);
}

TEST(Attention, SplitsByTheWindowInDueOrder) {
  using planner_fixture::clock;
  using planner_fixture::task;
  std::vector<TaskItem> tasks = {
      task("in4", "Later", add_days(kMonday, 4)),
      task("untimed", "b", kMonday),
      task("in3", "Edge", add_days(kMonday, 3)),
      task("timed", "z", kMonday, clock(9)),
      task("upper", "B", kMonday),
      task("overdue", "Old", add_days(kMonday, -7)),
      task("nodue", "Someday"),
      task("done", "Done", kMonday),
      task("early", "y", kMonday, clock(8, 30)),
  };
  tasks[7].done = true;
  // The window's last day, Monday plus 3, still belongs to the first group. Within a date, timed
  // tasks come first by time, then untimed ones by title, where "B" sorts before "b" although it
  // was given later. Tasks that are done or have no due date land in neither group.
  const auto [now_group, later_group] = attention::split_attention(tasks, kMonday, 3);
  EXPECT_EQ(planner_fixture::ids(now_group),
            (std::vector<std::string>{"overdue", "early", "timed", "upper", "untimed", "in3"}));
  EXPECT_EQ(planner_fixture::ids(later_group), (std::vector<std::string>{"in4"}));
  const auto wider = attention::split_attention(tasks, kMonday, 4);
  EXPECT_TRUE(wider.second.empty());
}

// Asking for the first few gives exactly the beginning of the whole order, equal tasks (same due
// date, time and title) in their given order included.
TEST(Attention, TheFirstFewAreTheWholeOrdersBeginning) {
  using planner_fixture::clock;
  using planner_fixture::task;
  std::vector<TaskItem> tasks;
  for (int i = 0; i < 40; ++i) {
    const auto id = "t" + std::to_string(i);
    // Many ties: four dates, two times or none, two titles.
    tasks.push_back(i % 3 == 0 ? task(id, i % 2 == 0 ? "A" : "B", add_days(kMonday, i % 4 * 3 - 3))
                               : task(id, i % 2 == 0 ? "A" : "B", add_days(kMonday, i % 4 * 3 - 3),
                                      clock(9 + i % 2)));
  }
  const auto whole = attention::split_attention(tasks, kMonday, 3);
  // The limit applies to each group separately. The first group holds 30 tasks and the second 10,
  // so 13 cuts only the first: ten overdue tasks, then three of the seven equal 10:00 tasks due
  // Monday. An unstable partial sort could pick the wrong three.
  for (const std::size_t most : {0u, 1u, 6u, 13u, 39u, 100u}) {
    SCOPED_TRACE(most);
    const auto few = attention::split_attention(tasks, kMonday, 3, most);
    for (const auto& [all, part] : {std::pair{&whole.first, &few.first},
                                    std::pair{&whole.second, &few.second}}) {
      const auto n = std::min(most, all->size());
      EXPECT_EQ(planner_fixture::ids(*part),
                planner_fixture::ids(attention::TaskRefs(
                    all->begin(), all->begin() + static_cast<std::ptrdiff_t>(n))));
    }
  }
}

}  // namespace pings_attention_test
