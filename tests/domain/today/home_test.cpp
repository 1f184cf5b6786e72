/*
 * Checks what the today view shows for a given day: whether the day is in term, the headline and
 * line of the day, the class card, the first task, the exam tiles and the notes. Dates and times
 * are passed in as arguments, so the results do not hang on when the tests run. Many tests walk a
 * table of inputs and expected results, often with the list out of order, so that an answer taken
 * from list position fails.
 */
#include "domain/today/home.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "domain/planner_fixture.hpp"
#include "domain/profile/term.hpp"
#include "domain/tasks/deadline.hpp"

namespace home_test {

using namespace quillmark::domain;
using namespace planner_fixture;

// These three lie in one week. Weekday lists in the classes count from Monday as 0, so kMonday
// matches {0}, kTuesday {1} and kThursday {3}. A change of date must keep the weekday.
const Date kMonday = make_date(2026, 12, 14);
const Date kTuesday = make_date(2026, 12, 15);
const Date kThursday = make_date(2026, 12, 17);

Profile term(std::optional<Date> start, std::optional<Date> end) {
  Profile p;
  p.term_start = start;
  p.term_end = end;
  return p;
}

const Profile kNoTerm;

// Both bounds belong to the term, and a missing bound leaves its side open. For a reversed pair
// the two functions part ways: inside_term ignores the pair and accepts the day, while
// term_range_label still prints both dates in the order given.
TEST(TermDates, InsideTermAndRangeLabel) {
  const Date jan12 = make_date(2026, 1, 12);
  const Date may8 = make_date(2026, 5, 8);
  const struct {
    std::optional<Date> start, end;
    Date day;
    bool inside;
    std::optional<std::string> label;
  } cases[] = {
      {jan12, may8, jan12, true, "Jan 12 \u2013 May 8"},
      {jan12, may8, may8, true, "Jan 12 \u2013 May 8"},
      {jan12, may8, make_date(2026, 5, 9), false, "Jan 12 \u2013 May 8"},
      {jan12, may8, make_date(2026, 1, 11), false, "Jan 12 \u2013 May 8"},
      {jan12, std::nullopt, make_date(2030, 1, 1), true, "from Jan 12"},
      {jan12, std::nullopt, make_date(2026, 1, 11), false, "from Jan 12"},
      {std::nullopt, may8, make_date(2026, 5, 9), false, "until May 8"},
      {std::nullopt, std::nullopt, may8, true, std::nullopt},
      // An end before the start is no term at all.
      {may8, jan12, make_date(2027, 1, 1), true, "May 8 \u2013 Jan 12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(inside_term(c.day, c.start, c.end), c.inside) << day_text(c.day);
    EXPECT_EQ(term_range_label(c.start, c.end), c.label);
  }
}

// For a day other than today the headline counts that weekday's meetings, and the line names the
// one that starts earliest.
TEST(DayStatus, AnotherDayCountsItsMeetingsAndNamesTheFirst) {
  std::vector<ClassItem> classes = {course("bio", "Biology", {1}, hm(9), hm(10))};
  const auto plain = day_status(classes, kNoTerm, kTuesday, at(kMonday, 12, 0));
  EXPECT_EQ(plain, (DayStatus{"TUESDAY, DEC 15", "1 class", "First: 9:00 AM \u00b7 Biology",
                              DayKind::Classes}));

  classes[0].room = "Room 12";
  // Calculus is second in the list but starts at 8:30, before Biology at 9:00, so it takes over
  // the line. Biology's room then goes unmentioned.
  classes.push_back(course("calc", "Calculus", {1, 3}, hm(8, 30), hm(9, 20)));
  classes.push_back(course("chem", "Chemistry", {1}, hm(13), hm(14)));
  const auto roomy = day_status(classes, kNoTerm, kTuesday, at(kMonday, 12, 0));
  EXPECT_EQ(roomy.headline, "3 classes");
  EXPECT_EQ(roomy.line, "First: 8:30 AM \u00b7 Calculus");
  classes[1].room = "Hall B";
  EXPECT_EQ(day_status(classes, kNoTerm, kTuesday, at(kMonday, 12, 0)).line,
            "First: 8:30 AM \u00b7 Calculus, Hall B");
}

TEST(DayStatus, TodayOnNowNextAndDone) {
  ClassItem late = course("hist", "History", {0}, hm(10), hm(11), "Room 204");
  ClassItem early = course("bio", "Biology", {0}, hm(9), hm(10), "Lab 1");
  ClassItem evening = course("art", "Art", {0}, hm(14), hm(15, 30), "");
  const std::vector<ClassItem> classes = {late, early, evening};
  // A running meeting takes the headline. Between meetings it goes back to the day's full count,
  // so at 12:00 it still says 3 classes although two are over. At 16:00 the search reaches the
  // Monday a week later, which is worded Mon and not Today.
  const struct {
    int hour, minute, second;
    DayStatus status;
  } cases[] = {
      {8,
       0,
       0,
       {"TODAY", "3 classes today", "Next: 9:00 AM \u00b7 Biology, Lab 1", DayKind::Classes}},
      {9, 59, 59, {"TODAY", "In class: Biology", "Until 10:00 AM \u00b7 Lab 1", DayKind::Classes}},
      // A meeting ending at 10:00 is over at 10:00; the one starting then is on.
      {10,
       0,
       0,
       {"TODAY", "In class: History", "Until 11:00 AM \u00b7 Room 204", DayKind::Classes}},
      {12, 0, 0, {"TODAY", "3 classes today", "Next: 2:00 PM \u00b7 Art", DayKind::Classes}},
      // An empty room adds nothing.
      {14, 0, 0, {"TODAY", "In class: Art", "Until 3:30 PM", DayKind::Classes}},
      {16,
       0,
       0,
       {"TODAY", "Done for today", "Next: Mon 9:00 AM \u00b7 Biology, Lab 1", DayKind::Free}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(day_status(classes, kNoTerm, kMonday, at(kMonday, c.hour, c.minute, c.second)),
              c.status)
        << c.hour << ":" << c.minute;
  }
}

TEST(DayStatus, DoneForTodayFindsTheNextMeetingWithinEightDays) {
  std::vector<ClassItem> classes = {course("thu", "Physics", {3}, hm(9), hm(10)),
                                    course("mon", "Calculus", {0}, hm(9), hm(10), "B2")};
  const auto done = day_status(classes, kNoTerm, kThursday, at(kThursday, 11, 0));
  EXPECT_EQ(done.headline, "Done for today");
  EXPECT_EQ(done.line, "Next: Mon 9:00 AM \u00b7 Calculus, B2");
  EXPECT_EQ(done.kind, DayKind::Free);

  // With Physics alone, the next meeting is on Dec 24, seven days on. The search has to reach the
  // same weekday of the following week; stopping after six days would leave the line empty.
  classes.pop_back();
  EXPECT_EQ(day_status(classes, kNoTerm, kThursday, at(kThursday, 11, 0)).line,
            "Next: Thu 9:00 AM \u00b7 Physics");
  // The term ends today: nothing within eight days.
  const auto last_day =
      day_status(classes, term(std::nullopt, kThursday), kThursday, at(kThursday, 11, 0));
  // Dec 24 lies past a term that ends on Dec 17, so its meeting is dropped. Dec 17 itself is still
  // inside, so the kind stays Free and not OutsideTerm.
  EXPECT_EQ(last_day.line, "");
  EXPECT_EQ(last_day.kind, DayKind::Free);
}

// A day without meetings has two headlines. If the search ahead finds a meeting, as with Friday's
// Drawing seen from Tuesday, just the day is free; if it finds none, the whole week is called
// free.
TEST(DayStatus, FreeDayHeadlineDependsOnTheWeek) {
  const std::vector<ClassItem> friday = {course("fri", "Drawing", {4}, hm(9), hm(10))};
  const auto free_day = day_status(friday, kNoTerm, kTuesday, at(kMonday, 8, 0));
  EXPECT_EQ(free_day.headline, "No classes, you\u2019re free");
  EXPECT_EQ(free_day.kind, DayKind::Free);
  // Searched from the shown day's midnight; the day word is relative to today (Monday).
  EXPECT_EQ(free_day.line, "Next: Fri 9:00 AM \u00b7 Drawing");

  EXPECT_EQ(day_status({}, kNoTerm, kTuesday, at(kMonday, 8, 0)).headline,
            "You\u2019re all free this week!");
  // Friday lies past the end of the term: the week counts as free.
  const auto outside_friday =
      day_status(friday, term(std::nullopt, kThursday), kTuesday, at(kMonday, 8, 0));
  EXPECT_EQ(outside_friday.headline, "You\u2019re all free this week!");
  EXPECT_EQ(outside_friday.line, "");
}

// The day found is compared with the date in now: the same day gives Today, the day after gives
// Tomorrow, a later one its short weekday name. The meeting found is Wednesday, Dec 16, in all
// four cases.
TEST(DayStatus, DayWordsAreRelativeToTodayNotToTheShownDay) {
  const std::vector<ClassItem> classes = {course("wed", "Ethics", {2}, hm(9), hm(10))};
  const Date sunday = make_date(2026, 12, 13);
  const Date saturday = make_date(2026, 12, 12);
  const struct {
    Date shown;
    Date today;
    std::string line;
  } cases[] = {
      // Shown Tuesday, today Tuesday: Wednesday is tomorrow.
      {kTuesday, kTuesday, "Next: Tomorrow 9:00 AM \u00b7 Ethics"},
      // Shown Tuesday while today is Wednesday: the Wednesday found is today.
      {kTuesday, make_date(2026, 12, 16), "Next: Today 9:00 AM \u00b7 Ethics"},
      // Shown Tuesday from Saturday: tomorrow of the shown day, but Wed to the reader.
      {kTuesday, saturday, "Next: Wed 9:00 AM \u00b7 Ethics"},
      {sunday, sunday, "Next: Wed 9:00 AM \u00b7 Ethics"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(day_status(classes, kNoTerm, c.shown, at(c.today, 7, 0)).line, c.line)
        << day_text(c.shown) << " from " << day_text(c.today);
  }
}

TEST(DayStatus, OutsideTheTerm) {
  const Date jan12 = make_date(2026, 1, 12);
  const Date may8 = make_date(2026, 5, 8);
  const Date may9 = make_date(2026, 5, 9);
  // The class meets on all seven weekdays and is running at 9:30, so a lack of meetings cannot
  // explain the results. The term check has to win over the running class.
  const std::vector<ClassItem> classes = {course("a", "A", {0, 1, 2, 3, 4, 5, 6}, hm(9), hm(10))};
  EXPECT_EQ(day_status(classes, term(jan12, may8), may9, at(may9, 9, 30)),
            (DayStatus{"TODAY", "Outside your semester", "Your term runs Jan 12 \u2013 May 8.",
                       DayKind::OutsideTerm}));
  EXPECT_EQ(day_status(classes, term(std::nullopt, may8), may9, at(may8, 9, 30)),
            (DayStatus{"SATURDAY, MAY 9", "Outside your semester", "Your term runs until May 8.",
                       DayKind::OutsideTerm}));
  EXPECT_EQ(
      day_status(classes, term(jan12, std::nullopt), make_date(2026, 1, 5), at(may8, 9, 30)).line,
      "Your term runs from Jan 12.");
  // An end before the start counts as no term.
  EXPECT_EQ(day_status(classes, term(may8, jan12), may9, at(may9, 9, 30)).kind, DayKind::Classes);
}

TEST(DayStatus, ArchivedAndDeletedClassesHaveNoMeetings) {
  std::vector<ClassItem> classes = {course("a", "Old", {0}, hm(9), hm(10)),
                                    course("b", "Gone", {0}, hm(9), hm(10))};
  // Both classes would be running at 9:30 if these fields were ignored. Either one takes a class
  // out of the day's count, the search ahead and the live check.
  classes[0].archived = true;
  classes[1].deleted_at = 1;
  const auto status = day_status(classes, kNoTerm, kMonday, at(kMonday, 9, 30));
  EXPECT_EQ(status.headline, "You\u2019re all free this week!");
  EXPECT_EQ(status.line, "");
  EXPECT_FALSE(class_up_next(classes, kNoTerm, at(kMonday, 9, 30)));
  EXPECT_FALSE(is_live(classes[0], kNoTerm, at(kMonday, 9, 30)));
  EXPECT_FALSE(is_live(classes[1], kNoTerm, at(kMonday, 9, 30)));
}

TEST(ClassUpNext, OnNowOrTheNextWithinEightDays) {
  // Art has an empty room, which the card reports as no room at all (nullopt) and not as an empty
  // string.
  const std::vector<ClassItem> classes = {
      course("bio", "Biology", {0}, hm(9), hm(10, 15), "Room 204"),
      course("art", "Art", {0, 1}, hm(14), hm(15), ""), course("law", "Law", {4}, hm(11), hm(12))};
  // A meeting stops being on at its end time: at 10:15 Biology gives way to Art. On Friday at
  // 12:00 Law has just ended, and the search goes on to Monday.
  const struct {
    LocalDateTime now;
    std::string label;
    std::string class_id;
    std::optional<std::string> room;
    bool live;
  } cases[] = {
      {at(kMonday, 9, 0), "ON NOW \u00b7 UNTIL 10:15 AM", "bio", "Room 204", true},
      {at(kMonday, 10, 15), "UP NEXT \u00b7 TODAY 2:00 PM", "art", std::nullopt, false},
      {at(kMonday, 15, 0), "UP NEXT \u00b7 TOMORROW 2:00 PM", "art", std::nullopt, false},
      {at(kTuesday, 16, 0), "UP NEXT \u00b7 FRI 11:00 AM", "law", std::nullopt, false},
      {at(make_date(2026, 12, 18), 12, 0), "UP NEXT \u00b7 MON 9:00 AM", "bio", "Room 204", false},
  };
  for (const auto& c : cases) {
    const auto card = class_up_next(classes, kNoTerm, c.now);
    ASSERT_TRUE(card) << c.label;
    EXPECT_EQ(card->label, c.label);
    EXPECT_EQ(card->class_item->id, c.class_id);
    EXPECT_EQ(card->room, c.room);
    EXPECT_EQ(card->live, c.live);
  }
  // Nothing in the term's remaining days.
  EXPECT_FALSE(class_up_next(classes, term(std::nullopt, kMonday), at(kMonday, 16, 0)));
  // Today outside the term: never on now, but the next in-term day still counts.
  const auto later = class_up_next(classes, term(kTuesday, std::nullopt), at(kMonday, 9, 30));
  ASSERT_TRUE(later);
  // Monday is the day before the term, so the running Biology and Monday's own 2:00 PM Art are
  // both passed over. Tuesday's Art is the first meeting that counts.
  EXPECT_EQ(later->label, "UP NEXT \u00b7 TOMORROW 2:00 PM");
}

TEST(IsLive, RunningMeetingOfALiveClassOnAnInTermDay) {
  ClassItem c = course("bio", "Biology", {0}, hm(9), hm(10));
  // The main meeting is on Monday; this extra one on Wednesday must make the class live too, as
  // the 14:00 check shows.
  c.additional_meetings = {extra_meeting("lab", {2}, hm(13), hm(15))};
  const Date wednesday = make_date(2026, 12, 16);
  EXPECT_TRUE(is_live(c, kNoTerm, at(kMonday, 9, 0)));
  EXPECT_TRUE(is_live(c, kNoTerm, at(kMonday, 9, 59, 59)));
  EXPECT_FALSE(is_live(c, kNoTerm, at(kMonday, 10, 0)));
  EXPECT_FALSE(is_live(c, kNoTerm, at(kTuesday, 9, 30)));
  EXPECT_TRUE(is_live(c, kNoTerm, at(wednesday, 14, 0)));
  EXPECT_FALSE(is_live(c, term(kTuesday, std::nullopt), at(kMonday, 9, 30)));
}

TEST(UpFirst, TaskOrderDecides) {
  const Date d = make_date(2026, 3, 4);
  const std::vector<TaskItem> tasks = {task("untimed", "a", d), task("timed", "z", d, clock(9)),
                                       task("undated", "a"),
                                       task("earlier", "z", make_date(2026, 3, 3))};
  const auto first = up_first(tasks, {}, d);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->task->id, "earlier");

  // The order is settled field by field. A due date beats none, even one in 2099; on the same date
  // a timed task beats an untimed one whatever the titles; then the earlier time wins. Titles come
  // last: Alpha sorts before alpha, and a title before a longer one that begins with it.
  const struct {
    std::vector<TaskItem> tasks;
    std::string first;
  } cases[] = {
      {{task("untimed", "a", d), task("timed", "z", d, clock(9))}, "timed"},
      {{task("late", "a", d, clock(10)), task("early", "z", d, clock(9, 59))}, "early"},
      {{task("b", "beta", d), task("l", "alpha", d), task("u", "Alpha", d)}, "u"},
      {{task("long", "Alpha 2", d), task("short", "Alpha", d)}, "short"},
      {{task("nodue", "a"), task("due", "z", make_date(2099, 1, 1))}, "due"},
      // Equal in every compared field: the earlier in the list stays first.
      {{task("one", "same", d), task("two", "same", d)}, "one"},
  };
  for (const auto& c : cases) {
    const auto chosen = up_first(c.tasks, {}, d);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->task->id, c.first);
  }
}

TEST(UpFirst, DeferredOpenAndExamFlags) {
  const Date today = make_date(2026, 3, 4);
  std::vector<TaskItem> tasks = {task("a", "A", today), task("b", "B", add_days(today, 1)),
                                 task("done", "0", add_days(today, -1)),
                                 task("deleted", "0", add_days(today, -1))};
  tasks[2].done = true;
  tasks[3].deleted_at = 5;
  tasks[1].kind = TaskKind::Exam;

  const auto plain = up_first(tasks, {}, today);
  EXPECT_EQ(plain->task->id, "a");
  EXPECT_TRUE(plain->has_more);
  // The flag speaks of the chosen task and not of the list: b is an exam due tomorrow, but a is
  // the one chosen.
  EXPECT_FALSE(plain->exam_ahead);

  const auto past_a = up_first(tasks, {"a"}, today);
  EXPECT_EQ(past_a->task->id, "b");
  EXPECT_TRUE(past_a->exam_ahead);

  // Every open task put off: the first of the order all the same.
  EXPECT_EQ(up_first(tasks, {"a", "b"}, today)->task->id, "a");

  // An exam due today is not "ahead".
  tasks[0].kind = TaskKind::Exam;
  EXPECT_FALSE(up_first(tasks, {}, today)->exam_ahead);
  // An undated exam is not either.
  tasks[0].due.reset();
  // Putting b off is needed here: a has lost its date, so the dated b would otherwise come first
  // and set the flag.
  EXPECT_FALSE(up_first(tasks, {"b"}, today)->exam_ahead);

  const std::vector<TaskItem> one = {task("only", "x", today)};
  EXPECT_FALSE(up_first(one, {}, today)->has_more);
  EXPECT_FALSE(up_first(std::vector<TaskItem>{tasks[2], tasks[3]}, {}, today));
}

TEST(ExamsAhead, ThreeExamsThenFinals) {
  const Date today = make_date(2026, 4, 20);
  std::vector<ClassItem> classes = {course("bio", "Biology", {}, 0, 0),
                                    course("old", "Old", {}, 0, 0)};
  classes[0].color = SubjectColor::Teal;
  classes[1].archived = true;
  classes[1].color = SubjectColor::Coral;
  std::vector<TaskItem> tasks;
  // Filled from e5 down to e1, so index 4 holds e1 and index 3 holds e2, which the class ids below
  // rely on. The tiles must still come out by due date.
  for (int i = 5; i >= 1; --i) {
    tasks.push_back(task("e" + std::to_string(i), "Exam " + std::to_string(i), add_days(today, i)));
  }
  tasks.push_back(task("yesterday", "Past", add_days(today, -1)));
  tasks.push_back(task("today", "Now", today, clock(23)));
  tasks.push_back(task("undated", "Someday"));
  tasks.push_back(task("quiz", "Quiz", today));
  for (auto& t : tasks) t.kind = TaskKind::Exam;
  tasks.back().kind = TaskKind::Quiz;
  tasks[4].class_id = "bio";   // e1
  tasks[6].class_id = "old";   // today, an archived class
  tasks[3].class_id = "gone";  // e2, no such class

  Profile profile;
  profile.finals_date = today;
  const auto tiles = exams_ahead(tasks, classes, profile, today);
  ASSERT_EQ(tiles.size(), 4u);
  // An exam due today still counts, with 0 days left. Its class is archived, so the tile falls
  // back to Indigo and Inbox instead of Coral and Old; the unknown class of e2 ends the same way.
  // The limit of three cuts off e3 to e5, and the finals tile comes on top of it.
  EXPECT_EQ(tiles[0], (ExamTile{SubjectColor::Indigo, std::nullopt, "Now", "Inbox", "today", 0}));
  EXPECT_EQ(tiles[1], (ExamTile{SubjectColor::Teal, std::nullopt, "Exam 1", "Biology", "e1", 1}));
  EXPECT_EQ(tiles[2], (ExamTile{SubjectColor::Indigo, std::nullopt, "Exam 2", "Inbox", "e2", 2}));
  EXPECT_EQ(tiles[3], (ExamTile{std::nullopt, std::nullopt, "Finals", "Apr 20", std::nullopt, 0}));

  profile.finals_date = add_days(today, -1);
  EXPECT_EQ(exams_ahead(tasks, classes, profile, today).size(), 3u);
  profile.finals_date.reset();
  tasks[6].done = true;
  tasks[4].deleted_at = 1;
  const auto rest = exams_ahead(tasks, classes, profile, today);
  ASSERT_EQ(rest.size(), 3u);
  // With today's exam done and e1 deleted, the freed places go to the next exams by date.
  EXPECT_EQ(rest[0].task_id, "e2");
  EXPECT_EQ(rest[2].task_id, "e4");
}

TEST(ExamsAhead, FinalsProgress) {
  const Date finals = make_date(2026, 5, 11);
  // Progress is the share of days passed from the term's start to finals: May 1 to May 11 is ten
  // days, so May 6 gives 5 / 10 = 0.5. A missing start, or one on or after the finals date, leaves
  // no span to divide by and so no progress, while days_left is still filled.
  const struct {
    std::optional<Date> term_start;
    Date today;
    std::optional<double> progress;
    std::int64_t days_left;
  } cases[] = {
      {std::nullopt, make_date(2026, 5, 1), std::nullopt, 10},
      {finals, make_date(2026, 5, 1), std::nullopt, 10},
      {make_date(2026, 5, 12), make_date(2026, 5, 1), std::nullopt, 10},
      {make_date(2026, 5, 1), make_date(2026, 5, 1), 0.0, 10},
      {make_date(2026, 5, 1), make_date(2026, 4, 20), 0.0, 21},  // before the term: clamped
      {make_date(2026, 5, 1), make_date(2026, 5, 6), 0.5, 5},
      {make_date(2026, 5, 1), finals, 1.0, 0},
  };
  for (const auto& c : cases) {
    Profile p;
    p.term_start = c.term_start;
    p.finals_date = finals;
    const auto tiles = exams_ahead({}, {}, p, c.today);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].title, "Finals");
    EXPECT_EQ(tiles[0].subtitle, "May 11");
    EXPECT_EQ(tiles[0].progress, c.progress) << day_text(c.today);
    EXPECT_EQ(tiles[0].days_left, c.days_left);
  }
}

