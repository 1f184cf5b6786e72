/*
 * Checks how a typed line is matched to a list of classes. candidates() returns the matches best
 * first, each with a score and the span of text that matched, and tied_top() reduces that list to
 * the ids sharing the top rank. The word and edit-distance helpers are tested on their own, and
 * the later tests cover renamed classes, large class lists and long lines.
 */
#include <gtest/gtest.h>

#include "domain/capture/course.hpp"

namespace course_test {

using namespace quillmark::domain::capture;
using namespace quillmark::domain::capture::course;

struct Best {
  std::string id;
  std::int64_t score;
  Span span;
  friend bool operator==(const Best&, const Best&) = default;
};

// Reduces the ranked list to its first entry, or nullopt when nothing matches. The span is
// dereferenced, so a line used here must give a first candidate that has one.
std::optional<Best> best(std::string_view line, std::vector<ClassRef> classes) {
  const auto list = candidates(line, classes, {});
  if (list.empty()) return std::nullopt;
  return Best{list[0].class_id, list[0].score, *list[0].span};
}

TEST(CaptureCourse, RulesAndScores) {
  // Spans are half-open offsets into the line, so "CS-101" is {0, 6} with its hyphen. In these
  // rows a course code scores 120 whatever its case or spacing, a full name 100 and a short name
  // 90. Lesser matches on part of a name or a related subject score 40 to 70, and a misspelling
  // scores 30.
  struct Case {
    ClassRef cls;
    std::string line;
    std::optional<Best> found;
  } cases[] = {
      {{"c", "CS 101 Intro to Programming", ""}, "cs101 quiz", Best{"c", 120, {0, 5}}},
      {{"c", "CS 101 Intro to Programming", ""}, "CS-101 quiz", Best{"c", 120, {0, 6}}},
      {{"c", "CHEM1010a", ""}, "chem 1010a lab", Best{"c", 120, {0, 10}}},
      {{"c", "Calculus I", ""}, "calc homework", Best{"c", 70, {0, 4}}},
      {{"l", "Linear Algebra", ""}, "linear algebra pset", Best{"l", 100, {0, 14}}},
      {{"l", "Linear Algebra", ""}, "algebra pset", Best{"l", 65, {0, 7}}},
      {{"l", "Linear Algebra", ""}, "math pset", Best{"l", 40, {0, 4}}},
      {{"p", "Psychology", "PSY"}, "psychlogy essay", Best{"p", 30, {0, 9}}},
      {{"p", "Psychology", "PSY"}, "psy essay", Best{"p", 90, {0, 3}}},
      {{"e", "English Writing", ""}, "essay for the english class", Best{"e", 70, {14, 21}}},
      {{"g", "Comparative Politics", ""}, "politics reading", Best{"g", 65, {0, 8}}},
      {{"g", "Political Science", ""}, "poli sci reading", Best{"g", 70, {0, 8}}},
      {{"c", "Computer Systems", ""}, "comp sci lab", Best{"c", 40, {0, 8}}},
      {{"x", "Art", "A"}, "a quick sketch", std::nullopt},
      {{"x", "Art", ""}, "buy milk", std::nullopt},
      {{"x", "Introduction to Microeconomics", ""}, "microeconomcs", Best{"x", 30, {0, 13}}},
      {{"x", "Thermodynamics", ""}, "thermodinamycs", Best{"x", 30, {0, 14}}},
      {{"x", "Chemistry", ""}, "chexxxtry", std::nullopt},
      {{"x", "Chemistry", ""}, "chemxxtry", Best{"x", 30, {0, 9}}},
  };
  // The misspelling rows mark a limit: "chemxxtry" is two edits from "chemistry" and still
  // matches, while "chexxxtry" is three edits away and gives nothing.
  for (const auto& c : cases) EXPECT_EQ(best(c.line, {c.cls}), c.found) << c.line;
}

TEST(CaptureCourse, EqualRanksKeepClassOrderAndTiedTopListsThem) {
  const std::vector<ClassRef> classes{
      {"b", "Intro Biology", ""}, {"a", "Intro Art", ""}, {"c", "CS 101", ""}};
  // Both Intro classes match equally well, so they keep the order of the class list, b before a,
  // and are not sorted by id.
  auto list = candidates("intro quiz", classes, {});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].class_id, "b");
  EXPECT_EQ(list[1].class_id, "a");
  EXPECT_EQ(tied_top(list, classes), (std::vector<std::string>{"b", "a"}));
  // The code match outranks "intro", so c comes first although it is last in the class list, and
  // it is the only id in the top tie.
  list = candidates("cs101 intro", classes, {});
  EXPECT_EQ(list[0].class_id, "c");
  EXPECT_EQ(tied_top(list, classes), (std::vector<std::string>{"c"}));
  EXPECT_TRUE(candidates("nothing here", classes, {}).empty());
  EXPECT_TRUE(tied_top({}, classes).empty());
}

