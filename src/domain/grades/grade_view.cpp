/*
 * Turns classes, grades and a letter scale into the finished texts and numbers of the grades page,
 * so a caller only has to lay them out. The functions keep no state: each call tallies the grades
 * it is given and builds new values. The widest path is panel(), which tallies one class, reads
 * its goal, and hands the results to goal_chips(), advice() and grade_lines(). A goal is stored
 * under "goal" in the class's extra JSON, where with_goal() sets or removes it on a copy that the
 * caller has to keep.
 */
#include "domain/grades/grade_view.hpp"

#include <algorithm>
#include <cmath>

#include "domain/classes/initials.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/styled_text.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::grade_view {

namespace {

std::string count_of(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string fixed1(double v) { return js_to_fixed(v, 1); }

// The letter earned at a percentage, "F" below every band.
std::string letter_at(std::span<const ScaleBand> bands, double percentage) {
  const auto band = band_for(bands, percentage);
  return band ? band->letter : "F";
}

// Clamped because extra credit can lift an average past 100: at 104% the bar stays at 100 while
// the text still says 104.0%. A class without a percentage gets an empty bar.
double bar_of(const GradeTally& t) {
  return t.percentage ? std::clamp(*t.percentage, 0.0, 100.0) : 0.0;
}

// Looks at the class id alone, so a grade counts here whatever its score or weight.
bool has_any_grade(const ClassItem& cls, std::span<const GradeItem> grades) {
  return std::any_of(grades.begin(), grades.end(),
                     [&](const GradeItem& g) { return g.class_id == cls.id; });
}

constexpr std::string_view kAboveFullMarks =
    " That's above full marks, only extra credit gets you there.";

// Picks one sentence by goal and logged weight. The order of the cases matters: weights of 100 or
// more have to be gone before the remaining share is used as a divisor. The result carries **
// marks around bold parts.
std::string advice(const GradeTally& t, std::optional<double> goal,
                   std::span<const ScaleBand> bands) {
  const double w = t.weight;
  // Rounded for display only; the comparisons below use the unrounded weight.
  const std::string w_text = js_string(round_half_up(w, 1));
  if (!goal) {
    if (w > 100) {
      return "Heads up: your logged weights add up to **" + w_text +
             "%**, more than the 100% a class has. Tap a grade to fix its weight.";
    }
    return "Pick a target and we'll work out what you still need, and fold it into your "
           "projected GPA.";
  }
  const double g = *goal;
  if (w > 100) {
    return "Your logged weights add up to **" + w_text +
           "%**, more than the 100% a class has. The average still works, it's scaled to fit, "
           "but there's no \u201Cremaining\u201D left to work out what you need. Tap a grade to "
           "fix its weight.";
  }
  const double a = t.percentage.value_or(0);
  // Nothing is left to grade, so the remaining share would be 0 and the division further down
  // would have no meaning.
  if (w == 100) {
    if (a >= g)
      return "Everything's graded, you finished at " + fixed1(a) + "%. Goal met. \U0001F389";
    return "Everything's graded, you finished at " + fixed1(a) + "%, " + fixed1(settled(g - a)) +
           " points short.";
  }
  const double r = settled(100 - w);
  // The average needed on the ungraded share. With 42 points earned at weight 50 and a goal of 90,
  // it is (90 - 42) / 50 * 100 = 96, shown as 96.0%.
  const double n = settled((g - t.earned) / r * 100);
  const std::string r_text = js_string(r);
  // The points already earned reach the goal: 91 earned at weight 95 with a goal of 90 gives (90 -
  // 91) / 5 * 100 = -20.
  if (n <= 0) {
    return "Already locked in, even a zero on the remaining " + r_text +
           "% keeps you there. \U0001F389";
  }
  std::string text;
  // An average at or above the goal changes the wording, not the sum. With 46 points earned at
  // weight 50 the average is 92, so a goal of 90 is on track as long as the rest stays above (90 -
  // 46) / 50 * 100 = 88%.
  if (t.counted > 0 && a >= g) {
    // The letter is the one at the goal, not at the current average. It comes from the scale and
    // lands in a text with ** marks, so it goes through markdown_literal first.
    text = "You're on track for " + markdown_literal(letter_at(bands, g)) + ". Keep remaining work above **" +
           fixed1(n) + "%** to hold it (the last " + r_text + "% of the grade).";
  } else {
    text = "You need **" + fixed1(n) + "%** on the remaining " + r_text + "% of the grade.";
  }
  // For example, 30 points earned at weight 50 with a goal of 90 needs 120% on the rest.
  if (n > 100) text += kAboveFullMarks;
  return text;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string out;
  for (const auto& piece : pieces) {
    if (!out.empty()) out += separator;
    out += piece;
  }
  return out;
}

// True for one capital ASCII letter other than F, so "A" passes while "A-", "a" and "Pass" do not.
bool is_chip_letter(std::string_view letter) {
  return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z' && letter[0] != 'F';
}

}  // namespace

Hero hero(std::span<const ClassItem> classes, std::span<const GradeItem> grades,
          std::span<const ScaleBand> bands, std::string_view term_name) {
  Hero h;
  // Without a GPA the hero shows a dash and an invitation instead of a number.
  if (const auto gpa = overall_gpa(classes, grades, bands)) {
    h.gpa_text = js_to_fixed(*gpa, 2);
    const auto graded = static_cast<std::size_t>(
        std::count_if(classes.begin(), classes.end(),
                      [&](const ClassItem& c) { return has_any_grade(c, grades); }));
    // One class with a credits number is enough for the note, whether or not that class has
    // grades.
    const bool by_credits = std::any_of(classes.begin(), classes.end(), has_credits_number);
    h.line = "Across " + std::to_string(graded) + " graded " + (graded == 1 ? "class" : "classes") +
             (by_credits ? ", weighted by credit hours" : "") + ".";
  } else {
    h.gpa_text = "\u2013";
    h.line = "Add your first grade to see your GPA.";
  }
  // Worked out apart from the GPA above; projected_text stays unset when there is no projection.
  if (const auto projected = projected_gpa(classes, grades, bands)) {
    h.projected_text = js_to_fixed(*projected, 2);
  }
  h.term = std::string(trim_white_space(term_name));
  return h;
}

std::vector<ClassRow> by_class(std::span<const ClassItem> classes,
                               std::span<const GradeItem> grades, std::span<const ScaleBand> bands,
                               const std::optional<std::string>& selected_id) {
  std::vector<ClassRow> rows;
  rows.reserve(classes.size());
  // Row i reads tallies[i], so this relies on one tally per class, in the order of the classes.
  const auto tallies = tally_classes(classes, grades);
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const ClassItem& cls = classes[i];
    const GradeTally& t = tallies[i];
    ClassRow row;
    row.class_id = cls.id;
    row.name = cls.name;
    row.initials = class_initials(cls.name);
    row.count_text =
        t.grades == 0 ? "No grades yet" : count_of(t.grades, "grade", "grades") + " logged";
    // Without a percentage the letter stays empty and a dash stands in for the number.
    if (t.percentage) {
      row.percent_text = fixed1(*t.percentage) + "%";
      row.letter = letter_at(bands, *t.percentage);
    } else {
      row.percent_text = "\u2014";
    }
    row.bar = bar_of(t);
    row.selected = selected_id && *selected_id == cls.id;
    row.color = cls.color;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<ClassItem> selected(std::span<const ClassItem> current,
                                  std::span<const ClassItem> all, std::span<const GradeItem> grades,
                                  const std::optional<std::string>& selected_id) {
  if (selected_id) {
    // The search runs over `all`, so a selected class that is not among the current ones can still
    // be shown. A deleted or unknown id falls through to the defaults below.
    for (const auto& c : all) {
      if (!c.deleted_at && c.id == *selected_id) return c;
    }
  }
  for (const auto& c : current) {
    if (has_any_grade(c, grades)) return c;
  }
  if (!current.empty()) return current.front();
  return std::nullopt;
}

Panel panel(const ClassItem& cls, std::span<const GradeItem> grades,
            std::span<const ScaleBand> bands) {
  const GradeTally t = tally_class(cls.id, grades);
  const bool credits_given = has_credits_number(cls);
  const std::string credits_text = js_string(class_credits(cls));
  Panel p;
  p.class_id = cls.id;
  p.name = cls.name;
  p.initials = class_initials(cls.name);
  p.color = cls.color;

  // The first piece is always there and the other two only when known, as in "91.3% average · BIO
  // · 3 cr".
  std::vector<std::string> detail;
  detail.push_back(t.percentage ? fixed1(*t.percentage) + "% average" : "No grades logged yet");
  if (!cls.short_name.empty()) detail.push_back(cls.short_name);
  if (credits_given) detail.push_back(credits_text + " cr");
  p.detail_line = join(detail, " \u00B7 ");

  if (t.percentage) {
    // Uses the band itself rather than letter_at() because the points are needed too. Below every
    // band the class gets "F" and "0.0 pts".
    const auto band = band_for(bands, *t.percentage);
    p.letter = band ? band->letter : "F";
    p.points_text = fixed1(band ? band->points : 0.0) + " pts";
    p.percent_text = fixed1(*t.percentage) + "%";
  } else {
    p.percent_text = "\u2014";
  }

  if (t.grades == 0) {
    p.count_line = "Nothing logged yet.";
  } else if (t.grades == 1) {
    p.count_line = "Weighted average of 1 result.";
  } else {
    p.count_line = "Weighted average of " + std::to_string(t.grades) + " results.";
  }
  if (credits_given) p.count_line += " " + credits_text + " credits.";

  p.bar = bar_of(t);
  const auto goal = class_goal(cls);
  // Without a goal the 0 passed here is ignored, since goal_chips() checks has_goal before it
  // compares.
  p.goal_chips = goal_chips(bands, goal.has_value(), goal.value_or(0));
  p.advice = advice(t, goal, bands);

  // grade_lines() does not filter by class, so only this class's grades are collected, in their
  // given order.
  std::vector<GradeItem> own;
  for (const auto& g : grades) {
    if (g.class_id == cls.id) own.push_back(g);
  }
  p.grade_lines = grade_lines(own);
  return p;
}

// Offers up to five goals, or six when the current goal's own band has to be added.
std::vector<GoalChip> goal_chips(std::span<const ScaleBand> bands, bool has_goal, double goal) {
  std::vector<ScaleBand> sorted(bands.begin(), bands.end());
  sort_high_to_low(sorted);
  std::vector<std::size_t> candidates;  // indexes into `sorted`
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (is_chip_letter(sorted[i].letter)) candidates.push_back(i);
  }
  // Scales with fewer than two plain letters, such as "Pass" and "Fail", offer all their bands
  // instead, an "F" included.
  if (candidates.size() < 2) {
    candidates.clear();
    for (std::size_t i = 0; i < sorted.size(); ++i) candidates.push_back(i);
  }
  // The list runs from high to low, so the cut drops the lowest bands.
  if (candidates.size() > 5) candidates.resize(5);
  // Keeps the current goal visible even if its band was left out. With A, A-, B+, B, C, D the
  // candidates are 0, 3, 4, 5; a goal equal to the B+ minimum adds 2 and gives 0, 2, 3, 4, 5. The
  // match is exact, so a goal between two bands adds no chip and selects none.
  if (has_goal) {
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      if (sorted[i].min == goal &&
          std::find(candidates.begin(), candidates.end(), i) == candidates.end()) {
        candidates.push_back(i);
        // `sorted` is already high to low, so index order is min order, ties included.
        std::stable_sort(candidates.begin(), candidates.end());
        break;
      }
    }
  }
  std::vector<GoalChip> chips;
  for (std::size_t i : candidates) {
    chips.push_back({sorted[i].letter, sorted[i].min, has_goal && sorted[i].min == goal});
  }
  return chips;
}

