/*
 * Checks how the text of a course handout becomes a list of dated work, a class format and a note
 * body. Most cases pass pages and a fixed current day to analyze and compare the candidates it
 * returns, in order of appearance; the rest call the smaller functions for ids, kinds, formats and
 * clipping directly. A line may yield a candidate without a date, which is then marked as needing
 * one.
 */
#include "domain/notes/handout_analysis.hpp"

#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"

namespace quillmark::domain::handout {
namespace handout_analysis_test {

// Handout dates often have no year, so the current day is fixed; with the clock's date the
// expected years would drift.
const Date kToday = make_date(2026, 11, 20);

// The first two lines give no candidate, though the second sets the class format. The last names
// work without a date.
const char* const kSample =
    "CS 340 Database Systems\n"
    "This is a fully online course.\n"
    "Database exam due Dec 3 at 5pm.\n"
    "Normalization assignment due December 10.\n"
    "Quiz 2 on Dec 12\n"
    "Submit the project proposal by email.";

std::vector<HandoutPage> one_page(std::string text) { return {HandoutPage{std::move(text), 1}}; }

TEST(HandoutAnalysis, FindsTheSampleHandoutsDatedWorkAndFormat) {
  const HandoutAnalysis a = analyze(one_page(kSample), kToday);
  struct Expected {
    const char* title;
    TaskKind kind;
    std::optional<Date> date;
    std::optional<TimeOfDay> time;
  };
  const Expected expected[] = {
      {"Database exam", TaskKind::Exam, make_date(2026, 12, 3), TimeOfDay{17, 0}},
      {"Normalization assignment", TaskKind::Assignment, make_date(2026, 12, 10), std::nullopt},
      {"Quiz 2", TaskKind::Quiz, make_date(2026, 12, 12), std::nullopt},
      {"the project proposal by email", TaskKind::Assignment, std::nullopt, std::nullopt},
  };
  // Stops here on a wrong count, because the loop indexes both lists together.
  ASSERT_EQ(a.candidates.size(), std::size(expected));
  for (std::size_t i = 0; i < a.candidates.size(); ++i) {
    const Candidate& c = a.candidates[i];
    EXPECT_EQ(c.title, expected[i].title);
    EXPECT_EQ(c.kind, expected[i].kind) << c.title;
    EXPECT_EQ(c.date, expected[i].date) << c.title;
    EXPECT_EQ(c.time, expected[i].time) << c.title;
    EXPECT_EQ(c.needs_date, !expected[i].date.has_value()) << c.title;
    EXPECT_EQ(c.page, 1U);
  }
  // The title is cleaned of date and time, while the line keeps the source text whole.
  EXPECT_EQ(a.candidates[0].line, "Database exam due Dec 3 at 5pm.");
  EXPECT_EQ(a.class_format, "online");
}

struct LineCase {
  const char* line;
  std::optional<std::string> title;  // none: the line yields no candidate
};

TEST(HandoutAnalysis, DecidesLineByLineWhichLinesAreWork) {
  // A date alone does not make a line work, as the office hours show.
  const LineCase cases[] = {
      {"Reading: chapter 4 pp. 10-20", std::nullopt},
      {"Midterm on Oct 14", "Midterm"},
      {"Office hours Oct 14", std::nullopt},
      // Nothing is left after the clean-up, so the whole line is the title.
      {"Due:", "Due:"},
      {"HW due Dec 1", "HW due Dec 1"},
      {"Lab report due 12/4 at noon", "Lab report"},
  };
  for (const auto& c : cases) {
    const HandoutAnalysis a = analyze(one_page(c.line), kToday);
    // No candidate is expected, and moving on at once keeps the code below from reading an empty
    // optional.
    if (!c.title) {
      EXPECT_TRUE(a.candidates.empty()) << c.line;
      continue;
    }
    ASSERT_EQ(a.candidates.size(), 1U) << c.line;
    EXPECT_EQ(a.candidates[0].title, *c.title);
  }
}

TEST(HandoutAnalysis, LongLinesAreReadSentenceBySentence) {
  // On its own this short line is one unit and gives one candidate, although it names two pieces
  // of work. Inside the long line below it is split and gives two; the filler and the closing
  // sentence give none.
  const std::string two = "Essay due Friday. Quiz next Monday.";
  EXPECT_EQ(analyze(one_page(two), kToday).candidates.size(), 1U);
  std::string filler(230, 'x');
  const std::string long_line = filler + ". " + two + " More words follow here.";
  const auto a = analyze(one_page(long_line), kToday);
  ASSERT_EQ(a.candidates.size(), 2U);
  EXPECT_EQ(a.candidates[0].kind, TaskKind::Assignment);
  EXPECT_EQ(a.candidates[1].kind, TaskKind::Quiz);
}

TEST(HandoutAnalysis, DropsDuplicatesAndStopsAtSixty) {
  const auto twice = analyze(
      {HandoutPage{"Essay due Dec 1\nEssay due Dec 1", 1}, HandoutPage{"Essay due Dec 1", 2}},
      kToday);
  ASSERT_EQ(twice.candidates.size(), 1U);
  // The first occurrence wins, both within a page and across pages, so the id carries page 1.
  EXPECT_EQ(twice.candidates[0].id, candidate_id(1, "Essay due Dec 1"));

  std::string many;
  // The number makes each line different, so the limit and not the duplicate check cuts the list.
  for (int i = 1; i <= 100; ++i) many += "Essay " + std::to_string(i) + " due Dec 1\n";
  const auto a = analyze({HandoutPage{many, 1}, HandoutPage{"A hybrid course.", 2}}, kToday);
  ASSERT_EQ(a.candidates.size(), kMaxCandidates);
  EXPECT_EQ(a.candidates.back().title, "Essay 60");
  // The format stands on page 2, after page 1 has already filled the list, and is still found.
  EXPECT_EQ(a.class_format, "hybrid");
}

TEST(HandoutAnalysis, LongTitlesEndInAnEllipsis) {
  const std::string title(150, 'a');
  const auto a = analyze(one_page("Essay " + title + " due Dec 1"), kToday);
  ASSERT_EQ(a.candidates.size(), 1U);
  // Six characters of the first word, 113 letters and the ellipsis make 120, so the ellipsis
  // counts towards the length.
  EXPECT_EQ(a.candidates[0].title, "Essay " + std::string(113, 'a') + "\u2026");
}

TEST(HandoutAnalysis, ClassFormatAndKindPhrasesMatchWholeWords) {
  EXPECT_EQ(detect_class_format("In person: class meets weekly"), "inPerson");
  // The word online is not enough by itself; a fuller phrase is needed.
  EXPECT_EQ(detect_class_format("Online classes are recorded"), std::nullopt);
  EXPECT_EQ(detect_class_format("hybrid course, online course"), "hybrid");
  // Exam wins over quiz even though quiz comes first in the line.
  EXPECT_EQ(kind_of("Quiz and test on Monday"), TaskKind::Exam);
  EXPECT_EQ(kind_of("Mid\u2013term"), TaskKind::Exam);
  EXPECT_EQ(kind_of("Laboratory safety"), std::nullopt);
}

TEST(HandoutAnalysis, IdsHashTheLineOverUtf16Units) {
  EXPECT_EQ(candidate_id(1, "abc"), "p1-7aigaz");
  // Cutting the three-character page prefix leaves the hash, which must be the same for pages 0
  // and 3: the page number does not enter it.
  EXPECT_EQ(candidate_id(3, ""), "p3-" + candidate_id(0, "").substr(3));
}

TEST(HandoutAnalysis, NoteBodyAndClip) {
  // The blank page is dropped and the others keep their own numbers. A single page, as in the next
  // case, gets no page heading.
  EXPECT_EQ(note_body({HandoutPage{"  ", 1}, HandoutPage{"Intro", 2}, HandoutPage{"Grading", 3}}),
            "Page 2\n\nIntro\n\nPage 3\n\nGrading");
  EXPECT_EQ(note_body({HandoutPage{"\n\nWeek 1\n\n", 1}}), "Week 1");
  EXPECT_EQ(note_body({}), "");
  // The emoji takes two UTF-16 units. A limit of 2 would cut it in half, so it is left out whole;
  // a limit of 3 fits it.
  EXPECT_EQ(clip("a\U0001F600b", 2), "a");
  EXPECT_EQ(clip("a\U0001F600b", 3), "a\U0001F600");
}

}  // namespace handout_analysis_test
}  // namespace quillmark::domain::handout
