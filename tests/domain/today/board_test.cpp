#include "domain/today/board.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "domain/core/date_bounds.hpp"
#include "domain/planner_fixture.hpp"

namespace board_test {

using namespace quillmark::domain;
using namespace planner_fixture;

const Date kMonday = make_date(2026, 12, 14);
const Date kWednesday = make_date(2026, 12, 16);

// The clock as UTC: local time and epoch milliseconds differ by nothing.
Instant ms_of(const LocalDateTime& t) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(to_days(t.date).time_since_epoch() + t.time).count();
}
LocalDateTime local_of(Instant ms) {
  using namespace std::chrono;
  const milliseconds m{ms};
  const auto day = floor<days>(m);
  return {from_days(sys_days{day}), m - day};
}

struct Planner {
  std::vector<ClassItem> classes;
  std::vector<TaskItem> tasks;
  Profile profile;
  std::unordered_set<std::string> deferred;
  std::int64_t offset = 0;

  board::Board at(const LocalDateTime& now) const {
    board::Inputs in;
    in.classes = classes;
    in.tasks = tasks;
    in.profile = &profile;
    in.deferred = &deferred;
    in.day_offset = offset;
    in.now = now;
    in.now_ms = ms_of(now);
    in.local_from_ms = local_of;
    return board::build(in);
  }
};

ClassItem physics() {
  ClassItem c = course("phys", "Physics", {0, 2, 4}, hm(9), hm(10, 15), "Sci 204");
  c.short_name = "PHYS 101";
  c.color = SubjectColor::Teal;
  return c;
}

TaskItem due_task(std::string id, std::string title, Date due, std::optional<TimeOfDay> time,
                  TaskKind kind = TaskKind::Assignment, std::string class_id = "") {
  TaskItem t = task(std::move(id), std::move(title), due, time);
  t.kind = kind;
  t.class_id = std::move(class_id);
  return t;
}

std::vector<std::string> work_ids(const std::vector<board::Work>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.task_id);
  return out;
}

TEST(TodayBoard, GreetingAndTimeOfDayFollowTheClockAndTheFirstName) {
  const struct {
    const char* name;
    int h, m, s;
    const char* greeting;
    const char* time_of_day;
  } cases[] = {
      {"Ana", 11, 59, 59, "Good morning, Ana", "Today"},
      {"Ana", 12, 0, 0, "Good afternoon, Ana", "This afternoon"},
      {"Ana", 17, 0, 0, "Good evening, Ana", "Tonight"},
      {"Ana", 3, 59, 59, "Good morning, Ana", "Tonight"},
      {"Ana", 4, 0, 0, "Good morning, Ana", "Today"},
      {"  ana-maria", 9, 0, 0, "Good morning, ana", "Today"},
      {"", 9, 0, 0, "Good morning", "Today"},
      {"--", 9, 0, 0, "Good morning, --", "Today"},
  };
  for (const auto& c : cases) {
    Planner p;
    p.profile.username = c.name;
    const auto b = p.at(at(kMonday, c.h, c.m, c.s));
    EXPECT_EQ(b.greeting, c.greeting) << c.name << " " << c.h << ":" << c.m;
    EXPECT_EQ(b.time_of_day, c.time_of_day) << c.h << ":" << c.m << ":" << c.s;
  }
}

TEST(TodayBoard, DateLineCountsTodaysClassesInsideTheTerm) {
  const auto one = [] { return std::vector{physics()}; };
  const auto three = [] {
    return std::vector{physics(), course("bio", "Biology", {0}, hm(11), hm(12)),
                       course("art", "Art", {0}, hm(13), hm(14))};
  };
  const struct {
    const char* label;
    std::vector<ClassItem> classes;
    std::optional<Date> term_start, term_end;
    const char* line;
    bool no_classes;
  } cases[] = {
      {"no class", {}, {}, {}, "Monday, December 14", true},
      {"one", one(), {}, {}, "Monday, December 14 \u00b7 1 class today", false},
      {"three", three(), {}, {}, "Monday, December 14 \u00b7 3 classes today", false},
      {"before term",
       one(),
       make_date(2027, 1, 10),
       {},
       "Monday, December 14 \u00b7 No classes today",
       false},
      {"end before start ignores the term", one(), make_date(2027, 1, 10), make_date(2026, 1, 1),
       "Monday, December 14 \u00b7 1 class today", false},
  };
  for (const auto& c : cases) {
    Planner p;
    p.classes = c.classes;
    p.profile.term_start = c.term_start;
    p.profile.term_end = c.term_end;
    const auto b = p.at(at(kMonday, 8, 0));
    EXPECT_EQ(b.date_line, c.line) << c.label;
    EXPECT_EQ(b.no_classes, c.no_classes) << c.label;
  }
}