std::string_view kind_label(std::optional<GradeKind> kind) {
  if (!kind) return {};
  switch (*kind) {
    case GradeKind::Exam: return "Exam";
    case GradeKind::Quiz: return "Quiz";
    case GradeKind::Assignment: return "Assignment";
    case GradeKind::Project: return "Project";
  }
  return {};
}

std::vector<GradeLine> grade_lines(std::span<const GradeItem> grades) {
  // Sorts pointers to avoid copying the grades; they point into the caller's span, which has to
  // stay alive during the call.
  std::vector<const GradeItem*> order;
  for (const auto& g : grades) order.push_back(&g);
  // Compares dates as text, which is also time order for dates written year first with padded
  // months and days.
  std::stable_sort(order.begin(), order.end(),
                   [](const GradeItem* a, const GradeItem* b) { return a->date > b->date; });
  std::vector<GradeLine> lines;
  lines.reserve(order.size());
  for (const GradeItem* g : order) {
    GradeLine line;
    line.grade_id = g->id;
    line.title = g->title;
    line.kind_label = std::string(kind_label(g->kind));
    line.detail = short_date(g->date) + " \u00B7 weight " + js_string(g->weight) + "%";
    line.score_text = js_string(g->score) + "/" + js_string(g->max);
    // A maximum of zero or less gives "0%" instead of a division by zero; 18 out of 20 gives
    // "90%".
    line.percent_text = js_to_fixed(g->max > 0 ? g->score / g->max * 100 : 0.0, 0) + "%";
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string short_date(std::string_view text) {
  // Only the first ten bytes are read as a date, so a time after them is dropped from the result.
  if (text.size() < 10) return std::string(text);
  const auto date = parse_date(text.substr(0, 10));
  if (!date) return std::string(text);
  return short_due(*date, std::nullopt);
}

// Groups archived, undeleted classes that have a grade by their term. Terms appear in the order of
// their first such class.
std::vector<PastTerm> past_terms(std::span<const ClassItem> classes,
                                 std::span<const GradeItem> grades,
                                 std::span<const ScaleBand> bands) {
  std::vector<PastTerm> terms;
  if (classes.empty() || grades.empty()) return terms;
  std::vector<std::vector<ClassItem>> members;  // per term, in order
  for (const auto& cls : classes) {
    if (!cls.archived || cls.deleted_at || !has_any_grade(cls, grades)) continue;
    // Used when the class has no term text or a blank one. Such classes share a section with any
    // class whose term really is "Earlier".
    std::string name = "Earlier";
    if (cls.extra.is_object()) {
      if (const auto it = cls.extra.find("term"); it != cls.extra.end() && it->is_string()) {
        const std::string_view trimmed = trim_white_space(it->get_ref<const std::string&>());
        if (!trimmed.empty()) name = std::string(trimmed);
      }
    }
    // terms and members are parallel: a new term adds one entry to both, so the same index fits
    // either list.
    std::size_t index = 0;
    while (index < terms.size() && terms[index].term_name != name) ++index;
    if (index == terms.size()) {
      terms.push_back({std::move(name), {}, {}});
      members.emplace_back();
    }
    members[index].push_back(cls);
  }
  for (std::size_t i = 0; i < terms.size(); ++i) {
    // Only the classes of this term enter its GPA, although all grades are passed along.
    const auto gpa = overall_gpa(members[i], grades, bands);
    terms[i].gpa_text = gpa ? js_to_fixed(*gpa, 2) + " GPA" : "-";
    for (const auto& cls : members[i]) {
      const GradeTally t = tally_class(cls.id, grades);
      PastTermRow row;
      row.class_id = cls.id;
      row.name = cls.name;
      row.initials = class_initials(cls.name);
      row.detail = count_of(t.grades, "grade", "grades");
      if (t.percentage) row.detail += " \u00B7 " + fixed1(*t.percentage) + "%";
      row.letter = t.percentage ? letter_at(bands, *t.percentage) : "-";
      row.color = cls.color;
      terms[i].rows.push_back(std::move(row));
    }
  }
  return terms;
}

ClassItem with_goal(const ClassItem& cls, std::optional<double> goal) {
  ClassItem copy = cls;
  // Setting or erasing by key throws on JSON that is not an object, so any other value is first
  // replaced by an empty one.
  if (!copy.extra.is_object()) copy.extra = Json::object();
  if (!goal) {
    // Erasing a missing key changes nothing, so clearing a goal twice is fine.
    copy.extra.erase("goal");
  } else if (std::isfinite(*goal)) {
    copy.extra["goal"] = *goal;
  } else {
    copy.extra["goal"] = nullptr;
  }
  return copy;
}

}  // namespace quillmark::domain::grade_view
