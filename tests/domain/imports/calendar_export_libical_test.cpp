// The export read back by libical, a reader that shares no code with the writer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "domain/core/calendar.hpp"
#include "domain/imports/calendar_export.hpp"

#if QUILLMARK_HAVE_LIBICAL
#include <libical/ical.h>
#endif

using namespace quillmark::domain;

TEST(CalendarExportLibical, ReadsBackWhatWasWritten) {
#if QUILLMARK_HAVE_LIBICAL
  ClassItem c;
  c.id = "c1";
  c.name = "Biology; \"Intro\", part \\ 1 \xF0\x9F\x98\x80 " + std::string(120, 'x');
  c.days = {0, 2};
  c.start = 540;
  c.end = 600;
  c.room = "Sci, 204";
  c.extra = Json{{"instructor", "Dr. Ray"},
                 {"notes", "line one\r\nline two\rthree"},
                 {"reminders", Json::array({60, 1440})}};
  c.additional_meetings = {{"lab", {4}, 780, 900, "Lab 3", std::nullopt}};
  TaskItem t;
  t.id = "t1";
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
  EXPECT_EQ(icalcomponent_count_components(cal, ICAL_VEVENT_COMPONENT), 4);

  icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT);
  EXPECT_STREQ(icalcomponent_get_summary(ev), c.name.c_str());
  EXPECT_STREQ(icalcomponent_get_location(ev), "Sci, 204");
  EXPECT_STREQ(icalcomponent_get_description(ev), "With Dr. Ray\nline one\nline two\nthree");
  EXPECT_EQ(icalcomponent_count_components(ev, ICAL_VALARM_COMPONENT), 3);
  icalproperty* rule = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY);
  ASSERT_NE(rule, nullptr);
  const icalrecurrencetype recur = icalproperty_get_rrule(rule);
  EXPECT_EQ(recur.freq, ICAL_WEEKLY_RECURRENCE);
  EXPECT_EQ(recur.until.year, 2026);
  EXPECT_EQ(recur.until.month, 12);
  EXPECT_EQ(recur.until.day, 18);
  const icaltimetype start = icalcomponent_get_dtstart(ev);
  EXPECT_EQ(start.day, 16);
  EXPECT_EQ(start.hour, 9);

  ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT);
  EXPECT_STREQ(icalcomponent_get_uid(ev), "quillmark-class-c1:lab@quillmark");
  ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT);
  EXPECT_STREQ(icalcomponent_get_summary(ev), "Lab report, draft\nBEGIN:VALARM due");
  EXPECT_EQ(icalcomponent_count_components(ev, ICAL_VALARM_COMPONENT), 1);
  const icaltimetype end = icalcomponent_get_dtend(ev);
  EXPECT_EQ(end.day, 6);
  EXPECT_EQ(end.minute, 29);
  ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT);
  EXPECT_EQ(icalcomponent_count_components(ev, ICAL_VALARM_COMPONENT), 2);
  icalcomponent_free(cal);
#else
  GTEST_SKIP() << "libical is not installed";
#endif
}
