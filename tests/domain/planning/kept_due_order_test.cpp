#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/attention.hpp"
#include "domain/planning/kept_due_order.hpp"

namespace kept_due_order_test {

using namespace quillmark::domain;
using planner_fixture::clock;
using planner_fixture::task;

const Date kMonday = make_date(2026, 3, 2);

// A planner of many equal tasks (five dates, two times or none, three titles), some listed.
struct Listed {
  std::vector<TaskItem> tasks;
  std::vector<bool> listed;
  std::vector<std::uint64_t> editions;  // a new one whenever a record changes
  std::uint64_t last_edition = 0;
  std::mt19937 random{7};
  int made = 0;

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  TaskItem fresh() {
    TaskItem t = task("t" + std::to_string(made++), "A");
    retitle(t);
    redate(t);
    if (pick(2) == 0) t.due_time = clock(9 + pick(2));
    return t;
  }
  void retitle(TaskItem& t) { t.title = std::string(1, static_cast<char>('A' + pick(3))); }
  void redate(TaskItem& t) { t.due = add_days(kMonday, pick(5) - 2); }

  // One change of the kind a reload can bring.
  void change() {
    if (tasks.empty()) return add();
    const auto i = static_cast<std::size_t>(pick(static_cast<int>(tasks.size())));
    const int kind = pick(7);
    if (kind != 0 && kind != 4 && kind != 5) editions[i] = ++last_edition;
    switch (kind) {
      case 0: listed[i] = !listed[i]; break;
      case 1: retitle(tasks[i]); break;
      case 2: redate(tasks[i]); break;
      case 3:
        tasks[i].due_time = tasks[i].due_time ? std::nullopt : std::optional{clock(9 + pick(2))};
        break;
      case 4: add(); break;
      case 5:
        tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
        listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(i));
        editions.erase(editions.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      case 6: tasks[i].id = tasks[static_cast<std::size_t>(pick(static_cast<int>(tasks.size())))].id; break;
    }
  }
  void add() {
    const auto at = static_cast<std::ptrdiff_t>(pick(static_cast<int>(tasks.size()) + 1));
    tasks.insert(tasks.begin() + at, fresh());
    listed.insert(listed.begin() + at, pick(4) != 0);
    editions.insert(editions.begin() + at, ++last_edition);
  }
  attention::TaskRefs refs() const {
    attention::TaskRefs out;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      if (listed[i]) out.push_back(&tasks[i]);
    }
    return out;
  }
  std::vector<std::uint64_t> listed_editions() const {
    std::vector<std::uint64_t> out;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      if (listed[i]) out.push_back(editions[i]);
    }
    return out;
  }
};

// However much changed since the last call, the kept order is the one a whole stable sort by due
// order gives: equal tasks in their given order, tasks whose date, time or title changed moved,
// with the records' editions known on some calls and not on others.
TEST(KeptDueOrder, EveryCallGivesTheWholeSortsOrder) {
  Listed planner;
  for (int i = 0; i < 300; ++i) planner.add();
  attention::KeptDueOrder kept;
  // Changes per call: one at a time as after an edit, a few, more than are placed one by one,
  // and more than a quarter of the list, which is sorted whole.
  const int changes[] = {0, 1, 1, 2, 0, 5, 17, 40, 1, 120, 3, 600, 1};
  for (int round = 0; round < 8; ++round) {
    for (const int n : changes) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", " << n << " changes");
      for (int c = 0; c < n; ++c) planner.change();
      attention::TaskRefs expected = planner.refs();
      std::ranges::stable_sort(expected, [](const TaskItem* a, const TaskItem* b) {
        return attention::due_before(*a, *b);
      });
      attention::TaskRefs got = planner.refs();
      const bool known = round % 3 != 2;
      kept.sort(got, known ? planner.listed_editions() : std::vector<std::uint64_t>{});
      ASSERT_EQ(got, expected) << (known ? "with editions" : "without");
    }
  }
  // Emptied and filled again.
  for (const bool shown : {false, true}) {
    std::fill(planner.listed.begin(), planner.listed.end(), shown);
    attention::TaskRefs expected = planner.refs();
    attention::sort_by_due(expected);
    attention::TaskRefs got = planner.refs();
    kept.sort(got);
    EXPECT_EQ(got, expected);
  }
}

}  // namespace kept_due_order_test
