#include "domain/week/week.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/planner_fixture.hpp"

namespace week_test {

using namespace quillmark::domain;
using namespace planner_fixture;
namespace week = quillmark::domain::week;

const Date kMar2 = make_date(2026, 3, 2);  // a Monday
const Date kMar4 = make_date(2026, 3, 4);  // a Wednesday
const Profile kNoTerm;

Profile term(std::optional<Date> start, std::optional<Date> end) {
  Profile p;
  p.term_start = start;
  p.term_end = end;
  return p;
}

std::vector<std::string> hour_texts(const week::WeekView& v) {
  std::vector<std::string> out;
  for (const auto& h : v.hours) out.push_back(h.text);
  return out;
}

std::vector<DayIndex> block_days(const week::WeekView& v) {
  std::vector<DayIndex> out;
  for (const auto& b : v.blocks) out.push_back(b.day);
  return out;
}

ClassItem online(std::string id, std::string name, std::vector<DayIndex> days, std::uint16_t start,
                 std::uint16_t end, std::string url = "zoom.us/j/123") {
  ClassItem c = course(std::move(id), std::move(name), std::move(days), start, end);
  c.meeting_url = std::move(url);
  return c;
}

TEST(WeekLabel, Words) {
  const struct {
    std::int64_t offset;
    std::string label;
  } cases[] = {
      {0, "This Week"},
      {1, "Next Week"},
      {-1, "Last Week"},
      {2, "In 2 Weeks"},
      {-2, "2 Weeks Ago"},
      {-3, "3 Weeks Ago"},
      {INT64_MAX, "In 9223372036854775807 Weeks"},
      {INT64_MIN, "9223372036854775808 Weeks Ago"},
  };
  for (const auto& c : cases) EXPECT_EQ(week::week_label(c.offset), c.label);
}

TEST(WeekBuild, EmptyPlannerHasTheDefaultRuler) {
  const auto v = week::build({}, kNoTerm, at(kMar4, 10, 0), 0);
  EXPECT_TRUE(v.is_this_week);
  EXPECT_EQ(v.today, 2);
  EXPECT_EQ(v.label, "This Week");
  EXPECT_EQ(v.range, "MAR 2 \u2013 8");
  EXPECT_EQ(v.dates.front(), kMar2);
  EXPECT_EQ(v.dates.back(), make_date(2026, 3, 8));
  EXPECT_EQ(hour_texts(v),
            (std::vector<std::string>{"8", "9", "10", "11", "12", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(v.hours.back().y, 558.0f);
  EXPECT_EQ(v.grid_height, 558.0f);
  EXPECT_TRUE(v.blocks.empty());
  EXPECT_FALSE(v.outside_note);
  EXPECT_EQ(v.now_line, 124.0f);
  const std::vector<std::string> names = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
  for (DayIndex d = 0; d < 7; ++d) {
    EXPECT_EQ(v.days[d].name, names[d]);
    EXPECT_EQ(v.days[d].day, 2u + d);
    EXPECT_EQ(v.days[d].today, d == 2);
  }
}

TEST(WeekBuild, RulerStretchesToEveryMeeting) {
  const struct {
    std::uint16_t start, end;
    std::string first, last;
    float grid;
  } cases[] = {
      {hm(7, 30), hm(9), "7", "5", 620.0f},
      {hm(16), hm(17, 1), "8", "6", 620.0f},
      {hm(16), hm(17), "8", "5", 558.0f},
      {hm(0, 15), hm(23, 59), "0", "12", 1488.0f},
  };
  for (const auto& c : cases) {
    // A meeting on no day still stretches the ruler.
    const std::vector<ClassItem> classes = {course("a", "A", {}, c.start, c.end)};
    const auto v = week::build(classes, kNoTerm, at(kMar4, 10, 0), 3);
    EXPECT_EQ(v.hours.front().text, c.first);
    EXPECT_EQ(v.hours.back().text, c.last);
    EXPECT_EQ(v.grid_height, c.grid);
  }
}

TEST(WeekBuild, BlocksPlacedInTheirColumns) {
  ClassItem bio = course("bio", "Biology", {0, 2}, hm(9), hm(10));
  bio.color = SubjectColor::Teal;
  bio.additional_meetings = {extra_meeting("lab", {4}, hm(13, 5), hm(13, 25))};
  const ClassItem chem = course("chem", "Chemistry", {0}, hm(9), hm(10));
  const std::vector<ClassItem> classes = {bio, chem};
  const auto v = week::build(classes, kNoTerm, at(kMar4, 7, 0), 0);
  ASSERT_EQ(v.blocks.size(), 4u);
  // Chemistry's block at the same hour is drawn over it.
  EXPECT_EQ(v.blocks[0], (week::Block{"bio", "Bio", "9:00", "Biology, Monday, Mar 2, 9:00 AM", 0, 62.0f,
                                      62.0f, false, SubjectColor::Teal, true}));
  EXPECT_EQ(v.blocks[1].key, "chem");
  EXPECT_EQ(v.blocks[1].top, v.blocks[0].top);
  EXPECT_EQ(v.blocks[2].key, "bio");
  EXPECT_EQ(v.blocks[2].day, 2);
  const auto& lab = v.blocks[3];
  EXPECT_EQ(lab.key, "bio:lab");
  EXPECT_EQ(lab.time, "1:05");
  EXPECT_EQ(lab.caption, "Biology, Friday, Mar 6, 1:05 PM");
  EXPECT_EQ(lab.day, 4);
  EXPECT_EQ(lab.top, 305.0f / 60.0f * 62.0f);
  EXPECT_EQ(lab.height, 34.0f);  // 20 minutes would be 20.67
  EXPECT_FALSE(v.now_line);      // before the ruler starts
}

// A block is covered only when one drawn after it, in the same column, spans all of it.
TEST(WeekBuild, CoveredBlocks) {
  struct Case {
    const char* name;
    std::uint16_t first_start, first_end, second_start, second_end;
    std::vector<DayIndex> second_days;
    bool first_covered;
  };
  const Case cases[] = {
      {"the same hour", hm(9), hm(10), hm(9), hm(10), {0}, true},
      {"inside a longer one", hm(9, 15), hm(9, 45), hm(9), hm(10), {0}, true},
      {"a longer one under a shorter", hm(9), hm(10), hm(9, 15), hm(9, 45), {0}, false},
      {"overlapping its end", hm(9), hm(10), hm(9, 30), hm(10, 30), {0}, false},
      {"overlapping its start", hm(9, 30), hm(10, 30), hm(9), hm(10), {0}, false},
      {"another day", hm(9), hm(10), hm(9), hm(10), {1}, false},
      // A short meeting is drawn at the least height: one inside a 40-minute meeting shows
      // below it.
      {"drawn taller than it meets", hm(9, 20), hm(9, 30), hm(9), hm(9, 40), {0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ClassItem> classes = {
        course("a", "First", {0}, c.first_start, c.first_end),
        course("b", "Second", c.second_days, c.second_start, c.second_end)};
    const auto v = week::build(classes, kNoTerm, at(kMar4, 7, 0), 0);
    ASSERT_EQ(v.blocks.size(), 2u);
    EXPECT_EQ(v.blocks[0].key, "a");
    EXPECT_EQ(v.blocks[0].covered, c.first_covered);
    EXPECT_FALSE(v.blocks[1].covered);  // nothing is drawn over the last
  }
}

TEST(WeekBuild, TermLimitsTheColumns) {
  const std::vector<ClassItem> classes = {course("a", "A", {0, 1, 2, 3, 4}, hm(9), hm(10))};
  const Profile spring = term(kMar2, make_date(2026, 5, 20));
  const LocalDateTime june = at(make_date(2026, 6, 3), 9, 30);
  const auto outside = week::build(classes, spring, june, 0);
  EXPECT_TRUE(outside.blocks.empty());
  EXPECT_EQ(outside.outside_note,
            "This week is outside your semester (Mar 2 \u2013 May 20), nothing is timetabled.");
  EXPECT_FALSE(outside.online_now);
  EXPECT_FALSE(outside.soon);
  EXPECT_TRUE(outside.now_line);  // the time line does not depend on the term
  EXPECT_EQ(week::build(classes, term(std::nullopt, make_date(2026, 5, 20)), june, 0).outside_note,
            "This week is outside your semester (until May 20), nothing is timetabled.");
  // Without any meeting there is nothing to explain.
  EXPECT_FALSE(week::build({}, spring, june, 0).outside_note);

  // Term from Friday Feb 27: the week before the term's first Monday has only Friday in it.
  const auto edge =
      week::build(classes, term(make_date(2026, 2, 27), std::nullopt), at(kMar4, 8, 0), -1);
  EXPECT_EQ(block_days(edge), (std::vector<DayIndex>{4}));
  EXPECT_FALSE(edge.outside_note);

  // An end before the start: every day counts.
  const auto reversed = week::build(classes, term(make_date(2026, 5, 20), kMar2), june, 0);
  EXPECT_EQ(block_days(reversed), (std::vector<DayIndex>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(reversed.outside_note);
}

TEST(WeekBuild, OtherWeeksHaveNoLiveParts) {
  const std::vector<ClassItem> classes = {online("a", "Art", {2}, hm(10), hm(11))};
  const auto next = week::build(classes, kNoTerm, at(kMar4, 9, 55), 1);
  EXPECT_EQ(next.label, "Next Week");
  EXPECT_FALSE(next.is_this_week);
  EXPECT_EQ(next.today, 2);
  EXPECT_EQ(next.dates.front(), make_date(2026, 3, 9));
  EXPECT_FALSE(next.online_now);
  EXPECT_FALSE(next.now_line);
  EXPECT_FALSE(next.soon);
  for (const auto& d : next.days) EXPECT_FALSE(d.today);
  for (const auto& b : next.blocks) EXPECT_FALSE(b.joinable);

  const auto before = week::build(classes, kNoTerm, at(kMar4, 9, 55), -2);
  EXPECT_EQ(before.label, "2 Weeks Ago");
  EXPECT_EQ(before.range, "FEB 16 \u2013 22");

  // Paging absurdly far keeps real dates and the true label.
  for (const std::int64_t far : {INT64_MIN, INT64_MAX}) {
    const auto v = week::build(classes, kNoTerm, at(kMar4, 9, 55), far);
    EXPECT_EQ(v.label, week::week_label(far));
    EXPECT_TRUE(v.dates.front().ok());
    EXPECT_EQ(weekday_index(v.dates.front()), 0);
  }
}

TEST(WeekBuild, OnlineClassToJoin) {
  const std::vector<ClassItem> classes = {
      course("bio", "Biology", {2}, hm(8), hm(9, 50)),
      online("net", "Networks", {2}, hm(9), hm(9, 50)),
      online("bad", "Unsafe", {2}, hm(9), hm(9, 50), "javascript:alert(1)")};
  const struct {
    int hour, minute;
    std::optional<std::string> status;
  } cases[] = {
      {8, 49, std::nullopt},
      {8, 50, "Starts in 10 min \u00b7 online"},
      {8, 59, "Starts in 1 min \u00b7 online"},
      {9, 0, "Live now"},
      {9, 49, "Live now"},
      {9, 50, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto v = week::build(classes, kNoTerm, at(kMar4, c.hour, c.minute), 0);
    ASSERT_EQ(v.online_now.has_value(), c.status.has_value()) << c.hour << ":" << c.minute;
    for (const auto& b : v.blocks) EXPECT_EQ(b.joinable, c.status && b.key == "net") << b.key;
    if (!c.status) continue;
    EXPECT_EQ(*v.online_now,
              (week::OnlineNow{"Networks", *c.status, "https://zoom.us/j/123", "Join on Zoom"}));
  }
  // Today outside the term: nothing to join.
  EXPECT_FALSE(week::build(classes, term(make_date(2026, 3, 5), std::nullopt), at(kMar4, 9, 0), 0)
                   .online_now);
}

TEST(WeekBuild, SoonWithinTheHour) {
  const std::vector<ClassItem> classes = {course("a", "Algebra", {2}, hm(10), hm(11)),
                                          course("b", "Botany", {2}, hm(10), hm(11)),
                                          course("c", "Chemistry", {3}, hm(9, 30), hm(11))};
  const struct {
    int hour, minute;
    std::optional<week::Soon> soon;
  } cases[] = {
      {8, 59, std::nullopt},
      {9, 0, week::Soon{"Algebra", "Algebra starts soon", "10:00 AM \u00b7 that's in 60 minutes"}},
      {9, 59, week::Soon{"Algebra", "Algebra starts soon", "10:00 AM \u00b7 that's in 1 minutes"}},
      {10, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(week::build(classes, kNoTerm, at(kMar4, c.hour, c.minute), 0).soon, c.soon);
  }
}

TEST(WeekBuild, UnscheduledClasses) {
  ClassItem extra_only = course("x", "Extra only", {}, hm(9), hm(10));
  extra_only.additional_meetings = {extra_meeting("m1", {3}, hm(9), hm(10))};
  ClassItem self_paced = course("s", "Self-paced", {}, 0, 0);
  self_paced.async_online = true;
  const std::vector<ClassItem> classes = {course("n", "No time", {}, 0, 0), extra_only, self_paced,
                                          course("t", "Timed", {1}, hm(9), hm(10)),
                                          course("m", "Maybe", {}, 0, 0)};
  const auto v = week::build(classes, kNoTerm, at(kMar4, 10, 0), 0);
  EXPECT_EQ(v.unscheduled,
            (std::vector<std::pair<std::string, std::string>>{{"n", "No time"}, {"m", "Maybe"}}));
}

TEST(ClassDetail, RowsOfTheCard) {
  ClassItem c = course("bio", "Biology", {0, 2, 2}, hm(9), hm(10, 15), "Sci 204");
  c.extra = Json{{"instructor", "Dr. Ada"}, {"credits", 3.5}, {"notes", "Bring goggles"}};
  c.remind_before = 15;
  c.color = SubjectColor::Mint;
  const std::vector<ClassItem> classes = {c};
  const auto week_dates = week::build(classes, kNoTerm, at(kMar4, 8, 0), 0).dates;
  const auto card = week::class_detail(classes, "bio", 0, week_dates, at(kMar4, 8, 0));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->id, "bio");
  EXPECT_EQ(card->name, "Biology");
  EXPECT_EQ(card->short_name, "Bio");
  EXPECT_EQ(card->color, SubjectColor::Mint);
  EXPECT_EQ(card->date, "Monday, Mar 2");
  EXPECT_EQ(card->rows,
            (std::vector<week::DetailRow>{{"9:00 AM \u2013 10:15 AM", "75 min", "Time", false},
                                          {"Sci 204", "", "Room", false},
                                          {"Dr. Ada", "", "Teacher", false},
                                          {"Wed", "", "Also on", false},
                                          {"3.5", "", "Credits", false},
                                          {"15 min before", "", "Reminder", false}}));
  EXPECT_EQ(card->notes, "Bring goggles");
  EXPECT_EQ(card->join_label, "");
  EXPECT_FALSE(card->link);
  EXPECT_FALSE(card->joinable);

  const auto wednesday = week::class_detail(classes, "bio", 2, week_dates, at(kMar4, 8, 0));
  EXPECT_EQ(wednesday->date, "Wednesday, Mar 4");
  EXPECT_EQ(wednesday->rows[3], (week::DetailRow{"Mon", "", "Also on", false}));
}

TEST(ClassDetail, PlaceholdersAndSwitchedOffSettings) {
  ClassItem c = course("bio", "Biology", {0}, hm(9), hm(10), " \u00a0");
  c.extra = Json{{"instructor", "  "}, {"credits", "3"}, {"alarm", false}, {"notes", "\t"}};
  c.additional_meetings = {extra_meeting("lab", {5, 1, 3}, hm(14), hm(16))};
  const std::vector<ClassItem> classes = {c};
  const auto dates = week::build(classes, kNoTerm, at(kMar4, 8, 0), 0).dates;
  const auto card = week::class_detail(classes, "bio", 0, dates, at(kMar4, 8, 0));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->rows,
            (std::vector<week::DetailRow>{{"9:00 AM \u2013 10:00 AM", "60 min", "Time", false},
                                          {"Not set", "", "Room", true},
                                          {"Not set", "", "Teacher", true},
                                          {"Off", "", "Reminder", true}}));
  EXPECT_FALSE(card->notes);

  const auto lab = week::class_detail(classes, "bio:lab", 1, dates, at(kMar4, 8, 0));
  ASSERT_TRUE(lab);
  EXPECT_EQ(lab->rows[0].value, "2:00 PM \u2013 4:00 PM");
  EXPECT_EQ(lab->rows[3], (week::DetailRow{"Thu \u00b7 Sat", "", "Also on", false}));

  c.extra = Json{{"credits", 3}, {"alarm", "no"}};
  const std::vector<ClassItem> whole = {c};
  const auto plain = week::class_detail(whole, "bio", 0, dates, at(kMar4, 8, 0));
  EXPECT_EQ(plain->rows[3], (week::DetailRow{"3", "", "Credits", false}));
  EXPECT_EQ(plain->rows[4], (week::DetailRow{"10 min before", "", "Reminder", false}));

  EXPECT_FALSE(week::class_detail(classes, "chem", 0, dates, at(kMar4, 8, 0)));
  EXPECT_FALSE(week::class_detail(classes, "bio:none", 0, dates, at(kMar4, 8, 0)));
  EXPECT_FALSE(week::class_detail(classes, "bio", 7, dates, at(kMar4, 8, 0)));
}

TEST(ClassDetail, JoinOnlyInTheWindowOfTheColumnsDate) {
  const std::vector<ClassItem> classes = {
      online("net", "Networks", {0, 2}, hm(9), hm(10)),
      online("bad", "Local", {2}, hm(9), hm(10), "file:///etc/passwd")};
  const auto dates = week::build(classes, kNoTerm, at(kMar4, 8, 0), 0).dates;
  const struct {
    DayIndex day;
    int hour, minute;
    bool joinable;
  } cases[] = {
      {2, 8, 49, false}, {2, 8, 50, true},  {2, 9, 59, true},
      {2, 10, 0, false}, {0, 9, 30, false},  // Monday's column is not today
  };
  for (const auto& c : cases) {
    const auto card = week::class_detail(classes, "net", c.day, dates, at(kMar4, c.hour, c.minute));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->joinable, c.joinable) << int(c.day) << " " << c.hour << ":" << c.minute;
    EXPECT_EQ(card->join_label, "Join on Zoom");
    EXPECT_EQ(card->link, "https://zoom.us/j/123");
  }
  // A link that is no web address is never offered.
  const auto local = week::class_detail(classes, "bad", 2, dates, at(kMar4, 9, 30));
  ASSERT_TRUE(local);
  EXPECT_EQ(local->join_label, "");
  EXPECT_FALSE(local->link);
  EXPECT_FALSE(local->joinable);
}

}  // namespace week_test
