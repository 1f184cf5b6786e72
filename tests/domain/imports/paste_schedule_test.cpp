#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "domain/imports/paste_schedule.hpp"

namespace paste_schedule_test {

using namespace quillmark::domain;
using namespace quillmark::domain::paste_schedule;

const char kExample[] =
    "Course\tDays\tStart\tEnd\tRoom\n"
    "Biology\tMon/Wed\t9:00 AM\t10:00 AM\tScience 204\n"
    "Biology\tThu\t2:00 PM\t4:00 PM\tLab 3\n";

PastedRow row(const char* course, const char* days, const char* start = "9:00 AM",
              const char* end = "10:00 AM") {
  return PastedRow{course, days, start, end, "", "", "", true};
}

TEST(CreditsJson, WholeNumbersBecomeIntegers) {
  struct Case {
    double credits;
    const char* json;
    bool integer;
  };
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {3.0, "3", true},
      {-0.0, "0", true},
      {-4.0, "-4", true},
      {999999999999999.0, "999999999999999", true},
      {-999999999999999.0, "-999999999999999", true},
      {1e15, "1e+15", false},
      {-1e15, "-1e+15", false},
      {3.5, "3.5", false},
      {0.1, "0.1", false},
      {std::nan(""), "null", false},
      {kInf, "null", false},
      {-kInf, "null", false},
  };
  for (const auto& c : cases) {
    const Json j = credits_json(c.credits);
    EXPECT_EQ(j.dump(), c.json) << c.credits;
    EXPECT_EQ(j.is_number_integer(), c.integer) << c.credits;
  }
}

TEST(PastedSchedule, TheOfferedExampleReads) {
  const auto rows = read_pasted_schedule(kExample);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  const auto first = parse_row((*rows)[0]);
  const auto second = parse_row((*rows)[1]);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE((*rows)[0].include && (*rows)[1].include);
  EXPECT_EQ(*first, (ParsedRow{"Biology", {0, 2}, 540, 600, "Science 204", {}, {}}));
  EXPECT_EQ(*second, (ParsedRow{"Biology", {3}, 840, 960, "Lab 3", {}, {}}));
}

TEST(PastedSchedule, ReadingMessagesAndLayouts) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {std::string(100001, 'a'), "Paste up to 100,000 characters at a time."},
      {"  \n\t\n", "Paste a timetable first."},
      {"Course,Days,Start,End\n\"Bio,M",
       "The table has an unfinished quoted cell. Close its quotation mark and try again."},
      {"Course,Start,End\nBio,9,10",
       "Include Course, Days, Start and End columns. You can copy the example below."},
      {"Course, Days, Start, End\n", "The table has headers but no classes."},
  };
  for (const Case& c : cases) {
    const auto rows = read_pasted_schedule(c.text);
    ASSERT_FALSE(rows) << c.text.substr(0, 40);
    EXPECT_EQ(rows.error(), c.message);
  }
  // one tab anywhere, even one trimmed away, makes every comma row a single cell
  const auto tabbed = read_pasted_schedule("Bio,M,9,10\nChem,W,9,10\t");
  ASSERT_TRUE(tabbed);
  EXPECT_EQ((*tabbed)[0].course, "Bio,M,9,10");
  EXPECT_EQ((*tabbed)[0].days, "");
  const auto semis = read_pasted_schedule("Bio;M;9;10");
  EXPECT_EQ((*semis)[0].course, "Bio;M;9;10");
  // a first row without a course header is data; positions give the fields
  const auto subject = read_pasted_schedule("Subject,Days,Start,End\nBio,M,9,10,R1,T1,3,extra");
  ASSERT_TRUE(subject);
  ASSERT_EQ(subject->size(), 2u);
  EXPECT_EQ(parse_row((*subject)[0]).error(),
            "Use days such as Mon/Wed, Tue/Thu, Sat or Sun. Expand ambiguous day abbreviations.");
  EXPECT_EQ((*subject)[1], (PastedRow{"Bio", "M", "9", "10", "R1", "T1", "3", true}));
  // header forms, the leftmost of two columns, a short row
  const auto headed = read_pasted_schedule(
      "\xEF\xBB\xBF"
      "Class Name,Room,Meeting_Days,START-TIME,end   time,Location\nBio,R1,M,9");
  ASSERT_TRUE(headed);
  EXPECT_EQ((*headed)[0], (PastedRow{"Bio", "M", "9", "", "R1", "", "", true}));
}

