/*
 * Checks the reminder settings of a task and the card that shows them. The settings live in the
 * task's extra JSON under "reminder", "remindLeads" and "snoozedUntil"; the setters change those
 * members in place, and the card and summary turn them into text. Time zones stay outside:
 * conversions between instants and local time are passed in as functions, here plain UTC ones.
 * Leads are counted in minutes before the deadline, so 2880 is 2 days, 4320 is 3 days and 10080 is
 * 1 week.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/reminders.hpp"
#include "domain/planning/task_reminders.hpp"
#include "domain/planning/wall_clock.hpp"

namespace task_reminders_test {

using namespace quillmark::domain;
using namespace quillmark::domain::task_reminders;
using planner_fixture::at;
using reminders::SnoozeChoice;

const Date kToday = make_date(2026, 3, 2);

// Local time taken as UTC: the card's conversions are the caller's.
LocalDateTime to_local(Instant ms) { return planning::from_wall_ms(ms); }
Instant to_ms(const LocalDateTime& t) { return planning::wall_ms(t); }

// The settings under test go in whole as the extra JSON, so a case can hold values of the wrong
// type, such as a string for the switch.
TaskItem task_with(TaskKind kind, std::optional<Date> due, Json extra) {
  auto t = planner_fixture::task("t1", "Essay", due);
  t.kind = kind;
  t.extra = std::move(extra);
  return t;
}

// Flags come out in the order of the card's chips: 1 week, 3 days, 2 days.
std::vector<bool> selected(const ReminderCard& c) {
  std::vector<bool> out;
  for (const auto& o : c.options) out.push_back(o.selected);
  return out;
}

// Snoozing needs both a due date and the switch on. With the switch on but no date, the summary
// says it is waiting for a deadline.
TEST(ReminderCard, CasesByDueDateLeadsAndSwitch) {
  const Instant now = to_ms(at(kToday, 12, 0));
  struct Case {
    TaskItem task;
    const char* explanation;
    const char* leads_line;
    std::vector<bool> selected;
    bool can_snooze;
    const char* summary;
  };
  // The exam stores no leads, so its three defaults are in force and every chip is chosen; the
  // assignment without leads gets only the daily nudge. In the last case the string "true" doesn't
  // switch reminders on, yet the stored lead is still described. That lead, 1440, is 1 day and has
  // no chip, so all three flags are false.
  const Case cases[] = {
      {task_with(TaskKind::Assignment, std::nullopt, Json::object()),
       "Give this a deadline and we can nudge you about it.",
       "Just the daily nudge.",
       {false, false, false},
       false,
       "Off"},
      {task_with(TaskKind::Assignment, std::nullopt, Json{{"reminder", true}}),
       "Give this a deadline and we can nudge you about it.",
       "Just the daily nudge.",
       {false, false, false},
       false,
       "On once it has a deadline"},
      {task_with(TaskKind::Exam, kToday, Json{{"reminder", true}}),
       "A nudge each day from 24 hours out, until it's ticked off.",
       "Exams get 1 week, 3 days, 2 days by default, tap to change.",
       {true, true, true},
       true,
       "Nudging, from 1 week before"},
      {task_with(TaskKind::Quiz, kToday, Json{{"reminder", true}, {"remindLeads", {10080, 2880}}}),
       "A nudge each day from 24 hours out, until it's ticked off.",
       "One heads-up at 2 days, 1 week before.",
       {true, false, true},
       true,
       "Nudging, from 2 days before"},
      {task_with(TaskKind::Assignment, kToday, Json{{"reminder", true}}),
       "A nudge each day from 24 hours out, until it's ticked off.",
       "Just the daily nudge.",
       {false, false, false},
       true,
       "Nudging until it's done"},
      {task_with(TaskKind::Assignment, kToday, Json{{"reminder", "true"}, {"remindLeads", {1440}}}),
       "No nudges for this one.",
       "One heads-up at 1 day before.",
       {false, false, false},
       false,
       "Off"},
  };
  for (const auto& c : cases) {
    const auto card_ = card(c.task, kToday, now, to_local);
    // The extra JSON is printed on failure because it is what tells most of these cases apart.
    EXPECT_EQ(card_.explanation, c.explanation) << c.task.extra.dump();
    EXPECT_EQ(card_.leads_line, c.leads_line) << c.task.extra.dump();
    EXPECT_EQ(selected(card_), c.selected) << c.task.extra.dump();
    EXPECT_EQ(card_.can_snooze, c.can_snooze) << c.task.extra.dump();
    EXPECT_EQ(card_.snoozed, std::nullopt);
    EXPECT_EQ(summary(c.task, now), c.summary) << c.task.extra.dump();
  }
  const auto options = card(cases[0].task, kToday, now, to_local).options;
  EXPECT_EQ(options[0], (LeadOption{"1 week", 10080, false}));
  EXPECT_EQ(options[1].label, "3 days");
  EXPECT_EQ(options[2].label, "2 days");
}

// The wording depends on how far off the end is: the time alone for today, "tomorrow" for the next
// day, and month and day after that.
TEST(ReminderCard, SnoozeTextsAndPrecedence) {
  auto task = task_with(TaskKind::Assignment, kToday, Json{{"reminder", true}});
  const Instant now = to_ms(at(kToday, 12, 0));
  struct Case {
    LocalDateTime until;
    const char* text;
  };
  const Case cases[] = {
      {at(kToday, 18, 0), "Snoozed until 6:00 PM"},
      {at(add_days(kToday, 1), 8, 0), "Snoozed until tomorrow 8:00 AM"},
      {at(make_date(2026, 3, 9), 8, 0), "Snoozed until Mar 9 8:00 AM"},
  };
  for (const auto& c : cases) {
    task.extra["snoozedUntil"] = to_ms(c.until);
    EXPECT_EQ(card(task, kToday, now, to_local).snoozed, c.text);
    EXPECT_EQ(summary(task, now), "Snoozed");
  }
  // The task still holds the Mar 9 snooze from the last case. With the switch off, "Off" wins over
  // "Snoozed" in the summary, while the card goes on reporting the stored snooze.
  task.extra["reminder"] = false;
  EXPECT_EQ(summary(task, now), "Off");
  EXPECT_EQ(card(task, kToday, now, to_local).snoozed, "Snoozed until Mar 9 8:00 AM");
  task.extra["snoozedUntil"] = now;  // not after now: not snoozed
  EXPECT_EQ(card(task, kToday, now, to_local).snoozed, std::nullopt);
}

// The exam starts with nothing stored, so taking out 4320 first writes down the other two
// defaults. Once the last lead goes, the member is removed rather than left as an empty list, and
// the defaults are in force again.
TEST(ReminderSettings, LeadsChangeFromTheLeadsInForce) {
  auto exam = task_with(TaskKind::Exam, kToday, Json::object());
  set_lead(exam, 4320, false);
  EXPECT_EQ(exam.extra.at("remindLeads"), Json::parse("[10080, 2880]"));
  set_lead(exam, 10080, false);
  set_lead(exam, 2880, false);
  EXPECT_FALSE(exam.extra.contains("remindLeads"));
  EXPECT_EQ(reminders::effective_leads(exam), (std::vector<std::uint32_t>{10080, 4320, 2880}));

  auto essay = task_with(TaskKind::Assignment, kToday, Json{{"other", 1}});
  // The leads are pressed shortest first but stored longest first.
  set_lead(essay, 2880, true);
  set_lead(essay, 10080, true);
  EXPECT_EQ(essay.extra, Json::parse(R"({"other":1,"remindLeads":[10080,2880]})"));
}

// A chip adds or removes its own lead; every other stored member stays where it is, as stored.
TEST(ReminderSettings, LeadsChangeKeepsTheMembersNoChipShows) {
  struct Case {
    TaskKind kind;
    const char* stored;  // the task's extra fields
    std::uint32_t pressed;
    bool on;
    const char* want;
  };
  // A new lead goes in front of the first shorter one that reads. In the first case 2880 passes
  // 4320 and the unreadable "soon", then lands before 45.5. Numbers in strings and fractions count
  // as leads too, so "2880" and 2880.2 both match a press on 2880.
  const Case cases[] = {
      {TaskKind::Assignment, R"({"remindLeads":[4320,"soon",45.5,99999999]})", 2880, true,
       R"({"remindLeads":[4320,"soon",2880,45.5,99999999]})"},
      {TaskKind::Assignment, R"({"remindLeads":[4320,"soon",45.5,99999999]})", 4320, false,
       R"({"remindLeads":["soon",45.5,99999999]})"},
      // Every member that reads as the pressed lead goes, or the chip would stay chosen.
      {TaskKind::Assignment, R"({"remindLeads":["2880",2880.2,null,1440]})", 2880, false,
       R"({"remindLeads":[null,1440]})"},
      {TaskKind::Assignment, R"({"remindLeads":[1440,{"at":5}]})", 10080, true,
       R"({"remindLeads":[10080,1440,{"at":5}]})"},
      // An exam with no lead of its own that reads starts from its default three.
      {TaskKind::Exam, R"({"remindLeads":["soon"]})", 4320, false,
       R"({"remindLeads":["soon",10080,2880]})"},
      {TaskKind::Assignment, R"({"remindLeads":[2880]})", 2880, false, "{}"},
      // A lead already added or removed (by another writer) is left so, and the list with it.
      {TaskKind::Exam, R"({"remindLeads":[60]})", 10080, false, R"({"remindLeads":[60]})"},
      {TaskKind::Exam, "{}", 10080, true, "{}"},
      {TaskKind::Assignment, R"({"remindLeads":["soon",2880.2]})", 2880, true,
       R"({"remindLeads":["soon",2880.2]})"},
  };
  for (const auto& c : cases) {
    auto task = task_with(c.kind, kToday, Json::parse(c.stored));
    set_lead(task, c.pressed, c.on);
    EXPECT_EQ(task.extra, Json::parse(c.want))
        << c.stored << (c.on ? " adding " : " removing ") << c.pressed;
  }
}

// Any write replaces the odd "yes" with a real boolean. Switching on again brings back the leads,
// which were never dropped, but not the snooze.
TEST(ReminderSettings, SwitchingOffDropsTheSnoozeAndKeepsTheLeads) {
  auto task = task_with(TaskKind::Assignment, kToday,
                        Json{{"reminder", "yes"}, {"remindLeads", {2880}}, {"snoozedUntil", 5}});
  set_reminder(task, false);
  EXPECT_EQ(task.extra, Json::parse(R"({"reminder":false,"remindLeads":[2880]})"));
  set_reminder(task, true);
  EXPECT_EQ(task.extra, Json::parse(R"({"reminder":true,"remindLeads":[2880]})"));
}

TEST(ReminderSettings, SnoozeEnds) {
  struct Case {
    SnoozeChoice choice;
    LocalDateTime now;
    LocalDateTime end;
  };
  // An hour from 23:30:05.250 crosses midnight and keeps seconds and milliseconds. "This evening"
  // means the next 18:00 strictly after now, so at 18:00 sharp it is tomorrow's. "Tomorrow
  // morning" is the next calendar day even one minute past midnight. The unknown choice 7 falls
  // back to one hour.
  const Case cases[] = {
      {SnoozeChoice::InAnHour, at(kToday, 23, 30, 5, 250), at(add_days(kToday, 1), 0, 30, 5, 250)},
      {SnoozeChoice::InThreeHours, at(kToday, 12, 0), at(kToday, 15, 0)},
      {SnoozeChoice::ThisEvening, at(kToday, 17, 59, 59), at(kToday, 18, 0)},
      {SnoozeChoice::ThisEvening, at(kToday, 18, 0), at(add_days(kToday, 1), 18, 0)},
      {SnoozeChoice::TomorrowMorning, at(kToday, 0, 1), at(add_days(kToday, 1), 8, 0)},
      {static_cast<SnoozeChoice>(7), at(kToday, 12, 0, 30), at(kToday, 13, 0, 30)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reminders::snooze_until(c.choice, c.now), c.end)
        << static_cast<int>(c.choice) << " " << minute_of_day(c.now.time);
  }
  auto task = task_with(TaskKind::Assignment, kToday, Json{{"reminder", true}});
  snooze(task, SnoozeChoice::TomorrowMorning, at(kToday, 12, 0), to_ms);
  EXPECT_EQ(task.extra.at("snoozedUntil"), Json(to_ms(at(add_days(kToday, 1), 8, 0))));
  // The comparison above would also accept a floating-point number of equal value, so the integer
  // type is checked separately.
  EXPECT_TRUE(task.extra.at("snoozedUntil").is_number_integer());
}

}  // namespace task_reminders_test
