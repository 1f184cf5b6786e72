// The export read back by libical, a reader that shares no code with the writer, and our own
// iCalendar reader checked against what libical reads from the same file.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/imports/calendar_export.hpp"
#include "domain/imports/ics_reader.hpp"

#if QUILLMARK_HAVE_LIBICAL
#include <libical/ical.h>
#endif

namespace calendar_export_libical_test {

using namespace quillmark::domain;

#if QUILLMARK_HAVE_LIBICAL
// Tuesday 2026-09-15 at 10:00.
const LocalDateTime kNow{make_date(2026, 9, 15), std::chrono::hours(10)};
// Handed to the writer separately from the local kNow; none of the expected events holds a value
// taken from it.
constexpr Instant kUtc = 1789373702000;

// Wall-clock time to the minute. Seconds and time zone are dropped, so comparisons do not see a
// difference in them.
struct Stamp {
  int y, mo, d, h, mi;
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

struct Alarm {
  int trigger;  // seconds from the start, negative before it
  std::string description;
  friend bool operator==(const Alarm&, const Alarm&) = default;
};

// One event as libical reads it.
struct Event {
  std::string uid;
  std::string summary;
  // Unset means the property is absent from the file, which is not the same as an empty text.
  std::optional<std::string> location;
  std::optional<std::string> description;
  Stamp start{};
  Stamp end{};
  std::vector<DayIndex> weekdays;  // empty without a weekly rule
  // Unset for a single event and also for a weekly rule that never ends; weekdays tells the two
  // apart.
  std::optional<Stamp> until;
  std::vector<Alarm> alarms;
  // Memberwise, so the order of weekdays and alarms counts as well.
  friend bool operator==(const Event&, const Event&) = default;
};

// Lets GoogleTest print a failing event by its uid. The uid is all that is printed, even when
// another field differs.
std::ostream& operator<<(std::ostream& out, const Event& e) { return out << e.uid; }

Stamp stamp_of(icaltimetype t) { return {t.year, t.month, t.day, t.hour, t.minute}; }

// libical answers null for a missing property, and building a std::string from null is undefined
// behaviour.
std::optional<std::string> text_or_none(const char* text) {
  if (!text) return std::nullopt;
  return std::string(text);
}

// Every event of the text, or a failure when libical reports any error anywhere in it.
std::vector<Event> libical_events(const std::string& text) {
  // The caller owns the parsed tree, which is freed at the end once its texts have been copied
  // into strings.
  icalcomponent* cal = icalparser_parse_string(text.c_str());
  EXPECT_NE(cal, nullptr);
  // The ASSERT macros need a void function, so this one records the failure and returns early by
  // hand.
  if (!cal) return {};
  EXPECT_EQ(icalcomponent_count_errors(cal), 0) << text;
  std::vector<Event> events;
  // libical keeps the position of this walk inside the component. The alarm loop below walks the
  // event instead, so the two do not disturb each other.
  for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
       ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
    Event e;
    e.uid = icalcomponent_get_uid(ev);
    e.summary = icalcomponent_get_summary(ev);
    e.location = text_or_none(icalcomponent_get_location(ev));
    e.description = text_or_none(icalcomponent_get_description(ev));
    e.start = stamp_of(icalcomponent_get_dtstart(ev));
    e.end = stamp_of(icalcomponent_get_dtend(ev));
    // Tasks are written without a rule, so their weekdays stay empty; the reader test uses this to
    // tell classes from tasks.
    if (icalproperty* rule = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY)) {
      const icalrecurrencetype recur = icalproperty_get_rrule(rule);
      EXPECT_EQ(recur.freq, ICAL_WEEKLY_RECURRENCE) << e.uid;
      // The by_day array has a fixed size, and a marker value ends the used part.
      for (int i = 0; i < ICAL_BY_DAY_SIZE && recur.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        // libical counts Sunday 1 to Saturday 7; the planner Monday 0 to Sunday 6.
        const int weekday = icalrecurrencetype_day_day_of_week(recur.by_day[i]);
        // Sunday 1 becomes 6, Monday 2 becomes 0 and Saturday 7 becomes 5.
        e.weekdays.push_back(static_cast<DayIndex>((weekday + 5) % 7));
      }
      // A rule without an end has a null time here and leaves until unset.
      if (!icaltime_is_null_time(recur.until)) e.until = stamp_of(recur.until);
    }
    for (icalcomponent* alarm = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(ev, ICAL_VALARM_COMPONENT)) {
      const icaltriggertype trigger =
          icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
      icalproperty* said = icalcomponent_get_first_property(alarm, ICAL_DESCRIPTION_PROPERTY);
      // The duration turns into signed seconds: ten minutes before the start is -600.
      e.alarms.push_back({icaldurationtype_as_int(trigger.duration),
                          said ? icalproperty_get_description(said) : ""});
    }
    events.push_back(std::move(e));
  }
  icalcomponent_free(cal);
  return events;
}

