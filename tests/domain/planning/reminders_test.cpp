/*
 * Checks the reminder rules at their exact edges: reading lead lists, naming them, choosing what
 * one task shows at a given moment, and pruning and storing fired keys. Tests of a single task
 * build it with reminded() and query it through due_at(), which derives the milliseconds and the
 * day text from one local reading. Keys tie the parts together: due_reminders creates them and
 * skips those already fired, while keep_fired_key judges from the key's text, today's date and the
 * live task ids whether one is still worth remembering.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/reminders.hpp"
#include "domain/planning/wall_clock.hpp"
#include "domain/tasks/deadline.hpp"

namespace reminders_test {

using namespace quillmark::domain;
using namespace quillmark::domain::reminders;
using planner_fixture::at;

const Date kToday = make_date(2026, 3, 2);  // a Monday

// Sets the reminder flag to the boolean true, without which due_reminders returns nothing for the
// task. The title reappears in the expected message bodies.
TaskItem reminded(std::string id, Date due, std::optional<TimeOfDay> time,
                  TaskKind kind = TaskKind::Assignment) {
  TaskItem t;
  t.id = std::move(id);
  t.title = "Essay";
  t.due = due;
  t.due_time = time;
  t.kind = kind;
  t.extra = Json{{"reminder", true}};
  return t;
}

// Epoch milliseconds of a local reading taken as UTC; only snooze comparisons use it.
Instant ms_of(const LocalDateTime& t) { return quillmark::domain::planning::wall_ms(t); }

// Passes the day of now as the day text, so the date in a daily key follows the moment asked about
// and not the task's due date.
std::vector<Reminder> due_at(const TaskItem& task, const LocalDateTime& now,
                             const FiredKeys& fired = {}) {
  return due_reminders(task, now, ms_of(now), fired, day_text(now.date));
}

TEST(NormalizeLeads, KeepsValidRoundedLeadsAscendingAndUnique) {
  // The text "2880" counts as a number and 10080.4 rounds to 10080. Zero, -5 and 20161 are outside
  // 1 to 20160, "x" and null are not numbers, and the last 2880 is a duplicate.
  const Json mixed = Json::parse(R"(["2880", 10080.4, 0, -5, 20161, "x", null, 2880])");
  EXPECT_EQ(normalize_leads(&mixed), (std::vector<std::uint32_t>{2880, 10080}));

  struct Case {
    const char* json;
    std::optional<std::vector<std::uint32_t>> leads;
  };
  // A value without one valid lead gives nullopt, not an empty list. The range is checked after
  // rounding: 20160.4 becomes 20160 and is a duplicate, while 20160.5 becomes 20161 and drops out.
  // Number text may have spaces or an exponent, but booleans, nested arrays and infinities are
  // skipped.
  const Case cases[] = {
      {"[]", std::nullopt},
      {"[0]", std::nullopt},
      {"{}", std::nullopt},
      {"\"2880\"", std::nullopt},
      {"[0.5, 2.5, -0.5]", std::vector<std::uint32_t>{1, 3}},  // halves away from zero
      {"[20160, 20160.4, 20160.5]", std::vector<std::uint32_t>{20160}},
      {"[\" 45 \", \"1e2\", true, [60]]", std::vector<std::uint32_t>{45, 100}},
      {"[\"Infinity\", \"-Infinity\", \"NaN\"]", std::nullopt},
  };
  for (const auto& c : cases) {
    const Json value = Json::parse(c.json);
    EXPECT_EQ(normalize_leads(&value), c.leads) << c.json;
  }
  EXPECT_EQ(normalize_leads(nullptr), std::nullopt);
}

TEST(EffectiveLeads, ExamDefaultsOnlyWithoutValidLeads) {
  auto exam = reminded("e", kToday, std::nullopt, TaskKind::Exam);
  EXPECT_EQ(effective_leads(exam), (std::vector<std::uint32_t>{10080, 4320, 2880}));
  // A list holding only invalid leads counts as no list, so the exam defaults stay.
  exam.extra["remindLeads"] = Json::array({0});
  EXPECT_EQ(effective_leads(exam), (std::vector<std::uint32_t>{10080, 4320, 2880}));
  // Valid leads of its own replace the defaults entirely and come out ascending, whereas the
  // defaults run from largest to smallest.
  exam.extra["remindLeads"] = Json::array({4320, 60});
  EXPECT_EQ(effective_leads(exam), (std::vector<std::uint32_t>{60, 4320}));
  auto quiz = reminded("q", kToday, std::nullopt, TaskKind::Quiz);
  EXPECT_TRUE(effective_leads(quiz).empty());
}

TEST(LeadLabel, NamesWeeksDaysHoursAndMinutes) {
  struct Case {
    std::uint32_t minutes;
    const char* label;
  };
  // The label uses days or hours when they divide the minutes evenly, else minutes: 2160 is 36
  // hours because it is not a whole number of days. Only 10080 is shown as a week here; 20160
  // stays "14 days".
  const Case cases[] = {{1440, "1 day"},    {2880, "2 days"}, {4320, "3 days"}, {10080, "1 week"},
                        {20160, "14 days"}, {5760, "4 days"}, {60, "1 hour"},   {120, "2 hours"},
                        {2160, "36 hours"}, {90, "90 min"},   {1, "1 min"},     {45, "45 min"}};
  for (const auto& c : cases) EXPECT_EQ(lead_label(c.minutes), c.label) << c.minutes;
}

TEST(DueReminders, DailyNudgeFromTwentyFourHoursOutUntilDone) {
  // The deadline is tomorrow at 9:00, so the nudge opens today at 9:00:00.000 and one millisecond
  // earlier is still silent.
  const auto task = reminded("t1", add_days(kToday, 1), TimeOfDay{9, 0});
  EXPECT_TRUE(due_at(task, at(kToday, 8, 59)).empty());
  EXPECT_TRUE(due_at(task, at(kToday, 8, 59, 59, 999)).empty());

  const auto first = due_at(task, at(kToday, 9, 0));  // exactly 24 hours: included
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].title, "Due in 24 hours");

  const auto r = due_at(task, at(kToday, 10, 0));
  ASSERT_EQ(r.size(), 1u);
  // With 23 hours left the title still says 24: it names the window, not the time remaining. The
  // key ends in today's date, which allows one nudge per day.
  EXPECT_EQ(r[0],
            (Reminder{"task:t1:2026-03-02", "Due in 24 hours", "Essay, tap \u2713 when it's done.",
                      std::nullopt, ReminderKind::TaskDue}));

  const auto at_deadline = due_at(task, at(add_days(kToday, 1), 9, 0));
  ASSERT_EQ(at_deadline.size(), 1u);
  EXPECT_EQ(at_deadline[0].title, "Overdue");  // no time left counts as overdue
  EXPECT_EQ(at_deadline[0].key, "task:t1:2026-03-03");

  // An overdue task goes on reminding under a new key each day. Passing that day's key as fired
  // silences it for that day.
  const auto later = due_at(task, at(add_days(kToday, 2), 7, 0));
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].key, "task:t1:2026-03-04");
  EXPECT_TRUE(due_at(task, at(add_days(kToday, 2), 7, 0), {"task:t1:2026-03-04"}).empty());

  auto done = task;
  done.done = true;
  EXPECT_TRUE(due_at(done, at(kToday, 10, 0)).empty());
}

TEST(DueReminders, WithoutDueTimeTheDeadlineIsTheLastMillisecondOfTheDay) {
  // The deadline is tomorrow at 23:59:59.999, which puts the opening of the 24-hour window at the
  // same millisecond today.
  const auto task = reminded("t1", add_days(kToday, 1), std::nullopt);
  EXPECT_TRUE(due_at(task, at(kToday, 23, 59, 59, 998)).empty());
  EXPECT_EQ(due_at(task, at(kToday, 23, 59, 59, 999)).size(), 1u);
  EXPECT_EQ(due_at(task, at(add_days(kToday, 1), 23, 59, 59, 998))[0].title, "Due in 24 hours");
  EXPECT_EQ(due_at(task, at(add_days(kToday, 1), 23, 59, 59, 999))[0].title, "Overdue");
  EXPECT_EQ(due_at(task, at(add_days(kToday, 2), 0, 0))[0].title, "Overdue");
}

TEST(DueReminders, OnlyTheBooleanTrueTurnsRemindersOn) {
  auto task = reminded("t1", kToday, std::nullopt);
  // Neither the text "true" nor the number 1 is converted, and a missing flag also means off.
  for (const Json& value : {Json("true"), Json(1), Json(false), Json(nullptr)}) {
    task.extra["reminder"] = value;
    EXPECT_TRUE(due_at(task, at(kToday, 12, 0)).empty()) << value.dump();
  }
  task.extra.erase("reminder");
  EXPECT_TRUE(due_at(task, at(kToday, 12, 0)).empty());
}

TEST(DueReminders, SnoozeSilencesOnlyWhileInTheFuture) {
  auto task = reminded("t1", kToday, std::nullopt);
  const auto now = at(kToday, 12, 0);
  // A snooze that ends exactly now is already over; one millisecond more keeps the task silent.
  task.extra["snoozedUntil"] = ms_of(now);
  EXPECT_EQ(due_at(task, now).size(), 1u);
  task.extra["snoozedUntil"] = ms_of(now) + 1;
  EXPECT_TRUE(due_at(task, now).empty());
  task.extra["snoozedUntil"] = std::to_string(ms_of(now) + 1);  // not a number: ignored
  EXPECT_EQ(due_at(task, now).size(), 1u);
}

TEST(DueReminders, ExamLeadFiresFromItsMomentForOneDay) {
  const Date due = add_days(kToday, 3);
  // The 4320-minute default puts its moment at noon today, and the daily nudge stays out because
  // far more than 24 hours remain.
  const auto exam = reminded("e1", due, TimeOfDay{12, 0}, TaskKind::Exam);
  // Three days minus five minutes before: only the 3-day lead.
  const auto r = due_at(exam, at(kToday, 12, 5));
  ASSERT_EQ(r.size(), 1u);
  // The key holds the lead and the full deadline, so the same lead on a moved deadline has a
  // different key and can fire again.
  EXPECT_EQ(r[0], (Reminder{"task:e1:lead:4320@2026-03-05T1200", "3 days until your exam",
                            "Essay, worth starting now.", std::nullopt, ReminderKind::TaskLead}));

  struct Case {
    LocalDateTime now;
    std::vector<std::string> keys;
  };
  // Each lead lasts 24 hours with both ends included. The 3-day lead runs from noon today to noon
  // tomorrow, where it meets the 2-day lead for a single millisecond. The week lead opens four
  // days ago at noon and is gone one millisecond after noon three days ago.
  const Case cases[] = {
      {at(kToday, 11, 59, 59, 999), {}},  // just before the 3-day mark
      {at(kToday, 12, 0), {"task:e1:lead:4320@2026-03-05T1200"}},
      {at(add_days(kToday, 1), 12, 0),
       {"task:e1:lead:4320@2026-03-05T1200", "task:e1:lead:2880@2026-03-05T1200"}},
      {at(add_days(kToday, 1), 12, 0, 0, 1), {"task:e1:lead:2880@2026-03-05T1200"}},
      {at(add_days(kToday, -4), 12, 0), {"task:e1:lead:10080@2026-03-05T1200"}},
      {at(add_days(kToday, -3), 12, 0, 0, 1), {}},  // the week lead is more than a day old
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys;
    for (const auto& x : due_at(exam, c.now)) keys.push_back(x.key);
    // Leads come in effective order, largest first for the default.
    EXPECT_EQ(keys, c.keys) << day_text(c.now.date);
  }
  EXPECT_TRUE(due_at(exam, at(kToday, 12, 5), {"task:e1:lead:4320@2026-03-05T1200"}).empty());
}

TEST(DueReminders, LeadsOfADayOrLessNeverFireAlone) {
  auto task = reminded("t1", add_days(kToday, 1), TimeOfDay{12, 0});
  // Exactly 24 hours remain, so a 1440-minute lead would have its moment now. The daily nudge
  // already covers that time, and the task shows one reminder, not two.
  task.extra["remindLeads"] = Json::array({60, 1440});
  const auto r = due_at(task, at(kToday, 12, 0));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].kind, ReminderKind::TaskDue);
  // This lead opened at noon yesterday and is in its last included millisecond, so it appears
  // together with the nudge.
  task.extra["remindLeads"] = Json::array({2880});
  task.title = "Lab";
  const auto both = due_at(task, at(kToday, 12, 0));
  ASSERT_EQ(both.size(), 2u);  // lead first, then the daily nudge
  EXPECT_EQ(both[0].title, "2 days until this is due");
  EXPECT_EQ(both[1].title, "Due in 24 hours");
}

TEST(KeepFiredKey, DayKeysForTodayTaskKeysWhileTheTaskLives) {
  const TaskIds live = {"t1"};
  struct Case {
    const char* key;
    bool kept;
  };
  // Class and postclass keys last for their own day, and checkin keys one day longer. Lead and
  // grade keys live as long as the task does, while a daily task key needs both a live task and
  // today's date. The prefix must be known and end in a colon, so today's date alone saves neither
  // "class2026-03-02" nor "other:t1:2026-03-02".
  const Case cases[] = {
      {"class:c1:2026-03-02", true},
      {"postclass:c1:Lab:2026-03-02", true},
      {"class:c1:2026-03-01", false},
      {"class:2026-03-02", true},
      {"class2026-03-02", false},
      {"checkin:c1:2026-03-01", true},
      {"checkin:c1:2026-03-02", true},
      {"checkin:c1:2026-02-28", false},
      {"task:t1:lead:2880@2026-03-05T2359", true},
      {"task:t1:grade", true},
      {"task:t2:lead:2880@2026-03-05T2359", false},
      {"task:t2:grade", false},
      {"task:t1:2026-03-02", true},
      {"task:t1:2026-03-01", false},
      {"task:t2:2026-03-02", false},
      {"", false},
      {"task:", false},
      {"other:t1:2026-03-02", false},
  };
  for (const auto& c : cases) EXPECT_EQ(keep_fired_key(c.key, kToday, live), c.kept) << c.key;
}

TEST(FiredKeys, ReadsOnlyAnArrayOfStringsAndWritesItSorted) {
  EXPECT_EQ(parse_fired_keys(R"(["b","a","b"])"), (FiredKeys{"a", "b"}));
  // One element that is not a string, as in ["a", 1], discards the whole array, so "a" is lost
  // too.
  for (const char* bad : {R"({"a":1})", "not json", R"(["a", 1])", "", "null"}) {
    EXPECT_TRUE(parse_fired_keys(bad).empty()) << bad;
  }
  EXPECT_EQ(fired_keys_json({}), "[]");
  // Sorting goes by bytes, which puts the accented letter after the ASCII keys. Quotes are
  // escaped, but bytes beyond ASCII are written as they are.
  EXPECT_EQ(fired_keys_json({"task:t\"1:grade", "class:c1:2026-03-02", "\xc3\xa9"}),
            "[\"class:c1:2026-03-02\",\"task:t\\\"1:grade\",\"\xc3\xa9\"]");
  const FiredKeys round = {"a\nb", "z", "class:x"};
  EXPECT_EQ(parse_fired_keys(fired_keys_json(round)), round);
}

}  // namespace reminders_test
