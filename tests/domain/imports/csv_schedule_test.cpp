/*
 * Checks the reading of class schedules from CSV, first the cell-level helpers for rows, headers,
 * days and times, then parse_csv_schedule, which turns a whole sheet into an import result. Rows
 * that cannot become a class are counted as skipped rather than failing the import, and a limit
 * bounds how many classes are taken. The helper tests are tables of cell text and expected value,
 * so a new spelling is one more entry.
 */
#include <gtest/gtest.h>

#include "domain/imports/csv_schedule.hpp"

namespace csv_schedule_test {

using namespace quillmark::domain;
using namespace quillmark::domain::imports;

// The last argument decides what a quote left open means: false takes the rest of the text as the
// cell, true reports kUnfinishedQuote.
TEST(ParseRows, QuotesBreaksAndBlankRows) {
  const auto rows =
      parse_rows("a, \"b,c\" ,\"say \"\"hi\"\"\"\r\n\r\n,,\n\"two\nlines\",x\ry", ',', false);
  ASSERT_TRUE(rows);
  // Spaces around a quoted cell are dropped, a doubled quote gives one, and a break inside quotes
  // belongs to the cell. Outside quotes CRLF, LF and a lone CR each end a row, and rows with only
  // empty cells disappear.
  EXPECT_EQ(*rows, (std::vector<Row>{{"a", "b,c", "say \"hi\""}, {"two\nlines", "x"}, {"y"}}));
  // Quotes may open in the middle of a cell and are removed there.
  EXPECT_EQ(*parse_rows("a\"b\"c,d", ',', false), (std::vector<Row>{{"abc", "d"}}));
  EXPECT_EQ(*parse_rows("a,\"open\nrest", ',', false), (std::vector<Row>{{"a", "open\nrest"}}));
  EXPECT_EQ(parse_rows("a,\"open\nrest", ',', true).error(), kUnfinishedQuote);
  EXPECT_EQ(*parse_rows("a\tb,c", '\t', true), (std::vector<Row>{{"a", "b,c"}}));
  EXPECT_TRUE(parse_rows("", ',', true)->empty());
}

// Case, underscores, hyphens, runs of spaces, repeated byte order marks and the no-break space
// must not matter, or a column would go unrecognised.
TEST(NormalizedHeader, Forms) {
  for (const char* cell :
       {"Start_Time", "  START-TIME  ", "start   time", "\xEF\xBB\xBF\xEF\xBB\xBFStart Time"}) {
    EXPECT_EQ(normalized_header(cell), "start time") << cell;
  }
  EXPECT_EQ(normalized_header("Course\xC2\xA0Name"), "course name");
}

TEST(ParseDays, Cells) {
  using Days = std::vector<DayIndex>;
  struct Case {
    const char* cell;
    Days days;
  };
  // Results are in week order without regard to the order typed. Run-together letters work for
  // MWF, TTh and MTWRF but not for TuTh, a lone S gives no day, and an unknown word is ignored
  // while its neighbours still count.
  const Case cases[] = {
      {"M/W/F", {0, 2, 4}},
      {"Mon, Wed & Fri", {0, 2, 4}},
      {"MWF", {0, 2, 4}},
      {"mon.;wed.;fri.", {0, 2, 4}},
      {"TuTh", {}},
      {"Tu/Th", {1, 3}},
      {"TTh", {1, 3}},
      {"MTWRF", {0, 1, 2, 3, 4}},
      {"Sa", {5}},
      {"S", {}},
      {"Sunday monday", {0, 6}},
      {"TBA", {}},
      {"", {}},
      {"Mon Funday", {0}},
      {"\xff\xfe", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_days(c.cell), c.days) << c.cell;
}

TEST(ParseTime, Cells) {
  struct Case {
    const char* cell;
    std::optional<int> minutes;
  };
  // Values are minutes after midnight: 9:30 pm is 21 * 60 + 30 = 1290, 12am is 0 and 12 pm is 720.
  // A missing result marks a refused cell, such as an hour outside its clock, seconds, spaces
  // around the colon or a number too large to hold.
  const Case cases[] = {
      {"9", 540},      {"09:30", 570},      {"9:30am", 570},   {"9:30 pm", 1290},
      {"21:05", 1265}, {"12am", 0},         {"12 pm", 720},    {"7p", 1140},
      {"9:5", 545},    {"9:30 P.M.", 1290}, {"+9:+05", 545},   {"0:00", 0},
      {"13 pm", {}},   {"24:00", {}},       {"9:60", {}},      {"9:30:00", {}},
      {"9 : 30", {}},  {"noon", {}},        {"9.30 p.m.", {}}, {"", {}},
      {":30", {}},     {"9:", {}},          {"0am", {}},       {"99999999999999999999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(imports::parse_time(c.cell), c.minutes) << c.cell;
}

TEST(CsvSchedule, OneClassFromAPortalExport) {
  const ImportResult r = parse_csv_schedule(
      "Course,Days,Start,End,Room,Instructor,Credits\n"
      "Biology,Mon/Wed,9:00 AM,10:00 AM,Science 204,Dr. Ray,3\n",
      200);
  ASSERT_EQ(r.classes.size(), 1u);
  const ClassItem& c = r.classes[0];
  EXPECT_EQ(c.name, "Biology");
  // Without a short name column the first five letters of the name serve.
  EXPECT_EQ(c.short_name, "Biolo");
  EXPECT_EQ(c.days, (std::vector<DayIndex>{0, 2}));
  EXPECT_EQ(c.start, 540);
  EXPECT_EQ(c.end, 600);
  EXPECT_EQ(c.room, "Science 204");
  EXPECT_EQ(c.color, SubjectColor::Indigo);
  EXPECT_EQ(c.remind_before, 15);
  // Credits are stored as a number, not as the cell's text, and the reminder is switched on by
  // default.
  EXPECT_EQ(c.extra.dump(), R"({"alarm":true,"credits":3.0,"instructor":"Dr. Ray"})");
  EXPECT_FALSE(r.term);
  EXPECT_EQ(r.skipped, 0u);
  EXPECT_TRUE(r.tasks.empty() && r.cancelled.empty());
}

TEST(CsvSchedule, HeaderAliasesAndShortRows) {
  // Blank lines before the header are passed over, and the byte order mark after them does not
  // hide the first column. The second row ends before the room columns, which leaves its room
  // unset.
  const ImportResult r = parse_csv_schedule(
      "\n\n\xEF\xBB\xBF"
      "Title,course_name,Days,Start,End,Room,Room\n"
      "T,Chem,MWF,9,10,A,B\n"
      ",Phys,TTh,11,12\n",
      200);
  ASSERT_EQ(r.classes.size(), 2u);
  EXPECT_EQ(r.classes[0].name, "Chem");
  // Of two columns with the same header the right one wins.
  EXPECT_EQ(r.classes[0].room, "B");
  EXPECT_EQ(r.classes[1].name, "Phys");
  EXPECT_FALSE(r.classes[1].room);
  EXPECT_EQ(r.classes[1].color, SubjectColor::Coral);

  // "course" comes before "title" among the aliases, even when Title is the left column
  const ImportResult alias = parse_csv_schedule("Title,Course,Days,Start,End\nT,C,M,9,10\n", 200);
  EXPECT_EQ(alias.classes.at(0).name, "C");
  // an alias whose column the row lacks gives way to the next alias
  const ImportResult next = parse_csv_schedule("Days,Start,End,Title,Course\nM,9,10,T\n", 200);
  EXPECT_EQ(next.classes.at(0).name, "T");
}

TEST(CsvSchedule, SkippedRowsCreditsAndTerm) {
  // Three rows are skipped: A ends when it starts, B has no readable days and the third has no
  // name. The row of bare commas counts as blank, not as skipped.
  const ImportResult r = parse_csv_schedule(
      "Course,Days,Start,End,Credits,Term Start,Semester Ends\n"
      "A,M,10:00,10:00,0,2026-01-12,05/08/2026\n"
      "B,TBA,9,10,-1\n"
      ",M,9,10\n"
      ",,,,\n"
      "C,M,9,10,three,2027-01-01,2027-05-01\n"
      "D,M,9,10,1.5\n",
      200);
  EXPECT_EQ(r.skipped, 3u);
  ASSERT_EQ(r.classes.size(), 2u);
  // Credits that are not a number are dropped, but the class stays.
  EXPECT_FALSE(r.classes[0].extra.contains("credits"));
  EXPECT_EQ(r.classes[1].extra["credits"], 1.5);
  ASSERT_TRUE(r.term);
  // The term comes from the first row that gives one, even though that row was itself skipped; the
  // dates in row C change nothing. The slash date is read month first.
  EXPECT_EQ(r.term->start, "2026-01-12");
  EXPECT_EQ(r.term->end, "2026-05-08");

  // A reversed term is passed on as written, not swapped or dropped. An end without a start gives
  // no term at all.
  const ImportResult backwards = parse_csv_schedule(
      "Course,Days,Start,End,Term Start,Term End\nA,M,9,10,2026-05-08,2026-01-12", 200);
  EXPECT_EQ(backwards.term, (ImportTerm{"2026-05-08", "2026-01-12"}));
  const ImportResult end_only =
      parse_csv_schedule("Course,Days,Start,End,Term Start,Term End\nA,M,9,10,,2026-01-12", 200);
  EXPECT_FALSE(end_only.term);
  EXPECT_EQ(parse_csv_schedule("Course,Days,Start,End\n", 200), ImportResult{});
  EXPECT_EQ(parse_csv_schedule("Course\tDays\tStart\tEnd\nA\tM\t9\t10\n", 200).classes.size(), 0u);
}

// Reading stops at the 200th class, so the bad row after it is never reached and does not count as
// skipped.
TEST(CsvSchedule, LimitStopsReading) {
  std::string text = "Course,Days,Start,End\n";
  for (int i = 0; i < 250; ++i) text += "C,M,9,10\n";
  text += "bad,,,\n";
  const ImportResult r = parse_csv_schedule(text, 200);
  EXPECT_EQ(r.classes.size(), 200u);
  EXPECT_EQ(r.skipped, 0u);
}

TEST(CsvSchedule, HostileTextNeverBreaksTheReader) {
  // one huge quoted cell left open, invalid UTF-8 everywhere, and a million blank lines
  std::string open_quote = "Course,Days,Start,End\n\"";
  // The open quote swallows every comma, leaving one huge cell and so one skipped row.
  open_quote.append(1 << 20, ',');
  EXPECT_EQ(parse_csv_schedule(open_quote, 200).skipped, 1u);
  const ImportResult bad = parse_csv_schedule(
      "Course,Days,Start,End\n\xff\xfe,\xc3,\xe2\x82,\x80\n\xc0\xaf"
      "Bio,M,9,10\n",
      200);
  EXPECT_EQ(bad.skipped, 1u);
  ASSERT_EQ(bad.classes.size(), 1u);
  // Bytes that are not valid UTF-8 stay in the name unchanged.
  EXPECT_EQ(bad.classes[0].name,
            "\xc0\xaf"
            "Bio");
  EXPECT_EQ(parse_csv_schedule(std::string(1'000'000, '\n'), 200), ImportResult{});
  EXPECT_EQ(parse_csv_schedule("Course,Days,Start,End\nA,M,9,10," + std::string(100000, ','), 200)
                .classes.size(),
            1u);
}

}  // namespace csv_schedule_test