// A class of every shape the export writes: long names and rooms with multi-byte characters and
// escapes that fold over several lines, an extra meeting, several alarm leads, alarms off.
struct Planner {
  std::vector<ClassItem> classes;
  std::vector<TaskItem> tasks;
};

// Accented letters are spelled as UTF-8 bytes. The literal breaks after \xA9 because a hex escape
// swallows following hex digits, and the "c" of "culaire" is one. The comma, semicolon and quotes
// are there for the escaping.
const std::string kLongName =
    "Biologie cellulaire et mol\xC3\xA9"
    "culaire \xE2\x80\x94 travaux pratiques "
    "\xF0\x9F\xA7\xAA avec l'\xC3\xA9quipe de recherche du d\xC3\xA9partement, groupe B; \"A\"";
const std::string kLongTitle =
    "Essai\xC2\xA0: analyse des donn\xC3\xA9"
    "es \xE2\x80\x94 partie 2 (brouillon) "
    "\xE2\x9C\x8D\xEF\xB8\x8F \xC3\xA0 rendre avant la fin de la semaine \xF0\x9F\x98\x80\xF0\x9F"
    "\x98\x80\xF0\x9F\x98\x80";

Planner planner() {
  Planner p;
  ClassItem bio;
  bio.id = "bio";
  bio.name = kLongName;
  // Given out of order; the export is expected to list them as {0, 2}. Seen from Tuesday the 15th,
  // the first meeting is Wednesday the 16th.
  bio.days = {2, 0};
  // Minutes after midnight: 540 is 9:00 and 630 is 10:30.
  bio.start = 540;
  bio.end = 630;
  bio.remind_before = 10;
  bio.room = "Salle 204, b\xC3\xA2timent Sciences; aile nord \\ porte 3";
  // The 10 repeats remind_before and must not give a second alarm, so three alarms are expected:
  // 10, 60 and 1440 minutes.
  bio.extra = Json{{"instructor", "Dr. Ng\xC3\xB4"}, {"reminders", Json::array({60, 1440, 10})}};
  // The extra meeting becomes an event of its own, with its own room but the name, instructor and
  // alarms of the class.
  bio.additional_meetings = {{"lab", {4}, 780, 900, "Lab 3", std::nullopt}};
  ClassItem chem;
  chem.id = "chem";
  chem.name = "Chemistry";
  chem.days = {1};
  chem.start = 600;
  chem.end = 660;
  chem.remind_before = 15;
  // Switches the alarms off despite the lead of 15 minutes above.
  chem.extra["alarm"] = false;
  // An archived class must not reach the file.
  ClassItem old = chem;
  old.id = "old";
  old.archived = true;
  p.classes = {bio, chem, old};

  TaskItem essay;
  essay.id = "t1";
  essay.title = kLongTitle;
  essay.due = make_date(2026, 10, 5);
  essay.class_id = "bio";
  // No due time is set, so the event is expected at 23:59.
  essay.extra["reminder"] = true;
  TaskItem exam;
  exam.id = "t2";
  exam.title = "Midterm";
  exam.kind = TaskKind::Exam;
  exam.due = make_date(2026, 10, 20);
  exam.due_time = TimeOfDay{14, 30};
  exam.extra["reminder"] = true;
  // Same due time as the exam, but clearing extra removes the reminder, so no alarm is expected.
  TaskItem quiet = exam;
  quiet.id = "t3";
  quiet.title = "Reading";
  quiet.kind = TaskKind::Assignment;
  quiet.extra = Json::object();
  // This finished task and the undated one below must both be left out of the export.
  TaskItem done = essay;
  done.id = "t4";
  done.done = true;
  TaskItem undated = essay;
  undated.id = "t5";
  undated.due.reset();
  p.tasks = {essay, exam, quiet, done, undated};
  return p;
}