TEST(TodayBoard, FreeTimeHintCountsClassesNotYetEnded) {
  Planner p;
  p.classes = {physics(), course("bio", "Biology", {2}, hm(13), hm(14))};
  EXPECT_EQ(p.at(at(kWednesday, 11, 0)).free_time_hint, "1 class left, then this");
  EXPECT_EQ(p.at(at(kWednesday, 8, 0)).free_time_hint, "2 classes left, then this");
  EXPECT_EQ(p.at(at(kWednesday, 15, 0)).free_time_hint,
            "You\u2019re free, here\u2019s what\u2019s worth an hour");
}

TEST(TodayBoard, EveryMeetingOfTheDayHasItsOwnRowKey) {
  // Extra meetings whose labels are equal or missing must still be told apart: the expanded
  // row of the Today page is found by this key.
  ClassItem lab = course("lab", "Lab", {2}, hm(8), hm(9));
  const std::vector<DayIndex> wed{2};
  lab.additional_meetings = {ClassMeeting{"m1", wed, hm(11), hm(12), std::nullopt, "Section"},
                             ClassMeeting{"m2", wed, hm(13), hm(14), std::nullopt, "Section"},
                             ClassMeeting{"m3", wed, hm(15), hm(16), std::nullopt, std::nullopt},
                             ClassMeeting{"m4", wed, hm(17), hm(18), std::nullopt, ""}};
  Planner p;
  p.classes = {lab, physics()};
  const auto rows = p.at(at(kWednesday, 7, 0)).day_classes;
  std::vector<std::string> keys;
  for (const auto& r : rows) keys.push_back(r.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"lab", "phys", "lab:1", "lab:2", "lab:3", "lab:4"}));
}

TEST(TodayBoard, DayClassRowTextsAndState) {
  Planner p;
  p.classes = {physics()};
  const auto row = p.at(at(kWednesday, 9, 30)).day_classes.at(0);
  EXPECT_EQ(row.key, "phys");
  EXPECT_EQ(row.days, "Mon \u00b7 Wed \u00b7 Fri");
  EXPECT_EQ(row.time_range, "9:00 \u2013 10:15 AM");
  EXPECT_EQ(row.start_short, "9:00");
  EXPECT_EQ(row.start_time, "9:00 AM");
  EXPECT_EQ(row.detail, "Sci 204 \u00b7 PHYS 101");
  EXPECT_EQ(row.colour, 3);

  const struct {
    int h, m;
    std::int64_t offset;
    Date today;
    const char* state;
  } cases[] = {
      {9, 30, 0, kWednesday, "now"},
      {10, 15, 0, kWednesday, "now"},
      {10, 16, 0, kWednesday, "done"},
      {8, 59, 0, kWednesday, "upcoming"},
      {8, 0, -1, kWednesday, "done"},                   // from Thursday: yesterday
      {23, 0, 1, make_date(2026, 12, 15), "upcoming"},  // from Tuesday: tomorrow
  };
  for (const auto& c : cases) {
    Planner q = p;
    q.offset = c.offset;
    if (c.offset == -1) {
      const auto b = q.at(at(make_date(2026, 12, 17), c.h, c.m));
      EXPECT_EQ(b.day_classes.at(0).state_word, c.state);
      continue;
    }
    const auto b = q.at(at(c.today, c.h, c.m));
    EXPECT_EQ(b.day_classes.at(0).state_word, c.state) << c.h << ":" << c.m << " " << c.offset;
  }

  ClassItem bare = physics();
  bare.room.reset();
  bare.short_name.clear();
  bare.extra = Json{{"instructor", 42}, {"notes", "  bring goggles "}};
  p.classes = {bare};
  const auto plain = p.at(at(kWednesday, 8, 0)).day_classes.at(0);
  EXPECT_EQ(plain.detail, "");
  EXPECT_EQ(plain.room, "");
  EXPECT_EQ(plain.teacher, "");
  EXPECT_EQ(plain.class_notes, "bring goggles");
}