TEST(Notes, TodaysNoteAndRecentlyEdited) {
  const auto note = [](std::string id, std::string class_id, std::string date, Instant updated) {
    Note n;
    n.id = std::move(id);
    n.class_id = std::move(class_id);
    n.date = std::move(date);
    n.updated_at = updated;
    return n;
  };
  // n-f has the newest time, 99, but gets deleted below, so it must not turn up. n-b and n-a share
  // the time 50 to test the tie. The empty class id of n-e is matched like any other id.
  std::vector<Note> notes = {
      note("n-b", "bio", "2026-03-04", 50), note("n-a", "bio", "2026-03-04", 50),
      note("n-c", "bio", "2026-03-04", 10), note("n-d", "bio", "2026-03-05", 90),
      note("n-e", "", "2026-03-04", 70),    note("n-f", "bio", "2026-03-04", 99)};
  notes[5].deleted_at = 1;
  const Date day = make_date(2026, 3, 4);
  ASSERT_NE(todays_note(notes, "bio", day), nullptr);
  EXPECT_EQ(todays_note(notes, "bio", day)->id, "n-a");  // equal times: the later in the list
  EXPECT_EQ(todays_note(notes, "", day)->id, "n-e");
  EXPECT_EQ(todays_note(notes, "chem", day), nullptr);

  std::vector<std::string> recent;
  for (const Note* n : recently_edited(notes, 10)) recent.push_back(n->id);
  // Newest edit first, across classes and dates: 90, 70, 50, 50, 10. The tie falls as in
  // todays_note, with n-a ahead of n-b.
  EXPECT_EQ(recent, (std::vector<std::string>{"n-d", "n-e", "n-a", "n-b", "n-c"}));
  EXPECT_EQ(recently_edited(notes, 2).size(), 2u);
  EXPECT_TRUE(recently_edited(notes, 0).empty());
}

}  // namespace home_test
