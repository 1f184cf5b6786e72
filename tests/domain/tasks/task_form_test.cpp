/*
 * Checks the task form: a TaskDraft holds what the student typed, largely as text, and
 * task_form::build turns it into a TaskItem or gives the message of the first check that failed. A
 * draft comes from TaskDraft::blank for a new task or from_task for a stored one; build then takes
 * that stored task too, so that what the form does not show is carried over. due_words,
 * preset_selected and due_day read the same draft for display. Words such as today are resolved
 * against a passed day, fixed here as kToday, so results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/tasks/task_form.hpp"

namespace task_form_test {

using namespace quillmark::domain;
using namespace std::chrono_literals;

// Expected dates are counted from this day: tomorrow is the 18th, the 3 days shortcut the 20th.
const Date kToday = make_date(2026, 11, 17);  // a Tuesday

TaskDraft draft(std::string title, std::string due = "", std::string time = "") {
  TaskDraft d;
  d.title = std::move(title);
  d.due = std::move(due);
  d.time = std::move(time);
  return d;
}

// The due date is set because build drops a repeat without one.
TaskDraft repeating(std::optional<Repeat> rule, std::string until) {
  TaskDraft d = draft("Lab report", "2026-11-20");
  d.repeat = rule;
  d.repeat_until = std::move(until);
  return d;
}

TEST(TaskFormBuild, FirstFailedCheckGivesTheMessage) {
  const char* title = "Give it a title.";
  const char* due = "Enter the due date like 2026-11-20, or pick a shortcut.";
  const char* time = "Enter the time like 23:30 or 11:30 pm, or leave it empty for all day.";
  const char* until = "Enter the repeat end like 2026-12-11, or leave it empty.";
  // All four fields are wrong here, and each copy below corrects the first wrong one. The message
  // seen thus shows the order of the checks: title, due date, time, repeat end.
  TaskDraft everything_wrong = draft("   ", "someday", "25:99");
  everything_wrong.repeat = Repeat::Weekly;
  everything_wrong.repeat_until = "never";
  TaskDraft wrong_from_due = everything_wrong;
  wrong_from_due.title = "Essay";
  TaskDraft wrong_from_time = wrong_from_due;
  wrong_from_time.due = "2026-11-20";

  // Each message names its field, whose description it also becomes.
  struct Case {
    TaskDraft d;
    const char* message;
    std::string_view field;
  };
  const Case cases[] = {
      {everything_wrong, title, "title"},
      {draft("\u3000\u00a0\t"), title, "title"},  // Unicode white space only
      {wrong_from_due, due, "due"},
      {draft("Essay", "2026-02-30"), due, "due"},
      {draft("Essay", "20/11/2026"), due, "due"},
      {wrong_from_time, time, "due-time"},
      {draft("Essay", "2026-11-20", "24:00"), time, "due-time"},
      {draft("Essay", "today", "noon"), time, "due-time"},
      {repeating(Repeat::Weekly, "soon"), until, "repeat-until"},
      {repeating(Repeat::Monthly, "2026-13-01"), until, "repeat-until"},
      // An end before the due date (2026-11-20) would save a series without an end.
      {repeating(Repeat::Weekly, "2026-11-19"), until, "repeat-until"},
      {repeating(Repeat::Monthly, " tomorrow "), until, "repeat-until"},
  };
  for (const auto& c : cases) {
    // build must leave the draft alone, so that a refusal keeps what was typed.
    const TaskDraft before = c.d;
    const auto r = task_form::build(c.d, nullptr, "new", kToday);
    ASSERT_FALSE(r) << c.message;
    EXPECT_EQ(r.error(), c.message);
    EXPECT_EQ(task_form::refused_field(r.error()), c.field) << c.message;
    EXPECT_EQ(c.d, before);
  }
  // A failed write names no field.
  EXPECT_EQ(task_form::refused_field("Could not save this task: disk full"), "");
}

TEST(TaskFormBuild, AcceptedTexts) {
  struct Case {
    TaskDraft d;
    std::optional<Date> due;
    std::optional<TimeOfDay> time;
  };
  // Words are matched without regard to case, and white space around a text is ignored, Unicode
  // spaces included. A time of nothing but spaces means all day.
  const Case cases[] = {
      {draft("Essay", "ToMoRrOw"), make_date(2026, 11, 18), std::nullopt},
      {draft("Essay", " today\u2003", "11:30 pm"), kToday, TimeOfDay{23, 30}},
      {draft("Essay", "2026-11-20", " 7pm "), make_date(2026, 11, 20), TimeOfDay{19, 0}},
      {draft("Essay", "2026-11-20", "\u00a0"), make_date(2026, 11, 20), std::nullopt},
      // Without a due date the time is never read.
      {draft("Essay", "", "25:99"), std::nullopt, std::nullopt},
      {draft("Essay", "  ", "09:00"), std::nullopt, std::nullopt},
      // The repeat end is read only for a repeating task.
      {repeating(std::nullopt, "soon"), make_date(2026, 11, 20), std::nullopt},
  };
  // Where the repeat section is hidden (a reminder, or no due date) its end is never read.
  TaskDraft reminder = repeating(Repeat::Weekly, "soon");
  // An end such as soon is refused while the repeat is in use, so success here shows that the end
  // was skipped. Each of the two drafts hides the repeat in a different way.
  reminder.kind = TaskKind::Reminder;
  TaskDraft undated = repeating(Repeat::Monthly, "12/11");
  undated.due = "";
  for (const auto& hidden : {reminder, undated}) {
    const auto r = task_form::build(hidden, nullptr, "new", kToday);
    ASSERT_TRUE(r) << r.error();
    EXPECT_FALSE(r->extra.contains("repeat"));
    EXPECT_FALSE(r->extra.contains("repeatUntil"));
  }
  for (const auto& c : cases) {
    const auto r = task_form::build(c.d, nullptr, "new", kToday);
    ASSERT_TRUE(r) << c.d.due << " " << c.d.time << ": " << r.error();
    EXPECT_EQ(r->due, c.due) << c.d.due;
    EXPECT_EQ(r->due_time, c.time) << c.d.time;
  }
}

TEST(TaskFormBuild, NewTask) {
  TaskDraft d = draft("\u2003 Essay draft \n", "2026-11-20", "09:05");
  d.class_id = " c1 ";
  d.kind = TaskKind::Exam;
  d.estimate = 90;
  // Notes of white space alone are stored as no notes, which is why want below leaves them unset.
  d.notes = "  \n ";
  // The checklist passes through unchanged, with the blanks around Outline and the empty second
  // line.
  d.subtasks = {{"s1", "  Outline ", true}, {"s2", "", false}};
  const auto r = task_form::build(d, nullptr, "id-new", kToday);
  ASSERT_TRUE(r);
  TaskItem want;
  want.id = "id-new";
  want.title = "Essay draft";
  want.class_id = " c1 ";  // ids are never trimmed
  want.kind = TaskKind::Exam;
  want.due = make_date(2026, 11, 20);
  want.due_time = TimeOfDay{9, 5};
  want.estimate_minutes = 90;
  want.subtasks = d.subtasks;  // the checklist as it is
  // A new task starts with its reminder on; an edited one keeps its own setting.
  want.extra = Json{{"reminder", true}};
  EXPECT_EQ(*r, want);

  d.notes = "\tRead chapter 3\n";
  EXPECT_EQ(task_form::build(d, nullptr, "id-new", kToday)->notes, "Read chapter 3");
}

TEST(TaskFormBuild, EstimateOnlyInRangeAndNotOnReminders) {
  struct Case {
    std::optional<std::uint16_t> estimate;
    TaskKind kind;
    std::optional<std::uint16_t> kept;
  };
  // The estimate is kept from 1 to 1440; a value outside is dropped without a refusal, and a
  // reminder keeps none even when it is in range.
  const Case cases[] = {
      {std::nullopt, TaskKind::Assignment, std::nullopt},
      {0, TaskKind::Assignment, std::nullopt},
      {1, TaskKind::Quiz, 1},
      {1440, TaskKind::Exam, 1440},
      {1441, TaskKind::Assignment, std::nullopt},
      {30, TaskKind::Reminder, std::nullopt},
  };
  for (const auto& c : cases) {
    TaskDraft d = draft("Essay");
    d.estimate = c.estimate;
    d.kind = c.kind;
    EXPECT_EQ(task_form::build(d, nullptr, "n", kToday)->estimate_minutes, c.kept)
        << (c.estimate ? *c.estimate : -1);
  }
}

TEST(TaskFormBuild, EditingKeepsWhatTheSheetDoesNotShow) {
  TaskItem old;
  old.id = "t1";
  old.title = "Old";
  old.done = true;
  old.deleted_at = 5;
  old.due = make_date(2026, 11, 1);
  old.estimate_minutes = 20;
  old.notes = "old notes";
  // reminder, remindLeads and createdAt must come through the edit as they are; only the repeat
  // pair is rewritten.
  old.extra = Json{{"reminder", false},
                   {"remindLeads", {10}},
                   {"repeat", "weekly"},
                   {"repeatUntil", "2026-12-01"},
                   {"createdAt", "2026-10-01T00:00:00Z"}};

  TaskDraft d = TaskDraft::from_task(old);
  d.title = "New";
  d.repeat = Repeat::Monthly;
  d.repeat_until = "";
  // The stored task's id wins over the one passed for a new task, hence the text ignored.
  auto r = task_form::build(d, &old, "ignored", kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id, "t1");
  EXPECT_TRUE(r->done);
  EXPECT_EQ(r->deleted_at, 5);
  EXPECT_EQ(r->title, "New");
  // The emptied end removes repeatUntil instead of leaving the old 2026-12-01 on the new rule.
  EXPECT_EQ(r->extra, (Json{{"reminder", false},
                            {"remindLeads", {10}},
                            {"repeat", "monthly"},
                            {"createdAt", "2026-10-01T00:00:00Z"}}));

  // Taking the due date away takes the repeat rule with it; clearing the notes removes them.
  d.due = "";
  d.notes = " ";
  // The draft still says monthly here; without a due date build drops the rule all the same.
  r = task_form::build(d, &old, "ignored", kToday);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->due);
  EXPECT_FALSE(r->notes);
  EXPECT_FALSE(r->extra.contains("repeat"));
  EXPECT_FALSE(r->extra.contains("repeatUntil"));
  // Json{10} is a list with one number, not the number 10.
  EXPECT_EQ(r->extra["remindLeads"], Json{10});
}

TEST(TaskFormBuild, RepeatEndOnOrAfterTheDueDateIsKept) {
  struct Case {
    const char* until;
    std::optional<std::string> stored;
  };
  // An end on the due date, 2026-11-20, is the earliest accepted; the day before is refused above.
  // A blank end stores a rule without an end.
  const Case cases[] = {
      {"2026-12-11", "2026-12-11"},
      {"2026-11-20", "2026-11-20"},
      {"", std::nullopt},
      {" \t", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto r = task_form::build(repeating(Repeat::Weekly, c.until), nullptr, "n", kToday);
    ASSERT_TRUE(r) << c.until;
    EXPECT_EQ(r->extra["repeat"], "weekly");
    if (c.stored) {
      EXPECT_EQ(r->extra["repeatUntil"], *c.stored);
    } else {
      EXPECT_FALSE(r->extra.contains("repeatUntil")) << c.until;
    }
  }
}

// The two checks a task written elsewhere is held to pass every task the form saves, and fail
// what it never saves.
TEST(TaskFormHolds, EverySavedTaskHoldsAndNoOtherDoes) {
  // This task has a repeat, an end and an estimate, so that editing it checks that build removes
  // the old values too, not just the typed ones.
  TaskItem stored;
  stored.id = "t1";
  stored.title = "Lab";
  stored.due = make_date(2026, 11, 20);
  stored.estimate_minutes = 45;
  stored.extra = Json{{"repeat", "weekly"}, {"repeatUntil", "2026-12-11"}};
  struct Case {
    const char* what;
    TaskDraft draft;
  };
  // The form accepts this draft although a reminder may neither repeat nor carry an estimate:
  // build drops both.
  TaskDraft reminder = repeating(Repeat::Weekly, "2026-12-11");
  reminder.kind = TaskKind::Reminder;
  reminder.estimate = 30;
  TaskDraft undated = repeating(Repeat::Monthly, "2026-12-11");
  undated.due = "";
  undated.time = "09:00";
  const Case cases[] = {
      {"a repeating reminder with an estimate", reminder},
      {"a repeat and a time without a date", undated},
      {"a dated repeat ending on its day", repeating(Repeat::Weekly, "2026-11-20")},
      {"a plain task at a time", draft("Essay", "2026-11-20", "9:00")},
  };
  const TaskItem* const openings[] = {nullptr, &stored};
  for (const auto& c : cases) {
    for (const TaskItem* editing : openings) {
      const auto built = task_form::build(c.draft, editing, "n", kToday);
      ASSERT_TRUE(built) << c.what;
      // deadline_holds covers the time, the repeat and its end against the due date; kind_holds
      // covers what a reminder may not have.
      EXPECT_TRUE(task_form::deadline_holds(*built)) << c.what;
      EXPECT_TRUE(task_form::kind_holds(*built)) << c.what;
    }
  }

  // Each of the three tasks breaks a single rule, so a failure points to the rule that was missed.
  // Here the repeat is removed to leave just a time without a date.
  TaskItem timed_undated = stored;
  timed_undated.due.reset();
  timed_undated.extra = Json::object();
  timed_undated.due_time = TimeOfDay{9, 0};
  TaskItem repeat_undated = stored;
  repeat_undated.due.reset();
  TaskItem ends_before = stored;
  ends_before.extra["repeatUntil"] = "2026-11-19";
  for (const TaskItem& bad : {timed_undated, repeat_undated, ends_before}) {
    EXPECT_FALSE(task_form::deadline_holds(bad));
  }
  // The repeat is taken out so that the estimate alone is wrong; the next task drops the estimate
  // so that the repeat alone is.
  TaskItem estimated_reminder = stored;
  estimated_reminder.kind = TaskKind::Reminder;
  estimated_reminder.extra = Json::object();
  TaskItem repeating_reminder = stored;
  repeating_reminder.kind = TaskKind::Reminder;
  repeating_reminder.estimate_minutes.reset();
  for (const TaskItem& bad : {estimated_reminder, repeating_reminder}) {
    EXPECT_FALSE(task_form::kind_holds(bad));
  }
}

TEST(TaskDraftFill, FromTaskAndBackAgain) {
  TaskItem task;
  task.id = "t9";
  task.class_id = "c2";
  task.title = "Problem set";
  task.kind = TaskKind::Quiz;
  task.due = make_date(2026, 12, 3);
  task.due_time = TimeOfDay{9, 5};
  task.estimate_minutes = 45;
  task.notes = "pages 4-9";
  task.subtasks = {{"s1", "Q1", true}};
  task.extra = Json{{"reminder", true}, {"repeat", "weekly"}, {"repeatUntil", "2027-01-07"}};

  const TaskDraft d = TaskDraft::from_task(task);
  EXPECT_EQ(d.title, "Problem set");
  EXPECT_EQ(d.class_id, "c2");
  EXPECT_EQ(d.kind, TaskKind::Quiz);
  EXPECT_EQ(d.due, "2026-12-03");
  EXPECT_EQ(d.time, "09:05");
  EXPECT_EQ(d.estimate, 45);
  EXPECT_EQ(d.notes, "pages 4-9");
  EXPECT_EQ(d.subtasks, task.subtasks);
  EXPECT_EQ(d.repeat, Repeat::Weekly);
  EXPECT_EQ(d.repeat_until, "2027-01-07");
  // An untouched draft has to give back the same task, so opening and saving it changes nothing.
  EXPECT_EQ(task_form::build(d, &task, "x", kToday), task);

  TaskItem bare;
  bare.title = "Read";
  // Neither value is one the form can show: daily is no known rule and 2027-1-7 lacks its zeros,
  // so both fields come up empty.
  bare.extra = Json{{"repeat", "daily"}, {"repeatUntil", "2027-1-7"}};
  const TaskDraft b = TaskDraft::from_task(bare);
  EXPECT_EQ(b.due, "");
  EXPECT_EQ(b.time, "");
  EXPECT_EQ(b.notes, "");
  EXPECT_EQ(b.repeat, std::nullopt);
  EXPECT_EQ(b.repeat_until, "");
}

// A stored date the read could not read, kept in the task's column ("2026-02-30") or among its
// members (a word another writer left), with or without a time beside it.
std::vector<TaskItem> tasks_with_unread_dates() {
  std::vector<TaskItem> tasks;
  for (const char* stored : {"2026-02-30", "tomorrow"}) {
    for (const auto time : {std::optional(TimeOfDay{14, 0}), std::optional<TimeOfDay>()}) {
      TaskItem task;
      task.id = "t1";
      task.title = "Lab";
      task.due_time = time;
      // due itself stays unset; the text lives in unread, which is where from_task finds it.
      task.unread = Json{{"due", stored}};
      tasks.push_back(std::move(task));
    }
  }
  return tasks;
}

std::string named(const TaskItem& task) {
  return task.unread["due"].get<std::string>() + (task.due_time ? " at 14:00" : " all day");
}

// The Date field shows the stored text, which chooses no shortcut, draws no due line and keeps
// the repeat hidden: it is no day, even where it reads as one typed.
TEST(TaskDraftFill, AStoredDateItCannotReadShowsAsStoredAndIsNoDay) {
  const LocalDateTime noon{kToday, 12h};
  for (const TaskItem& task : tasks_with_unread_dates()) {
    const TaskDraft d = TaskDraft::from_task(task);
    const std::string stored = task.unread["due"].get<std::string>();
    EXPECT_EQ(d.due, stored) << named(task);
    EXPECT_EQ(d.time, task.due_time ? "14:00" : "") << named(task);
    // Even the stored word tomorrow chooses no shortcut, although the same word typed would choose
    // number 2.
    EXPECT_EQ(d.preset_selected(kToday), std::nullopt) << named(task);
    EXPECT_EQ(d.due_day(kToday), std::nullopt) << named(task);
    EXPECT_EQ(task_form::due_words(d, noon), "") << named(task);
    // Typed over, the same text is read as typed.
    TaskDraft typed = d;
    // One added space makes the text differ from the stored one, and that is enough to read it as
    // typed: tomorrow becomes the 18th, while 2026-02-30 is still no day.
    typed.due = " " + stored;
    EXPECT_EQ(typed.due_day(kToday), parse_day(stored, kToday)) << named(task);
  }
}

// What the save makes of each edit beside such a date: a time typed asks for the date, as the
// time is only kept with one; a date typed in its place or emptied is the student's.
TEST(TaskFormBuild, BesideAStoredDateItCannotReadATimeAsksForTheDate) {
  const char* due_refusal = "Enter the due date like 2026-11-20, or pick a shortcut.";
  struct Case {
    const char* what;
    std::function<void(TaskDraft&)> edit;
    const char* refusal;  // or the due date and time stored, as "date|time"
    bool clears = false;
  };
  // Puts the due date and time in one text, so that an accepted edit and a refusal can be compared
  // through the same member.
  const auto text = [](const TaskItem& t) {
    return (t.due ? day_text(*t.due) : "none") + "|" +
           (t.due_time ? time_text(*t.due_time) : std::string("none"));
  };
  // The stored text is let through as it is until a time is typed beside it. Typing a real date in
  // its place lets the 10:00 be kept; emptying it drops the 10:00 too and counts as clearing the
  // deadline.
  const Case cases[] = {
      {"a time typed", [](TaskDraft& d) { d.time = "10:00"; }, due_refusal},
      {"a date typed in its place, and a time",
       [](TaskDraft& d) {
         d.due = "2026-11-20";
         d.time = "10:00";
       },
       "2026-11-20|10:00"},
      {"the date emptied beside a time",
       [](TaskDraft& d) {
         d.due = "";
         d.time = "10:00";
       },
       "none|none", true},
      {"another impossible date", [](TaskDraft& d) { d.due = "2026-02-31"; }, due_refusal},
  };
  for (const TaskItem& task : tasks_with_unread_dates()) {
    for (const Case& c : cases) {
      TaskDraft d = TaskDraft::from_task(task);
      c.edit(d);
      const auto built = task_form::build(d, &task, "x", kToday);
      const std::string got = built ? text(*built) : built.error();
      EXPECT_EQ(got, c.refusal) << named(task) << ", " << c.what;
      EXPECT_EQ(task_form::clears_deadline(d, task, false), c.clears)
          << named(task) << ", " << c.what;
    }
    // Left as shown, the stored date and time stay, unread and unchecked.
    TaskDraft retitled = TaskDraft::from_task(task);
    retitled.title = "Lab 2";
    const auto built = task_form::build(retitled, &task, "x", kToday);
    ASSERT_TRUE(built) << named(task);
    EXPECT_EQ(built->unread, task.unread) << named(task);
    // A stored 14:00 survives here although due is unset, because neither it nor the date was
    // edited.
    EXPECT_EQ(built->due_time, task.due_time) << named(task);
    EXPECT_FALSE(task_form::clears_deadline(retitled, task, false)) << named(task);
  }
}

TEST(TaskDraftPresets, BlankDraftAndShortcuts) {
  const TaskDraft blank = TaskDraft::blank(TaskKind::Quiz, "c1", kToday);
  // A blank draft is due in three days, which is why shortcut 4 shows as chosen below.
  EXPECT_EQ(blank.due, "2026-11-20");
  EXPECT_EQ(blank.kind, TaskKind::Quiz);
  EXPECT_EQ(blank.class_id, "c1");
  EXPECT_EQ(blank.title, "");
  EXPECT_EQ(blank.time, "");
  EXPECT_EQ(blank.estimate, std::nullopt);
  EXPECT_EQ(blank.repeat, std::nullopt);
  EXPECT_EQ(blank.preset_selected(kToday), 4u);
  EXPECT_EQ(kDuePresets[4].label, "3 days");

  struct Case {
    std::size_t index;
    Date today;
    const char* due;
    const char* time;
  };
  // Shortcut 0 clears the time with the date, since a time needs a date; the others keep it.
  // Shortcut 5 adds 7 days, so 28 December gives 4 January, and 6 adds 14. An index past the last
  // shortcut changes nothing.
  const Case cases[] = {
      {0, kToday, "", ""},
      {1, kToday, "2026-11-17", "14:00"},
      {5, make_date(2026, 12, 28), "2027-01-04", "14:00"},
      {6, kToday, "2026-12-01", "14:00"},
      {7, kToday, "typed", "14:00"},  // no such shortcut
  };
  for (const auto& c : cases) {
    TaskDraft d = draft("Essay", "typed", "14:00");
    d.choose_preset(c.index, c.today);
    EXPECT_EQ(d.due, c.due) << c.index;
    EXPECT_EQ(d.time, c.time) << c.index;
  }
}

TEST(TaskDraftPresets, SelectedShortcut) {
  struct Case {
    const char* due;
    std::optional<std::size_t> index;
  };
  // The shortcut is found by the day the text means, not by its wording, so today and 2026-11-19
  // both match. The 21st lies between two shortcuts, and the 16th is before the first dated one.
  const Case cases[] = {
      {"", 0},
      {" \u3000 ", 0},
      {"today", 1},
      {" TOMORROW ", 2},
      {"2026-11-19", 3},
      {"2026-11-20", 4},
      {"2026-11-24", 5},
      {"2026-12-01", 6},
      {"2026-11-21", std::nullopt},
      {"2026-11-16", std::nullopt},
      {"next week", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(draft("x", c.due).preset_selected(kToday), c.index) << c.due;
  }
}

TEST(TaskFormDueWords, LineAndPastSuffix) {
  const LocalDateTime noon{kToday, 12h};
  struct Case {
    const char* due;
    const char* time;
    LocalDateTime now;
    const char* line;
  };
  // With a time, the deadline has passed only after its exact moment: 12:00 at noon is not past,
  // one millisecond later it is. Without one the whole day counts, so 23:59:59.999 is still in
  // time and the day before is past. An unreadable date or time gives no line at all.
  const Case cases[] = {
      {"today", "", LocalDateTime{kToday, 21h}, "Due Tue, Nov 17"},
      {"today", "", LocalDateTime{kToday, 23h + 59min + 59s + 999ms}, "Due Tue, Nov 17"},
      {"today", "08:00", noon, "Due Tue, Nov 17 \u00b7 8:00 AM, already past"},
      {"today", "12:00", noon, "Due Tue, Nov 17 \u00b7 12:00 PM"},
      {"today", "12:00", LocalDateTime{kToday, 12h + 1ms},
       "Due Tue, Nov 17 \u00b7 12:00 PM, already past"},
      {"2026-11-16", "", noon, "Due Mon, Nov 16, already past"},
      {"Tomorrow", " 7 pm ", noon, "Due Wed, Nov 18 \u00b7 7:00 PM"},
      {"2026-11-20", "  ", noon, "Due Fri, Nov 20"},
      {"someday", "", noon, ""},
      {"", "", noon, ""},
      {"2026-11-20", "25:00", noon, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(task_form::due_words(c.due, c.time, c.now), c.line) << c.due << " " << c.time;
  }
}

}  // namespace task_form_test
