/*
 * Works out weighted class percentages and credit-weighted grade point averages, and checks the
 * letter scales behind them. A profile's choice resolves to a list of bands; grades are summed per
 * class into a tally, the tally's percentage picks a band, and the band's points are averaged by
 * class credits. Scales are checked in two ways: stored JSON is normalised by dropping bad bands,
 * while draft rows are left as they are and their problems reported. Results depend on the
 * arguments alone, as no state is kept between calls.
 */
#include "domain/grades/gpa.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "domain/core/strict_json.hpp"
#include "domain/text/truncate.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

// The index is the number of digits, so the last entry must stay at kSettleDigits, the bound that
// round_half_up clamps to.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr unsigned kSettleDigits = 9;

// Both ends are included; NaN and the infinities are out.
bool in_range(double v, double low, double high) {
  return std::isfinite(v) && v >= low && v <= high;
}

std::string band_letter(const Json& element) {
  const Json* letter = strict::optional(element, "letter");
  if (letter == nullptr || !letter->is_string()) return {};
  return truncate_js(trim_js_space(letter->get_ref<const std::string&>()), kMaxBandLetterUnits);
}

}  // namespace

Json BandDraft::to_json() const {
  return Json{{"letter", letter}, {"min", min}, {"points", points}};
}

std::string_view text(ScaleId id) {
  switch (id) {
    case ScaleId::Simple: return "simple";
    case ScaleId::Custom: return "custom";
    case ScaleId::Standard: break;
  }
  return "standard";
}

// There is no band below 60 here: a lower percentage finds no band and earns 0 points in
// GpaTotals.
std::vector<ScaleBand> default_scale() {
  return {{"A", 93, 4.0},  {"A-", 90, 3.7}, {"B+", 87, 3.3}, {"B", 83, 3.0},
          {"B-", 80, 2.7}, {"C+", 77, 2.3}, {"C", 73, 2.0},  {"C-", 70, 1.7},
          {"D+", 67, 1.3}, {"D", 63, 1.0},  {"D-", 60, 0.7}};
}

std::vector<ScaleBand> simple_scale() {
  return {{"A", 90, 4.0}, {"B", 80, 3.0}, {"C", 70, 2.0}, {"D", 60, 1.0}};
}

// The sort is stable, so of two bands with the same minimum the earlier one stays first and is the
// one band_for finds.
void sort_high_to_low(std::vector<ScaleBand>& bands) {
  std::stable_sort(bands.begin(), bands.end(),
                   [](const ScaleBand& a, const ScaleBand& b) { return a.min > b.min; });
}

ScaleId scale_id(const Profile& profile) {
  const Json* choice = strict::optional(profile.extra, "gradeScale");
  if (choice != nullptr && choice->is_string()) {
    const auto& s = choice->get_ref<const std::string&>();
    if (s == "simple") return ScaleId::Simple;
    if (s == "custom") return ScaleId::Custom;
  }
  return ScaleId::Standard;
}

// A custom choice whose scale is missing or has no valid band falls back to the default scale, so
// the result is never empty.
std::vector<ScaleBand> resolve_scale(const Profile& profile) {
  switch (scale_id(profile)) {
    case ScaleId::Simple: return simple_scale();
    case ScaleId::Custom:
      if (const Json* custom = strict::optional(profile.extra, "customScale")) {
        if (auto bands = normalize_scale(*custom)) return std::move(*bands);
      }
      return default_scale();
    case ScaleId::Standard: break;
  }
  return default_scale();
}

std::optional<std::vector<ScaleBand>> normalize_scale(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<ScaleBand> bands;
  std::vector<std::string> lowered;  // letters kept so far, lower-cased
  for (const Json& element : value) {
    // The limit counts bands kept, not elements read, so skipped elements use up no place.
    if (bands.size() == kMaxScaleBands) break;
    if (!element.is_object()) continue;
    std::string letter = band_letter(element);
    const double min = document_number(strict::optional(element, "min"));
    const double points = document_number(strict::optional(element, "points"));
    // Validity is judged before rounding and before the letter is claimed, so an invalid band
    // never shadows a later valid one with the same letter.
    if (letter.empty() || !in_range(min, 0, 100) || !in_range(points, 0, 10)) continue;
    // Letters are compared without regard to case and the first one wins: an "a" after a valid "A"
    // is dropped.
    std::string key = to_lower(letter);
    if (std::find(lowered.begin(), lowered.end(), key) != lowered.end()) continue;
    lowered.push_back(std::move(key));
    // For example, a minimum of 89.96 is stored as 90 and points of 3.666 as 3.67.
    bands.push_back({std::move(letter), round_half_up(min, 1), round_half_up(points, 2)});
  }
  if (bands.empty()) return std::nullopt;
  sort_high_to_low(bands);
  return bands;
}

