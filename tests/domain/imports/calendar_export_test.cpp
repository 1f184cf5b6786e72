/*
 * Checks the calendar text built from classes and tasks, from single escaped characters up to
 * whole events. Nearly all cases go through build, which fixes both clocks, then cut the result
 * into CRLF lines and compare the lines that share a prefix, so the order of events counts as well
 * as their content. Separate cases call the escaping, wording and folding helpers directly. The
 * last test closes the loop by feeding the written text to the ICS reader under several zones and
 * expecting one and the same result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/imports/calendar_export.hpp"
#include "domain/imports/ics_reader.hpp"

namespace calendar_export_test {

using namespace quillmark::domain;
using namespace quillmark::domain::calendar_export;

// Tuesday 2026-09-15, and 2026-09-14T08:15:02Z.
const LocalDateTime kNow{make_date(2026, 9, 15), std::chrono::hours(10)};
// Falls on the 14th while kNow is the 15th, so the expected output shows which clock is used:
// DTSTAMP follows this one, first class meetings count from kNow.
constexpr Instant kUtc = 1789373702000;

// Splits on CRLF only, so a lone CR or LF stays inside its line where a test can still find it.
// The text has to end in CRLF, because each next start is taken as two past the break that was
// found.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t at = text.find("\r\n", from);
    out.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  return out;
}

// Keeps the order of the text and matches the prefix literally. DESCRIPTION therefore collects
// both an event's own description and those of its alarms.
std::vector<std::string> with_prefix(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : lines_of(text)) {
    if (l.starts_with(prefix)) out.push_back(l);
  }
  return out;
}

// Meets Monday and Wednesday (day 0 is Monday) from 9:00 to 10:00, as minutes after midnight. The
// days are out of order and the room holds a comma, so sorting in BYDAY and escaping in LOCATION
// show up in the output.
ClassItem bio() {
  ClassItem c;
  c.id = "c1";
  c.name = "Biology";
  c.days = {2, 0};
  c.start = 540;
  c.end = 600;
  c.remind_before = 10;
  c.room = "Sci, 204";
  return c;
}

// Has a due date but no due time, and the same id on each call, so a test that needs several
// distinct tasks sets further ids itself.
TaskItem task(const char* title, TaskKind kind = TaskKind::Assignment) {
  TaskItem t;
  t.id = "t1";
  t.title = title;
  t.due = make_date(2026, 10, 5);
  t.kind = kind;
  return t;
}

// Leaving out start or end means the term is open on that side.
std::string build(const std::vector<ClassItem>& classes, const std::vector<TaskItem>& tasks,
                  std::optional<Date> start = {}, std::optional<Date> end = {}) {
  return build_calendar(classes, tasks, kNow, kUtc, start, end);
}

// The whole text is compared, which also pins the CRLF after the last line.
TEST(CalendarExport, EmptyPlannerIsSevenLines) {
  EXPECT_EQ(build({}, {}),
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//QuillMark//Timetable//EN\r\n"
            "CALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\nX-WR-CALNAME:QuillMark\r\nEND:VCALENDAR\r\n");
}

TEST(CalendarExport, ClassEventWithoutTerm) {
  ClassItem c = bio();
  // Only the reminders 10 and 60 become alarms; the text, the negative number and the fraction are
  // passed over without spoiling the rest. The line break in the notes comes out as a written \n,
  // as does the join between instructor and notes.
  c.extra = Json{{"instructor", "Dr. Ray"},
                 {"notes", "Bring\nlab coat"},
                 {"reminders", Json::array({10, 60, "x", -5, 2.5})}};
  const std::vector<std::string> lines = lines_of(build({c}, {}));
  // The first start is Wednesday the 16th although BYDAY begins with MO: counting from Tuesday the
  // 15th, Wednesday is the nearest day on which the class meets.
  const std::vector<std::string> want = {
      "BEGIN:VEVENT",
      "UID:quillmark-class-c1@quillmark",
      "DTSTAMP:20260914T081502Z",
      "DTSTART:20260916T090000",
      "DTEND:20260916T100000",
      "RRULE:FREQ=WEEKLY;BYDAY=MO,WE",
      "SUMMARY:Biology",
      "LOCATION:Sci\\, 204",
      "DESCRIPTION:With Dr. Ray\\nBring\\nlab coat",
      "BEGIN:VALARM",
      "ACTION:DISPLAY",
      "TRIGGER:-PT10M",
      "DESCRIPTION:Biology starts in 10 minutes",
      "END:VALARM",
      "BEGIN:VALARM",
      "ACTION:DISPLAY",
      "TRIGGER:-PT60M",
      "DESCRIPTION:Biology starts in 1 hour",
      "END:VALARM",
      "END:VEVENT",
  };
  // Six calendar header lines come before the event and END:VCALENDAR after it. The size is
  // asserted first because the loop below indexes lines by position.
  ASSERT_EQ(lines.size(), 6 + want.size() + 1);
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[6 + i], want[i]) << i;

  // A false alarm flag silences the class even though its reminders list is still filled.
  c.extra["alarm"] = false;
  EXPECT_TRUE(with_prefix(build({c}, {}), "BEGIN:VALARM").empty());
}

TEST(CalendarExport, TermWindow) {
  // The term opens on Tuesday the 29th, so the first meeting is Wednesday the 30th. UNTIL is the
  // last minute of the end day, which keeps a meeting on that day inside the rule.
  const std::string ahead = build({bio()}, {}, make_date(2026, 9, 29), make_date(2026, 12, 18));
  EXPECT_EQ(with_prefix(ahead, "DTSTART"), (std::vector<std::string>{"DTSTART:20260930T090000"}));
  EXPECT_EQ(with_prefix(ahead, "RRULE"),
            (std::vector<std::string>{"RRULE:FREQ=WEEKLY;BYDAY=MO,WE;UNTIL=20261218T235900"}));
  // An end before the start puts no UNTIL in the rule, so the class repeats without limit.
  const std::string backwards = build({bio()}, {}, make_date(2026, 12, 1), make_date(2026, 9, 1));
  EXPECT_EQ(with_prefix(backwards, "RRULE"),
            (std::vector<std::string>{"RRULE:FREQ=WEEKLY;BYDAY=MO,WE"}));
  // This term ended in May, before kNow, so the class has no meeting left to write. Tasks are not
  // bound by the term and still appear.
  const std::string over =
      build({bio()}, {task("Lab")}, make_date(2026, 1, 5), make_date(2026, 5, 8));
  EXPECT_TRUE(with_prefix(over, "UID:quillmark-class").empty());
  EXPECT_EQ(with_prefix(over, "UID:quillmark-task").size(), 1u);
  // The end day is inclusive: with the term ending on the 16th the Wednesday meeting still fits,
  // while an end on the 15th leaves none and the event is dropped.
  const std::string last_day = build({bio()}, {}, std::nullopt, make_date(2026, 9, 16));
  EXPECT_EQ(with_prefix(last_day, "DTSTART").size(), 1u);
  EXPECT_TRUE(
      with_prefix(build({bio()}, {}, std::nullopt, make_date(2026, 9, 15)), "DTSTART").empty());
}

// Each additional meeting is an event of its own, with its id appended to the class id after a
// colon so the UIDs stay distinct. An archived class and a class without days give no event.
TEST(CalendarExport, MeetingsArchivedAndEmptyDays) {
  ClassItem c = bio();
  c.additional_meetings = {{"lab", {4}, 780, 900, "Lab 3", std::nullopt},
                           {"tut", {1}, 600, 660, std::nullopt, std::nullopt}};
  ClassItem archived = bio();
  archived.id = "c2";
  archived.archived = true;
  ClassItem no_days = bio();
  no_days.id = "c3";
  no_days.days.clear();
  EXPECT_EQ(with_prefix(build({c, archived, no_days}, {}), "UID"),
            (std::vector<std::string>{"UID:quillmark-class-c1@quillmark",
                                      "UID:quillmark-class-c1:lab@quillmark",
                                      "UID:quillmark-class-c1:tut@quillmark"}));
}

// Done, deleted and undated tasks are left out. The essay belongs to an archived class: the class
// itself is not written, but its task is.
TEST(CalendarExport, TaskEvents) {
  TaskItem lab = task("Lab 3, part 2; draft");
  lab.class_id = "c1";
  lab.extra["reminder"] = true;
  TaskItem exam = task("Midterm", TaskKind::Exam);
  exam.id = "t2";
  exam.extra["reminder"] = true;
  TaskItem timed = task("Essay");
  timed.id = "t3";
  timed.due_time = TimeOfDay{9, 0};
  timed.class_id = "c2";
  TaskItem done = task("Done");
  done.done = true;
  TaskItem deleted = task("Deleted");
  deleted.deleted_at = 1;
  TaskItem undated = task("Undated");
  undated.due.reset();
  ClassItem archived = bio();
  archived.id = "c2";
  archived.archived = true;
  const std::string text = build({bio(), archived}, {lab, exam, timed, done, deleted, undated});
  EXPECT_EQ(with_prefix(text, "SUMMARY"),
            (std::vector<std::string>{"SUMMARY:Biology", "SUMMARY:Lab 3\\, part 2\\; draft due",
                                      "SUMMARY:\xF0\x9F\x93\x9D Midterm", "SUMMARY:Essay due"}));
  // A task without a time starts at 23:59 on its due day.
  EXPECT_EQ(with_prefix(text, "DTSTART"),
            (std::vector<std::string>{"DTSTART:20260916T090000", "DTSTART:20261005T235900",
                                      "DTSTART:20261005T235900", "DTSTART:20261005T090000"}));
  // Assignments last 30 minutes and exams 90, so the untimed ones run past midnight: 23:59 plus 30
  // minutes is 00:29 on the 6th, plus 90 is 01:29.
  EXPECT_EQ(with_prefix(text, "DTEND"),
            (std::vector<std::string>{"DTEND:20260916T100000", "DTEND:20261006T002900",
                                      "DTEND:20261006T012900", "DTEND:20261005T093000"}));
  // A task rings only when its reminder is set: the assignment a day ahead, the exam a week and a
  // day ahead. The essay has none and adds no trigger.
  EXPECT_EQ(with_prefix(text, "TRIGGER"),
            (std::vector<std::string>{"TRIGGER:-PT10M", "TRIGGER:-PT24H", "TRIGGER:-P7D",
                                      "TRIGGER:-PT24H"}));
  // The bare Biology line is the lab's event description, its class name. The essay gets no such
  // line, as its class is archived.
  const auto descriptions = with_prefix(text, "DESCRIPTION");
  EXPECT_EQ(descriptions,
            (std::vector<std::string>{
                "DESCRIPTION:Biology starts in 10 minutes", "DESCRIPTION:Biology",
                "DESCRIPTION:Lab 3\\, part 2\\; draft is due in 24 hours",
                "DESCRIPTION:Midterm is in a week", "DESCRIPTION:Midterm is in 24 hours"}));
}

TEST(CalendarExport, EscapingAndWords) {
  // CRLF counts as one break, not two, while a lone LF or CR is a break as well.
  EXPECT_EQ(escape_text("a\\b;c,d\r\ne\nf\rg"), "a\\\\b\\;c\\,d\\ne\\nf\\ng");
  struct Case {
    std::uint32_t m;
    const char* words;
  };
  // Hours and days are used only when they divide evenly, so 90 stays in minutes. Zero is worded
  // as days.
  const Case cases[] = {{10, "10 minutes"}, {1, "1 minute"}, {60, "1 hour"},   {90, "90 minutes"},
                        {120, "2 hours"},   {1440, "1 day"}, {2880, "2 days"}, {0, "0 days"}};
  for (const Case& c : cases) EXPECT_EQ(minutes_in_words(c.m), c.words) << c.m;
}

TEST(CalendarExport, FoldingCountsUtf16Units) {
  EXPECT_EQ(fold_line(std::string(108, 'a')),
            std::string(74, 'a') + "\r\n " + std::string(34, 'a') + "\r\n");
  EXPECT_EQ(fold_line(std::string(74, 'a')), std::string(74, 'a') + "\r\n");
  // The space that opens a continuation line uses one of its 74 units, leaving 73 for text: 148
  // letters split into 74, 73 and 1.
  EXPECT_EQ(fold_line(std::string(74 + 73 + 1, 'a')),
            std::string(74, 'a') + "\r\n " + std::string(73, 'a') + "\r\n a\r\n");
  const std::string emoji = "\xF0\x9F\x98\x80";
  // The emoji takes two UTF-16 units, so 73 + 2 would pass 74. It moves to the next line whole, as
  // a fold inside it would break the character.
  EXPECT_EQ(fold_line(std::string(73, 'a') + emoji),
            std::string(73, 'a') + "\r\n " + emoji + "\r\n");
  // two-byte characters count one unit each, not two octets
  std::string accents;
  for (int i = 0; i < 74; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(fold_line(accents), accents + "\r\n");
  // an ill-formed byte is written as U+FFFD, never passed on
  EXPECT_EQ(fold_line("a\xff"), "a\xEF\xBF\xBD\r\n");
}

TEST(CalendarExport, EveryPhysicalLineFits) {
  ClassItem c = bio();
  // The 50 commas double when escaped, so folding has to work on the escaped text; the emoji sits
  // in the middle of a long run.
  c.name = std::string(300, 'x') + "\xF0\x9F\x98\x80" + std::string(50, ',');
  TaskItem t = task("\xF0\x9F\x98\x80\xF0\x9F\x98\x80 long title \r\n with breaks");
  const std::string text = build({c}, {t});
  for (const std::string& line : lines_of(text)) {
    std::size_t units = 0;
    for (char byte : line) {
      const auto ch = static_cast<unsigned char>(byte);
      // Counts UTF-16 units from UTF-8 bytes: continuation bytes add nothing, a four-byte lead
      // stands for a surrogate pair and adds two, any other lead adds one.
      if ((ch & 0xC0) != 0x80) units += ch >= 0xF0 ? 2 : 1;
    }
    EXPECT_LE(units, 74u) << line;
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

// Ids and texts from a backup or a sync may hold any byte. None of them may end a content line
// early or carry a control character into the file, or the text would write lines of its own.
TEST(CalendarExport, ControlCharactersNeverStartALine) {
  struct Case {
    const char* label;
    std::string class_id;
    std::string meeting_id;
    std::string task_id;
    std::string title;
    std::string uid_line;  // one UID line the file must hold
  };
  // In ids the control characters vanish and the text around them closes up. Some literals are
  // split in two because a hex escape would otherwise swallow a following letter such as a or c.
  const Case cases[] = {
      {"CR LF in a class id", "c1\r\nX-INJECTED:1", "lab", "t1", "Essay",
       "UID:quillmark-class-c1X-INJECTED:1:lab@quillmark"},
      // meeting ids are letters, digits and "-", so such a meeting is not written at all
      {"LF in a meeting id", "c1", "lab\nX-INJECTED:1", "t1", "Essay",
       "UID:quillmark-class-c1@quillmark"},
      {"lone CR in a task id", "c1", "lab", "t1\rX-INJECTED:1", "Essay",
       "UID:quillmark-task-t1X-INJECTED:1@quillmark"},
      {"C1 next-line and DEL in a task id", "c1", "lab", "t1\xC2\x85X-INJECTED:1\x7F", "Essay",
       "UID:quillmark-task-t1X-INJECTED:1@quillmark"},
      {"lone CR in a title", "c1", "lab", "t1", "Essay\rX-INJECTED:1",
       "UID:quillmark-task-t1@quillmark"},
      {"other controls in a title", "c1", "lab", "t1",
       "Es\x01s\x1b"
       "a\x0by\x0c\x7F\xC2\x9F",
       "UID:quillmark-task-t1@quillmark"},
  };
  for (const Case& c : cases) {
    ClassItem k = bio();
    k.id = c.class_id;
    k.name = c.title;
    k.additional_meetings = {{c.meeting_id, {4}, 780, 900, "Lab 3", std::nullopt}};
    TaskItem t = task(c.title.c_str());
    t.id = c.task_id;
    // With the reminder on, the title is also written into the alarm's description, so that path
    // is checked too.
    t.extra["reminder"] = true;
    const std::string text = build({k}, {t});
    for (const std::string& line : lines_of(text)) {
      EXPECT_FALSE(line.starts_with("X-INJECTED")) << c.label;
      for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << c.label << ": " << line;
        // In UTF-8 the controls U+0080 to U+009F are the byte C2 followed by 80 to 9F. From A0 on
        // the pair is a printable character, beginning with the no-break space.
        EXPECT_FALSE(byte == 0xC2 && i + 1 < line.size() &&
                     static_cast<unsigned char>(line[i + 1]) < 0xA0)
            << c.label << ": " << line;
      }
    }
    const auto uids = with_prefix(text, "UID:");
    EXPECT_NE(std::find(uids.begin(), uids.end(), c.uid_line), uids.end()) << c.label;
  }
  // Tab is the one control character here that is kept.
  EXPECT_EQ(escape_text("a\tb\x01\x1f\x7F"
                        "c\xC2\x80\xC2\xA0"),
            "a\tbc\xC2\xA0");
}


// The file holds floating local times, so reading it back with the zones applied gives the same
// classes and due times in any zone, late evenings included.
TEST(CalendarExport, ReadsBackUnchangedWhateverTheZone) {
  // Ends at 23:45, so a shift by even one hour forward would push it into the next day.
  ClassItem late = bio();
  late.start = 23 * 60;
  late.end = 23 * 60 + 45;
  TaskItem due = task("Essay 1");
  due.due_time = TimeOfDay{23, 59};
  const std::string text = build({late}, {due}, make_date(2026, 9, 1), make_date(2026, 12, 18));
  const imports::ImportResult as_written = imports::parse_ics(text, kNow, imports::kImportLimit);
  ASSERT_EQ(as_written.classes.size(), 1u);
  ASSERT_EQ(as_written.tasks.size(), 1u);
  EXPECT_EQ(as_written.classes[0].start, late.start);
  // The days come back in week order, whereas the class was built with Wednesday first.
  EXPECT_EQ(as_written.classes[0].days, (std::vector<DayIndex>{0, 2}));
  EXPECT_EQ(as_written.tasks[0].due, due.due);
  EXPECT_EQ(as_written.tasks[0].due_time, due.due_time);
  for (const int hours : {-8, 0, 9}) {
    SCOPED_TRACE(hours);
    // Ignores the zone name and shifts each instant by the same hours. Had the file held UTC
    // times, the results would differ between the three offsets.
    const imports::ZoneClock zones = [hours](Instant ms,
                                             std::string_view) -> std::optional<LocalDateTime> {
      const auto t = std::chrono::sys_seconds(std::chrono::seconds(ms / 1000 + hours * 3600));
      const auto day = std::chrono::floor<std::chrono::days>(t);
      return LocalDateTime{from_days(day), t - day};
    };
    EXPECT_EQ(imports::parse_ics(text, kNow, imports::kImportLimit, zones), as_written);
  }
}

}  // namespace calendar_export_test
