/*
 * Checks the texts and numbers that the grade views hand out: the GPA headline, the rows per
 * class, the detail panel with its goal advice, goal chips, grade lines, short dates and past
 * terms. Two builders make the input; a test passes classes, grades and a scale to a view function
 * and compares finished strings, so wording, rounding and the kind of dash are all pinned here.
 * Grades belong to a class only through class_id, and credits, goal and term travel in the class's
 * extra JSON. The one shared value is a constant scale, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "domain/grades/grade_view.hpp"

namespace grade_view_test {

using namespace quillmark::domain;
using namespace quillmark::domain::grade_view;

// Kind is left at its default. Grades alike in class, date and weight get the same made-up id, so
// tests that look at ids pass their own.
GradeItem grade(std::string class_id, double score, double max, double weight,
                std::string date = "2026-03-01", std::string id = "") {
  GradeItem g;
  // Must run before class_id and date are moved from below. Class "a" with the default date and
  // weight 50 gives "a-2026-03-01-50.000000".
  g.id = id.empty() ? class_id + "-" + date + "-" + std::to_string(weight) : id;
  g.class_id = std::move(class_id);
  g.title = "Quiz";
  g.score = score;
  g.max = max;
  g.weight = weight;
  g.date = std::move(date);
  return g;
}

// The default name is what yields the initials "BI" in the expected rows.
ClassItem course(std::string id, Json extra = Json::object(), std::string name = "Biology") {
  ClassItem c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.color = SubjectColor::Teal;
  c.extra = std::move(extra);
  return c;
}

// The expected letters, points and chips depend on this scale, for example on 83 as the cutoff for
// B and 90 for A-.
const std::vector<ScaleBand> kDefault = default_scale();

// The term is trimmed at both ends, including the wide Unicode space U+3000 that an ASCII-only
// trim would leave. The missing GPA is an en dash, whereas a missing percentage in the rows and
// the panel is an em dash.
TEST(GradeHero, WithoutGrades) {
  const std::vector<ClassItem> classes = {course("a")};
  const Hero h = hero(classes, {}, kDefault, "  Fall 2026\u3000");
  EXPECT_EQ(h.gpa_text, "\u2013");
  EXPECT_EQ(h.line, "Add your first grade to see your GPA.");
  EXPECT_EQ(h.term, "Fall 2026");
  EXPECT_FALSE(h.projected_text);
}

// 95% is an A, so 4.00. The goal of 83 later stands in for that class's average in the projection
// and gives a B, 3.00. Class b has only weight 0 and changes neither figure.
TEST(GradeHero, LineAndProjection) {
  std::vector<ClassItem> classes = {course("a"), course("b"), course("c")};
  std::vector<GradeItem> grades = {grade("a", 95, 100, 50)};
  Hero h = hero(classes, grades, kDefault, "");
  EXPECT_EQ(h.gpa_text, "4.00");
  EXPECT_EQ(h.line, "Across 1 graded class.");
  EXPECT_EQ(h.term, "");

  // A weight-0 grade makes a class graded without changing the GPA.
  grades.push_back(grade("b", 10, 100, 0));
  // Class c has no grades at all, yet its credits key is enough to switch on the credit-hours
  // wording.
  classes[2].extra["credits"] = 0;  // any JSON number mentions credit hours
  classes[0].extra["goal"] = 83;
  h = hero(classes, grades, kDefault, "");
  EXPECT_EQ(h.gpa_text, "4.00");
  EXPECT_EQ(h.line, "Across 2 graded classes, weighted by credit hours.");
  EXPECT_EQ(h.projected_text, "3.00");
}

// Class b averages (90 * 30 + 60 * 20) / 50 = 78, a C+ worth 2.3, and counts as one credit because
// it names none. The GPA is (4.0 * 3 + 2.3 * 1) / 4 = 3.575, and the tie rounds up.
TEST(GradeHero, GpaTextTwoDigits) {
  const std::vector<ClassItem> classes = {course("a", {{"credits", 3}}), course("b")};
  const std::vector<GradeItem> grades = {grade("a", 95, 100, 100), grade("b", 90, 100, 30),
                                         grade("b", 60, 100, 20)};
  EXPECT_EQ(hero(classes, grades, kDefault, "").gpa_text, "3.58");  // 3.575
}

// Rows follow the order of the classes, and a class without grades still gets one, filled with
// placeholders.
TEST(GradeByClass, Rows) {
  const std::vector<ClassItem> classes = {course("none"), course("over"), course("low"),
                                          course("one")};
  // The grade with a maximum of 0 is counted but stays out of the average: 104/100 and 52/50 are
  // both 104%, so the row reads three grades and 104.0%.
  const std::vector<GradeItem> grades = {grade("over", 104, 100, 10), grade("over", 52, 50, 10),
                                         grade("over", 5, 0, 10), grade("low", 40, 100, 20),
                                         grade("one", 87.5, 100, 20)};
  const auto rows = by_class(classes, grades, kDefault, std::string("low"));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (ClassRow{"none", "Biology", "BI", "No grades yet", "\u2014", "", 0, false,
                               SubjectColor::Teal}));
  EXPECT_EQ(rows[1].count_text, "3 grades logged");
  EXPECT_EQ(rows[1].percent_text, "104.0%");
  EXPECT_EQ(rows[1].letter, "A");
  // The bar is capped at 100 while the text keeps the real 104.0%.
  EXPECT_EQ(rows[1].bar, 100);
  EXPECT_EQ(rows[2].letter, "F");
  EXPECT_EQ(rows[2].percent_text, "40.0%");
  EXPECT_EQ(rows[2].bar, 40);
  EXPECT_TRUE(rows[2].selected);
  EXPECT_FALSE(rows[1].selected);
  EXPECT_EQ(rows[3].count_text, "1 grade logged");
  EXPECT_EQ(rows[3].percent_text, "87.5%");
  EXPECT_EQ(rows[3].letter, "B+");
  for (const auto& r : by_class(classes, grades, kDefault, std::nullopt)) EXPECT_FALSE(r.selected);
}

// In binary 0.1 + 0.2 is slightly more than 0.3, so a plain 18 / (0.1 + 0.2) lands a hair below 60
// and would turn D- into F. The average has to absorb that error before the letter is looked up.
TEST(GradeByClass, SummedWeightsStayOnTheBandEdge) {
  const std::vector<ClassItem> classes = {course("c")};
  const std::vector<GradeItem> grades = {grade("c", 60, 100, 0.1), grade("c", 60, 100, 0.2)};
  const auto rows = by_class(classes, grades, kDefault, std::nullopt);
  EXPECT_EQ(rows[0].percent_text, "60.0%");
  EXPECT_EQ(rows[0].letter, "D-");
}

// The requested id is looked up among all classes, the fallback only among the current ones. The
// fallback is the first current class that has a grade, or simply the first one when none has.
TEST(GradeSelected, Choice) {
  ClassItem gone = course("gone");
  gone.deleted_at = 5;
  const ClassItem archived = course("old");
  const std::vector<ClassItem> current = {course("empty"), course("graded"), course("later")};
  std::vector<ClassItem> all = current;
  all.push_back(gone);
  all.push_back(archived);
  // The grade of "later" comes first on purpose: the order of the classes decides, not that of the
  // grades.
  const std::vector<GradeItem> grades = {grade("later", 1, 1, 1), grade("graded", 1, 1, 1)};

  // "old" is absent from the current list but not deleted, so asking for it by id still works.
  EXPECT_EQ(selected(current, all, grades, std::string("old"))->id, "old");
  // A deleted class is treated like an unknown id and leads to the fallback.
  EXPECT_EQ(selected(current, all, grades, std::string("gone"))->id, "graded");
  EXPECT_EQ(selected(current, all, grades, std::string("missing"))->id, "graded");
  EXPECT_EQ(selected(current, all, grades, std::nullopt)->id, "graded");
  EXPECT_EQ(selected(current, all, {}, std::nullopt)->id, "empty");
  // Without current classes there is no fallback, even though other classes and grades exist.
  EXPECT_FALSE(selected({}, all, grades, std::nullopt));
}

// The needed average is (goal * 100 - sum of percent * weight) / (100 - sum of weights). With 90%
// at 30 and 60% at 20 the sum is 3900, so goal 85 needs 4600 / 50 = 92. That exceeds the present
// average of 78, hence "You need". Goal 75 needs 72, which 78 already beats, hence "on track".
TEST(GradePanel, Advice) {
  const auto g = [](double score, double weight) { return grade("c", score, 100, weight); };
  struct Case {
    const char* name;
    std::vector<GradeItem> grades;
    Json goal;
    const char* advice;
  };
  // 100% at weight 50 gives 5000, more than the 4000 that goal 40 takes, so it is locked in. 88.25
  // prints as 88.3, but the shortfall is taken from the unrounded value: 1.75, printed as 1.8.
  // 53/50 is 106%, so a needed 104 still counts as on track. A goal stored as text counts as no
  // goal. Plus and minus in letters carry a backslash because the advice uses ** as markup.
  const Case cases[] = {
      {"need", {g(90, 30), g(60, 20)}, 85, "You need **92.0%** on the remaining 50% of the grade."},
      {"on track",
       {g(90, 30), g(60, 20)},
       75,
       "You're on track for C. Keep remaining work above **72.0%** to hold it (the last 50% of "
       "the grade)."},
      {"escaped letter",
       {g(90, 30), g(60, 20)},
       77,
       "You're on track for C\\+. Keep remaining work above **76.0%** to hold it (the last 50% "
       "of the grade)."},
      {"no grades", {}, 90, "You need **90.0%** on the remaining 100% of the grade."},
      {"extra credit",
       {g(80, 90)},
       95,
       "You need **230.0%** on the remaining 10% of the grade. That's above full marks, only "
       "extra credit gets you there."},
      {"on track past full marks",
       {grade("c", 53, 50, 50)},
       105,
       "You're on track for A. Keep remaining work above **104.0%** to hold it (the last 50% of "
       "the grade). That's above full marks, only extra credit gets you there."},
      {"locked in",
       {g(100, 50)},
       40,
       "Already locked in, even a zero on the remaining 50% keeps you there. \U0001F389"},
      {"short",
       {g(88.25, 100)},
       90,
       "Everything's graded, you finished at 88.3%, 1.8 points short."},
      {"met",
       {g(95, 60), g(91, 40)},
       90,
       "Everything's graded, you finished at 93.4%. Goal met. \U0001F389"},
      {"over with goal",
       {g(90, 60), g(80, 50.04)},
       90,
       "Your logged weights add up to **110%**, more than the 100% a class has. The average still "
       "works, it's scaled to fit, but there's no \u201Cremaining\u201D left to work out what you "
       "need. Tap a grade to fix its weight."},
      {"over without goal",
       {g(90, 60), g(80, 50.04)},
       nullptr,
       "Heads up: your logged weights add up to **110%**, more than the 100% a class has. Tap a "
       "grade to fix its weight."},
      {"no goal",
       {g(90, 60)},
       nullptr,
       "Pick a target and we'll work out what you still need, and fold it into your projected "
       "GPA."},
      {"goal as text",
       {g(90, 60)},
       "90",
       "Pick a target and we'll work out what you still need, and fold it into your projected "
       "GPA."},
      // Weights whose binary sum misses 100 or a clean remainder.
      {"thirds short",
       {g(90, 33.4), g(90, 33.3), g(90, 33.3)},
       95,
       "Everything's graded, you finished at 90.0%, 5.0 points short."},
      {"thirds met",
       {g(90, 33.4), g(90, 33.3), g(90, 33.3)},
       90,
       "Everything's graded, you finished at 90.0%. Goal met. \U0001F389"},
      {"clean remainder",
       {g(100, 33.33), g(100, 33.33)},
       90,
       "You're on track for A\\-. Keep remaining work above **70.0%** to hold it (the last "
       "33.34% of the grade)."},
      {"not over",
       {g(90, 0.2), g(90, 83.9), g(90, 15.9)},
       nullptr,
       "Pick a target and we'll work out what you still need, and fold it into your projected "
       "GPA."},
  };
  // In the "clean remainder" row 100 - 66.66 has to print as 33.34, and (9000 - 6666) / 33.34 is
  // about 70.006, printed as 70.0.
  for (const auto& c : cases) {
    Json extra = Json::object();
    // A null goal leaves the key out altogether; the text "90" is passed on as it is.
    if (!c.goal.is_null()) extra["goal"] = c.goal;
    const Panel p = panel(course("c", extra), c.grades, kDefault);
    EXPECT_EQ(p.advice, c.advice) << c.name;
  }
}

TEST(GradePanel, Identity) {
  const ClassItem cls = course("c", Json::object(), "Intro to Biology");
  const std::vector<GradeItem> grades = {grade("c", 90, 100, 30, "2026-02-01", "g1"),
                                         grade("c", 12, 20, 20, "2026-03-05", "g2"),
                                         grade("x", 10, 10, 10, "2026-04-01", "other")};
  const Panel p = panel(cls, grades, kDefault);
  EXPECT_EQ(p.class_id, "c");
  EXPECT_EQ(p.name, "Intro to Biology");
  // The leading "Intro to" does not count towards the initials, otherwise they would not match
  // those of plain "Biology".
  EXPECT_EQ(p.initials, "BI");
  EXPECT_EQ(p.color, SubjectColor::Teal);
  ASSERT_EQ(p.grade_lines.size(), 2u);  // the other class's grade is not listed
  // The newer grade comes first, although it was given second.
  EXPECT_EQ(p.grade_lines[0].grade_id, "g2");
  EXPECT_EQ(p.goal_chips.size(), 4u);
}

TEST(GradePanel, Texts) {
  struct Case {
    Json extra;
    const char* short_name;
    std::vector<GradeItem> grades;
    const char* detail;
    const char* letter;
    const char* points;
    const char* percent;
    const char* count;
    double bar;
  };
  // 12/20 is 60%, so the first row averages 78 and earns C+. Credits of 0 show as 1, credits
  // stored as text are not shown, and 2.5 keeps its fraction. With only a zero-maximum grade the
  // detail line says nothing is logged, while the count line still counts one result.
  const Case cases[] = {
      {{{"credits", 4}},
       "BIO",
       {grade("c", 90, 100, 30), grade("c", 12, 20, 20)},
       "78.0% average \u00B7 BIO \u00B7 4 cr",
       "C+",
       "2.3 pts",
       "78.0%",
       "Weighted average of 2 results. 4 credits.",
       78},
      {{{"credits", 0}},
       "",
       {grade("c", 40, 100, 10)},
       "40.0% average \u00B7 1 cr",
       "F",
       "0.0 pts",
       "40.0%",
       "Weighted average of 1 result. 1 credits.",
       40},
      {{{"credits", "3"}},
       "",
       {grade("c", 5, 0, 10)},
       "No grades logged yet",
       "",
       "",
       "\u2014",
       "Weighted average of 1 result.",
       0},
      {Json::object(),
       "LAB",
       {},
       "No grades logged yet \u00B7 LAB",
       "",
       "",
       "\u2014",
       "Nothing logged yet.",
       0},
      {{{"credits", 2.5}},
       "",
       {grade("c", 104, 100, 10)},
       "104.0% average \u00B7 2.5 cr",
       "A",
       "4.0 pts",
       "104.0%",
       "Weighted average of 1 result. 2.5 credits.",
       100},
  };
  for (const auto& c : cases) {
    ClassItem cls = course("c", c.extra);
    cls.short_name = c.short_name;
    const Panel p = panel(cls, c.grades, kDefault);
    // The cases have no name, so the expected detail line labels the later checks.
    EXPECT_EQ(p.detail_line, c.detail);
    EXPECT_EQ(p.letter, c.letter) << c.detail;
    EXPECT_EQ(p.points_text, c.points) << c.detail;
    EXPECT_EQ(p.percent_text, c.percent) << c.detail;
    EXPECT_EQ(p.count_line, c.count) << c.detail;
    EXPECT_EQ(p.bar, c.bar) << c.detail;
  }
}

// With the default scale the chips are the plain letters A to D. A goal that equals the cutoff of
// another band adds that band and marks it; a goal on no cutoff marks nothing.
TEST(GoalChips, Choice) {
  // Flattens the chips to one string, with a star after a selected letter, so order and selection
  // are compared together.
  const auto chips_of = [](const std::vector<GoalChip>& chips) {
    std::string out;
    for (const auto& c : chips) out += c.letter + (c.selected ? "* " : " ");
    return out;
  };
  EXPECT_EQ(chips_of(goal_chips(kDefault, false, 0)), "A B C D ");
  EXPECT_EQ(goal_chips(kDefault, false, 0)[1], (GoalChip{"B", 83, false}));
  // 90 is the cutoff of A-, which is not among the plain letters, so it joins as a fifth chip in
  // its place by cutoff.
  EXPECT_EQ(chips_of(goal_chips(kDefault, true, 90)), "A A-* B C D ");
  EXPECT_EQ(chips_of(goal_chips(kDefault, true, 83)), "A B* C D ");
  // 85 lies inside the B band but is not its cutoff, so B stays unmarked.
  EXPECT_EQ(chips_of(goal_chips(kDefault, true, 85)), "A B C D ");
  EXPECT_TRUE(goal_chips({}, true, 90).empty());

  // Scales without plain capital letters list their bands by falling cutoff, whatever order they
  // were given in.
  const std::vector<ScaleBand> digits = {{"3", 70, 2}, {"1", 90, 4}, {"2", 80, 3}};
  EXPECT_EQ(chips_of(goal_chips(digits, true, 80)), "1 2* 3 ");
  // A single plain capital is not enough to choose by letters, so "A+" and "x" are listed too.
  const std::vector<ScaleBand> one_capital = {{"A", 90, 4}, {"A+", 97, 4.3}, {"x", 50, 1}};
  EXPECT_EQ(chips_of(goal_chips(one_capital, false, 0)), "A+ A x ");
  // Long scales show the first five bands plus the one that holds the goal: 30 brings in G, while
  // F is left out.
  const std::vector<ScaleBand> many = {{"A", 90, 4},   {"B", 80, 3}, {"C", 70, 2}, {"D", 60, 1},
                                       {"E", 50, 0.5}, {"F", 40, 0}, {"G", 30, 0}};
  EXPECT_EQ(chips_of(goal_chips(many, true, 30)), "A B C D E G* ");
  const std::vector<ScaleBand> lower = {{"a", 90, 4}, {"b", 80, 3}, {"c", 70, 2},
                                        {"d", 60, 1}, {"e", 50, 0}, {"f", 40, 0}};
  EXPECT_EQ(chips_of(goal_chips(lower, true, 40)), "a b c d e f* ");
}

// Shows one line per grade, with percentages rounded to whole numbers: 17.5/20 is 87.5, printed as
// 88%.
TEST(GradeLines, Fields) {
  GradeItem late = grade("c", 17.5, 20, 12.5, "2026-11-19T10:00", "late");
  late.kind = GradeKind::Exam;
  late.title = "Midterm";
  GradeItem zero_max = grade("c", 5, 0, 10, "2026-03-01", "zero");
  // This date cannot be parsed. It sorts first because the byte 's' is greater than '2', and it is
  // shown unchanged.
  GradeItem odd = grade("c", 1, 3, 10, "soon-ish date", "odd");
  odd.kind = GradeKind::Project;
  const GradeItem first_same = grade("c", 1, 1, 1, "2026-03-01", "same1");
  const std::vector<GradeItem> grades = {zero_max, odd, late, first_same};
  const auto lines = grade_lines(grades);
  ASSERT_EQ(lines.size(), 4u);
  // Byte order of the date texts, newest first; equal dates keep their order.
  EXPECT_EQ(lines[0].grade_id, "odd");
  EXPECT_EQ(lines[1].grade_id, "late");
  EXPECT_EQ(lines[2].grade_id, "zero");
  EXPECT_EQ(lines[3].grade_id, "same1");
  EXPECT_EQ(lines[1], (GradeLine{"late", "Midterm", "Exam", "Thu, Nov 19 \u00B7 weight 12.5%",
                                 "17.5/20", "88%"}));
  EXPECT_EQ(lines[0].detail, "soon-ish date \u00B7 weight 10%");
  EXPECT_EQ(lines[0].kind_label, "Project");
  EXPECT_EQ(lines[0].percent_text, "33%");
  // A zero maximum gives 0% here, not the dash that the class average shows.
  EXPECT_EQ(lines[2].percent_text, "0%");
  EXPECT_EQ(lines[2].kind_label, "");
  EXPECT_EQ(lines[2].score_text, "5/0");
}

TEST(GradeTexts, ShortDate) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Only a real, zero-padded date at the start is rewritten; a time after it is dropped. February
  // 30 does not exist, and "2026-2-3 xx" is long enough but not padded, so both come back as they
  // were.
  const Case cases[] = {{"", ""},
                        {"2026-11", "2026-11"},
                        {"2026-11-19", "Thu, Nov 19"},
                        {"2026-11-19T10:00", "Thu, Nov 19"},
                        {"2026-03-05", "Thu, Mar 5"},
                        {"2026-02-30", "2026-02-30"},
                        {"2026-2-3 xx", "2026-2-3 xx"},
                        {"next tuesday", "next tuesday"}};
  for (const auto& c : cases) EXPECT_EQ(short_date(c.in), c.out) << c.in;
}

// Only archived, undeleted classes with at least one grade appear. Terms come in the order in
// which their first listed class appears.
TEST(PastTerms, Grouping) {
  const auto archived = [](std::string id, Json term) {
    ClassItem c = course(std::move(id), Json::object(), "Chemistry");
    c.archived = true;
    if (!term.is_null()) c.extra["term"] = std::move(term);
    return c;
  };
  ClassItem deleted = archived("deleted", "Fall 2025");
  deleted.deleted_at = 9;
  // "  Fall 2025" is trimmed and joins "Fall 2025". The number 42 and the blank text are no usable
  // names, so both classes go under "Earlier". "nogrades" has no grade, so its term "Spring" never
  // shows up.
  const std::vector<ClassItem> classes = {archived("a", "Fall 2025"),
                                          archived("num", 42),
                                          course("current"),
                                          archived("b", "  Fall 2025"),
                                          archived("nogrades", "Spring"),
                                          deleted,
                                          archived("zero", "Spring 2026"),
                                          archived("blank", " \t")};
  // Class a counts three grades, but weight 0 and maximum 0 leave only the 87.5 in its average.
  const std::vector<GradeItem> grades = {
      grade("a", 87.5, 100, 10),     grade("a", 1, 1, 0),           grade("a", 0, 0, 10),
      grade("num", 50, 100, 10),     grade("current", 90, 100, 10), grade("b", 95, 100, 10),
      grade("deleted", 90, 100, 10), grade("zero", 90, 100, 0),     grade("blank", 73, 100, 5)};
  const auto terms = past_terms(classes, grades, kDefault);
  ASSERT_EQ(terms.size(), 3u);
  EXPECT_EQ(terms[0].term_name, "Fall 2025");
  EXPECT_EQ(terms[0].gpa_text, "3.65 GPA");  // B+ 3.3 and A 4.0
  ASSERT_EQ(terms[0].rows.size(), 2u);
  EXPECT_EQ(terms[0].rows[0], (PastTermRow{"a", "Chemistry", "CH", "3 grades \u00B7 87.5%", "B+",
                                           SubjectColor::Teal}));
  EXPECT_EQ(terms[0].rows[1].class_id, "b");
  EXPECT_EQ(terms[1].term_name, "Earlier");
  ASSERT_EQ(terms[1].rows.size(), 2u);
  EXPECT_EQ(terms[1].rows[0].letter, "F");
  EXPECT_EQ(terms[1].rows[1].class_id, "blank");
  EXPECT_EQ(terms[1].gpa_text, "1.00 GPA");  // F 0 and C 2.0
  EXPECT_EQ(terms[2].term_name, "Spring 2026");
  // The only grade has weight 0, so there is no average: the class is still listed, with a dash
  // for letter and GPA and no percentage in its detail.
  EXPECT_EQ(terms[2].gpa_text, "-");
  EXPECT_EQ(terms[2].rows[0].detail, "1 grade");
  EXPECT_EQ(terms[2].rows[0].letter, "-");

  EXPECT_TRUE(past_terms(classes, {}, kDefault).empty());
  EXPECT_TRUE(past_terms({}, grades, kDefault).empty());
}

// with_goal returns a changed copy and leaves the other extra keys alone. The goal is stored as a
// floating-point number even when given as 90.
TEST(WithGoal, SetsOrRemoves) {
  const ClassItem cls = course("c", {{"credits", 3}, {"goal", 80}});
  ClassItem set = with_goal(cls, 90);
  EXPECT_TRUE(set.extra["goal"].is_number_float());
  EXPECT_EQ(set.extra["goal"].get<double>(), 90);
  EXPECT_EQ(set.extra["credits"], 3);
  EXPECT_EQ(class_goal(set), 90);

  // NaN has no JSON form, so the key stays with a null value, which class_goal reads as no goal.
  const ClassItem nan = with_goal(cls, std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(nan.extra["goal"].is_null());
  EXPECT_FALSE(class_goal(nan));

  ClassItem removed = with_goal(cls, std::nullopt);
  EXPECT_FALSE(removed.extra.contains("goal"));
  removed.extra["goal"] = 80;
  // Putting the old goal back must give the original class, which shows that removal touched
  // nothing else.
  EXPECT_EQ(removed, cls);
}

}  // namespace grade_view_test
