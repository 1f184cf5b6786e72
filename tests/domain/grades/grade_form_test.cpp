/*
 * Covers the grade form from draft to saved item, and the editor for a custom letter scale. A
 * draft holds its fields as text: it is filled blank or from a grade, checked by can_save, turned
 * into a grade by build and reset by next_after_save for the next entry. The weight helpers work
 * out how much of a class is already used and word that for the user. The scale editor likewise
 * keeps rows as typed, and they become sorted, rounded bands when saved. The last tests settle
 * what happens when the stored scale has changed while an edit was open.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/grades/grade_form.hpp"

namespace grade_form_test {

using namespace quillmark::domain;
using namespace quillmark::domain::grade_form;

ClassItem course(std::string id) {
  ClassItem c;
  c.id = std::move(id);
  c.name = "Biology";
  return c;
}

// The default max matters: a grade with a max of 0 doesn't count toward the used weight, so a test
// has to ask for that case.
GradeItem grade(std::string id, std::string class_id, double weight, std::string date = "",
                double max = 100) {
  GradeItem g;
  g.id = std::move(id);
  g.class_id = std::move(class_id);
  g.weight = weight;
  g.max = max;
  g.date = std::move(date);
  return g;
}

// The class ids a draft may refer to in these tests. "gone" is deliberately not among them.
const std::vector<ClassItem> kClasses = {course("bio"), course("chem")};

// A draft that passes can_save as it stands. Each case then changes one field, so a failure can be
// traced to that field alone.
GradeDraft ready() {
  GradeDraft d = GradeDraft::blank("bio", make_date(2026, 3, 5));
  d.title = "Quiz 1";
  d.score = "17";
  d.max = "20";
  d.weight = "15";
  return d;
}

TEST(GradeDraftFill, BlankAndFromGrade) {
  const GradeDraft blank = GradeDraft::blank("bio", make_date(2026, 3, 5));
  // The positional order is class id, title, score, max, weight, date, kind. The score starts
  // empty rather than at 0, so a blank draft can't be saved by accident.
  EXPECT_EQ(blank, (GradeDraft{"bio", "", "", "100", "20", "2026-03-05", GradeKind::Assignment}));

  GradeItem g = grade("g1", "chem", 12.5, "2026-02-01");
  g.title = "Lab";
  g.score = 17.25;
  g.kind = std::nullopt;
  EXPECT_EQ(GradeDraft::from_grade(g),
            (GradeDraft{"chem", "Lab", "17.25", "100", "12.5", "2026-02-01", std::nullopt}));
  // A whole weight prints without a decimal part, so the text is "20" and not "20.0".
  g.weight = 20;
  EXPECT_EQ(GradeDraft::from_grade(g).weight, "20");
}

TEST(GradeDraftKind, TapsAndRename) {
  GradeDraft d = GradeDraft::blank("bio", make_date(2026, 3, 5));
  // The blank draft already has Assignment selected, so this tap deselects it and fills in no
  // title.
  d.tap_kind(GradeKind::Assignment, true);
  EXPECT_EQ(d.kind, std::nullopt);
  EXPECT_EQ(d.title, "");
  // Selecting a kind writes its label into the title when the title is empty or is itself a label.
  // That is why "Exam" gives way to "Quiz" below.
  d.tap_kind(GradeKind::Exam, true);
  EXPECT_EQ(d.kind, GradeKind::Exam);
  EXPECT_EQ(d.title, "Exam");
  d.tap_kind(GradeKind::Quiz, true);
  EXPECT_EQ(d.title, "Quiz");
  d.tap_kind(GradeKind::Quiz, true);  // deselect: the title stays
  EXPECT_EQ(d.kind, std::nullopt);
  EXPECT_EQ(d.title, "Quiz");
  // The comparison with the labels ignores surrounding blanks, the byte order mark included. This
  // title counts as the label "Project" and is replaced, even though no kind is selected at this
  // point.
  d.title = " \uFEFFProject ";
  d.tap_kind(GradeKind::Assignment, true);
  EXPECT_EQ(d.title, "Assignment");

  // A title that is not a label is the user's own, and no kind may overwrite it.
  d.title = "Midterm 1";
  for (GradeKind k : kGradeKinds) {
    d.tap_kind(k, true);
    EXPECT_EQ(d.title, "Midterm 1");
  }
  d.title = "quiz";  // labels match case-sensitively
  d.tap_kind(GradeKind::Project, true);
  EXPECT_EQ(d.title, "quiz");

  d.title = "";
  // With false as the second argument the kind changes but the title is left alone, even when it
  // is empty.
  d.tap_kind(GradeKind::Exam, false);
  EXPECT_EQ(d.kind, GradeKind::Exam);
  EXPECT_EQ(d.title, "");
}

TEST(GradeDraftCheck, CanSave) {
  struct Case {
    const char* name;
    void (*edit)(GradeDraft&);
    bool ok;
  };
  // Bounds to keep in mind: the score may be 0 and may exceed max, and "-0" passes because it
  // equals 0. The max must be finite and above 0. The weight must be above 0 and at most 100, so
  // 100 passes and 100.5 fails. Hex text is a valid number, so "0x14" is a weight of 20. A date
  // may have blanks around it, but must be a real day with a two-digit month and day.
  const Case cases[] = {
      {"ready", [](GradeDraft&) {}, true},
      {"unknown class", [](GradeDraft& d) { d.class_id = "gone"; }, false},
      {"no class", [](GradeDraft& d) { d.class_id = ""; }, false},
      {"blank title", [](GradeDraft& d) { d.title = " \t "; }, false},
      {"negative score", [](GradeDraft& d) { d.score = "-1"; }, false},
      {"score -0", [](GradeDraft& d) { d.score = "-0"; }, true},
      {"score 0", [](GradeDraft& d) { d.score = "0"; }, true},
      // A blank score is no score: it never saves as 0.
      {"empty score", [](GradeDraft& d) { d.score = ""; }, false},
      {"blank score", [](GradeDraft& d) { d.score = " \u00A0\t"; }, false},
      {"score above max", [](GradeDraft& d) { d.score = "25"; }, true},
      {"score text", [](GradeDraft& d) { d.score = "A"; }, false},
      {"max 0", [](GradeDraft& d) { d.max = "0"; }, false},
      {"max infinite", [](GradeDraft& d) { d.max = "Infinity"; }, false},
      {"weight 0", [](GradeDraft& d) { d.weight = "0"; }, false},
      {"weight 100.5", [](GradeDraft& d) { d.weight = "100.5"; }, false},
      {"weight text", [](GradeDraft& d) { d.weight = "lots"; }, false},
      {"weight 100", [](GradeDraft& d) { d.weight = "100"; }, true},
      {"weight hex", [](GradeDraft& d) { d.weight = "0x14"; }, true},
      {"short date", [](GradeDraft& d) { d.date = "2026-2-3"; }, false},
      {"no such day", [](GradeDraft& d) { d.date = "2026-02-30"; }, false},
      {"date with time", [](GradeDraft& d) { d.date = "2026-02-03T10:00"; }, false},
      {"spaced date", [](GradeDraft& d) { d.date = " 2026-02-03 "; }, true},
  };
  for (const auto& c : cases) {
    GradeDraft d = ready();
    c.edit(d);
    EXPECT_EQ(d.can_save(kClasses), c.ok) << c.name;
    // build must refuse exactly the drafts that can_save refuses, so the two are checked side by
    // side on each case.
    EXPECT_EQ(d.build(kClasses, "new").has_value(), c.ok) << c.name;
  }
}

TEST(GradeDraftBuild, NewAndEdited) {
  // Title and date are stored trimmed, and the weight is stored as the number 20 that its hex text
  // stands for.
  GradeDraft d = ready();
  d.title = "  Quiz 1 ";
  d.date = " 2026-03-05\n";
  d.weight = "0x14";
  d.kind = GradeKind::Quiz;
  const auto made = d.build(kClasses, "id-new");
  ASSERT_TRUE(made);
  GradeItem expected;
  expected.id = "id-new";
  expected.class_id = "bio";
  expected.title = "Quiz 1";
  expected.score = 17;
  expected.max = 20;
  expected.weight = 20;
  expected.date = "2026-03-05";
  expected.kind = GradeKind::Quiz;
  EXPECT_EQ(*made, expected);

  // When an existing grade is passed, its id, task_id and deleted_at survive and the id argument
  // is ignored. The draft's fields replace the rest, and a cleared kind clears the stored one.
  GradeItem old = grade("g7", "bio", 10, "2026-01-01");
  old.task_id = "task-3";
  old.deleted_at = 77;
  d.class_id = "chem";
  d.kind = std::nullopt;
  const auto edited = d.build(kClasses, "unused", &old);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->id, "g7");
  EXPECT_EQ(edited->task_id, "task-3");
  EXPECT_EQ(edited->deleted_at, 77);
  EXPECT_EQ(edited->class_id, "chem");
  EXPECT_EQ(edited->kind, std::nullopt);
  EXPECT_EQ(edited->weight, 20);
}

TEST(GradeDraftNext, WeightLeft) {
  struct Case {
    double free;
    const char* weight;
    const char* next;
  };
  // The next weight is what the save leaves over, free minus weight, capped at 20. With 30 free,
  // saving 20 leaves 10, while saving 5 leaves 25 and gives 20. When nothing is left, or less than
  // nothing, the draft goes back to 20 instead of offering a weight that can't be saved.
  const Case cases[] = {
      {30, "20", "10"},
      {30, "5", "20"},
      {10, "10", "20"},
      {12.5, "0", "12.5"},
      {0, "20", "20"},
      {19.9, "0", "19.9"},
      // 100 - 73.3 is 26.700000000000003 in binary: the next weight is still 6.7.
      {100 - (40 + 33.3), "20", "6.7"},
  };
  for (const auto& c : cases) {
    GradeDraft d = ready();
    d.kind = GradeKind::Exam;
    d.weight = c.weight;
    d.next_after_save(c.free);
    EXPECT_EQ(d.weight, c.next) << c.free << " " << c.weight;
    // Title and score are cleared and max returns to 100 from the 20 in the draft. Class, date and
    // kind carry over, so several grades can be entered in a row.
    EXPECT_EQ(d.title, "");
    EXPECT_EQ(d.score, "");
    EXPECT_EQ(d.max, "100");
    EXPECT_EQ(d.class_id, "bio");
    EXPECT_EQ(d.date, "2026-03-05");
    EXPECT_EQ(d.kind, GradeKind::Exam);
  }
}

TEST(GradeFormClass, StartingClass) {
  // Grades 1 and 3 share the latest date but belong to different classes. The later one in the
  // list wins, so the fallback is bio and not chem.
  std::vector<GradeItem> grades = {grade("1", "chem", 10, "2026-03-01"),
                                   grade("2", "bio", 10, "2026-02-01"),
                                   grade("3", "bio", 10, "2026-03-01")};
  EXPECT_EQ(starting_class(kClasses, std::string("chem"), grades), "chem");
  EXPECT_EQ(starting_class(kClasses, std::string("gone"), grades), "bio");  // last of equal dates
  EXPECT_EQ(starting_class(kClasses, std::nullopt, grades), "bio");
  // The newest grade now belongs to a class that isn't in the list. The result is empty; the
  // search does not move on to the next newest grade.
  grades.push_back(grade("4", "gone", 10, "2026-04-01"));
  EXPECT_EQ(starting_class(kClasses, std::nullopt, grades), "");
  // A deleted grade is ignored, so grade 3 decides again.
  grades.back().deleted_at = 1;
  EXPECT_EQ(starting_class(kClasses, std::nullopt, grades), "bio");
  EXPECT_EQ(starting_class(kClasses, std::nullopt, {}), "");
}

TEST(GradeFormBudget, UsedByOthers) {
  GradeItem deleted = grade("d", "bio", 30);
  deleted.deleted_at = 5;
  // For bio, 20, 15.5 and 40 count, which makes 75.5, or 35.5 when "e" is the grade being edited.
  // The grade with max 0, the deleted one and the one from chem add nothing.
  const std::vector<GradeItem> grades = {grade("a", "bio", 20),        grade("b", "bio", 15.5),
                                         grade("e", "bio", 40),        grade("z", "bio", 0),
                                         grade("m", "bio", 10, "", 0), deleted,
                                         grade("c", "chem", 50)};
  EXPECT_EQ(used_by_others(grades, "bio", std::string("e")), 35.5);
  EXPECT_EQ(used_by_others(grades, "bio", std::nullopt), 75.5);
  EXPECT_EQ(used_by_others(grades, "none", std::nullopt), 0);
  // The plain binary sum is 84.10000000000001. The exact comparison holds because the total is
  // rounded before it is returned.
  const std::vector<GradeItem> drift = {grade("a", "bio", 0.2), grade("b", "bio", 83.9)};
  EXPECT_EQ(used_by_others(drift, "bio", std::nullopt), 84.1);
}

TEST(GradeFormBudget, Messages) {
  struct Case {
    double used;
    double weight;
    // In order: rest_differs, rest, message, used, share, over.
    WeightBudget expected;
  };
  // rest is 100 minus the used weight, never below 0, and rest_differs tells whether the entered
  // weight is something else. A negative weight counts as 0. used and share are capped so that
  // together they stay within 100: 90 used plus a weight of 20 gives a share of 10 and sets over,
  // while the message still names the true 110%. Percentages in the text are rounded to one
  // decimal, so 33.35 reads as 33.4 and the remaining 56.65 as 56.7.
  const Case cases[] = {
      {0,
       30,
       {true, 100, "First grade for Biology, this takes 30% of the class, leaving 70%.", 0, 30,
        false}},
      {60,
       30,
       {true, 40, "60% of Biology is already logged. This takes 30% more, leaving 10%.", 60, 30,
        false}},
      {60, 0, {true, 40, "60% of Biology is already logged. 40% left to allocate.", 60, 0, false}},
      {60, -5, {true, 40, "60% of Biology is already logged. 40% left to allocate.", 60, 0, false}},
      {60,
       40,
       {false, 40, "60% of Biology is already logged. This takes 40% more, leaving 0%.", 60, 40,
        false}},
      {90,
       20,
       {true, 10,
        "This puts Biology at **110%** of its weight. A class only has 100% to give, the "
        "average still works (it's scaled to fit), but \u201Cwhat do I still need?\u201D "
        "can't be answered past 100%.",
        90, 10, true}},
      {120,
       0,
       {false, 0,
        "This puts Biology at **120%** of its weight. A class only has 100% to give, the "
        "average still works (it's scaled to fit), but \u201Cwhat do I still need?\u201D "
        "can't be answered past 100%.",
        100, 0, true}},
      {33.35,
       10,
       {true, 66.65, "33.4% of Biology is already logged. This takes 10% more, leaving 56.7%.",
        33.35, 10, false}},
      // 0.2 + 83.9 is 84.10000000000001 in binary; with 15.9 the class is full, not over.
      {0.2 + 83.9,
       15.9,
       {false, 15.9, "84.1% of Biology is already logged. This takes 15.9% more, leaving 0%.", 84.1,
        15.9, false}},
  };
  for (const auto& c : cases) {
    const WeightBudget b = budget("Biology", c.used, c.weight);
    EXPECT_EQ(b.message, c.expected.message) << c.used << " " << c.weight;
    EXPECT_EQ(b.rest_differs, c.expected.rest_differs) << c.used << " " << c.weight;
    // rest, used and share come from binary arithmetic, so the last few bits may differ from the
    // literals. The message and the flags have to match exactly.
    EXPECT_DOUBLE_EQ(b.rest, c.expected.rest) << c.used << " " << c.weight;
    EXPECT_DOUBLE_EQ(b.used, c.expected.used) << c.used << " " << c.weight;
    EXPECT_DOUBLE_EQ(b.share, c.expected.share) << c.used << " " << c.weight;
    EXPECT_EQ(b.over, c.expected.over) << c.used << " " << c.weight;
  }
  // The full class is not over, whatever the binary sum says.
  EXPECT_EQ(budget("Biology", 0.2 + 83.9, 15.9).rest, 15.9);
}

TEST(ScaleEditorRows, FromBandsAndOpen) {
  const auto editor = ScaleEditor::from_bands(default_scale());
  ASSERT_EQ(editor.rows.size(), 11u);
  EXPECT_EQ(editor.rows[0], (BandDraft{"A", "93", "4"}));
  EXPECT_EQ(editor.rows[1], (BandDraft{"A-", "90", "3.7"}));

  // Opening a stored scale cleans it up: letters are trimmed, a minimum given as text is read and
  // rounded to one decimal (79.96 becomes 80), the element that is no band is dropped, and the
  // rows are sorted from the highest minimum down.
  const Json stored = Json::parse(
      R"([{"letter":" b ","min":"79.96","points":3},{"letter":"A","min":90,"points":4},{"x":1}])");
  EXPECT_EQ(ScaleEditor::open(&stored, default_scale()).rows,
            (std::vector<BandDraft>{{"A", "90", "4"}, {"b", "80", "3"}}));
  // An array without a single band falls back to the given scale, just as a null pointer does.
  const Json useless = Json::array();
  EXPECT_EQ(ScaleEditor::open(&useless, simple_scale()), ScaleEditor::from_bands(simple_scale()));
  EXPECT_EQ(ScaleEditor::open(nullptr, simple_scale()), ScaleEditor::from_bands(simple_scale()));
}

TEST(ScaleEditorRows, Set) {
  ScaleEditor e = ScaleEditor::from_bands(simple_scale());
  e.set(0, BandField::Letter, "ABCDEFG");
  EXPECT_EQ(e.rows[0].letter, "ABCDEF");
  // Letters are limited to six UTF-16 units, not six characters. Each of these characters takes
  // two units, so three of them fit and the fourth is cut off whole.
  e.set(0, BandField::Letter, "\U0001D400\U0001D401\U0001D402\U0001D403");
  EXPECT_EQ(e.rows[0].letter, "\U0001D400\U0001D401\U0001D402");
  // Minimum and points are kept exactly as typed, blanks and nonsense included, so that a
  // half-finished entry isn't altered under the user's hands.
  e.set(1, BandField::Min, " 8x ");
  e.set(1, BandField::Points, "");
  EXPECT_EQ(e.rows[1], (BandDraft{"B", " 8x ", ""}));
  const ScaleEditor before = e;
  // A row index past the end changes nothing and adds no row.
  e.set(4, BandField::Letter, "Z");
  e.set(99, BandField::Min, "1");
  EXPECT_EQ(e, before);
}

TEST(ScaleEditorRows, Preview) {
  using Lines = std::array<std::string, 5>;
  EXPECT_EQ(ScaleEditor::from_bands(default_scale()).preview(),
            (Lines{"95% = A", "85% = B", "72% = C-", "64% = D", "45% = F"}));
  // The preview grades five fixed sample percentages. Here the lowest band starts at 70, so 64%
  // falls below all of them and gets F, a letter that no row defines.
  const ScaleEditor three{{{"A", "90", "4"}, {"B", "80", "3"}, {"C", "70", "2"}}};
  EXPECT_EQ(three.preview(), (Lines{"95% = A", "85% = B", "72% = C", "64% = F", "45% = F"}));
  // Neither row is a valid band: one has no letter and the other a minimum above 100. Without a
  // valid band there is no preview.
  const ScaleEditor invalid{{{"", "90", "4"}, {"B", "180", "3"}}};
  EXPECT_FALSE(invalid.preview());
  EXPECT_FALSE(ScaleEditor{}.preview());
}

TEST(ScaleEditorRows, ToSaved) {
  // Saving drops the row whose minimum is no number, sorts from the highest minimum down, and
  // rounds the minimum to one decimal and the points to two: 79.96 becomes 80 and 3.666 becomes
  // 3.67.
  const ScaleEditor e{{{"B", "79.96", "3.666"}, {"A", "90", "4"}, {"bad", "x", "1"}}};
  const Json saved = e.to_saved();
  EXPECT_EQ(saved.dump(),
            R"([{"letter":"A","min":90,"points":4},{"letter":"B","min":80,"points":3.67}])");
  // Whole values are stored as JSON integers, so the dump reads 80 rather than 80.0. Comparing
  // dumps depends on this.
  EXPECT_TRUE(saved[1]["min"].is_number_integer());
  EXPECT_TRUE(saved[1]["points"].is_number_float());
  EXPECT_EQ((ScaleEditor{{{"", "1", "1"}}}.to_saved()), Json::array());
  // What to_saved writes must come back from normalize_scale as the same bands.
  EXPECT_EQ(normalize_scale(saved), (std::vector<ScaleBand>{{"A", 90, 4}, {"B", 80, 3.67}}));
}

TEST(ScaleEditorRows, ProfileUpdates) {
  Profile p;
  p.username = "Ada";
  p.extra["gradeScale"] = "custom";
  p.extra["other"] = 1;
  // Choosing a scale changes the "gradeScale" entry in the returned profile and leaves other extra
  // entries as they were.
  const Profile simple = with_scale(p, ScaleId::Simple);
  EXPECT_EQ(simple.extra["gradeScale"], "simple");
  EXPECT_EQ(simple.extra["other"], 1);
  EXPECT_EQ(with_scale(p, ScaleId::Standard).extra["gradeScale"], "standard");
  EXPECT_EQ(scale_id(with_scale(Profile{}, ScaleId::Custom)), ScaleId::Custom);

  const ScaleEditor e{{{"P", "50", "1"}}};
  // Storing custom bands does not select them: "gradeScale" stays "simple", and resolve_scale uses
  // the new bands once Custom is chosen.
  const Profile custom = with_custom_scale(simple, e);
  EXPECT_EQ(custom.extra["customScale"], Json::parse(R"([{"letter":"P","min":50,"points":1}])"));
  EXPECT_EQ(custom.extra["gradeScale"], "simple");
  EXPECT_EQ(resolve_scale(with_scale(custom, ScaleId::Custom)),
            (std::vector<ScaleBand>{{"P", 50, 1}}));
  EXPECT_EQ(custom.username, "Ada");
}

// What the editor's rows leave stored under "customScale": rows without a problem replace the
// stored scale; rows with one leave it as it was, so no band the rows show is dropped from it.
TEST(ScaleEditorRows, OnlyRowsWithoutAProblemReplaceTheStoredScale) {
  const Json before = Json::parse(
      R"([{"letter":"A","min":90,"points":4},{"letter":"A-","min":85,"points":3.7},)"
      R"({"letter":"B","min":80,"points":3}])");
  Profile stored;
  stored.extra["customScale"] = before;
  const std::vector<BandDraft> shown{{"A", "90", "4"}, {"A-", "85", "3.7"}, {"B", "80", "3"}};
  // Changes a single field of the valid rows, so each case has at most one cause for being
  // refused.
  const auto with = [&](std::size_t row, BandField field, const char* text) {
    ScaleEditor e{shown};
    e.set(row, field, text);
    return e;
  };
  ScaleEditor appended{shown};
  appended.rows.emplace_back();
  const struct {
    const char* what;
    ScaleEditor editor;
    // Letters are compared trimmed and without regard to case, so " b" collides with "B". Two
    // bands with the same minimum are a problem as well. One bad row, even an empty one just
    // added, holds back the whole save. An editor without rows has no problem, so it does replace
    // the stored scale, with an empty array.
    Json expected;
  } cases[] = {
      {"a letter another band has", with(1, BandField::Letter, "B"), before},
      {"that letter in another case", with(1, BandField::Letter, " b"), before},
      {"a letter cleared", with(1, BandField::Letter, ""), before},
      {"a letter of blanks", with(1, BandField::Letter, "  "), before},
      {"a minimum out of range", with(1, BandField::Min, "120"), before},
      {"a minimum that is no number", with(1, BandField::Min, "8x"), before},
      {"points out of range", with(1, BandField::Points, "11"), before},
      {"a minimum another band has", with(1, BandField::Min, "80"), before},
      {"an empty row added", appended, before},
      {"a new letter", with(1, BandField::Letter, "B+"),
       Json::parse(R"([{"letter":"A","min":90,"points":4},{"letter":"B+","min":85,"points":3.7},)"
                   R"({"letter":"B","min":80,"points":3}])")},
      {"a new minimum, sorted", with(2, BandField::Min, "95"),
       Json::parse(R"([{"letter":"B","min":95,"points":3},{"letter":"A","min":90,"points":4},)"
                   R"({"letter":"A-","min":85,"points":3.7}])")},
      {"no rows", ScaleEditor{}, Json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Profile after = with_custom_scale(stored, c.editor);
    EXPECT_EQ(after.extra["customScale"], c.expected);
  }
  // Nothing stored yet: rows with a problem store nothing either.
  EXPECT_FALSE(with_custom_scale(Profile{}, with(0, BandField::Letter, "B")).extra.contains(
      "customScale"));
}

// A scale as stored, from "letter min points" bands.
Json scale(std::initializer_list<const char*> bands) {
  ScaleEditor e;
  for (const char* band : bands) {
    std::string text = band;
    // Each text needs exactly two spaces. In "A+ 97 4" they are at 2 and 5, which gives the letter
    // "A+", the minimum "97" and the points "4".
    const auto first = text.find(' ');
    const auto second = text.find(' ', first + 1);
    e.rows.push_back({text.substr(0, first), text.substr(first + 1, second - first - 1),
                      text.substr(second + 1)});
  }
  // Going through to_saved gives the same order and number types as real saved scales, so expected
  // values can be compared as text.
  return e.to_saved();
}

// Two writers' changes to one scale: each band the edit touched takes the edit's change, field by
// field, and every other band stays as the other writer stored it.
TEST(ScaleEditorRows, AnEditIsLaidOntoTheStoredScaleBandByBand) {
  // The common starting point of both writers. A field counts as touched by the edit when it
  // differs from this scale, not when it differs from the stored one.
  const Json opened = scale({"A 90 4", "B 83 3", "C 70 2"});
  struct Case {
    const char* what;
    Json edit;
    Json stored;
    Json merged;
  };
  // Removal follows the same idea. A band the edit removed stays removed even if the other writer
  // changed it. A band the other writer removed stays removed if the edit left it alone, but
  // returns if the edit changed it, as with C at 72. Bands are matched without regard to case, so
  // "a" and "A" are one band: the letter comes from the edit and the minimum of 91 from the store.
  const Case cases[] = {
      {"each changed a band's minimum", scale({"A 94 4", "B 83 3", "C 70 2"}),
       scale({"A 90 4", "B 84 3", "C 70 2"}), scale({"A 94 4", "B 84 3", "C 70 2"})},
      {"both changed one band, other fields", scale({"A 90 4", "B 83 3.3", "C 70 2"}),
       scale({"A 90 4", "B 84 3", "C 70 2"}), scale({"A 90 4", "B 84 3.3", "C 70 2"})},
      {"the same field: the edit's", scale({"A 90 4", "B 85 3", "C 70 2"}),
       scale({"A 90 4", "B 84 3", "C 70 2"}), scale({"A 90 4", "B 85 3", "C 70 2"})},
      {"a band added on each side", scale({"A 90 4", "B 83 3", "C 70 2", "D 60 1"}),
       scale({"A+ 97 4", "A 90 4", "B 83 3", "C 70 2"}),
       scale({"A+ 97 4", "A 90 4", "B 83 3", "C 70 2", "D 60 1"})},
      {"removed by the edit, changed elsewhere", scale({"A 90 4", "B 83 3"}),
       scale({"A 90 4", "B 83 3", "C 72 2"}), scale({"A 90 4", "B 83 3"})},
      {"removed elsewhere, untouched here", scale({"A 94 4", "B 83 3", "C 70 2"}),
       scale({"A 90 4", "B 83 3"}), scale({"A 94 4", "B 83 3"})},
      {"removed elsewhere, changed here", scale({"A 90 4", "B 83 3", "C 72 2"}),
       scale({"A 90 4", "B 83 3"}), scale({"A 90 4", "B 83 3", "C 72 2"})},
      {"a letter's case changed here", scale({"a 90 4", "B 83 3", "C 70 2"}),
       scale({"A 91 4", "B 83 3", "C 70 2"}), scale({"a 91 4", "B 83 3", "C 70 2"})},
      {"nothing valid stored: the edit whole", scale({"A 94 4"}), Json::array(), scale({"A 94 4"})},
  };
  for (const auto& c : cases) {
    // Comparing dumps also checks the order of the bands and whether numbers are integers, and
    // prints readable scales on failure.
    EXPECT_EQ(merge_custom_scale(opened, c.edit, c.stored).dump(), c.merged.dump()) << c.what;
  }
}

// The editor over a scale another writer changed: the rows it holds as stored show the stored
// bands; a row that is no band stays.
TEST(ScaleEditorRows, TheRowsFollowTheStoredScale) {
  const ScaleEditor open{{{"A", "90", "4"}, {"B", "83", "3.0"}, {"C", "70", "2"}, {"", "", ""}}};
  const Json stored = scale({"A+ 97 4", "A 90 4", "B 84 3", "D 60 1"});
  const ScaleEditor shown = open.followed(&stored);
  // A keeps its row, B takes the stored minimum of 84 and has its points rewritten from "3.0" to
  // "3", and C goes because it is no longer stored. The empty row keeps its place. Bands new in
  // the store are added at the end, not sorted in, so rows on screen don't jump.
  const std::vector<BandDraft> rows{{"A", "90", "4"}, {"B", "84", "3"}, {"", "", ""},
                                    {"A+", "97", "4"}, {"D", "60", "1"}};
  EXPECT_EQ(shown.rows, rows);
  // With no stored scale, or an empty one, there is nothing to follow and the rows stay untouched.
  EXPECT_EQ(open.followed(nullptr), open);
  const Json nothing = Json::array();
  EXPECT_EQ(open.followed(&nothing), open);
}

}  // namespace grade_form_test
