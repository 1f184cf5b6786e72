/*
 * Checks how one line of text is read for a time of day, mostly through find_time, with
 * hour_choices tested on its own as the table behind bare hours. An Exact finding carries a time
 * and the spans to cut; an Ambiguous one carries candidates in order of preference, or none, and
 * cuts nothing. Unclear stands for a part of the day and Absent for no time at all.
 */
#include <gtest/gtest.h>

#include "domain/capture/time.hpp"

namespace time_test {

using namespace quillmark::domain;
using namespace quillmark::domain::capture;
using capture::time::find_time;
using capture::time::hour_choices;

TimeOfDay hm(int h, int m) { return {static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(m)}; }

// Twelve is the odd hour: "12am" is 0:00 and "12 p.m." is 12:00. "by midnight" means the last
// minute of the day, 23:59, while "at midnight" is 0:00. "09:15" is exact through its leading
// zero, where "5:30" would be a question.
TEST(CaptureTime, ReadsOneTime) {
  struct Case {
    std::string line;
    TimeOfDay time;
  } cases[] = {
      {"lab 5pm", hm(17, 0)},       {"lab 12am", hm(0, 0)},      {"lab 12 p.m.", hm(12, 0)},
      {"at 5:30 p.m.", hm(17, 30)}, {"17:30", hm(17, 30)},       {"09:15", hm(9, 15)},
      {"5:30pm", hm(17, 30)},       {"by midnight", hm(23, 59)}, {"at midnight", hm(0, 0)},
      {"lunch noon", hm(12, 0)},    {"LAB 5PM", hm(17, 0)},      {"5 am.", hm(5, 0)},
  };
  for (const auto& c : cases) {
    const auto f = find_time(c.line);
    EXPECT_EQ(f.kind, Reading::Exact) << c.line;
    EXPECT_EQ(f.time, c.time) << c.line;
    EXPECT_FALSE(f.spans.empty()) << c.line;
  }
}

TEST(CaptureTime, RepeatsOfOneTimeAreAllCut) {
  const auto f = find_time("5pm, 17:00");
  EXPECT_EQ(f.kind, Reading::Exact);
  EXPECT_EQ(f.time, hm(17, 0));
  // Both spellings come to 17:00, so they agree instead of competing; span is the first of the
  // two.
  EXPECT_EQ(f.spans, (std::vector<Span>{{0, 3}, {5, 10}}));
  EXPECT_EQ(f.span, (Span{0, 3}));
}

TEST(CaptureTime, Ranges) {
  auto f = find_time("quiz 3-5pm");
  EXPECT_EQ(f.kind, Reading::Exact);
  // The start borrows the "pm" of the end, giving 15:00, and the label keeps the range as typed.
  EXPECT_EQ(f.time, hm(15, 0));
  EXPECT_EQ(f.label, "3-5pm");
  EXPECT_EQ(f.spans, (std::vector<Span>{{5, 10}}));

  f = find_time("at 3 \u2013 5 pm");
  EXPECT_EQ(f.kind, Reading::Exact);
  EXPECT_EQ(f.label, "3 \u2013 5 pm");

  // With "pm" on both ends, "11-1pm" would run from 23:00 back to 13:00. The others hold a second
  // time, an hour past 12 or a minute past 59. Nothing is offered or cut, but span still points at
  // the trouble.
  for (const std::string line : {"11-1pm", "3-5pm then 7pm", "3-13pm", "3:75-5pm"}) {
    f = find_time(line);
    EXPECT_EQ(f.kind, Reading::Ambiguous) << line;
    EXPECT_TRUE(f.candidates.empty()) << line;
    EXPECT_TRUE(f.spans.empty()) << line;
    EXPECT_TRUE(f.span) << line;
  }
  EXPECT_EQ(find_time("11-1pm").span, (Span{0, 6}));
}

// Hours 1 to 6 put the afternoon first, 7 to 11 the morning, and 12 noon. One candidate can still
// be a question, as in "at 15" or "maybe 5pm".
TEST(CaptureTime, AmbiguousAndUnreadable) {
  struct Case {
    std::string line;
    std::vector<TimeOfDay> offered;
  } cases[] = {
      {"5:30", {hm(17, 30), hm(5, 30)}},
      {"at 5", {hm(17, 0), hm(5, 0)}},
      {"at 9", {hm(9, 0), hm(21, 0)}},
      {"at 12", {hm(12, 0), hm(0, 0)}},
      {"at 15", {hm(15, 0)}},
      {"at 30", {}},
      {"5pm or 6pm", {hm(17, 0), hm(18, 0)}},
      {"maybe 5pm", {hm(17, 0)}},
      // In the order of the line, whichever pattern found them first.
      {"17:00 or 6pm", {hm(17, 0), hm(18, 0)}},
      {"18:30 or 5pm or 09:15", {hm(18, 30), hm(17, 0), hm(9, 15)}},
      {"13pm", {}},
      {"0:30", {}},
      {"25:00", {}},
      {"7:75", {}},
      {"at 5 and 5pm", {}},
      {"at 5 or at 6", {}},
  };
  for (const auto& c : cases) {
    const auto f = find_time(c.line);
    EXPECT_EQ(f.kind, Reading::Ambiguous) << c.line;
    EXPECT_EQ(f.candidates, c.offered) << c.line;
    EXPECT_TRUE(f.spans.empty()) << c.line;
    EXPECT_FALSE(f.time) << c.line;
  }
  // The unreadable "13pm" at bytes 4 to 8 is reported; the good time after it does not rescue the
  // line.
  EXPECT_EQ(find_time("lab 13pm then 5pm").span, (Span{4, 8}));
}

TEST(CaptureTime, BareHourNeedsAPlainEnd) {
  for (const std::string line : {"by 10/12", "at 5-6", "at 5_", "at 123", "at 5x"}) {
    EXPECT_EQ(find_time(line).kind, Reading::Absent) << line;
  }
  // The "at" inside "cat" is no lead-in to an hour.
  EXPECT_EQ(find_time("cat 5").kind, Reading::Absent);
}

TEST(CaptureTime, PartOfDayAndNothing) {
  auto f = find_time("call mom tomorrow morning");
  EXPECT_EQ(f.kind, Reading::Unclear);
  EXPECT_EQ(f.label, "morning");
  EXPECT_EQ(f.spans, (std::vector<Span>{{18, 25}}));
  f = find_time("Tonight");
  EXPECT_EQ(f.label, "tonight");
  EXPECT_EQ(find_time("buy milk"), time::TimeFinding{});
  EXPECT_EQ(find_time(""), time::TimeFinding{});
  EXPECT_EQ(find_time("mornings").kind, Reading::Absent);
}

// The order within each pair matters, since the first is the preferred reading. From 13 on there
// is one reading; hour 0, hour 24 and minute 60 give none.
TEST(CaptureTime, HourChoicesTable) {
  EXPECT_EQ(hour_choices(1, 5), (std::vector{hm(13, 5), hm(1, 5)}));
  EXPECT_EQ(hour_choices(6, 0), (std::vector{hm(18, 0), hm(6, 0)}));
  EXPECT_EQ(hour_choices(7, 0), (std::vector{hm(7, 0), hm(19, 0)}));
  EXPECT_EQ(hour_choices(11, 0), (std::vector{hm(11, 0), hm(23, 0)}));
  EXPECT_EQ(hour_choices(12, 30), (std::vector{hm(12, 30), hm(0, 30)}));
  EXPECT_EQ(hour_choices(13, 0), (std::vector{hm(13, 0)}));
  EXPECT_EQ(hour_choices(23, 0), (std::vector{hm(23, 0)}));
  EXPECT_TRUE(hour_choices(0, 0).empty());
  EXPECT_TRUE(hour_choices(24, 0).empty());
  EXPECT_TRUE(hour_choices(5, 60).empty());
}

TEST(CaptureTime, HostileInput) {
  std::string many;
  for (int i = 0; i < 500; ++i) many += "at 5 3-5pm 5:30 ";
  EXPECT_EQ(find_time(many).kind, Reading::Ambiguous);
  // A run of 5,000 digits must not yield an hour from its first or last digits.
  EXPECT_EQ(find_time(std::string(5000, '9')).kind, Reading::Absent);
  EXPECT_EQ(find_time("\xFF\xFE 5pm \xC3").time, hm(17, 0));
}

}  // namespace time_test
