/*
 * Turns the typed text of the grade form and the scale editor into stored values, and decides when
 * that text may be saved. GradeDraft's can_save, refusal and build all ask GradeChecks, so the
 * message shown and the grade built follow the same rules. Editor rows are read through
 * normalize_scale, the reader of stored scales, so the preview, the saved form and the merge agree
 * on which bands count. The profile functions return changed copies and leave their argument
 * alone.
 */
#include "domain/grades/grade_form.hpp"

#include <algorithm>
#include <cmath>

#include "domain/core/json_numbers.hpp"
#include "domain/grades/grade_view.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/styled_text.hpp"
#include "domain/text/truncate.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

bool is_kind_label(std::string_view title) {
  return std::any_of(std::begin(kGradeKinds), std::end(kGradeKinds),
                     [&](GradeKind k) { return grade_view::kind_label(k) == title; });
}

bool class_exists(std::span<const ClassItem> classes, std::string_view id) {
  return std::any_of(classes.begin(), classes.end(),
                     [&](const ClassItem& c) { return c.id == id; });
}

// The editor's rows read back the way a stored scale is read.
std::optional<std::vector<ScaleBand>> read_rows(const std::vector<BandDraft>& rows) {
  Json array = Json::array();
  for (const auto& row : rows) array.push_back(row.to_json());
  return normalize_scale(array);
}

Json saved_bands(const std::vector<ScaleBand>& bands) {
  Json saved = Json::array();
  for (const auto& b : bands) {
    saved.push_back(Json{
        {"letter", b.letter}, {"min", number_json(b.min)}, {"points", number_json(b.points)}});
  }
  return saved;
}

// The editor's row showing the band.
BandDraft band_row(const ScaleBand& band) {
  return {band.letter, js_string(band.min), js_string(band.points)};
}

// The band of `bands` with this letter in any case, or null.
const ScaleBand* band_lettered(const std::vector<ScaleBand>& bands, const std::string& key) {
  // The key must already be in lower case, since only the band's letter is lowered here. The
  // result points into `bands` and is good only while that vector lives unchanged.
  const auto it =
      std::ranges::find_if(bands, [&](const ScaleBand& b) { return to_lower(b.letter) == key; });
  return it != bands.end() ? &*it : nullptr;
}

// The element of a stored scale that a reader takes as the band with this letter (in any case):
// its first valid band of the letter, as stored, or an empty object.
Json band_element(const Json& scale, const std::string& key) {
  if (scale.is_array()) {
    for (const Json& element : scale) {
      // Reading the elements one at a time keeps the tie between a cleaned band and its raw
      // element; reading the whole array would sort and drop entries and lose it.
      const auto read = normalize_scale(Json::array({element}));
      if (read && to_lower(read->front().letter) == key) return element;
    }
  }
  return Json::object();
}

// One decimal, as the budget line shows its numbers.
std::string tenth(double x) { return js_string(round_half_up(x, 1)); }

void set_extra(Profile& profile, const char* key, Json value) {
  // Indexing a JSON value by key throws when it holds, say, an array or a string, so such an
  // `extra` is replaced and its content dropped.
  if (!profile.extra.is_object()) profile.extra = Json::object();
  profile.extra[key] = std::move(value);
}

}  // namespace

GradeDraft GradeDraft::blank(std::string class_id, Date date) {
  return {std::move(class_id), "", "", "100", "20", day_text(date), GradeKind::Assignment};
}

GradeDraft GradeDraft::from_grade(const GradeItem& g) {
  return {g.class_id, g.title, js_string(g.score), js_string(g.max), js_string(g.weight),
          g.date,     g.kind};
}

void GradeDraft::tap_kind(GradeKind tapped, bool rename) {
  if (kind == tapped) {
    kind.reset();
    return;
  }
  kind = tapped;
  const std::string_view trimmed = trim_js_space(title);
  if (rename && (trimmed.empty() || is_kind_label(trimmed))) {
    title = std::string(grade_view::kind_label(tapped));
  }
}

namespace {

// The draft's fields the form checks, each with what it shows of the grade being edited.
struct GradeChecks {
  const GradeDraft& draft;
  std::optional<GradeDraft> shown;

