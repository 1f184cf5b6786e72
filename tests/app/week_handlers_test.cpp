/*
 * Drives the Week page's handlers against a fixture window and checks both the state borrowed from
 * the cell and what the window then shows. Tests that need classes seed them before borrowing the
 * state, then refresh so that the rows exist. A block's meeting key is read from those rows and
 * handed back to the open handler, as a tap would do. The state's week.card_meeting_key says which
 * card is open, and its sheet says what covers the page, so the tests check the two separately.
 */
#include "app/features/week/week_handlers.hpp"

#include <climits>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/core/clock.hpp"
#include "app/features/week/week_models.hpp"
#include "domain/week/week.hpp"

namespace quillmark::app {
namespace week_handlers_test {

using testing::AppFixture;

// A class that meets every day at the given hour, so it has a block in any week.
domain::ClassItem daily(const char* id, const char* name, int hour) {
  domain::ClassItem c;
  c.id = id;
  c.name = name;
  c.short_name = name;
  c.days = {0, 1, 2, 3, 4, 5, 6};
  // Times are minutes from midnight, so hour 9 gives 540 to 590.
  c.start = static_cast<std::uint16_t>(hour * 60);
  c.end = static_cast<std::uint16_t>(hour * 60 + 50);
  return c;
}

// The Week page's models are built while it is shown.
class WeekPage : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    cell->borrow_mut()->page = PageId::Week;
  }
};

TEST_F(WeekPage, MovingBetweenWeeksStaysWithinTheWeeksTheDomainShows) {
  auto s = cell->borrow_mut();
  struct Step {
    int weeks;
    std::int64_t offset;
    const char* label;
  };
  // The steps share one state, so their order matters: -3 and then 3 return to 0, and 1 more gives
  // 1. From there INT_MAX must stop at far instead of overflowing, a second INT_MAX must stay
  // there, and INT_MIN must land on -far.
  const auto far = domain::week::kMaxWeekOffset;
  for (const auto& step :
       {Step{-3, -3, "3 Weeks Ago"}, Step{3, 0, "This Week"}, Step{1, 1, "Next Week"},
        Step{INT_MAX, far, ""}, Step{INT_MAX, far, ""}, Step{-1, far - 1, ""},
        Step{INT_MIN, -far, ""}, Step{INT_MIN, -far, ""}, Step{0, -far, ""}}) {
    on_shift_week_page(*window, *s, step.weeks);
    EXPECT_EQ(s->week.offset, step.offset) << step.weeks;
    EXPECT_EQ(window->get_week().label.toStdString(), domain::week::week_label(step.offset));
    // An empty label marks a step whose text is compared only with week_label, because the
    // expected words depend on the value of kMaxWeekOffset.
    if (*step.label != '\0') {
      EXPECT_EQ(window->get_week().label, step.label);
    }
    EXPECT_EQ(window->get_week().days->rowCount(), 7);
  }
}

TEST_F(WeekPage, ABlockOpensTheClassCardForItsDay) {
  seed({daily("c1", "Biology", 9)}, {});
  auto s = cell->borrow_mut();
  refresh_week(*window, *s);
  const auto blocks = window->get_week().blocks;
  ASSERT_EQ(blocks->rowCount(), 7);
  const auto key = blocks->row<WeekBlockRow>(0).meeting_key.toStdString();

  // A day of -1 still opens the card, and card_day becomes 0 rather than keeping the -1.
  on_open_week_class(*window, *s, key, -1);
  EXPECT_EQ(s->week.card_day, 0);
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::ClassDetailSheet));
  EXPECT_EQ(window->get_class_detail().name, "Biology");

  // A weekday past Sunday opens nothing and leaves the card as it was.
  s->sheet = SheetId::None;
  // The sheet was set to None just before, so a sheet opened by mistake would show in the checks
  // below. Days run from 0 to 6, which makes 7 the first value out of range.
  on_open_week_class(*window, *s, "other", 7);
  EXPECT_EQ(s->week.card_meeting_key, key);
  EXPECT_EQ(s->sheet, SheetId::None);

  // A key that names no current meeting opens nothing and leaves the card as it was.
  on_open_week_class(*window, *s, "gone", 3);
  EXPECT_EQ(window->get_class_detail().name, "Biology");
  EXPECT_EQ(s->week.card_meeting_key, key);
  EXPECT_EQ(s->sheet, SheetId::None);
}