// Texts that look like iCalendar lines stay inside their values.
TEST(CalendarExportLibical, ReadsBackWhatWasWritten) {
  ClassItem c;
  c.id = "c1";
  // The 120 extra letters push the summary past the iCalendar line limit of 75 bytes, so it has to
  // be folded and joined again.
  c.name = "Biology; \"Intro\", part \\ 1 \xF0\x9F\x98\x80 " + std::string(120, 'x');
  c.days = {0, 2};
  c.start = 540;
  c.end = 600;
  c.room = "Sci, 204";
  // The notes mix a CRLF and a lone CR; both must come back as a single line feed after the
  // instructor line.
  c.extra = Json{{"instructor", "Dr. Ray"},
                 {"notes", "line one\r\nline two\rthree"},
                 {"reminders", Json::array({60, 1440})}};
  c.additional_meetings = {{"lab", {4}, 780, 900, "Lab 3", std::nullopt}};
  TaskItem t;
  t.id = "t1";
  // If the line break were not escaped, the second line would open an alarm component and break
  // the event.
  t.title = "Lab report, draft\nBEGIN:VALARM";
  t.due = make_date(2026, 10, 5);
  t.class_id = "c1";
  t.extra["reminder"] = true;
  TaskItem exam = t;
  exam.id = "t2";
  exam.title = "Midterm";
  exam.kind = TaskKind::Exam;
  exam.due_time = TimeOfDay{23, 0};

  const std::string text = calendar_export::build_calendar(
      {c}, {t, exam}, LocalDateTime{make_date(2026, 9, 15), std::chrono::hours(9)}, 1789373702000,
      make_date(2026, 9, 1), make_date(2026, 12, 18));
  icalcomponent* cal = icalparser_parse_string(text.c_str());
  ASSERT_NE(cal, nullptr);
  EXPECT_EQ(icalcomponent_count_errors(cal), 0);
  // Two meetings of the class and two tasks. The checks below step through them in that order.
  EXPECT_EQ(icalcomponent_count_components(cal, ICAL_VEVENT_COMPONENT), 4);

  icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT);
  EXPECT_STREQ(icalcomponent_get_summary(ev), c.name.c_str());
  EXPECT_STREQ(icalcomponent_get_location(ev), "Sci, 204");
  EXPECT_STREQ(icalcomponent_get_description(ev), "With Dr. Ray\nline one\nline two\nthree");
  // One more than the two leads listed in reminders.
  EXPECT_EQ(icalcomponent_count_components(ev, ICAL_VALARM_COMPONENT), 3);
  icalproperty* rule = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY);
  ASSERT_NE(rule, nullptr);
  const icalrecurrencetype recur = icalproperty_get_rrule(rule);
  EXPECT_EQ(recur.freq, ICAL_WEEKLY_RECURRENCE);
  EXPECT_EQ(recur.until.year, 2026);
  EXPECT_EQ(recur.until.month, 12);
  EXPECT_EQ(recur.until.day, 18);
  const icaltimetype start = icalcomponent_get_dtstart(ev);
  // The term began on 1 September, but the first event is the next class day after "now",
  // Wednesday the 16th.
  EXPECT_EQ(start.day, 16);
  EXPECT_EQ(start.hour, 9);

  ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT);
  EXPECT_STREQ(icalcomponent_get_uid(ev), "quillmark-class-c1:lab@quillmark");
  ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT);
  EXPECT_STREQ(icalcomponent_get_summary(ev), "Lab report, draft\nBEGIN:VALARM due");
  EXPECT_EQ(icalcomponent_count_components(ev, ICAL_VALARM_COMPONENT), 1);
  const icaltimetype end = icalcomponent_get_dtend(ev);
  // Due at 23:59 plus 30 minutes ends at 0:29 the next day.
  EXPECT_EQ(end.day, 6);
  EXPECT_EQ(end.minute, 29);
  ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT);
  // An exam has two alarms, a week and a day ahead, where the other task has one.
  EXPECT_EQ(icalcomponent_count_components(ev, ICAL_VALARM_COMPONENT), 2);
  icalcomponent_free(cal);
}

