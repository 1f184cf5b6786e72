/*
 * Feeds calendar text to the reader and checks the classes, tasks, term, cancelled ids and skip
 * count that come back. Small builders wrap event bodies into a calendar, and most tests then
 * parse it with a fixed current time, a limit of 200 and no zone clock, so times stay as written.
 * A weekly timed event becomes a class, other dated events become tasks, and old or unreadable
 * ones are only counted. Later tests pass a zone clock to check conversion into the program's
 * zone, and the last ones try far dates and malformed or very large input.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "domain/core/calendar.hpp"
#include "domain/imports/ics_reader.hpp"
#include "../planning/zone_clock.hpp"

namespace ics_reader_test {

using namespace quillmark::domain;
using namespace quillmark::domain::imports;

// Monday 2026-01-12 at noon.
const LocalDateTime kNow{make_date(2026, 1, 12), std::chrono::hours(12)};

// The body must end with a line break, since the END line is joined straight onto it.
std::string event(const std::string& body) { return "BEGIN:VEVENT\r\n" + body + "END:VEVENT\r\n"; }

std::string calendar(const std::string& events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + events + "END:VCALENDAR\r\n";
}

ImportResult read(const std::string& events) { return parse_ics(calendar(events), kNow, 200); }

// The start date is a Monday, matching the first day in BYDAY.
const std::string kWeekly = event(
    "UID:bio-1\r\nSUMMARY:Introduction to Biology\r\nDTSTART:20260112T091500\r\n"
    "DTEND:20260112T103000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE;UNTIL=20260508T235959Z\r\n"
    "LOCATION:Science 204\r\n");

// Day numbers start at Monday as 0, so MO,WE gives {0, 2}. Clock times become minutes after
// midnight: 09:15 is 9 * 60 + 15 = 555 and 10:30 is 630. The term runs from the event's first day
// to the rule's UNTIL date.
TEST(IcsReader, WeeklyEventBecomesAClassAndSetsTheTerm) {
  const ImportResult r = read(kWeekly);
  ASSERT_EQ(r.classes.size(), 1u);
  const ClassItem& c = r.classes[0];
  EXPECT_EQ(c.name, "Introduction to Biology");
  EXPECT_EQ(c.short_name, "Intro");
  EXPECT_EQ(c.days, (std::vector<DayIndex>{0, 2}));
  EXPECT_EQ(c.start, 555);
  EXPECT_EQ(c.end, 630);
  EXPECT_EQ(c.room, "Science 204");
  EXPECT_EQ(c.remind_before, 15);
  EXPECT_EQ(c.color, SubjectColor::Indigo);
  // The reader leaves the id empty; the event's own UID is kept in extra as sourceUid.
  EXPECT_TRUE(c.id.empty());
  EXPECT_EQ(c.extra, (Json{{"alarm", true}, {"sourceUid", "bio-1"}}));
  ASSERT_TRUE(r.term);
  EXPECT_EQ(r.term->start, "2026-01-12");
  EXPECT_EQ(r.term->end, "2026-05-08");
  EXPECT_EQ(r.skipped, 0u);
}

TEST(IcsReader, LineEndsAndFoldingReadAlike) {
  // A fold takes away the line break and one space or tab. The second space before "Chemistry"
  // belongs to the text, which is why the words stay apart.
  const std::string body =
      "BEGIN:VEVENT\nSUMMARY:Intro to\n  Chemistry\nDTSTART:20260113T090000\n"
      "RRULE:FREQ=WEEKLY\nEND:VEVENT\n";
  // Only the first line end is changed, giving a file that mixes both kinds.
  std::string mixed = body;
  mixed.replace(mixed.find('\n'), 1, "\r\n");
  std::string crlf;
  for (char ch : body) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  const ImportResult lf = parse_ics(body, kNow, 200);
  ASSERT_EQ(lf.classes.size(), 1u);
  EXPECT_EQ(lf.classes[0].name, "Intro to Chemistry");
  // With no BYDAY the day comes from the start date, and 2026-01-13 is a Tuesday.
  EXPECT_EQ(lf.classes[0].days, (std::vector<DayIndex>{1}));
  EXPECT_EQ(parse_ics(mixed, kNow, 200), lf);
  EXPECT_EQ(parse_ics(crlf, kNow, 200), lf);

  // Folds by tab or space, several in a row, and a last line with no line end.
  const struct {
    const char* summary_lines;
    // In the second row the pieces are "In", "tro", nothing, " to" and "Chem", which join to
    // "Intro toChem": no space is added at a fold. The third shows that trailing spaces and a
    // stray carriage return are trimmed from the name.
    const char* name;
  } folds[] = {
      {"SUMMARY:Intro\r\n\t to\r\n  Chemistry\r\n", "Intro to Chemistry"},
      {"SUMMARY:In\n tro\n\t\n  to\r\n Chem\r\n", "Intro toChem"},
      {"SUMMARY:Intro  \r\r\n", "Intro"},
  };
  for (const auto& fold : folds) {
    const std::string text = std::string("BEGIN:VEVENT\r\n") + fold.summary_lines +
                             "DTSTART:20260113T090000\r\nRRULE:FREQ=WEEKLY\r\nEND:VEVENT";
    const ImportResult r = parse_ics(text, kNow, 200);
    ASSERT_EQ(r.classes.size(), 1u) << fold.summary_lines;
    EXPECT_EQ(r.classes[0].name, fold.name) << fold.summary_lines;
  }
}

TEST(IcsReader, WhatEachEventBecomes) {
  struct Case {
    const char* body;
    std::size_t classes;
    std::size_t tasks;
    std::uint64_t skipped;
  };
  // A class needs a weekly rule and a start with a time; daily, monthly and all-day events become
  // tasks. An unreadable BYDAY drops the event instead of falling back to the start day, while
  // INTERVAL=2 is still taken as a class. STATUS:CANCELED with one L is not a cancellation, so
  // that event is kept. The age limit is 24 hours before noon on the 12th, and an all-day event
  // counts from midnight, so the 11th is already 36 hours old.
  const Case cases[] = {
      // lower-case property names are found; a lower-case BEGIN line is no event
      {"summary:A\r\ndtstart:20260113T090000\r\nrrule:FREQ=WEEKLY\r\n", 1, 0, 0},
      {"SUMMARY:A\r\nDTSTART:20260113T090000\r\nRRULE:FREQ=WEEKLY;BYDAY=XX\r\n", 0, 0, 1},
      {"SUMMARY:A\r\nDTSTART:20260113T090000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2\r\n", 1, 0, 0},
      {"SUMMARY:A\r\nDTSTART:20260113T090000\r\nRRULE:FREQ=DAILY\r\n", 0, 1, 0},
      {"SUMMARY:A\r\nDTSTART:20260113T090000\r\nRRULE:FREQ=MONTHLY\r\n", 0, 1, 0},
      {"SUMMARY:A\r\nDTSTART:20260113\r\nRRULE:FREQ=WEEKLY\r\n", 0, 1, 0},
      {"SUMMARY:A\r\nDTSTART;VALUE=DATE:20260113T090000\r\nRRULE:FREQ=WEEKLY\r\n", 0, 1, 0},
      {"SUMMARY:A\r\nDTSTART:20260113T0900\r\n", 0, 0, 1},
      {"SUMMARY:   \r\nDTSTART:20260113T090000\r\n", 0, 0, 1},
      {"DTSTART:20260113T090000\r\n", 0, 0, 1},
      {"SUMMARY:A\r\n", 0, 0, 1},
      {"SUMMARY:A\r\nDTSTART:20260113T090000\r\nRECURRENCE-ID:20260113T090000\r\n", 0, 0, 1},
      {"UID:x\r\nSTATUS:CANCELED\r\nSUMMARY:A\r\nDTSTART:20260113T090000\r\n", 0, 1, 0},
      {"", 0, 0, 1},
      {"NO COLON HERE\r\n", 0, 0, 1},
      // 23 hours before now is kept, 25 hours before is gone
      {"SUMMARY:A\r\nDTSTART:20260111T130000\r\n", 0, 1, 0},
      {"SUMMARY:A\r\nDTSTART:20260111T110000\r\n", 0, 0, 1},
      {"SUMMARY:A\r\nDTSTART:20260111\r\n", 0, 0, 1},
      // a class starting in the day's last minute cannot end after it
      {"SUMMARY:A\r\nDTSTART:20260113T235900\r\nRRULE:FREQ=WEEKLY\r\n", 0, 0, 1},
  };
  for (const Case& c : cases) {
    const ImportResult r = read(event(c.body));
    EXPECT_EQ(r.classes.size(), c.classes) << c.body;
    EXPECT_EQ(r.tasks.size(), c.tasks) << c.body;
    EXPECT_EQ(r.skipped, c.skipped) << c.body;
  }
  // Lower-case markers open no event at all, so the result is empty and even the skip count stays
  // at zero.
  EXPECT_EQ(parse_ics(calendar("begin:vevent\r\nSUMMARY:A\r\nDTSTART:20260113T090000\r\n"
                               "end:vevent\r\n"),
                      kNow, 200),
            ImportResult{});
}

TEST(IcsReader, ClassEndTimes) {
  struct Case {
    const char* lines;
    std::uint16_t start;
    std::uint16_t end;
  };
  // Without a usable DTEND a class lasts an hour, so 540 gives 600; an end before the start or
  // without a time counts as unusable. An end on a later day gives only its time of day, here
  // 09:30 or 570. Seconds are dropped, and the default end stops at the day's last minute: 1410 +
  // 60 = 1470 becomes 1439.
  const Case cases[] = {
      {"DTSTART:20260113T090000\r\n", 540, 600},
      {"DTSTART:20260113T090000\r\nDTEND:20260113T083000\r\n", 540, 600},
      {"DTSTART:20260113T090000\r\nDTEND:20260114T093000\r\n", 540, 570},
      {"DTSTART:20260113T090000\r\nDTEND:20260113\r\n", 540, 600},
      {"DTSTART;TZID=America/New_York:20260113T090000\r\n", 540, 600},
      {"DTSTART:20260113T090059Z\r\n", 540, 600},
      {"DTSTART:20260113T233000\r\n", 1410, 1439},
  };
  for (const Case& c : cases) {
    const ImportResult r = read(event(std::string("SUMMARY:A\r\nRRULE:FREQ=WEEKLY\r\n") + c.lines));
    ASSERT_EQ(r.classes.size(), 1u) << c.lines;
    EXPECT_EQ(r.classes[0].start, c.start) << c.lines;
    EXPECT_EQ(r.classes[0].end, c.end) << c.lines;
  }
}

TEST(IcsReader, TasksTheirKindsAndTheLatestEnd) {
  // The weekly class is placed last, after the tasks, and is what gives the result a term.
  const ImportResult r =
      read(event("UID:e1\r\nSUMMARY:Final exam\r\nDTSTART:20260501T140000\r\n"
                 "DTEND:20260509T150000\r\n") +
           event("SUMMARY:Finals week\r\nDTSTART:20260420\r\n") +
           event("SUMMARY:Quiz 3\r\nDTSTART:20260301T080000\r\n") +
           event("SUMMARY:Testing plan\\, draft\r\nDTSTART:20260302T080000\r\n") + kWeekly);
  ASSERT_EQ(r.tasks.size(), 4u);
  EXPECT_EQ(r.tasks[0].kind, TaskKind::Exam);
  EXPECT_EQ(r.tasks[0].due, make_date(2026, 5, 1));
  EXPECT_EQ(r.tasks[0].due_time, (TimeOfDay{14, 0}));
  EXPECT_EQ(r.tasks[0].extra, (Json{{"reminder", true}, {"sourceUid", "e1"}}));
  // "Finals" does not make an exam, and neither does "Testing" below, though "Final exam" and
  // "Quiz 3" do.
  EXPECT_EQ(r.tasks[1].kind, TaskKind::Assignment);
  EXPECT_FALSE(r.tasks[1].due_time);
  EXPECT_EQ(r.tasks[2].kind, TaskKind::Exam);
  EXPECT_EQ(r.tasks[3].title, "Testing plan, draft");
  EXPECT_EQ(r.tasks[3].kind, TaskKind::Assignment);
  ASSERT_TRUE(r.term);
  // The exam's DTEND of May 9 is later than the class's UNTIL of May 8, so the term stretches to
  // cover it.
  EXPECT_EQ(r.term->end, "2026-05-09");
}

TEST(IcsReader, CancelledEntriesAndTerms) {
  // The status is matched after trimming and without regard to case. The event needs no start date
  // to be recognised as cancelled.
  const std::string cancelled = event("UID:gone\r\nSTATUS: Cancelled \r\nSUMMARY:A\r\n");
  const ImportResult r = read(cancelled + cancelled + event("STATUS:CANCELLED\r\n"));
  // The same UID twice is listed once, and the cancelled event without a UID cannot be listed. All
  // three still count as skipped.
  EXPECT_EQ(r.cancelled, (std::vector<std::string>{"gone"}));
  EXPECT_EQ(r.skipped, 3u);

  // Tasks alone set no term; it takes a weekly class.
  EXPECT_FALSE(read(event("SUMMARY:A\r\nDTSTART:20260301T080000\r\n")).term);
  const ImportResult weekly_only =
      read(event("SUMMARY:A\r\nDTSTART:20260113T090000\r\nRRULE:FREQ=WEEKLY\r\n"));
  ASSERT_TRUE(weekly_only.term);
  EXPECT_EQ(weekly_only.term->start, "2026-01-13");
  // A rule without UNTIL and an event without DTEND leave the term open-ended.
  EXPECT_FALSE(weekly_only.term->end);
}

TEST(IcsReader, ColourRotationAndLimit) {
  std::string events;
  for (int i = 0; i < 7; ++i) {
    events += event("SUMMARY:C" + std::to_string(i) +
                    "\r\nDTSTART:20260113T090000\r\nRRULE:FREQ=WEEKLY\r\nLOCATION:   \r\n");
  }
  const ImportResult r = read(events);
  // Six colours are handed out in order, so the seventh class starts again at the first.
  const SubjectColor want[] = {SubjectColor::Indigo, SubjectColor::Coral,  SubjectColor::Teal,
                               SubjectColor::Amber,  SubjectColor::Violet, SubjectColor::Ocean,
                               SubjectColor::Indigo};
  ASSERT_EQ(r.classes.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(r.classes[i].color, want[i]);
  // A location made only of spaces counts as no room.
  EXPECT_FALSE(r.classes[0].room);

  std::string many;
  for (int i = 0; i < 205; ++i) many += event("SUMMARY:T\r\nDTSTART:20260301T080000\r\n");
  // This event has an empty title and would normally count as skipped. Coming after the limit is
  // reached, it is not counted, and neither are the five tasks over 200.
  many += event("SUMMARY:\r\n");
  const ImportResult limited = read(many);
  EXPECT_EQ(limited.tasks.size(), 200u);
  EXPECT_EQ(limited.skipped, 0u);
}

TEST(IcsReader, PropertyLinesAndValues) {
  // Names are upper-cased, quotes around values are removed, and a parameter without an equals
  // sign is dropped. The value starts at the first colon outside quotes, so the later ";x" belongs
  // to it.
  const auto p = parse_prop("dtStart;tzid=Europe/Paris;X;altrep=\"a:b;c\";VALUE=DATE:2026;x");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name, "DTSTART");
  // colons and semicolons inside a quoted parameter value belong to it
  EXPECT_EQ(p->value, "2026;x");
  EXPECT_EQ(p->params, (std::map<std::string, std::string>{
                           {"TZID", "Europe/Paris"}, {"ALTREP", "a:b;c"}, {"VALUE", "DATE"}}));
  // A line with no colon, or with one only inside quotes, is no property.
  EXPECT_FALSE(parse_prop("SUMMARY"));
  EXPECT_FALSE(parse_prop("SUMMARY;X=\"a:b\""));
  // Parameter names differing only in case are the same one, and the last value wins.
  const auto q = parse_prop("X;a=1;A=2;b=\"q\":v");
  EXPECT_EQ(q->params, (std::map<std::string, std::string>{{"A", "2"}, {"B", "q"}}));
  // A quote left open: the first colon ends the name, as before there were quotes.
  const auto open = parse_prop("X;a=\"q:v");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->value, "v");
  // The unmatched quote stays as part of the parameter value.
  EXPECT_EQ(open->params, (std::map<std::string, std::string>{{"A", "\"q"}}));

  // An unknown escape such as \t keeps its backslash, and so does a lone backslash at the end of
  // the text.
  EXPECT_EQ(unescape_text(R"(a\,b\;c\\d\ne\Nf\tg\)"), "a,b;c\\d\ne\nf\\tg\\");

  const std::map<std::string, std::string> none;
  // Spaces around the value are ignored. The second field is seconds after midnight and the third
  // marks a date without a time.
  EXPECT_EQ(read_date_value(" 20260112 ", none), (DateValue{make_date(2026, 1, 12), 0, true}));
  // A plus sign may stand first in the four year characters, so "+026" reads as year 26. The time
  // is 1 * 3600 + 2 * 60 + 3 = 3723 seconds.
  EXPECT_EQ(read_date_value("+0260112T010203", none),
            (DateValue{make_date(26, 1, 12), 3723, false}));
  // Every field is checked for length and ASCII digits before it is read, so a short value or
  // one whose bytes split a UTF-8 character is invalid, never read past its end.
  for (const char* bad :
       {"2026011", "20260230", "20260112X090000", "20260112T240000", "20260112T096000", "2026-1-12",
        "20260112T09000", "20260112T", "20260112T09",
        "2026\xC3\xA9"
        "12",
        "202601\xC3\xA9", "20260112T0900\xC3\xA9",
        "20260112T\xE2\x82\xAC"
        "0000",
        "\xEF\xBC\x92"
        "0260112",
        "20260112\xC2\xA0T090000"}) {
    // Each value is tried alone and then as an event's start, since a bad start must drop the
    // whole event. The list also has well-formed digits that name no real moment: February 30,
    // hour 24 and minute 60.
    EXPECT_FALSE(read_date_value(bad, none)) << bad;
    EXPECT_EQ(read(event(std::string("SUMMARY:A\r\nDTSTART:") + bad + "\r\n")).skipped, 1u) << bad;
  }
}

TEST(IcsReader, QuotedParameterValuesHoldColons) {
  struct Case {
    const char* label;
    std::string body;
    std::size_t classes, tasks;
    std::string title;
  };
  // In each row a colon inside quotes comes before the real one. Splitting at the first colon
  // would cut the zone name or address in two and lose the start or the title.
  const Case cases[] = {
      {"zone name with a colon",
       "SUMMARY:Biology\r\nDTSTART;TZID=\"(UTC-03:00) Bras\xc3\xadlia\":20260112T140000\r\n"
       "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n",
       1, 0, "Biology"},
      {"web address in a parameter",
       "SUMMARY;ALTREP=\"http://example.com/bio\":Biology\r\nDTSTART:20260112T140000\r\n"
       "RRULE:FREQ=WEEKLY\r\n",
       1, 0, "Biology"},
      {"quoted parameter on a one-off",
       "SUMMARY;LANGUAGE=en;X-A=\"a;b:c\":Quiz 1\r\n"
       "DTSTART;VALUE=DATE:20260301\r\n",
       0, 1, "Quiz 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ImportResult r = read(event(c.body));
    ASSERT_EQ(r.classes.size(), c.classes);
    ASSERT_EQ(r.tasks.size(), c.tasks);
    // Each case gives exactly one class or one task, so the expected class count tells which list
    // holds the title.
    EXPECT_EQ(c.classes ? r.classes[0].name : r.tasks[0].title, c.title);
    EXPECT_EQ(r.skipped, 0u);
  }
  // Both ends carry the quoted zone name. With no zone clock the times stay as written.
  const ImportResult r = read(
      event("SUMMARY:Biology\r\nDTSTART;TZID=\"(UTC-03:00) Bras\xc3\xadlia\":20260112T140000\r\n"
            "DTEND;TZID=\"(UTC-03:00) Bras\xc3\xadlia\":20260112T153000\r\nRRULE:FREQ=WEEKLY\r\n"));
  ASSERT_EQ(r.classes.size(), 1u);
  EXPECT_EQ(r.classes[0].start, 14 * 60);
  EXPECT_EQ(r.classes[0].end, 15 * 60 + 30);
}

// A UTC repeat end is the moment the event's zone reaches it: 03:59:59 UTC is still the evening
// before in the Americas, and already the same morning east of UTC.
TEST(IcsReader, UtcRepeatEndIsTakenInTheEventsZone) {
  // Stands in for a real zone database with fixed hour offsets. An empty zone name asks for the
  // program's own zone, six hours behind UTC, and an unknown name gives no answer.
  const ZoneClock zones = [](Instant ms, std::string_view zone) -> std::optional<LocalDateTime> {
    const std::map<std::string_view, int> hours{
        {"", -6}, {"America/New_York", -5}, {"Asia/Tokyo", 9}};
    const auto it = hours.find(zone);
    if (it == hours.end()) return std::nullopt;
    const auto t = std::chrono::sys_seconds(std::chrono::seconds(ms / 1000 + it->second * 3600));
    // Rounding down to whole days splits the shifted time into a local date and the time since its
    // midnight.
    const auto day = std::chrono::floor<std::chrono::days>(t);
    return LocalDateTime{from_days(day), t - day};
  };
  // The clock above does not know this zone, so its offset of three hours can only come from this
  // block in the file.
  const std::string brasilia =
      "BEGIN:VTIMEZONE\r\nTZID:(UTC-03:00) Bras\xc3\xadlia\r\nBEGIN:STANDARD\r\n"
      "TZOFFSETFROM:-0300\r\nTZOFFSETTO:-0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
  struct Case {
    const char* label;
    std::string start;  // the DTSTART line
    std::string until;
    std::string zones_in_file;
    const char* term_end;
  };
  // Each UTC end lies close to a local midnight, so reading it as written would give another date.
  // In the first row 03:59:59 less five hours is 22:59:59 on May 7; in the second 15:00 plus nine
  // hours is midnight on May 8. Ends without a Z are already local and are not moved.
  const Case cases[] = {
      {"named zone west of UTC", "DTSTART;TZID=America/New_York:20260112T091500",
       "20260508T035959Z", "", "2026-05-07"},
      {"named zone east of UTC", "DTSTART;TZID=Asia/Tokyo:20260112T091500", "20260507T150000Z", "",
       "2026-05-08"},
      {"zone the program only knows from the file",
       "DTSTART;TZID=\"(UTC-03:00) Bras\xc3\xadlia\":20260112T140000", "20260509T025959Z", brasilia,
       "2026-05-08"},
      {"unknown zone: the program's own", "DTSTART;TZID=Mars/Olympus:20260112T091500",
       "20260508T055959Z", "", "2026-05-07"},
      {"floating start: the program's own", "DTSTART:20260112T091500", "20260508T055959Z", "",
       "2026-05-07"},
      {"local end: as written", "DTSTART;TZID=America/New_York:20260112T091500", "20260508T235959",
       "", "2026-05-08"},
      {"all-day end: as written", "DTSTART;TZID=America/New_York:20260112T091500", "20260508", "",
       "2026-05-08"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string text = calendar(
        c.zones_in_file + event("SUMMARY:Biology\r\n" + c.start +
                                "\r\nRRULE:FREQ=WEEKLY;UNTIL=" + c.until + ";BYDAY=MO\r\n"));
    const ImportResult r = parse_ics(text, kNow, 200, zones);
    ASSERT_EQ(r.classes.size(), 1u);
    // Both levels are optional, and stopping here keeps the next line from reading an empty one.
    ASSERT_TRUE(r.term && r.term->end);
    EXPECT_EQ(*r.term->end, c.term_end);
  }
  // Without a zone clock, a UTC end is read as written.
  EXPECT_EQ(read(kWeekly).term->end, "2026-05-08");
}

// Only the two usual spellings of the rule's end name it; any other case is some other part.
TEST(IcsReader, OnlyUpperOrLowerUntilEndsTheTerm) {
  struct Case {
    const char* piece;
    const char* term_end;  // null: the term has no end
  };
  // BYDAY follows each piece, so a spelling that is not recognised must be passed over without
  // spoiling the rest of the rule.
  const Case cases[] = {
      {"UNTIL=20260508", "2026-05-08"}, {"until=20260508", "2026-05-08"},
      {"Until=20260508", nullptr},      {"uNTIL=20260508", nullptr},
      {"UNTIl=20260508", nullptr},      {" UNTIL=20260508", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    const ImportResult r =
        read(event("SUMMARY:Biology\r\nDTSTART:20260112T091500\r\n"
                   "RRULE:FREQ=WEEKLY;" +
                   std::string(c.piece) + ";BYDAY=MO\r\n"));
    ASSERT_EQ(r.classes.size(), 1u);
    ASSERT_TRUE(r.term);
    if (c.term_end) EXPECT_EQ(r.term->end, c.term_end);
    else EXPECT_FALSE(r.term->end) << *r.term->end;
  }
}

// Times in UTC or in a zone the program knows are read in the program's zone (New York here,
// with its real offsets); floating times and unknown zones stay as written.
TEST(IcsReader, TimesAreReadInTheProgramsZone) {
  const zone_clock::ZoneClock new_york("America/New_York");
  // An empty name means the program's zone, New York. A zone name that makes the clock throw
  // becomes an empty result, which tells the reader to leave the time as written.
  const ZoneClock zones = [&](Instant ms, std::string_view zone) -> std::optional<LocalDateTime> {
    if (zone.empty()) return new_york.to_local(ms);
    try {
      return zone_clock::ZoneClock(zone).to_local(ms);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  struct Case {
    const char* label;
    std::string start;  // the DTSTART line
    const char* due;
    std::optional<TimeOfDay> time;
  };
  // New York is five hours behind UTC in January and four in July, so 04:59 and 03:59 UTC both
  // become 23:59 the day before. Tokyo's 10:30 is 01:30 UTC, or 20:30 the evening before.
  // Chicago's 03:30 on March 14 falls just after its clocks go forward, so it is 08:30 UTC and
  // 04:30 in New York; the winter offset would be an hour out.
  const Case cases[] = {
      {"UTC just after midnight is the evening before", "DTSTART:20270116T045900Z", "2027-01-15",
       TimeOfDay{23, 59}},
      {"UTC in summer time", "DTSTART:20270716T035900Z", "2027-07-15", TimeOfDay{23, 59}},
      {"another zone, a day ahead", "DTSTART;TZID=Asia/Tokyo:20270116T103000", "2027-01-15",
       TimeOfDay{20, 30}},
      {"another zone, just after its change of offset",
       "DTSTART;TZID=America/Chicago:20270314T033000", "2027-03-14", TimeOfDay{4, 30}},
      {"the program's own zone", "DTSTART;TZID=America/New_York:20270314T033000", "2027-03-14",
       TimeOfDay{3, 30}},
      {"floating", "DTSTART:20270116T045900", "2027-01-16", TimeOfDay{4, 59}},
      {"unknown zone", "DTSTART;TZID=Mars/Olympus:20270116T045900", "2027-01-16",
       TimeOfDay{4, 59}},
      {"all-day", "DTSTART;VALUE=DATE:20270116", "2027-01-16", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ImportResult r =
        parse_ics(calendar(event("SUMMARY:Essay\r\n" + c.start + "\r\n")), kNow, 200, zones);
    ASSERT_EQ(r.tasks.size(), 1u);
    EXPECT_EQ(day_text(*r.tasks[0].due), c.due);
    EXPECT_EQ(r.tasks[0].due_time, c.time);
  }

  // A weekly class in Tokyo on Monday and Wednesday mornings meets on the evenings before in
  // New York, and its end moves with it.
  const ImportResult r = parse_ics(
      calendar(event("SUMMARY:Japanese\r\nDTSTART;TZID=Asia/Tokyo:20270111T090000\r\n"
                     "DTEND;TZID=Asia/Tokyo:20270111T103000\r\n"
                     "RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\n")),
      kNow, 200, zones);
  ASSERT_EQ(r.classes.size(), 1u);
  // Every BYDAY entry moves back a day with the start: Monday becomes Sunday (6) and Wednesday
  // becomes Tuesday (1). The list is in ascending order, so Sunday comes last.
  EXPECT_EQ(r.classes[0].days, (std::vector<DayIndex>{1, 6}));
  EXPECT_EQ(r.classes[0].start, 19 * 60);
  EXPECT_EQ(r.classes[0].end, 20 * 60 + 30);
  ASSERT_TRUE(r.term);
  // The term starts on the converted date, the 10th, not on the 11th written in the file.
  EXPECT_EQ(r.term->start, "2027-01-10");
}

// Dates far outside the range of a nanosecond count still compare with the cut-off.
TEST(IcsReader, FarDatesAreReadWithoutOverflow) {
  // A signed 64-bit count of nanoseconds from 1970 reaches only from about 1677 to 2262, and all
  // three dates lie outside it. A wrapped value could land on the wrong side of the cut-off.
  const ImportResult r = read(event("SUMMARY:Far\r\nDTSTART;VALUE=DATE:23000101\r\n") +
                              event("SUMMARY:Early\r\nDTSTART:16000101T000000\r\n") +
                              event("SUMMARY:Last\r\nDTSTART:99991231T235959\r\n"));
  ASSERT_EQ(r.tasks.size(), 2u);
  EXPECT_EQ(r.tasks[0].due, make_date(2300, 1, 1));
  EXPECT_EQ(r.tasks[1].due, make_date(9999, 12, 31));
  // Only the event from 1600 is older than the cut-off.
  EXPECT_EQ(r.skipped, 1u);
}

TEST(IcsReader, HostileTextNeverBreaksTheReader) {
  std::string huge = "BEGIN:VEVENT\r\nSUMMARY:";
  // A title of about a million characters must neither fail nor cost the event its place.
  huge.append(1 << 20, 'x');
  huge += "\r\nDTSTART:20260301T080000\r\nEND:VEVENT\r\n";
  EXPECT_EQ(read(huge).tasks.size(), 1u);
  // The title and UID hold bytes that are not valid UTF-8, but the event is dropped for the euro
  // sign inside its date. The literal is split there so that the hex escape does not take in the
  // digits after it.
  const std::string bad_utf8 = event(
      "SUMMARY:\xff\xfe\xc3\r\nDTSTART:2026\xe2\x82\xac"
      "0301T080000\r\nUID:\xc0\xaf\r\n");
  EXPECT_EQ(read(bad_utf8).skipped, 1u);
  // An END with no BEGIN, blank lines and a lone backslash produce nothing, and nothing is counted
  // as skipped.
  EXPECT_EQ(parse_ics("END:VEVENT\r\n \r\n\r\n\\", kNow, 200), ImportResult{});
  std::string folds = "BEGIN:VEVENT\r\nSUMMARY:A";
  for (int i = 0; i < 100000; ++i) folds += "\r\n b";
  folds += "\r\nDTSTART:20260301T080000\r\nEND:VEVENT\r\n";
  // Each fold adds one "b" to the first "A", giving 100000 + 1 characters. Using at() makes a
  // missing task throw instead of reading past an empty list.
  EXPECT_EQ(read(folds).tasks.at(0).title.size(), 100001u);
}

}  // namespace ics_reader_test