TEST(TodayBoard, DayStateTitleAndCountOfTheChosenDay) {
  const struct {
    const char* label;
    std::vector<ClassItem> classes;
    std::int64_t offset;
    std::optional<Date> term_end;
    const char* state;
    const char* state_text;
    const char* title;
    const char* count;
  } cases[] = {
      {"today with a class", {physics()}, 0, {}, "", "", "Today\u2019s classes", "1 class"},
      {"no class today", {}, 0, {}, "quiet", "", "Today\u2019s classes", "0 classes"},
      {"next Tuesday",
       {physics()},
       8,
       {},
       "free",
       "Tuesday is free",
       "Tuesday\u2019s classes",
       "0 classes"},
      {"after the term",
       {physics()},
       0,
       make_date(2026, 12, 1),
       "outside",
       "",
       "Today\u2019s classes",
       "0 classes"},
  };
  for (const auto& c : cases) {
    Planner p;
    p.classes = c.classes;
    p.offset = c.offset;
    p.profile.term_end = c.term_end;
    const auto b = p.at(at(kMonday, 8, 0));
    EXPECT_EQ(b.day_state, c.state) << c.label;
    EXPECT_EQ(b.day_state_text, c.state_text) << c.label;
    EXPECT_EQ(b.classes_title, c.title) << c.label;
    EXPECT_EQ(b.classes_count, c.count) << c.label;
  }
}

TEST(TodayBoard, WeekStripCellsOfTheChosenWeek) {
  Planner p;
  for (const char* id : {"a", "b", "c", "d"}) {
    ClassItem c = course(id, id, {0}, hm(8 + static_cast<int>(id[0] - 'a')), hm(20));
    c.color = static_cast<SubjectColor>(id[0] - 'a' + 2);
    p.classes.push_back(c);
  }
  p.tasks = {due_task("t", "Essay", make_date(2026, 12, 23), {})};
  p.offset = 9;  // next Wednesday
  const auto b = p.at(at(kMonday, 8, 0));
  ASSERT_EQ(b.week_days.size(), 7u);
  const auto& monday = b.week_days[0];
  EXPECT_EQ(monday.weekday, "Mon");
  EXPECT_EQ(monday.colours, (std::vector<std::int32_t>{2, 3, 4}));
  EXPECT_EQ(monday.offset, 7);
  EXPECT_EQ(monday.day, 21);
  EXPECT_TRUE(monday.has_classes);
  EXPECT_FALSE(monday.is_today);
  EXPECT_TRUE(b.week_days[2].selected);
  EXPECT_TRUE(b.week_days[2].has_work);
  EXPECT_FALSE(b.week_days[1].has_work);
  EXPECT_EQ(b.week_chip, "Next week");
  EXPECT_EQ(b.week_label, "DEC 21 \u2013 27");

  p.profile.term_end = make_date(2026, 12, 20);
  const auto outside = p.at(at(kMonday, 8, 0)).week_days[0];
  EXPECT_TRUE(outside.colours.empty());
  EXPECT_FALSE(outside.has_classes);
  EXPECT_EQ(outside.caption, "\u2013");
}

TEST(TodayBoard, ClassCardPrefersAJoinableClassThenTheNextOne) {
  ClassItem online = course("cs", "Computing", {2}, hm(14), hm(15));
  online.meeting_url = "https://zoom.us/j/1";
  const struct {
    int h, m;
    bool card;
    const char* countdown;
    const char* join;
  } cases[] = {
      {13, 49, true, "11m", ""},
      {13, 50, true, "10m", "Join on Zoom"},
      {14, 0, true, "", "Join on Zoom"},
      {15, 1, true, "6d 22h", ""},  // next week's meeting
  };
  for (const auto& c : cases) {
    Planner p;
    p.classes = {online};
    const auto b = p.at(at(kWednesday, c.h, c.m));
    EXPECT_EQ(b.has_class_card, c.card) << c.h << ":" << c.m;
    EXPECT_EQ(b.class_countdown, c.countdown) << c.h << ":" << c.m;
    EXPECT_EQ(b.join_label, c.join) << c.h << ":" << c.m;
    EXPECT_EQ(b.meeting_url, *c.join ? "https://zoom.us/j/1" : "") << c.h << ":" << c.m;
    EXPECT_EQ(b.class_when, "Wed 2:00 PM \u2013 3:00 PM");
  }

  Planner p;
  p.classes = {course("early", "Early", {2}, hm(9), hm(10)),
               course("late", "Late", {2}, hm(11), hm(12))};
  EXPECT_EQ(p.at(at(kWednesday, 9, 0)).class_name, "Late");

  p.classes = {course("far", "Far", {2}, hm(9), hm(10))};
  p.profile.term_start = make_date(2026, 12, 20);  // only next week's meeting is in the term
  EXPECT_EQ(p.at(at(kWednesday, 8, 0)).class_when, "Wed 9:00 AM \u2013 10:00 AM");
  p.profile.term_start = make_date(2026, 12, 24);  // eight days ahead: too far
  EXPECT_FALSE(p.at(at(kWednesday, 8, 0)).has_class_card);
}

