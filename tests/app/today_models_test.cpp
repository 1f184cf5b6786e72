/*
 * Checks how a built board reaches the window's Today view and its list models. A Sample of two
 * classes and four tasks becomes a board for a given local time, apply_today_board writes that to
 * the fixture's window, and the tests read it back through get_today_view. Spies on the row models
 * and on window signals show whether a second apply touches only what differs. The last test comes
 * from the other side, through the shift and set handlers, and holds the stored day offset against
 * the calendar's limits.
 */
#include "app/features/today/today_models.hpp"

#include <chrono>
#include <memory>
#include <vector>

#include "app/core/clock.hpp"
#include "app/features/today/today_records.hpp"
#include "app/window/records/row_model.hpp"
#include "app_fixture.hpp"
#include "domain/core/calendar.hpp"
#include "domain/core/date_bounds.hpp"

namespace quillmark::app::testing {
namespace today_models_test {

using domain::make_date;

// Both classes meet and task a is due on this day. The expected date line spells out the weekday
// and date, so another date here needs another text there.
const domain::Date kWednesday = make_date(2026, 12, 16);

domain::LocalDateTime at(domain::Date d, int hour, int minute) {
  return {d, std::chrono::hours{hour} + std::chrono::minutes{minute}};
}

// start counts minutes from midnight and a class lasts 60 of them: 9 * 60 gives 540 to 600, that
// is 9:00 to 10:00.
domain::ClassItem meeting_class(const char* id, const char* name, std::uint16_t start) {
  domain::ClassItem c;
  c.id = id;
  c.name = name;
  c.days = {0, 1, 2, 3, 4};
  c.start = start;
  c.end = static_cast<std::uint16_t>(start + 60);
  return c;
}

domain::TaskItem dated(const char* id, const char* title, domain::Date due,
                       domain::TaskKind kind = domain::TaskKind::Assignment) {
  domain::TaskItem t = task(id, title, kind);
  t.due = due;
  return t;
}

struct Sample {
  std::vector<domain::ClassItem> classes{meeting_class("bio", "Biology", 9 * 60),
                                         meeting_class("art", "Art", 13 * 60)};
  std::vector<domain::TaskItem> tasks{
      dated("a", "Essay", kWednesday), dated("b", "Reading", make_date(2026, 12, 17)),
      dated("c", "Lab", make_date(2026, 12, 18)),
      dated("x", "Midterm", make_date(2026, 12, 21), domain::TaskKind::Exam)};
  domain::Profile profile;

  // The profile goes in by address, so a test must set its username before calling this, and the
  // Sample has to live through the build.
  domain::board::Board board(const domain::LocalDateTime& now) const {
    domain::board::Inputs in;
    in.classes = classes;
    in.tasks = tasks;
    in.profile = &profile;
    in.now = now;
    return domain::board::build(in);
  }
};

// Counts every change a list model announces.
struct ListSpies {
  explicit ListSpies(RowModel* model) {
    QObject::connect(model, &QAbstractItemModel::dataChanged, [this] { ++changed; });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [this] { ++inserted; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, [this] { ++removed; });
    QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++reset; });
  }
  int total() const { return changed + inserted + removed + reset; }
  int changed = 0, inserted = 0, removed = 0, reset = 0;
};

// Counts a window signal.
template <class Signal>
std::shared_ptr<int> count_of(MainWindow& window, Signal signal) {
  // The slot shares ownership of the counter, so it stays valid for as long as the connection
  // does, even after the test has dropped its own pointer.
  auto count = std::make_shared<int>(0);
  QObject::connect(&window, signal, [count] { ++*count; });
  return count;
}

using TodayModels = AppFixture;