// Sorts a copy, so callers may pass bands in any order. The first minimum not above the percentage
// wins: on the simple scale 89.9 gives B, and anything over 100 gives A.
std::optional<ScaleBand> band_for(std::span<const ScaleBand> bands, double percentage) {
  std::vector<ScaleBand> sorted(bands.begin(), bands.end());
  sort_high_to_low(sorted);
  for (auto& band : sorted) {
    if (band.min <= percentage) return std::move(band);
  }
  return std::nullopt;
}

// Halves go towards positive infinity, so -2.5 at 0 digits gives -2. More than 9 digits are
// treated as 9.
double round_half_up(double x, unsigned digits) {
  const double scale = kPowersOfTen[std::min<unsigned>(digits, kSettleDigits)];
  return std::floor(x * scale + 0.5) / scale;
}

// Removes the noise of binary fractions: 0.1 + 0.2 comes out as 0.3.
double settled(double sum) {
  // Beyond this magnitude the scaled value no longer holds the fraction digits exactly.
  if (!std::isfinite(sum) || std::fabs(sum) >= 1e6) return sum;
  return round_half_up(sum, kSettleDigits);
}

namespace {

// One class's running sums, its grades added in their order.
struct TallySums {
  GradeTally tally;
  double weight = 0;
  double earned = 0;

  void add(const GradeItem& g) {
    ++tally.grades;
    // Such a grade shows in the grades count but adds nothing to the sums. The negated tests catch
    // NaN too, and they keep the divisions here and in finish() away from zero.
    if (!(g.max > 0) || !(g.weight > 0)) return;
    ++tally.counted;
    weight += g.weight;
    // A score of 45 out of 50 with weight 20 adds 18; 30 out of 40 with weight 10 adds 7.5.
    // Together they give 25.5 / 30, or 85 percent.
    earned += g.score / g.max * g.weight;
  }
  GradeTally finish() const {
    GradeTally t = tally;
    t.weight = settled(weight);
    t.earned = settled(earned);
    // Divides the raw sums, not the settled ones, so rounding happens once. With no counted grade
    // the percentage is left unset.
    if (t.counted > 0) t.percentage = settled(earned / weight * 100);
    return t;
  }
};

}  // namespace

GradeTally tally_class(std::string_view class_id, std::span<const GradeItem> grades) {
  TallySums sums;
  for (const auto& g : grades) {
    if (g.class_id == class_id) sums.add(g);
  }
  return sums.finish();
}

std::vector<GradeTally> tally_classes(std::span<const ClassItem> classes,
                                      std::span<const GradeItem> grades) {
  // Every class's sums in one pass over the grades, each as tally_class adds them.
  std::unordered_map<std::string_view, TallySums> sums;
  sums.reserve(classes.size());
  // The keys are views into the classes' own ids, which must outlive the map. Classes sharing an
  // id share one entry and get equal tallies.
  for (const auto& cls : classes) sums.try_emplace(cls.id);
  for (const auto& g : grades) {
    if (const auto found = sums.find(g.class_id); found != sums.end()) found->second.add(g);
  }
  std::vector<GradeTally> out;
  out.reserve(classes.size());
  // Results follow the order of the classes, one for each; both GPA functions pair them by index.
  for (const auto& cls : classes) out.push_back(sums.at(cls.id).finish());
  return out;
}

// Always gives a positive number: a missing, mistyped, zero or negative value counts as 1 credit.
double class_credits(const ClassItem& cls) {
  const Json* credits = strict::optional(cls.extra, "credits");
  if (credits != nullptr && credits->is_number()) {
    const double v = credits->get<double>();
    if (v > 0) return v;
  }
  return 1;
}

bool has_credits_number(const ClassItem& cls) {
  const Json* credits = strict::optional(cls.extra, "credits");
  return credits != nullptr && credits->is_number();
}

// Zero and negative goals count as no goal; there is no upper limit.
std::optional<double> class_goal(const ClassItem& cls) {
  const Json* goal = strict::optional(cls.extra, "goal");
  if (goal != nullptr && goal->is_number()) {
    const double v = goal->get<double>();
    if (v > 0) return v;
  }
  return std::nullopt;
}