TEST(TodayBoard, MeetingWhenText) {
  const ClassItem lab = course("lab", "Lab", {1}, hm(12, 30), hm(13, 45), "B12");
  const ClassItem night = course("n", "Night", {1}, hm(0, 5), hm(1));
  const auto tuesday = make_date(2026, 12, 15);
  EXPECT_EQ(board::meeting_when_text(class_meetings(lab).at(0), tuesday),
            "Tue 12:30 PM \u2013 1:45 PM \u00b7 B12");
  EXPECT_EQ(board::meeting_when_text(class_meetings(night).at(0), tuesday),
            "Tue 12:05 AM \u2013 1:00 AM");
}

TEST(TodayBoard, UpFirstSkipsDeferredWorkAndTellsOverdue) {
  Planner p;
  p.classes = {physics()};
  p.tasks = {due_task("a", "Old essay", make_date(2026, 12, 7), clock(9)),
             due_task("b", "Lab report", kWednesday, clock(17), TaskKind::Assignment, "phys"),
             due_task("c", "Reading", make_date(2026, 12, 18), {})};
  auto b = p.at(at(kWednesday, 8, 0));
  EXPECT_EQ(b.up_first_id, "a");
  EXPECT_EQ(b.up_first_due, "Overdue \u00b7 was due Mon, Dec 7");
  EXPECT_EQ(b.up_first_class, "Inbox");
  EXPECT_EQ(b.up_first_colour, 1);
  EXPECT_TRUE(b.up_first_urgent);
  EXPECT_TRUE(b.up_first_has_more);

  p.deferred = {"a"};
  b = p.at(at(kWednesday, 8, 0));
  EXPECT_EQ(b.up_first_id, "b");
  EXPECT_EQ(b.up_first_due, "Due today");
  EXPECT_EQ(b.up_first_class, "Physics");
  EXPECT_EQ(b.up_first_colour, 3);

  p.deferred = {"a", "b", "c"};
  EXPECT_EQ(p.at(at(kWednesday, 8, 0)).up_first_id, "a");

  Planner exam;
  exam.tasks = {due_task("x", "Final", make_date(2026, 12, 22), {}, TaskKind::Exam)};
  b = exam.at(at(kWednesday, 8, 0));
  EXPECT_TRUE(b.up_first_is_exam);
  EXPECT_TRUE(b.up_first_exam_ahead);
  EXPECT_FALSE(b.up_first_has_more);
  b = exam.at(at(make_date(2026, 12, 22), 8, 0));
  EXPECT_FALSE(b.up_first_exam_ahead);

  Planner none;
  b = none.at(at(kWednesday, 8, 0));
  EXPECT_FALSE(b.has_up_first);
  EXPECT_EQ(b.up_first_title, "");
  EXPECT_EQ(b.up_first_colour, 1);
}