TEST(PastedSchedule, RowCountLimit) {
  std::string text = "Course,Days,Start,End\n";
  for (int i = 0; i < 200; ++i) text += "Bio,M,9,10\n";
  EXPECT_EQ(read_pasted_schedule(text)->size(), 200u);
  text += "Bio,M,9,10\n";
  EXPECT_EQ(read_pasted_schedule(text).error(), "Paste up to 200 meetings at a time.");
}

TEST(PastedSchedule, RowChecks) {
  const std::string course200(200, 'c');
  // Cells count characters, as the class form counts the room: an emoji is one.
  std::string emoji_course(199, 'c');
  emoji_course += "\xF0\x9F\x98\x80";
  std::string emoji_room;
  for (int i = 0; i < 200; ++i) emoji_room += "\xF0\x9F\x98\x80";
  struct Case {
    PastedRow row;
    const char* message;
  };
  const char* kCourse = "Enter a course name (up to 200 characters).";
  const char* kDays =
      "Use days such as Mon/Wed, Tue/Thu, Sat or Sun. Expand ambiguous day abbreviations.";
  const char* kTimes =
      "Enter valid start/end times, with the end after the start (e.g. 9:00 AM, 10:00 AM).";
  const char* kCells = "Room and teacher must each be 200 characters or fewer.";
  const char* kCredits = "Credits must be greater than zero, or empty.";
  const Case cases[] = {
      {row("  ", "M"), kCourse},
      {row(course200.c_str(), "M"), nullptr},
      {row((course200 + "c").c_str(), "M"), kCourse},
      {row(emoji_course.c_str(), "M"), nullptr},
      {row((emoji_course + "c").c_str(), "M"), kCourse},
      {row("Bio", "Sat"), nullptr},
      {row("Bio", "Sun"), nullptr},
      {row("Bio", "S"), kDays},
      {row("Bio", "Th/S"), kDays},
      {row("Bio", "Mon Funday"), kDays},
      {row("Bio", "Mon, Funday"), kDays},
      {row("Bio", " , "), kDays},
      {row("Bio", "Mon. & Wed."), nullptr},
      {row("Bio", "M", "9:00 AM", "9:00 AM"), kTimes},
      {row("Bio", "M", "noon", "1 pm"), kTimes},
      {PastedRow{"Bio", "M", "9", "10", std::string(201, 'r'), "", "", true}, kCells},
      {PastedRow{"Bio", "M", "9", "10", emoji_room, emoji_room, "", true}, nullptr},
      {PastedRow{"Bio", "M", "9", "10", emoji_room + "r", "", "", true}, kCells},
      {PastedRow{"Bio", "M", "9", "10", "", "t" + emoji_room, "", true}, kCells},
      {PastedRow{"Bio", "M", "9", "10", "", std::string(201, 't'), "", true}, kCells},
      {PastedRow{"Bio", "M", "9", "10", "", "", "0", true}, kCredits},
      {PastedRow{"Bio", "M", "9", "10", "", "", "-1", true}, kCredits},
      {PastedRow{"Bio", "M", "9", "10", "", "", "abc", true}, kCredits},
      {PastedRow{"Bio", "M", "9", "10", "", "", "inf", true}, kCredits},
      {PastedRow{"Bio", "M", "9", "10", "", "", "1e999", true}, kCredits},
      {PastedRow{"Bio", "M", "9", "10", "", "", " 2.5e0 ", true}, nullptr},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_row(c.row);
    if (c.message) {
      ASSERT_FALSE(parsed) << c.row.course.substr(0, 20) << " " << c.row.days;
      EXPECT_EQ(parsed.error(), c.message) << c.row.days;
      EXPECT_FALSE(problem_columns(parsed.error()).empty()) << parsed.error();
    } else {
      EXPECT_TRUE(parsed) << c.row.course.substr(0, 20) << " " << c.row.days << " "
                          << (parsed ? "" : parsed.error());
    }
  }
  EXPECT_EQ(parse_row(row("Bio", "MWF"))->days, (std::vector<DayIndex>{0, 2, 4}));
  EXPECT_EQ(parse_row(row("Bio", "TTh"))->days, (std::vector<DayIndex>{1, 3}));
  const auto full = parse_row(PastedRow{" Bio ", "M", "9", "10", " ", " Ray ", "3", true});
  EXPECT_EQ(*full, (ParsedRow{"Bio", {0}, 540, 600, std::nullopt, "Ray", 3.0}));
}