TEST_F(TodayModels, AnIdenticalRebuildAnnouncesNothingAndAChangedRowOnlyItself) {
  Sample sample;
  const auto now = at(kWednesday, 10, 30);
  apply_today_board(*window, sample.board(now), QStringLiteral("A"));
  const TodayView first = window->get_today_view();
  // These lists must hold rows, or the silence checked after the second apply would prove nothing.
  ASSERT_NE(first.week_days, nullptr);
  ASSERT_EQ(first.day_classes->rowCount(), 2);
  ASSERT_GT(first.this_week->rowCount(), 0);
  ASSERT_EQ(first.exams_ahead->rowCount(), 1);

  std::vector<RowModel*> lists{first.week_days, first.day_classes, first.this_week,
                               first.coming_up, first.exams_ahead, window->get_recent_pings()};
  // Each spy's slots capture its address, so the spies are held by pointer: a growing vector would
  // otherwise move them away from under their connections.
  std::vector<std::unique_ptr<ListSpies>> spies;
  for (RowModel* list : lists) spies.push_back(std::make_unique<ListSpies>(list));
  const auto record = count_of(*window, &MainWindow::todayViewChanged);
  const auto pings = count_of(*window, &MainWindow::recentPingsChanged);

  // The board is built afresh from equal input, so silence here has to come from comparing
  // contents, not from seeing the same object again.
  apply_today_board(*window, sample.board(now), QStringLiteral("A"));
  EXPECT_EQ(*record, 0);
  EXPECT_EQ(*pings, 0);
  for (std::size_t i = 0; i < spies.size(); ++i) EXPECT_EQ(spies[i]->total(), 0) << "list " << i;

  // Art has started: its row alone changes, in the list the record already held.
  apply_today_board(*window, sample.board(at(kWednesday, 13, 5)), QStringLiteral("A"));
  const TodayView later = window->get_today_view();
  EXPECT_EQ(later.day_classes, first.day_classes);
  // spies[1] watches day_classes, the second list above. At 13:05 (minute 785) Art, 780 to 840,
  // turns to "now", while Biology ended at 10:00 and was already "done" at 10:30, so one row
  // changes.
  EXPECT_EQ(spies[1]->changed, 1);
  EXPECT_EQ(spies[1]->inserted + spies[1]->removed + spies[1]->reset, 0);
  EXPECT_EQ(later.day_classes->row<ClassTodayEntry>(1).state_word, QStringLiteral("now"));
  EXPECT_EQ(later.day_classes->row<ClassTodayEntry>(0).state_word, QStringLiteral("done"));
}

TEST_F(TodayModels, TheRecordCarriesTheBoardTexts) {
  Sample sample;
  sample.profile.username = "Ana";
  apply_today_board(*window, sample.board(at(kWednesday, 8, 0)), QStringLiteral("A"));
  const TodayView view = window->get_today_view();
  EXPECT_EQ(view.greeting, QStringLiteral("Good morning, Ana"));
  EXPECT_EQ(view.date_line, QString::fromUtf8("Wednesday, December 16 \u00b7 2 classes today"));
  EXPECT_EQ(view.up_first_id, QStringLiteral("a"));
  EXPECT_EQ(view.class_name, QStringLiteral("Biology"));
  EXPECT_EQ(view.initial, QStringLiteral("A"));
  EXPECT_EQ(view.week_days->rowCount(), 7);
  EXPECT_EQ(view.week_days->row<WeekDayEntry>(2).colours, (QList<int>{1, 1}));
}

TEST_F(TodayModels, DayChoiceMovesByDaysAndStaysWithinWritableDates) {
  // The borrow lasts for the whole test: both handlers are handed the state itself and need no
  // borrow of their own.
  auto state = cell->borrow_mut();
  const domain::Date today = clock_today();
  const auto last = domain::days_between(today, domain::from_days(domain::kLastDay));
  const auto first = domain::days_between(today, domain::from_days(domain::kFirstDay));
  const struct {
    const char* action;
    std::int64_t value;
    std::int64_t expected;
  } steps[] = {
      {"shift", 7, 7},
      {"shift", -2, 5},
      {"shift", 0, 0},
      {"set", -3, -3},
      {"set", 2'000'000'000, last - 7},
      {"shift", 1, last - 7},
      {"set", -2'000'000'000, first + 7},
      {"shift", 0, 0},
  };
  // The steps build on each other: 0 + 7 = 7, then 7 - 2 = 5, and a shift of 0 returns to today.
  // Huge values stop seven days short of the last or first writable date, and a further shift of 1
  // stays at that stop.
  for (const auto& s : steps) {
    if (std::string_view(s.action) == "shift") on_shift_week(*window, *state, s.value);
    else on_set_week(*window, *state, s.value);
    EXPECT_EQ(state->today_day_offset, s.expected) << s.action << " " << s.value;
    const TodayView view = window->get_today_view();
    ASSERT_NE(view.week_days, nullptr);
    EXPECT_EQ(view.week_days->rowCount(), 7);
  }
}

}  // namespace today_models_test
}  // namespace quillmark::app::testing