TEST(TodayBoard, ThisWeekHoldsOpenDatedWorkWithinSevenDaysInDueOrder) {
  Planner p;
  p.tasks = {
      due_task("first", "Up first", make_date(2026, 12, 1), {}),
      due_task("seven", "Seven days", make_date(2026, 12, 23), {}),
      due_task("eight", "Eight days", make_date(2026, 12, 24), {}),
      due_task("over", "Overdue", make_date(2026, 12, 10), {}),
      due_task("rem", "Reminder", make_date(2026, 12, 17), {}, TaskKind::Reminder),
      due_task("lower", "a untimed", make_date(2026, 12, 18), {}),
      due_task("upper", "B untimed", make_date(2026, 12, 18), {}),
      due_task("timed", "z timed", make_date(2026, 12, 18), clock(9)),
  };
  TaskItem done = due_task("done", "Done", make_date(2026, 12, 17), {});
  done.done = true;
  p.tasks.push_back(done);
  const auto b = p.at(at(kWednesday, 8, 0));
  EXPECT_EQ(b.up_first_id, "first");
  EXPECT_EQ(work_ids(b.this_week),
            (std::vector<std::string>{"over", "timed", "upper", "lower", "seven"}));
  EXPECT_TRUE(b.this_week[0].first_urgent);
  EXPECT_FALSE(b.this_week[1].first_urgent);
}

TEST(TodayBoard, ThisWeekMetaNamesTheClassAndTheEstimate) {
  ClassItem phys = physics();
  const struct {
    TaskKind kind;
    const char* class_id;
    std::optional<std::uint16_t> minutes;
    const char* meta;
    std::int32_t colour;
  } cases[] = {
      {TaskKind::Quiz, "", 45, "Quiz \u00b7 ~45 min", 1},
      {TaskKind::Assignment, "phys", 120, "PHYS 101 \u00b7 ~2 h", 3},
      {TaskKind::Assignment, "phys", 61, "PHYS 101 \u00b7 ~1 h 01", 3},
      {TaskKind::Assignment, "phys", 90, "PHYS 101 \u00b7 ~1 h 30", 3},
      {TaskKind::Exam, "", 0, "Exam", 1},
      {TaskKind::Exam, "", 1441, "Exam", 1},
      {TaskKind::Assignment, "gone", std::nullopt, "Assignment", 1},
  };
  for (const auto& c : cases) {
    Planner p;
    p.classes = {phys};
    p.tasks = {due_task("first", "First", make_date(2026, 12, 1), {}),
               due_task("t", "Work", make_date(2026, 12, 18), {}, c.kind, c.class_id)};
    p.tasks[1].estimate_minutes = c.minutes;
    const auto b = p.at(at(kWednesday, 8, 0));
    ASSERT_EQ(b.this_week.size(), 1u) << c.meta;
    EXPECT_EQ(b.this_week[0].meta, c.meta);
    EXPECT_EQ(b.this_week[0].colour, c.colour) << c.meta;
  }
}

TEST(TodayBoard, ComingUpTakesFiveDatedTasksBesideUpFirst) {
  Planner p;
  for (int i = 0; i < 7; ++i) {
    p.tasks.push_back(due_task("t" + std::to_string(i), "Task " + std::to_string(i),
                               add_days(kWednesday, i * 3), {}, TaskKind::Quiz));
  }
  p.tasks.push_back(task("undated", "No date"));
  const auto b = p.at(at(kWednesday, 8, 0));
  EXPECT_EQ(b.up_first_id, "t0");
  EXPECT_EQ(work_ids(b.coming_up), (std::vector<std::string>{"t1", "t2", "t3", "t4", "t5"}));
  EXPECT_EQ(b.coming_up[0].meta, "Quiz \u00b7 Sat, Dec 19");
  EXPECT_FALSE(b.coming_up[0].first_urgent);
}

TEST(TodayBoard, ExamsAheadCountDownInDays) {
  const struct {
    int days;
    const char* countdown;
    const char* unit;
  } cases[] = {{0, "Today", ""}, {1, "1", "day"}, {9, "9", "days"}};
  for (const auto& c : cases) {
    Planner p;
    p.tasks = {due_task("e", "Midterm", add_days(kWednesday, c.days), {}, TaskKind::Exam)};
    const auto b = p.at(at(kWednesday, 8, 0));
    ASSERT_EQ(b.exams_ahead.size(), 1u) << c.days;
    EXPECT_EQ(b.exams_ahead[0].countdown, c.countdown);
    EXPECT_EQ(b.exams_ahead[0].unit, c.unit);
    EXPECT_EQ(b.exams_ahead[0].task_id, "e");
    EXPECT_FALSE(b.exams_ahead[0].no_task);
  }

  Planner finals;
  finals.profile.finals_date = make_date(2027, 1, 10);
  const auto b = finals.at(at(kWednesday, 8, 0));
  ASSERT_FALSE(b.exams_ahead.empty());
  EXPECT_TRUE(b.exams_ahead.back().no_task);
  EXPECT_EQ(b.exams_ahead.back().task_id, "");
  EXPECT_EQ(b.exams_ahead.back().colour, -1);
}