namespace {

struct GpaTotals {
  double credits = 0;
  double points = 0;
  void add(const ClassItem& cls, double percentage, std::span<const ScaleBand> bands) {
    const double c = class_credits(cls);
    const auto band = band_for(bands, percentage);
    credits += c;
    // A class without a band still adds its credits, so it pulls the average down: 3 credits at
    // 4.0 and 1 credit without a band give 12 / 4 = 3.0.
    points += (band ? band->points : 0.0) * c;
  }
  std::optional<double> gpa() const {
    if (credits == 0) return std::nullopt;
    return points / credits;
  }
};

}  // namespace

std::optional<double> overall_gpa(std::span<const ClassItem> classes,
                                  std::span<const GradeItem> grades,
                                  std::span<const ScaleBand> bands) {
  if (grades.empty()) return std::nullopt;
  const auto tallies = tally_classes(classes, grades);
  GpaTotals totals;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    // A class with no counted grade is left out altogether, rather than taken as zero.
    if (const auto pct = tallies[i].percentage) totals.add(classes[i], *pct, bands);
  }
  return totals.gpa();
}

std::optional<double> projected_gpa(std::span<const ClassItem> classes,
                                    std::span<const GradeItem> grades,
                                    std::span<const ScaleBand> bands) {
  if (std::none_of(classes.begin(), classes.end(),
                   [](const ClassItem& c) { return class_goal(c).has_value(); })) {
    return std::nullopt;
  }
  const auto tallies = tally_classes(classes, grades);
  GpaTotals totals;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    // A goal takes precedence over the percentage earned so far; classes with neither are left
    // out.
    auto pct = class_goal(classes[i]);
    if (!pct) pct = tallies[i].percentage;
    if (pct) totals.add(classes[i], *pct, bands);
  }
  return totals.gpa();
}

std::vector<ScaleIssue> placed_scale_issues(std::span<const BandDraft> rows) {
  std::vector<ScaleIssue> issues;
  std::vector<std::string> letters;         // trimmed and lower-cased, per row
  std::vector<std::optional<double>> mins;  // valid minimums, per row
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string row = std::to_string(i + 1);
    const std::string_view letter = trim_js_space(rows[i].letter);
    if (letter.empty())
      issues.push_back({"Row " + row + " has no letter.", BandField::Letter, {i}});
    const double min = js_number(rows[i].min);
    if (!in_range(min, 0, 100)) {
      issues.push_back(
          {"Row " + row + ": the minimum must be between 0 and 100.", BandField::Min, {i}});
    }
    if (!in_range(js_number(rows[i].points), 0, 10)) {
      issues.push_back(
          {"Row " + row + ": points must be between 0 and 10.", BandField::Points, {i}});
    }
    // Both lists get an entry for every row, valid or not, so that an index in them is also the
    // row index put in the issues.
    letters.push_back(to_lower(letter));
    mins.push_back(in_range(min, 0, 100) ? std::optional<double>(min) : std::nullopt);
  }
  // Each repeated value is reported once, where it first appears, about every row holding it.
  auto holding = [](const auto& values, std::size_t i, auto present) {
    std::vector<std::size_t> found;
    if (!present(values[i])) return found;
    // An equal value further up means the group was already reported. For letters a, b, a, row 0
    // yields {0, 2} and row 2 yields nothing.
    for (std::size_t j = 0; j < i; ++j) {
      if (values[j] == values[i]) return found;
    }
    for (std::size_t j = i; j < values.size(); ++j) {
      if (values[j] == values[i]) found.push_back(j);
    }
    if (found.size() < 2) found.clear();
    return found;
  };
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // A row without a letter has its own message; blanks are no repeated letter.
    auto found = holding(letters, i, [](const std::string& l) { return !l.empty(); });
    if (!found.empty()) {
      issues.push_back({"\"" + to_upper(letters[i]) + "\" appears more than once.",
                        BandField::Letter, std::move(found)});
    }
  }
  for (std::size_t i = 0; i < mins.size(); ++i) {
    auto found = holding(mins, i, [](const std::optional<double>& m) { return m.has_value(); });
    if (!found.empty()) {
      issues.push_back(
          {"Two bands both start at " + js_string(*mins[i]) + "%, only the first will ever match.",
           BandField::Min, std::move(found)});
    }
  }
  if (rows.size() > kMaxScaleBands) {
    // This issue concerns the whole scale, so its list of rows is empty.
    issues.push_back({"A scale can hold at most " + std::to_string(kMaxScaleBands) + " bands.",
                      BandField::Letter,
                      {}});
  }
  return issues;
}

std::vector<std::string> scale_issues(std::span<const BandDraft> rows) {
  std::vector<std::string> texts;
  for (auto& issue : placed_scale_issues(rows)) texts.push_back(std::move(issue.text));
  return texts;
}

}  // namespace quillmark::domain