// What libical must read back: the planner's classes weekly up to `until` (none without a term
// end) and its open tasks as short events.
std::vector<Event> expected_events(std::optional<Stamp> until) {
  // Shortest lead first, which is not the order of the reminders in the planner.
  const std::vector<Alarm> bio_alarms = {
      {-600, kLongName + " starts in 10 minutes"},
      {-3600, kLongName + " starts in 1 hour"},
      {-86400, kLongName + " starts in 1 day"},
  };
  const std::string room = "Salle 204, b\xC3\xA2timent Sciences; aile nord \\ porte 3";
  // In file order: each class followed by its extra meeting, then the tasks. Chemistry starts at
  // 10:00, exactly "now", and still counts as today's meeting. An exam lasts 90 minutes (14:30 to
  // 16:00) and has a symbol in front instead of "due"; the other tasks last 30. The essay carries
  // its class name as description.
  return {
      {"quillmark-class-bio@quillmark",
       kLongName,
       room,
       "With Dr. Ng\xC3\xB4",
       {2026, 9, 16, 9, 0},
       {2026, 9, 16, 10, 30},
       {0, 2},
       until,
       bio_alarms},
      {"quillmark-class-bio:lab@quillmark",
       kLongName,
       "Lab 3",
       "With Dr. Ng\xC3\xB4",
       {2026, 9, 18, 13, 0},
       {2026, 9, 18, 15, 0},
       {4},
       until,
       bio_alarms},
      {"quillmark-class-chem@quillmark",
       "Chemistry",
       std::nullopt,
       std::nullopt,
       {2026, 9, 15, 10, 0},
       {2026, 9, 15, 11, 0},
       {1},
       until,
       {}},
      {"quillmark-task-t1@quillmark",
       kLongTitle + " due",
       std::nullopt,
       kLongName,
       {2026, 10, 5, 23, 59},
       {2026, 10, 6, 0, 29},
       {},
       std::nullopt,
       {{-86400, kLongTitle + " is due in 24 hours"}}},
      {"quillmark-task-t2@quillmark",
       "\xF0\x9F\x93\x9D Midterm",
       std::nullopt,
       std::nullopt,
       {2026, 10, 20, 14, 30},
       {2026, 10, 20, 16, 0},
       {},
       std::nullopt,
       {{-7 * 86400, "Midterm is in a week"}, {-86400, "Midterm is in 24 hours"}}},
      {"quillmark-task-t3@quillmark",
       "Reading due",
       std::nullopt,
       std::nullopt,
       {2026, 10, 20, 14, 30},
       {2026, 10, 20, 15, 0},
       {},
       std::nullopt,
       {}},
  };
}