TEST(TodayBoard, BusyStateFollowsTheDayStatus) {
  Planner p;
  p.classes = {physics()};
  EXPECT_EQ(p.at(at(kWednesday, 8, 0)).busy_state, "busy");
  p.offset = 1;
  EXPECT_EQ(p.at(at(kWednesday, 8, 0)).busy_state, "free");
  p.profile.term_end = make_date(2026, 12, 1);
  EXPECT_EQ(p.at(at(kWednesday, 8, 0)).busy_state, "outside");
}

TEST(TodayBoard, RecentPingsOfEndedClassesAndDueWork) {
  const auto ids = [](const board::Board& b) {
    std::vector<std::string> out;
    for (const auto& p : b.pings) out.push_back(p.ping_id);
    return out;
  };
  const struct {
    const char* label;
    std::vector<ClassItem> classes;
    std::vector<TaskItem> tasks;
    LocalDateTime now;
    std::vector<std::string> ids;
  } cases[] = {
      {"class not yet ended",
       {course("w", "Wed", {2}, hm(9), hm(10, 15))},
       {},
       at(kWednesday, 10, 14),
       {}},
      {"class ended this second",
       {course("w", "Wed", {2}, hm(9), hm(10, 15))},
       {},
       at(kWednesday, 10, 15),
       {"ended:w:2026-12-16"}},
      {"ended 47 hours ago",
       {course("m", "Mon", {0}, hm(9), hm(10))},
       {},
       at(kWednesday, 9, 0),
       {"ended:m:2026-12-14"}},
      {"ended 49 hours ago",
       {course("m", "Mon", {0}, hm(9), hm(10))},
       {},
       at(kWednesday, 11, 0),
       {}},
      {"due in 23 hours",
       {},
       {due_task("s", "Soon", make_date(2026, 12, 17), clock(7))},
       at(kWednesday, 8, 0),
       {"soon:s"}},
      {"due in 25 hours",
       {},
       {due_task("s", "Soon", make_date(2026, 12, 17), clock(9))},
       at(kWednesday, 8, 0),
       {}},
      {"overdue two hours",
       {},
       {due_task("o", "Late", kWednesday, clock(6))},
       at(kWednesday, 8, 0),
       {"overdue:o"}},
      {"overdue two days and an hour",
       {},
       {due_task("o", "Late", make_date(2026, 12, 14), clock(7))},
       at(kWednesday, 8, 0),
       {}},
  };
  for (const auto& c : cases) {
    Planner p;
    p.classes = c.classes;
    p.tasks = c.tasks;
    EXPECT_EQ(ids(p.at(c.now)), c.ids) << c.label;
  }

  Planner p;
  p.tasks = {due_task("s", "Soon", make_date(2026, 12, 17), clock(7), TaskKind::Quiz, "gone")};
  auto b = p.at(at(kWednesday, 8, 0));
  ASSERT_EQ(b.pings.size(), 1u);
  EXPECT_EQ(b.pings[0].at, at(kWednesday, 7, 0));
  EXPECT_EQ(b.pings[0].tag, "INBOX");
  EXPECT_EQ(b.pings[0].colour, -1);
  EXPECT_EQ(b.pings[0].body, "is due within a day");
  EXPECT_TRUE(b.pings[0].is_new);
  EXPECT_EQ(b.pings_title, "Recent pings, 1 unread");

  p.tasks[0].done = true;
  EXPECT_TRUE(p.at(at(kWednesday, 8, 0)).pings.empty());

  // Untimed work due today, seen at 20:00: due at the day's last millisecond.
  p.tasks = {due_task("u", "Untimed", kWednesday, {})};
  b = p.at(at(kWednesday, 20, 0));
  ASSERT_EQ(b.pings.size(), 1u);
  EXPECT_EQ(b.pings[0].at, at(make_date(2026, 12, 15), 23, 59, 59, 999));
}