  GradeChecks(const GradeDraft& d, const GradeItem* editing)
      : draft(d),
        shown(editing != nullptr ? std::optional(GradeDraft::from_grade(*editing)) : std::nullopt) {
  }
  // Compares texts, not values: with a stored score of 85 shown as "85", typing "85.0" counts as a
  // change. For a new grade nothing was shown, so every field counts as changed.
  bool touched(std::string GradeDraft::*field) const {
    return !shown || draft.*field != (*shown).*field;
  }
  // An empty score is not refused here; can_save holds it back without a message. There is no
  // upper limit against the full marks, so 110 out of 100 passes.
  bool score_refused() const {
    const double s = js_number(draft.score);
    return touched(&GradeDraft::score) && !trim_js_space(draft.score).empty() &&
           (!std::isfinite(s) || s < 0);
  }
  bool max_refused() const {
    const double m = js_number(draft.max);
    return touched(&GradeDraft::max) && (!std::isfinite(m) || !(m > 0));
  }
  bool weight_refused() const {
    const double w = js_number(draft.weight);
    return touched(&GradeDraft::weight) && (!std::isfinite(w) || !(w > 0) || w > 100);
  }
  bool date_refused() const {
    return touched(&GradeDraft::date) && !trim_js_space(draft.date).empty() &&
           !parse_date(trim_js_space(draft.date)).has_value();
  }
};

}  // namespace

bool GradeDraft::can_save(std::span<const ClassItem> classes, const GradeItem* editing) const {
  const GradeChecks checks(*this, editing);
  // The class is looked up only when it was changed, so a grade whose class no longer exists can
  // still have its other fields edited.
  if (checks.touched(&GradeDraft::class_id) && !class_exists(classes, class_id)) return false;
  if (checks.touched(&GradeDraft::title) && trim_js_space(title).empty()) return false;
  // Number("") is 0: a score left blank would save as a zero nobody typed.
  if (checks.touched(&GradeDraft::score) && trim_js_space(score).empty()) return false;
  if (checks.touched(&GradeDraft::date) && trim_js_space(date).empty()) return false;
  return !checks.score_refused() && !checks.max_refused() && !checks.weight_refused() &&
         !checks.date_refused();
}

// Reports the first problem in the order score, full marks, weight, date. An empty result does not
// mean the draft can be saved: a missing class, title, score or date is caught only by can_save.
std::string GradeDraft::refusal(const GradeItem* editing) const {
  const GradeChecks checks(*this, editing);
  if (checks.score_refused()) return "Enter the score as a number, 0 or more.";
  if (checks.max_refused()) return "Enter the full marks as a number above 0.";
  if (checks.weight_refused()) return "Enter the weight as a percentage above 0, up to 100.";
  if (checks.date_refused()) return "Enter the date like 2026-12-01.";
  return {};
}

std::optional<GradeItem> GradeDraft::build(std::span<const ClassItem> classes,
                                           std::string_view new_id,
                                           const GradeItem* editing) const {
  if (!can_save(classes, editing)) return std::nullopt;
  const GradeChecks checks(*this, editing);
  GradeItem g;
  if (editing != nullptr) {
    g = *editing;
  } else {
    g.id = std::string(new_id);
  }
  // Class and kind need no touched test: from_grade copies them as they are, so an unchanged one
  // is written back with the same value. The other fields are tested because their text is trimmed
  // or parsed again, which could alter a stored value nobody edited, such as a title with spaces
  // at its ends.
  g.class_id = class_id;
  if (checks.touched(&GradeDraft::title)) g.title = std::string(trim_js_space(title));
  if (checks.touched(&GradeDraft::score)) g.score = js_number(score);
  if (checks.touched(&GradeDraft::max)) g.max = js_number(max);
  if (checks.touched(&GradeDraft::weight)) g.weight = js_number(weight);
  if (checks.touched(&GradeDraft::date)) g.date = std::string(trim_js_space(date));
  g.kind = kind;
  return g;
}

void GradeDraft::next_after_save(double free) {
  // The weight just saved has to be read before it is overwritten below. With 30 free and 20
  // typed, 10 is left and becomes the next weight; with 60 free, 40 is left and the usual 20 is
  // offered, as it is when nothing is left. Class, date and kind carry over.
  const double w = js_number(weight);
  const double left = settled(std::max(free - (std::isfinite(w) ? w : 0.0), 0.0));
  title.clear();
  score.clear();
  max = "100";
  weight = left > 0 && left < 20 ? js_string(left) : "20";
}