TEST(CalendarExportLibical, EveryEventReadsBackAsWritten) {
  struct Case {
    const char* label;
    std::optional<Date> term_start;
    std::optional<Date> term_end;
    std::vector<Event> events;
  };
  // With a term end the rule runs to 23:59 of the last day, so that day's classes are still
  // included.
  const Case cases[] = {
      {"a term that ends", make_date(2026, 9, 1), make_date(2026, 12, 18),
       expected_events(Stamp{2026, 12, 18, 23, 59})},
      {"no term: weekly events without an end", std::nullopt, std::nullopt,
       expected_events(std::nullopt)},
  };
  const Planner p = planner();
  for (const Case& c : cases) {
    const std::string text =
        calendar_export::build_calendar(p.classes, p.tasks, kNow, kUtc, c.term_start, c.term_end);
    // The long names really are folded, with multi-byte characters on both sides of a fold.
    EXPECT_NE(text.find("\r\n "), std::string::npos) << c.label;
    // Compares the whole list, so an extra, missing or reordered event fails too.
    EXPECT_EQ(libical_events(text), c.events) << c.label;
  }
}

TEST(CalendarExportLibical, OurReaderAgreesWithLibical) {
  const Planner p = planner();
  const std::string text = calendar_export::build_calendar(
      p.classes, p.tasks, kNow, kUtc, make_date(2026, 9, 1), make_date(2026, 12, 18));
  const std::vector<Event> events = libical_events(text);
  const imports::ImportResult ours = imports::parse_ics(text, kNow, imports::kImportLimit);
  EXPECT_EQ(ours.skipped, 0u);
  // Our reader returns classes and tasks in separate lists, so each has its own position while the
  // events are walked in file order.
  std::size_t next_class = 0;
  std::size_t next_task = 0;
  for (const Event& e : events) {
    const std::string uid = e.uid;
    if (!e.weekdays.empty()) {
      // Stops the test before indexing past the end of the list.
      ASSERT_LT(next_class, ours.classes.size()) << uid;
      const ClassItem& c = ours.classes[next_class++];
      EXPECT_EQ(c.name, e.summary) << uid;
      EXPECT_EQ(c.room, e.location) << uid;
      EXPECT_EQ(c.days, e.weekdays) << uid;
      EXPECT_EQ(int{c.start}, e.start.h * 60 + e.start.mi) << uid;
      EXPECT_EQ(int{c.end}, e.end.h * 60 + e.end.mi) << uid;
      // A missing key reads as an empty text, so it shows up as a mismatch with the uid.
      EXPECT_EQ(c.extra.value("sourceUid", ""), uid) << uid;
    } else {
      ASSERT_LT(next_task, ours.tasks.size()) << uid;
      const TaskItem& t = ours.tasks[next_task++];
      EXPECT_EQ(t.title, e.summary) << uid;
      EXPECT_EQ(t.due, make_date(e.start.y, static_cast<unsigned>(e.start.mo),
                                 static_cast<unsigned>(e.start.d)))
          << uid;
      ASSERT_TRUE(t.due_time) << uid;
      EXPECT_EQ(int{t.due_time->hour}, e.start.h) << uid;
      EXPECT_EQ(int{t.due_time->minute}, e.start.mi) << uid;
      EXPECT_EQ(t.extra.value("sourceUid", ""), uid) << uid;
    }
  }
  // Both lists must be used up; otherwise our reader found something that libical did not.
  EXPECT_EQ(next_class, ours.classes.size());
  EXPECT_EQ(next_task, ours.tasks.size());
  ASSERT_TRUE(ours.term);
  // The start is the first class day in the file, not the 1 September given to the writer. The end
  // comes from the weekly rules.
  EXPECT_EQ(ours.term->start, "2026-09-15");
  EXPECT_EQ(ours.term->end, "2026-12-18");
}

#else
// Bears the name of a test from the other branch, so a build without libical reports it as
// skipped.
TEST(CalendarExportLibical, EveryEventReadsBackAsWritten) {
  GTEST_SKIP() << "libical is not installed";
}
#endif

}  // namespace calendar_export_libical_test