// The badge takes five characters of the short name (else the name), upper-cased; an archived
// class still names its pings.
TEST(TodayBoard, PingBadgeTakesFiveCharactersOfTheClass) {
  struct Case {
    const char* label;
    std::string short_name;
    std::string name;
    bool archived;
    bool deleted;
    const char* tag;
    int colour;
  };
  const Case cases[] = {
      {"short name cut", "Bio 201", "Biology", false, false, "BIO 2", 3},
      {"name when no short name", "", "Calculus II", false, false, "CALCU", 3},
      {"short name under five", "ph", "Physics", false, false, "PH", 3},
      {"letters beyond ASCII", "\u00e9tude", "", false, false, "\u00c9TUDE", 3},
      {"archived class", "Art 1", "Art", true, false, "ART 1", 3},
      {"both names empty", "", "", false, false, "INBOX", 3},
      {"deleted class", "Gone", "Gone", false, true, "INBOX", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Planner p;
    ClassItem cls = course("c", c.name, {}, hm(9), hm(10));
    cls.short_name = c.short_name;
    cls.archived = c.archived;
    cls.color = SubjectColor::Teal;
    if (c.deleted) cls.deleted_at = Instant{1};
    p.classes = {cls};
    p.tasks = {due_task("s", "Soon", make_date(2026, 12, 17), clock(7), TaskKind::Quiz, "c")};
    const auto b = p.at(at(kWednesday, 8, 0));
    ASSERT_EQ(b.pings.size(), 1u);
    EXPECT_EQ(b.pings[0].tag, c.tag);
    EXPECT_EQ(b.pings[0].colour, c.colour);
  }
}

TEST(TodayBoard, RecentPingsKeepTheNewestFourAndCountUnread) {
  Planner p;
  for (int i = 0; i < 6; ++i) {
    p.tasks.push_back(due_task("t" + std::to_string(i), "Task", kWednesday, clock(1 + i)));
  }
  const LocalDateTime now = at(kWednesday, 8, 0);
  auto b = p.at(now);
  ASSERT_EQ(b.pings.size(), 4u);
  EXPECT_EQ(b.pings[0].ping_id, "overdue:t5");
  EXPECT_EQ(b.pings[3].ping_id, "overdue:t2");
  EXPECT_EQ(b.new_ping_count, 4);

  p.profile.extra["pingsReadAt"] = ms_of(now);
  b = p.at(now);
  EXPECT_EQ(b.new_ping_count, 0);
  EXPECT_FALSE(b.has_new_pings);
  EXPECT_EQ(b.pings_title, "Recent pings");

  p.profile.extra["pingsReadAt"] = ms_of(at(kWednesday, 5, 30));
  b = p.at(now);
  EXPECT_EQ(b.new_ping_count, 1);  // only the one at 6:00 came after
}

TEST(TodayBoard, DayOffsetStaysWithinWritableDates) {
  const struct {
    std::int64_t offset;
    bool changed;
  } cases[] = {{0, false},
               {-400, false},
               {400, false},
               {std::numeric_limits<std::int64_t>::max(), true},
               {std::numeric_limits<std::int64_t>::min(), true}};
  for (const auto& c : cases) {
    const auto kept = board::clamp_day_offset(c.offset, kWednesday);
    EXPECT_EQ(kept != c.offset, c.changed) << c.offset;
    EXPECT_TRUE(add_days_bounded(kWednesday, kept - 7).has_value());
    EXPECT_TRUE(add_days_bounded(kWednesday, kept + 7).has_value());
  }
  Planner p;
  p.offset = std::numeric_limits<std::int64_t>::max();
  const auto b = p.at(at(kWednesday, 8, 0));  // no overflow, no date past year 9999
  EXPECT_EQ(b.week_days.size(), 7u);
}

TEST(TodayBoard, DeletedWorkShowsNowhere) {
  Planner p;
  TaskItem gone = due_task("gone", "Gone", kWednesday, clock(9), TaskKind::Exam);
  gone.deleted_at = 5;
  p.tasks = {gone, due_task("kept", "Kept", make_date(2026, 12, 25), {})};
  const auto b = p.at(at(kWednesday, 8, 30));
  EXPECT_EQ(b.up_first_id, "kept");
  EXPECT_FALSE(b.up_first_has_more);
  EXPECT_TRUE(b.this_week.empty());
  EXPECT_TRUE(b.coming_up.empty());
  EXPECT_TRUE(b.exams_ahead.empty());
  EXPECT_TRUE(b.pings.empty());
  EXPECT_FALSE(b.week_days[2].has_work);
  EXPECT_EQ(b.open_task_count, 1);
}

}  // namespace board_test