ScaleEditor ScaleEditor::from_bands(std::span<const ScaleBand> bands) {
  ScaleEditor editor;
  for (const auto& b : bands) {
    editor.rows.push_back(band_row(b));
  }
  return editor;
}

ScaleEditor ScaleEditor::open(const Json* custom_scale, std::span<const ScaleBand> fallback) {
  if (custom_scale != nullptr) {
    if (const auto bands = normalize_scale(*custom_scale)) return from_bands(*bands);
  }
  return from_bands(fallback);
}

void ScaleEditor::set(std::size_t row, BandField field, std::string_view text) {
  if (row >= rows.size()) return;
  switch (field) {
    case BandField::Letter: rows[row].letter = truncate_js(text, kMaxBandLetterUnits); break;
    case BandField::Min: rows[row].min = std::string(text); break;
    case BandField::Points: rows[row].points = std::string(text); break;
  }
}

std::optional<std::array<std::string, 5>> ScaleEditor::preview() const {
  const auto bands = read_rows(rows);
  if (!bands) return std::nullopt;
  constexpr int kSamples[] = {95, 85, 72, 64, 45};
  std::array<std::string, 5> lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto band = band_for(*bands, kSamples[i]);
    // "F" stands in when no band reaches down to the percentage: with a lowest minimum of 50, the
    // last sample reads "45% = F".
    lines[i] = std::to_string(kSamples[i]) + "% = " + (band ? band->letter : "F");
  }
  return lines;
}

Json ScaleEditor::to_saved() const {
  const auto bands = read_rows(rows);
  return bands ? saved_bands(*bands) : Json::array();
}

ScaleEditor ScaleEditor::followed(const Json* custom_scale) const {
  const auto stored = custom_scale != nullptr ? normalize_scale(*custom_scale) : std::nullopt;
  if (!stored) return *this;
  ScaleEditor out;
  std::vector<std::string> shown;  // the stored letters a row holds, lower-cased
  for (const BandDraft& row : rows) {
    const auto read = read_rows({row});
    if (!read) {
      out.rows.push_back(row);
      continue;
    }
    std::string key = to_lower(read->front().letter);
    const ScaleBand* kept = band_lettered(*stored, key);
    if (kept == nullptr) continue;
    // The comparison is between bands, not texts: a row typed "90.0" for a stored minimum of 90
    // keeps its text, while one reading 85 is rewritten to the stored 90.
    out.rows.push_back(*kept == read->front() ? row : band_row(*kept));
    shown.push_back(std::move(key));
  }
  for (const ScaleBand& band : *stored) {
    if (std::ranges::find(shown, to_lower(band.letter)) == shown.end()) {
      out.rows.push_back(band_row(band));
    }
  }
  return out;
}