TEST_F(WeekPage, ABlockWhoseMeetingIsGoneOpensNothing) {
  seed({daily("c1", "Biology", 9), daily("c2", "Chemistry", 11)}, {});
  auto s = cell->borrow_mut();
  refresh_week(*window, *s);
  const auto drawn = window->get_week().blocks->row<WeekBlockRow>(1).meeting_key.toStdString();
  // Row 1 must belong to the class removed next; otherwise the key would still name a live meeting
  // and the test would prove nothing.
  ASSERT_EQ(window->get_week().blocks->row<WeekBlockRow>(1).short_name, "Chemistry");
  // The class goes while its block is still on screen.
  std::erase_if(s->planner.classes, [](const auto& c) { return c.id == "c2"; });
  // There is no refresh after the removal, so the key comes from the rows already drawn while the
  // lookup has to use the planner's current classes.
  on_open_week_class(*window, *s, drawn, 0);
  EXPECT_FALSE(s->week.card_meeting_key.has_value());
  EXPECT_EQ(s->sheet, SheetId::None);
}

TEST_F(WeekPage, ClosingTheClassCardClosesItsSheetAndNoOtherSheet) {
  seed({daily("c1", "Biology", 9)}, {});
  auto s = cell->borrow_mut();
  refresh_week(*window, *s);
  const auto key = window->get_week().blocks->row<WeekBlockRow>(0).meeting_key.toStdString();
  struct Case {
    SheetId open;
    SheetId after;
  };
  for (const Case& c : {Case{SheetId::ClassDetailSheet, SheetId::None},
                        Case{SheetId::TaskFormSheet, SheetId::TaskFormSheet}}) {
    on_open_week_class(*window, *s, key, 0);
    // Writing the sheet directly leaves the card's key set while a different sheet may be showing.
    // Closing must clear the key in both cases, but may reset the sheet only when it is the class
    // card's own.
    s->sheet = c.open;
    on_close_week_class(*window, *s);
    EXPECT_FALSE(s->week.card_meeting_key.has_value());
    EXPECT_EQ(s->sheet, c.after);
    EXPECT_EQ(window->get_sheet(), static_cast<int>(c.after));
  }
  // A refresh after the close leaves the card closed.
  refresh_week(*window, *s);
  EXPECT_FALSE(s->week.card_meeting_key.has_value());
}

TEST_F(WeekPage, WithoutClassesTheWeekStillHasItsSevenDays) {
  auto s = cell->borrow_mut();
  refresh_week(*window, *s);
  const auto week = window->get_week();
  EXPECT_EQ(week.days->rowCount(), 7);
  EXPECT_EQ(week.blocks->rowCount(), 0);
  // The first row is Monday, so day index 0 means Monday.
  EXPECT_EQ(week.days->row<WeekDayRow>(0).name, "MON");
}

TEST_F(WeekPage, DismissedNoticesStayAwayWhileMovingBetweenWeeks) {
  const auto now = clock_local();
  const auto minute =
      static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(now.time).count());
  auto soon = daily("c1", "Biology", 0);
  // The start is set relative to the clock so that the class counts as soon. At 10:15 the minute
  // is 615, giving a class from 645 to 695.
  soon.start = static_cast<std::uint16_t>(minute + 30);
  soon.end = static_cast<std::uint16_t>(minute + 80);
  seed({soon}, {});
  auto s = cell->borrow_mut();
  refresh_week(*window, *s);
  ASSERT_TRUE(window->get_week().has_soon);
  const auto blocks = window->get_week().blocks->rowCount();

  on_dismiss_week_notices(*window, *s);
  // The shifts add up to 0: the loop redraws the current week, visits the next one and comes back
  // to the week where the notice was first shown.
  for (int weeks : {0, 1, -1}) {
    on_shift_week_page(*window, *s, weeks);
    EXPECT_FALSE(window->get_week().has_soon) << weeks;
    EXPECT_EQ(window->get_week().soon_title, "") << weeks;
  }
  EXPECT_EQ(window->get_week().blocks->rowCount(), blocks);
}

TEST_F(WeekPage, MarkingPingsReadStoresTheLaterTime) {
  auto s = cell->borrow_mut();
  on_mark_pings_read(*window, *s);
  const auto first = s->store.profile().get()->extra.at("pingsReadAt").get<std::int64_t>();
  EXPECT_EQ(first, clock_now());
  // Advancing the fixture's timers also moves the clock the handler reads; 5 seconds appear as
  // 5000 because the stored time is in milliseconds.
  timers.advance(std::chrono::seconds{5});
  on_mark_pings_read(*window, *s);
  const auto second = s->store.profile().get()->extra.at("pingsReadAt").get<std::int64_t>();
  EXPECT_EQ(second, first + 5000);
  // The planner held in memory must carry the same time as the store, or the two would disagree
  // about what has been read.
  EXPECT_EQ(s->planner.profile.extra.at("pingsReadAt"), second);
}

TEST_F(WeekPage, OpeningPingsShowsTheirSheet) {
  auto s = cell->borrow_mut();
  on_open_pings(*window, *s);
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::RecentPingsSheet));
}

}  // namespace week_handlers_test
}  // namespace quillmark::app
