/*
 * Checks the path from single grades to a grade point average. Grades are tallied into a weighted
 * percentage per class, the percentage picks a band from a scale, and the band's points are
 * averaged by credits. The scale is either built in or read from the profile's own bands, which
 * are normalized first. A separate set of tests covers the messages for bands still being typed,
 * where the values are text. Results that cannot be worked out are empty, not zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "domain/grades/gpa.hpp"

namespace gpa_test {

using namespace quillmark::domain;

// Every ordered comparison with NaN is false, so it reaches no band's minimum; BandFor relies on
// that.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

GradeItem grade(std::string class_id, double score, double max, double weight) {
  GradeItem g;
  // The id is built before class_id is moved from on the next line; the other order could read an
  // emptied string. It leaves out max, so grades that differ only there share an id.
  g.id = "g-" + class_id + "-" + std::to_string(score) + "-" + std::to_string(weight);
  g.class_id = std::move(class_id);
  g.score = score;
  g.max = max;
  g.weight = weight;
  return g;
}

// Credits and goal have no fields of their own in these tests; they are passed through extra, as
// the class functions read them.
ClassItem course(std::string id, Json extra = Json::object()) {
  ClassItem c;
  c.id = id;
  c.name = "Class " + id;
  c.extra = std::move(extra);
  return c;
}

std::vector<std::string> letters(const std::vector<ScaleBand>& bands) {
  std::vector<std::string> out;
  for (const auto& b : bands) out.push_back(b.letter);
  return out;
}

// Takes Json for each member so that tests can pass wrong types as easily as valid ones.
Json band(Json letter, Json min, Json points) {
  return Json{
      {"letter", std::move(letter)}, {"min", std::move(min)}, {"points", std::move(points)}};
}

TEST(BandFor, DefaultScale) {
  const auto scale = default_scale();
  struct Case {
    double pct;
    const char* letter;
  };
  // Minimums are inclusive and exact: 93 earns an A, 92.99 an A-. There is no upper bound, so 104
  // is still an A, while anything under 60 has no band. A null letter in the table means that no
  // band is expected.
  const Case cases[] = {{93, "A"},        {92.99, "A-"}, {90, "A-"},      {87, "B+"},   {60, "D-"},
                        {59.99, nullptr}, {104, "A"},    {kNaN, nullptr}, {-5, nullptr}};
  for (const auto& c : cases) {
    const auto b = band_for(scale, c.pct);
    if (c.letter == nullptr) {
      EXPECT_FALSE(b) << c.pct;
    } else {
      ASSERT_TRUE(b) << c.pct;
      EXPECT_EQ(b->letter, c.letter) << c.pct;
    }
  }
  EXPECT_FALSE(band_for({}, 95));
}

TEST(BandFor, UnsortedAndEqualMinimums) {
  // The lowest band comes first on purpose: taking the first minimum reached would give Z for 85.
  // The highest minimum reached wins, and of two equal ones the band listed first, so X beats Y.
  const std::vector<ScaleBand> bands = {{"Z", 50, 1}, {"X", 80, 4}, {"Y", 80, 3}};
  for (double pct : {80.0, 85.0, 100.0}) EXPECT_EQ(band_for(bands, pct)->letter, "X") << pct;
  EXPECT_EQ(band_for(bands, 79.9)->letter, "Z");
}

TEST(BuiltInScales, Bands) {
  const auto d = default_scale();
  ASSERT_EQ(d.size(), 11u);
  EXPECT_EQ(letters(d), (std::vector<std::string>{"A", "A-", "B+", "B", "B-", "C+", "C", "C-", "D+",
                                                  "D", "D-"}));
  EXPECT_EQ(d[1], (ScaleBand{"A-", 90, 3.7}));
  EXPECT_EQ(d.back(), (ScaleBand{"D-", 60, 0.7}));
  EXPECT_EQ(simple_scale(),
            (std::vector<ScaleBand>{{"A", 90, 4}, {"B", 80, 3}, {"C", 70, 2}, {"D", 60, 1}}));
}

TEST(ScaleChoice, ReadFromProfile) {
  struct Case {
    Json value;
    ScaleId id;
  };
  // Names match by exact case, and anything unknown or not text means the standard scale.
  const Case cases[] = {{"simple", ScaleId::Simple},   {"custom", ScaleId::Custom},
                        {"Simple", ScaleId::Standard}, {"standard", ScaleId::Standard},
                        {3, ScaleId::Standard},        {nullptr, ScaleId::Standard}};
  for (const auto& c : cases) {
    Profile p;
    p.extra["gradeScale"] = c.value;
    EXPECT_EQ(scale_id(p), c.id) << c.value.dump();
  }
  EXPECT_EQ(scale_id(Profile{}), ScaleId::Standard);
  EXPECT_EQ(text(ScaleId::Standard), "standard");
}

TEST(ScaleChoice, ResolveFallsBackToDefault) {
  Profile p;
  p.extra["gradeScale"] = "simple";
  EXPECT_EQ(resolve_scale(p), simple_scale());
  p.extra["gradeScale"] = "custom";
  EXPECT_EQ(resolve_scale(p), default_scale());  // no customScale
  p.extra["customScale"] = Json::array({band("P", 50, 1)});
  EXPECT_EQ(resolve_scale(p), (std::vector<ScaleBand>{{"P", 50, 1}}));
  // A minimum of 150 is out of range, which leaves the custom scale without a band, so the default
  // takes over.
  p.extra["customScale"] = Json::array({band("P", 150, 1)});
  EXPECT_EQ(resolve_scale(p), default_scale());
  p.extra["gradeScale"] = "standard";
  // A valid custom scale is used only while gradeScale says "custom"; stored beside another choice
  // it has no effect.
  p.extra["customScale"] = Json::array({band("P", 50, 1)});
  EXPECT_EQ(resolve_scale(p), default_scale());
}

TEST(NormalizeScale, NoBands) {
  for (const char* json :
       {"{}", "\"A\"", "null", "[]", "[1, \"x\", null]", R"([{"letter":"","min":90,"points":4}])",
        R"([{"letter":"A","min":90}])", R"([{"letter":"A","min":[],"points":4}])"}) {
    // The result is empty rather than a list of no bands, which lets a caller fall back to another
    // scale.
    EXPECT_FALSE(normalize_scale(Json::parse(json))) << json;
  }
}

TEST(NormalizeScale, FieldRules) {
  struct Case {
    Json element;
    ScaleBand expected;
  };
  // Minimums round to one decimal and points to two. Letters are trimmed, then cut to six UTF-16
  // units: each of the four mathematical letters takes two units, so three remain. Numbers may
  // also come as null (0), true (1) or text, hexadecimal included, so "0x2" gives 2.
  const Case cases[] = {
      {band("A", "89.96", 4), {"A", 90, 4}},
      {band("B", 80, 3.666), {"B", 80, 3.67}},
      {band("  B+\u00A0", 87, 3.3), {"B+", 87, 3.3}},
      {band("\uFEFFC", 73, 2), {"C", 73, 2}},
      {band("ABCDEFG", 50, 1), {"ABCDEF", 50, 1}},
      {band("\U0001D400\U0001D401\U0001D402\U0001D403", 50, 1),
       {"\U0001D400\U0001D401\U0001D402", 50, 1}},
      {band("N", nullptr, true), {"N", 0, 1}},
      {band("T", true, "0x2"), {"T", 1, 2}},
      {band("R", 99.96, 9.999), {"R", 100, 10}},
      {band("S", 0.05, 0.005), {"S", 0.1, 0.01}},
  };
  for (const auto& c : cases) {
    const auto bands = normalize_scale(Json::array({c.element}));
    ASSERT_TRUE(bands) << c.element.dump();
    ASSERT_EQ(bands->size(), 1u);
    EXPECT_EQ(bands->front().letter, c.expected.letter) << c.element.dump();
    EXPECT_DOUBLE_EQ(bands->front().min, c.expected.min) << c.element.dump();
    EXPECT_DOUBLE_EQ(bands->front().points, c.expected.points) << c.element.dump();
  }
  // Range checks see the typed value, not the rounded one.
  for (const Json& bad :
       {band("A", 100.04, 4), band("A", -0.04, 4), band("A", 90, 10.004), band("A", 90, -0.001),
        band("A", Json::array(), 4), band("A", "ninety", 4), band(7, 90, 4)}) {
    // 100.04 would round to a valid 100 and -0.04 to zero, yet both are refused. A letter must be
    // text, and a number is not converted.
    EXPECT_FALSE(normalize_scale(Json::array({bad}))) << bad.dump();
  }
}

TEST(NormalizeScale, FirstLetterWinsAmongValidBands) {
  const auto bands = normalize_scale(Json::array({
      band("A", 120, 4),                             // invalid: does not claim the letter
      band("a", 93, 4), band("A", 90, 3.7),          // same letter, lower-cased
      band("abcdefX", 80, 3),                        // cut to abcdef
      band("ABCDEFY", 70, 2),                        // cut to ABCDEF: same letter as the one above
      band("\u00C9", 60, 1), band("\u00E9", 50, 1),  // É lower-cases to é
  }));
  ASSERT_TRUE(bands);
  // Case is folded only for the comparison: the surviving band keeps its own spelling, so "a"
  // stays lower-case and É stays upper-case.
  EXPECT_EQ(letters(*bands), (std::vector<std::string>{"a", "abcdef", "\u00C9"}));
}

TEST(NormalizeScale, KeepsSixteenValidBandsThenSorts) {
  Json doc = Json::array();
  doc.push_back(band("bad", 500, 1));  // skipped bands do not count toward the limit
  doc.push_back(42);
  // The minimums rise from 0 to 95 in steps of 5. The limit applies in document order before
  // sorting, so L0 to L15 stay and L16 to L19 are dropped although their minimums are the highest.
  // After the sort L15 leads with 15 × 5 = 75.
  for (int i = 0; i < 20; ++i) doc.push_back(band("L" + std::to_string(i), i * 5, 1));
  const auto bands = normalize_scale(doc);
  ASSERT_TRUE(bands);
  ASSERT_EQ(bands->size(), kMaxScaleBands);
  EXPECT_EQ(bands->front().letter, "L15");
  EXPECT_EQ(bands->front().min, 75);
  EXPECT_EQ(bands->back().letter, "L0");
}

TEST(NormalizeScale, StableSortOnEqualMinimums) {
  const auto bands =
      normalize_scale(Json::array({band("X", 80, 3), band("Top", 95, 4), band("Y", 80.04, 2)}));
  ASSERT_TRUE(bands);
  // 80.04 rounds to 80, then ties keep document order.
  EXPECT_EQ(letters(*bands), (std::vector<std::string>{"Top", "X", "Y"}));
}

TEST(RoundHalfUp, Digits) {
  EXPECT_EQ(round_half_up(89.96, 1), 90);
  EXPECT_EQ(round_half_up(3.666, 2), 3.67);
  EXPECT_EQ(round_half_up(33.35, 1), 33.4);
  EXPECT_EQ(round_half_up(110.04, 1), 110);
  // EXPECT_EQ compares doubles exactly, so settled has to return the very double the decimal
  // literal stands for, not merely one close to it.
  EXPECT_EQ(settled(33.4 + 33.3 + 33.3), 100);
  EXPECT_EQ(settled(0.1 + 0.2), 0.3);
  EXPECT_EQ(settled(100 - (33.33 + 33.33)), 33.34);
  EXPECT_EQ(settled(12.345678), 12.345678);  // typed precision survives
}

TEST(ClassPercentage, WeightedAndCounted) {
  // 90/100 of weight 30 earns 27 and 12/20 of weight 20 earns 12, so 39 of 50 gives 78%. The
  // grades with a maximum of 0 or a weight of 0 belong to the class but are not counted, hence
  // four grades and two counted; a zero maximum would otherwise be a division by zero.
  const std::vector<GradeItem> grades = {grade("c", 90, 100, 30), grade("c", 12, 20, 20),
                                         grade("c", 5, 0, 50), grade("c", 0, 100, 0),
                                         grade("other", 0, 100, 100)};
  const auto t = tally_class("c", grades);
  EXPECT_EQ(t.grades, 4u);
  EXPECT_EQ(t.counted, 2u);
  EXPECT_EQ(t.weight, 50);
  EXPECT_EQ(t.earned, 39);
  ASSERT_TRUE(t.percentage);
  EXPECT_DOUBLE_EQ(*t.percentage, 78);

  EXPECT_EQ(*tally_class("c", std::vector{grade("c", 17, 20, 3)}).percentage, 85);
  // Extra credit is not capped at 100.
  EXPECT_EQ(*tally_class("c", std::vector{grade("c", 110, 100, 10)}).percentage, 110);
  const auto only_zero = tally_class("c", std::vector{grade("c", 90, 100, 0)});
  EXPECT_EQ(only_zero.grades, 1u);
  // With no weight to divide by there is no percentage; a 0 here would wrongly pull down the
  // overall average.
  EXPECT_FALSE(only_zero.percentage);
}

TEST(ClassPercentage, WeightSumsDoNotDriftAcrossABandEdge) {
  // 0.1 + 0.2 is not 0.3 in binary: without settling, 60% reads as 59.999999999999986.
  const std::vector<GradeItem> grades = {grade("c", 60, 100, 0.1), grade("c", 60, 100, 0.2)};
  // The exact 60 matters because the lowest band starts there: a hair less would turn a D- into no
  // band at all.
  const auto t = tally_class("c", grades);
  EXPECT_EQ(*t.percentage, 60);
  const auto earned = band_for(default_scale(), *t.percentage);
  ASSERT_TRUE(earned);
  EXPECT_EQ(earned->letter, "D-");
  const std::vector<GradeItem> thirds = {grade("c", 90, 100, 33.4), grade("c", 90, 100, 33.3),
                                         grade("c", 90, 100, 33.3)};
  EXPECT_EQ(tally_class("c", thirds).weight, 100);
  EXPECT_EQ(*tally_class("c", thirds).percentage, 90);
}

TEST(ClassFields, CreditsAndGoal) {
  struct Case {
    Json extra;
    double credits;
    bool has_number;
    std::optional<double> goal;
  };
  // Missing, textual, zero and negative credits all weigh 1, so no class drops out of the average
  // or counts against it. has_credits_number only asks whether a number is stored, so it is true
  // for 0 and -2. A goal must be a number above 0.
  const Case cases[] = {
      {Json::object(), 1, false, std::nullopt},
      {{{"credits", 3}, {"goal", 90}}, 3, true, 90},
      {{{"credits", 4.5}, {"goal", 87.5}}, 4.5, true, 87.5},
      {{{"credits", "3"}, {"goal", "90"}}, 1, false, std::nullopt},
      {{{"credits", 0}, {"goal", 0}}, 1, true, std::nullopt},
      {{{"credits", -2}, {"goal", -1}}, 1, true, std::nullopt},
      {{{"credits", nullptr}, {"goal", nullptr}}, 1, false, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto cls = course("c", c.extra);
    EXPECT_EQ(class_credits(cls), c.credits) << c.extra.dump();
    EXPECT_EQ(has_credits_number(cls), c.has_number) << c.extra.dump();
    EXPECT_EQ(class_goal(cls), c.goal) << c.extra.dump();
  }
}

TEST(OverallGpa, CreditWeightedBandPoints) {
  const std::vector<ClassItem> classes = {course("a", {{"credits", 3}}), course("b"),
                                          course("none")};
  std::vector<GradeItem> grades = {grade("a", 95, 100, 100), grade("b", 90, 100, 30),
                                   grade("b", 60, 100, 20)};
  const auto scale = default_scale();
  // Class a has 95% for 4.0 points at 3 credits. Class b has (27 + 12) / 50 = 78% for 2.3 points
  // at the default 1 credit. "none" has no grades yet and is left out, which makes (12 + 2.3) / 4.
  EXPECT_DOUBLE_EQ(*overall_gpa(classes, grades, scale), (4.0 * 3 + 2.3 * 1) / 4);

  // Below every band: the credits count, the points are 0.
  grades.push_back(grade("none", 50, 100, 10));
  // At 50% the class now has a percentage, so the divisor grows from 4 to 5 while the sum stays at
  // 14.3. Falling below every band is not the same as having no grades.
  EXPECT_DOUBLE_EQ(*overall_gpa(classes, grades, scale), (4.0 * 3 + 2.3) / 5);

  // Credits as text count as 1.
  const std::vector<ClassItem> text_credits = {course("a", {{"credits", "3"}}), course("b")};
  EXPECT_DOUBLE_EQ(*overall_gpa(text_credits, grades, scale), (4.0 + 2.3) / 2);

  EXPECT_FALSE(overall_gpa(classes, {}, scale));
  // Grades but no class with a percentage.
  EXPECT_FALSE(overall_gpa(classes, std::vector{grade("a", 90, 100, 0)}, scale));
  EXPECT_FALSE(overall_gpa({}, grades, scale));

  // A class listed twice counts twice; a grade of a class not listed counts nowhere.
  const std::vector<ClassItem> twice = {course("a"), course("b"), course("a")};
  const std::vector<GradeItem> with_gone = {grade("a", 95, 100, 100), grade("gone", 10, 100, 50),
                                            grade("b", 90, 100, 30), grade("b", 60, 100, 20)};
  EXPECT_DOUBLE_EQ(*overall_gpa(twice, with_gone, scale), (4.0 + 2.3 + 4.0) / 3);
}

TEST(ProjectedGpa, GoalsReplacePercentages) {
  const auto scale = default_scale();
  const std::vector<GradeItem> grades = {grade("a", 80, 100, 50), grade("b", 95, 100, 50)};
  const std::vector<ClassItem> no_goals = {course("a"), course("b")};
  EXPECT_TRUE(overall_gpa(no_goals, grades, scale));
  // Without a single goal there is nothing to project, even though the present average exists.
  EXPECT_FALSE(projected_gpa(no_goals, grades, scale));

  const std::vector<ClassItem> goals = {course("a", {{"goal", 90}, {"credits", 2}}), course("b"),
                                        course("new", {{"goal", 93}}), course("empty")};
  // a: goal 90 (A-, 3.7) × 2; b: 95% (A, 4.0); new: goal 93 without grades (A, 4.0).
  EXPECT_DOUBLE_EQ(*projected_gpa(goals, grades, scale), (3.7 * 2 + 4.0 + 4.0) / 4);

  const std::vector<ClassItem> text_goal = {course("a", {{"goal", "90"}})};
  EXPECT_FALSE(projected_gpa(text_goal, grades, scale));
}

TEST(ScaleIssues, MessagesInOrder) {
  const std::vector<BandDraft> rows = {{"A", "93", "4"}, {"a", "93", "4.5"}, {"", "120", "11"}};
  // Row problems come first, in row order and within a row as letter, minimum, points. Repeated
  // letters follow, then repeated minimums. "A" and "a" are the same letter, and the message shows
  // the upper-case form.
  EXPECT_EQ(scale_issues(rows), (std::vector<std::string>{
                                    "Row 3 has no letter.",
                                    "Row 3: the minimum must be between 0 and 100.",
                                    "Row 3: points must be between 0 and 10.",
                                    "\"A\" appears more than once.",
                                    "Two bands both start at 93%, only the first will ever match.",
                                }));
  EXPECT_TRUE(scale_issues({}).empty());
}

TEST(ScaleIssues, RowChecks) {
  struct Case {
    BandDraft row;
    std::vector<std::string> issues;
  };
  // The draft's numbers are text and are parsed by the check: "0x5A" is 90, a valid minimum, so
  // only the points of 10.01 are reported. Both ends of each range are allowed.
  const Case cases[] = {
      {{"A", "93", "4"}, {}},
      {{" \uFEFF", "0", "0"}, {"Row 1 has no letter."}},
      {{"A", "", "  "}, {}},  // blank numbers read as 0
      {{"A", "abc", "4"}, {"Row 1: the minimum must be between 0 and 100."}},
      {{"A", "-1", "4"}, {"Row 1: the minimum must be between 0 and 100."}},
      {{"A", "Infinity", "4"}, {"Row 1: the minimum must be between 0 and 100."}},
      {{"A", "100", "10"}, {}},
      {{"A", "0x5A", "10.01"}, {"Row 1: points must be between 0 and 10."}},
      {{"TOOLONGLETTER", "50", "1"}, {}},  // letters are cut when read back, not here
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scale_issues(std::vector{c.row}), c.issues) << c.row.letter << "|" << c.row.min;
  }
}

TEST(ScaleIssues, RepeatsReportedOnceInFirstOrder) {
  const std::vector<BandDraft> rows = {
      {"b+", "87.5", "3"},  {"\u00DF", "80", "3"}, {" B+ ", "87.50", "3"}, {"B+", "87.5", "3"},
      {"\u00DF", "x", "3"}, {"", "60", "1"},       {"", "60", "1"}};
  // Letters are trimmed and upper-cased before comparison, so three spellings of B+ make one
  // message and ß appears as SS. Minimums compare as numbers, making "87.50" equal to "87.5". Rows
  // 6 and 7 have no letter to repeat, but their equal minimums still count.
  EXPECT_EQ(scale_issues(rows),
            (std::vector<std::string>{
                "Row 5: the minimum must be between 0 and 100.",
                "Row 6 has no letter.",
                "Row 7 has no letter.",
                "\"B+\" appears more than once.",
                "\"SS\" appears more than once.",
                "Two bands both start at 87.5%, only the first will ever match.",
                "Two bands both start at 60%, only the first will ever match.",
            }));
}

TEST(ScaleIssues, SixteenBandLimit) {
  std::vector<BandDraft> rows;
  // Letters and minimums all differ, so the limit is the only thing that can be reported.
  for (int i = 0; i < 17; ++i) rows.push_back({"L" + std::to_string(i), std::to_string(i), "1"});
  EXPECT_EQ(scale_issues(rows), std::vector<std::string>{"A scale can hold at most 16 bands."});
  rows.pop_back();
  EXPECT_TRUE(scale_issues(rows).empty());
}

// Each problem names the fields it is about, so that the field can carry it.
TEST(ScaleIssues, PlacedOnTheirFields) {
  const std::vector<BandDraft> rows = {
      {"A", "93", "4"}, {"a", "93", "4.5"}, {"", "120", "11"}, {"B", "80", "3"}, {"a", "1", "1"}};
  using F = BandField;
  // Row indices start at 0 while the messages count from 1, so row 3 carries index 2. The last row
  // shares its letter with the first two but not their minimum, which is why the letter issue
  // lists 0, 1 and 4 and the minimum issue only 0 and 1.
  EXPECT_EQ(placed_scale_issues(rows),
            (std::vector<ScaleIssue>{
                {"Row 3 has no letter.", F::Letter, {2}},
                {"Row 3: the minimum must be between 0 and 100.", F::Min, {2}},
                {"Row 3: points must be between 0 and 10.", F::Points, {2}},
                {"\"A\" appears more than once.", F::Letter, {0, 1, 4}},
                {"Two bands both start at 93%, only the first will ever match.", F::Min, {0, 1}},
            }));
  std::vector<BandDraft> many;
  for (int i = 0; i < 17; ++i) many.push_back({"L" + std::to_string(i), std::to_string(i), "1"});
  const auto limit = placed_scale_issues(many);
  ASSERT_EQ(limit.size(), 1U);
  // Too many bands is a problem of the whole scale, so no single row is named.
  EXPECT_TRUE(limit[0].rows.empty());
}

TEST(BandDraftJson, TextsStayTexts) {
  const BandDraft d{"A-", "90", "3.7"};
  // The numbers stay in quotes because a draft holds what was typed, which need not be a valid
  // number yet.
  EXPECT_EQ(d.to_json().dump(), R"({"letter":"A-","min":"90","points":"3.7"})");
}

}  // namespace gpa_test