// A row's problem belongs to the cells it asks the student to fix.
TEST(PastedSchedule, ProblemNamesItsCells) {
  using Columns = std::vector<std::size_t>;
  const std::pair<PastedRow, Columns> cases[] = {
      {row("", "M"), {0}},
      {row("Bio", "Funday"), {1}},
      {row("Bio", "M", "10", "9"), {2, 3}},
      {PastedRow{"Bio", "M", "9", "10", "", std::string(201, 't'), "", true}, {4, 5}},
      {PastedRow{"Bio", "M", "9", "10", "", "", "0", true}, {6}},
  };
  for (const auto& [pasted, columns] : cases) {
    const auto parsed = parse_row(pasted);
    ASSERT_FALSE(parsed) << pasted.days;
    EXPECT_EQ(problem_columns(parsed.error()), columns) << parsed.error();
  }
  EXPECT_EQ(problem_columns(""), Columns{});
  EXPECT_EQ(problem_columns("Paste up to 200 meetings at a time."), Columns{});
}

TEST(PastedSchedule, ReviewUnticksMeetingsAlreadyThere) {
  ClassItem bio;
  bio.id = "c1";
  bio.name = "  BIOLOGY ";
  bio.days = {2, 0};
  bio.start = 540;
  bio.end = 600;
  bio.room = "science 204 ";
  ClassItem archived = bio;
  archived.name = "Chem";
  archived.archived = true;
  ClassItem deleted = bio;
  deleted.name = "Phys";
  deleted.deleted_at = 5;
  const SlotSet slots = existing_slots({bio, archived, deleted});
  EXPECT_EQ(slots.size(), 1u);

  std::vector<PastedRow> rows = {
      PastedRow{"Biology", "Mon/Wed", "9:00 AM", "10:00 AM", "Science 204", "", "", true},
      PastedRow{"Chem", "Mon/Wed", "9:00 AM", "10:00 AM", "Science 204", "", "", true},
      PastedRow{"Phys", "Mon/Wed", "9:00 AM", "10:00 AM", "Science 204", "", "", true},
      PastedRow{"Phys", "Wed Mon", "9:00 AM", "10:00 AM", "SCIENCE 204", "", "", true},
      PastedRow{"Bad", "S", "9:00 AM", "10:00 AM", "", "", "", true},
  };
  const auto reviewed = review_rows(rows, slots);
  const bool want[] = {false, true, true, false, true};
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(reviewed[i].include, want[i]) << i;
  EXPECT_TRUE(already_there(*parse_row(rows[0]), slots));
  EXPECT_FALSE(already_there(*parse_row(rows[1]), slots));
}

TEST(PastedSchedule, ClassOfARow) {
  const ClassItem c =
      class_of(ParsedRow{"Calculus II", {1, 3}, 600, 660, "R2", "Dr. Ng", 4.0}, "new-id");
  EXPECT_EQ(c.id, "new-id");
  EXPECT_EQ(c.short_name, "Calcu");
  EXPECT_EQ(c.color, SubjectColor::Indigo);
  EXPECT_EQ(c.remind_before, 15);
  EXPECT_EQ(c.room, "R2");
  EXPECT_EQ(c.extra.dump(), R"({"alarm":true,"credits":4,"instructor":"Dr. Ng"})");
  EXPECT_EQ(class_of(ParsedRow{"BIO 101", {0}, 1, 2, {}, {}, {}}, "x").short_name, "BIO");
  EXPECT_EQ(class_of(ParsedRow{"BIO 101", {0}, 1, 2, {}, {}, {}}, "x").extra,
            (Json{{"alarm", true}}));
}

TEST(PastedSchedule, HostileTextNeverBreaksTheReader) {
  // the cap counts UTF-16 units: 50,000 emoji are 100,000 units, one more is too many
  std::string emoji;
  for (int i = 0; i < 50'000; ++i) emoji += "\xF0\x9F\x98\x80";
  EXPECT_TRUE(read_pasted_schedule(emoji));
  EXPECT_EQ(read_pasted_schedule(emoji + "a").error(), "Paste up to 100,000 characters at a time.");
  const auto bad = read_pasted_schedule("\xff\xfe\t\xc3\t9\t10\n\"\"\t\t\t");
  ASSERT_TRUE(bad);
  ASSERT_EQ(bad->size(), 1u);
  EXPECT_FALSE(parse_row((*bad)[0]));
  EXPECT_EQ(review_rows(*bad, {}), *bad);
  // a number beyond the range of a double is infinite, so refused
  EXPECT_EQ(
      parse_row(PastedRow{"Bio", "M", "9", "10", "", "", std::string(5000, '9'), true}).error(),
      "Credits must be greater than zero, or empty.");
}

}  // namespace paste_schedule_test