TEST(CaptureCourse, WordHelpers) {
  const auto w = quillmark::domain::capture::text::words("a b c b c");
  const std::vector<std::string> bc{"b", "c"};
  // The span counts characters, not words: the first "b c" covers offsets 2 to 5, and the later
  // one at 6 is not used.
  EXPECT_EQ(find_words(bc, w), (Span{2, 5}));
  EXPECT_EQ(find_words(std::vector<std::string>{}, w), std::nullopt);
  // Six words cannot fit in a line of five, so the search has to end without reading past the
  // line's words.
  EXPECT_EQ(find_words(std::vector<std::string>(6, "a"), w), std::nullopt);
  EXPECT_EQ(phrase_words("Poli-Sci!"), (std::vector<std::string>{"poli", "sci"}));
  const std::string_view phrases[] = {"x y", "c b"};
  EXPECT_TRUE(mentions_any(phrases, std::vector<std::string>{"a", "c", "b"}));
  // A phrase counts only when its words are adjacent and in order, so "b c" does not satisfy "c
  // b".
  EXPECT_FALSE(mentions_any(phrases, std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(edit_distance("psychology", "psychlogy"), 1u);
  EXPECT_EQ(edit_distance("", "abc"), 3u);
  EXPECT_EQ(edit_distance("kitten", "sitting"), 3u);
}

// The bounded check must agree with the full distance at every limit, including limits the
// lengths alone rule out and words long enough to take the heap row.
TEST(CaptureCourse, WithinEditsAgreesWithEditDistance) {
  const std::string long_a(60, 'a');
  // Both strings have 60 characters and differ in the last two, so the distance is 2: limit 1 must
  // fail and limit 2 must pass.
  const std::string long_b = std::string(58, 'a') + "bc";
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"psychology", "psychlogy"},
      {"kitten", "sitting"},
      {"", "abc"},
      {"abc", ""},
      {"literature", "literatur"},
      {"calculus", "calculsu"},
      {"photosynthesis", "physics"},
      {"biology", "geology"},
      {"abcdefg", "gfedcba"},
      {"same", "same"},
      {long_a, long_b},
  };
  for (const auto& [a, b] : pairs) {
    const std::size_t d = edit_distance(a, b);
    // "photosynthesis" and "physics" differ by 7 in length, so no limit up to 5 can hold for them,
    // whatever their letters.
    for (std::size_t limit = 0; limit <= 5; ++limit) {
      EXPECT_EQ(within_edits(a, b, limit), d <= limit) << a << " / " << b << " within " << limit;
    }
  }
}

// Scoring remembers what it worked out from a class's names: a renamed class is read by its
// new names, and a crowd of names larger than that memory still scores every class.
TEST(CaptureCourse, RenamedAndManyClassesScoreByCurrentNames) {
  std::vector<ClassRef> classes{{"a", "Organic Chemistry", "OCHEM"}};
  EXPECT_EQ(best("organic notes", classes)->id, "a");
  // The id stays "a" while the name changes, so anything remembered by id alone would still match
  // "organic" here.
  classes[0].name = "Marine Biology";
  EXPECT_EQ(best("organic notes", classes), std::nullopt);
  EXPECT_EQ(best("marine notes", classes)->score, 65);
  // The same line rises from 65 to 90, which shows that a changed short name is picked up as well
  // as a changed name.
  classes[0].short_name = "MARINE";
  EXPECT_EQ(best("marine notes", classes)->score, 90);

  std::vector<ClassRef> crowd;
  // The names run from Topic100 to Topic699, so topic107 belongs to id 7 and topic699 to id 599,
  // the last entry.
  for (int i = 0; i < 600; ++i)
    crowd.push_back({std::to_string(i), "Topic" + std::to_string(100 + i), ""});
  // The second round repeats the query with whatever the first left remembered, and the answer
  // must be the same.
  for (int round = 0; round < 2; ++round) {
    const auto list = candidates("topic107 and topic699", crowd, {});
    EXPECT_EQ(tied_top(list, crowd), (std::vector<std::string>{"7", "599"}));
  }
}

TEST(CaptureCourse, ManyClassesAndHugeLine) {
  std::vector<ClassRef> classes;
  for (int i = 0; i < 200; ++i)
    classes.push_back({std::to_string(i), "Seminar " + std::to_string(i), ""});
  std::string line;
  // "seminarx" is one edit from "seminar", so each of the 200 classes has to be found by the
  // misspelling rule in a line of 18000 characters.
  for (int i = 0; i < 2000; ++i) line += "seminarx ";
  EXPECT_TRUE(candidates(line, classes, {}).size() == 200u);
}

}  // namespace course_test