namespace grade_form {

std::string starting_class(std::span<const ClassItem> classes,
                           const std::optional<std::string>& preferred,
                           std::span<const GradeItem> grades) {
  if (preferred && class_exists(classes, *preferred)) return *preferred;
  const GradeItem* newest = nullptr;
  for (const auto& g : grades) {
    if (g.deleted_at) continue;
    // Dates are compared as text, which is date order for YYYY-MM-DD. The `>=` lets the later
    // entry in the list win a tie.
    if (newest == nullptr || g.date >= newest->date) newest = &g;
  }
  if (newest != nullptr && class_exists(classes, newest->class_id)) return newest->class_id;
  return {};
}

double used_by_others(std::span<const GradeItem> grades, std::string_view class_id,
                      const std::optional<std::string>& except_id) {
  double used = 0;
  for (const auto& g : grades) {
    if (g.deleted_at || g.class_id != class_id) continue;
    // The grade being edited is left out because budget adds its weight separately; otherwise it
    // would count twice.
    if (except_id && g.id == *except_id) continue;
    if (g.max > 0 && g.weight > 0) used += g.weight;
  }
  return settled(used);
}

WeightBudget budget(std::string_view class_name, double used, double this_weight) {
  // The name goes into a sentence with bold marks: it must read as itself.
  const std::string name = markdown_literal(class_name);
  const double w = std::isfinite(this_weight) && this_weight > 0 ? this_weight : 0.0;
  used = settled(used);
  const double rest = settled(std::max(100 - used, 0.0));
  const double total = settled(used + w);
  WeightBudget b;
  // Tested first, since the later texts would give a negative remainder. With 90 used and a weight
  // of 20, total is 110, rest 10 and share 10; with 70 used, total is 90 and the text says 10% is
  // left.
  if (total > 100) {
    b.message = "This puts " + name + " at **" + tenth(total) +
                "%** of its weight. A class only has 100% to give, the average still works "
                "(it's scaled to fit), but \u201Cwhat do I still need?\u201D can't be answered "
                "past 100%.";
  } else if (used == 0) {
    b.message = "First grade for " + name + ", this takes " + tenth(w) +
                "% of the class, leaving " + tenth(100 - w) + "%.";
  } else if (w > 0) {
    b.message = tenth(used) + "% of " + name + " is already logged. This takes " + tenth(w) +
                "% more, leaving " + tenth(100 - total) + "%.";
  } else {
    b.message =
        tenth(used) + "% of " + name + " is already logged. " + tenth(rest) + "% left to allocate.";
  }
  b.rest_differs = rest > 0 && rest != w;
  b.rest = rest;
  b.used = std::min(used, 100.0);
  b.share = std::min(w, rest);
  b.over = total > 100;
  return b;
}

Profile with_scale(const Profile& profile, ScaleId choice) {
  Profile copy = profile;
  set_extra(copy, "gradeScale", std::string(text(choice)));
  return copy;
}

Json merge_custom_scale(const Json& before, const Json& after, const Json& stored) {
  const auto was = normalize_scale(before);
  const auto edit = normalize_scale(after);
  const auto now = normalize_scale(stored);
  if (!was || !edit || !now) return after;
  // Each band with the element it is stored as, so that members this program does not read
  // (another version's) stay on it.
  std::vector<std::pair<ScaleBand, Json>> merged;
  // This pass settles every letter stored now by comparing the edit's start and end for it; the
  // pass over `edit` below adds letters that are not stored now.
  for (const ScaleBand& band : *now) {
    const std::string key = to_lower(band.letter);
    const ScaleBand* from = band_lettered(*was, key);
    const ScaleBand* to = band_lettered(*edit, key);
    if (from == nullptr) {
      // Added here, or there.
      merged.emplace_back(to != nullptr ? *to : band,
                          to != nullptr ? band_element(after, key) : band_element(stored, key));
    } else if (to != nullptr) {
      // Starts from the stored band, so a field the edit left alone keeps a change made elsewhere.
      // If the edit moves A's minimum from 90 to 92 while the stored points went from 4 to 4.3,
      // the result has 92 and 4.3. Band and element change together, because the list is sorted by
      // the band but the element is what gets stored.
      ScaleBand next = band;
      Json element = band_element(stored, key);
      if (to->letter != from->letter) {
        next.letter = to->letter;
        element["letter"] = to->letter;
      }
      if (to->min != from->min) {
        next.min = to->min;
        element["min"] = number_json(to->min);
      }
      if (to->points != from->points) {
        next.points = to->points;
        element["points"] = number_json(to->points);
      }
      merged.emplace_back(std::move(next), std::move(element));
    }  // else removed by the edit
  }
  for (const ScaleBand& band : *edit) {
    const std::string key = to_lower(band.letter);
    if (band_lettered(*now, key) != nullptr) continue;
    const ScaleBand* from = band_lettered(*was, key);
    // Added by the edit, or removed elsewhere after the edit changed it.
    if (from == nullptr || !(*from == band)) merged.emplace_back(band, band_element(after, key));
  }
  // The sort comes before the cut so that, past the limit, the bands with the lowest minimums go.
  // It uses the cleaned minimum because an element may hold its own as text.
  std::ranges::stable_sort(merged, std::ranges::greater{},
                           [](const auto& entry) { return entry.first.min; });
  if (merged.size() > kMaxScaleBands) merged.resize(kMaxScaleBands);
  Json out = Json::array();
  for (auto& entry : merged) out.push_back(std::move(entry.second));
  return out;
}

Profile with_custom_scale(const Profile& profile, const ScaleEditor& editor) {
  Profile copy = profile;
  // Rows with a problem are held back: stored, they would lose a band they show (every reader
  // keeps only the first band of a letter and drops a row without a letter or with a number out
  // of range) or keep one that never matches, so the scale last stored without one stays.
  if (!scale_issues(editor.rows).empty()) return copy;
  // Only the bands are written; which scale is in effect remains the choice stored under
  // "gradeScale".
  set_extra(copy, "customScale", editor.to_saved());
  return copy;
}

}  // namespace grade_form

}  // namespace quillmark::domain
