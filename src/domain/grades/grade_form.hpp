#pragma once
// The Add grade sheet (the draft, its checks, the weight budget line and the next entry after
// "Save & add another") and the grading-scale editor with its preview and saved form.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/grades/gpa.hpp"

namespace quillmark::domain {

// The open grade form; numbers are kept as typed.
struct GradeDraft {
  std::string class_id;
  std::string title;
  std::string score;
  std::string max;
  std::string weight;  // percent of the class
  std::string date;    // "YYYY-MM-DD"
  std::optional<GradeKind> kind;

  // Empty title and score, max 100, weight 20, an assignment.
  static GradeDraft blank(std::string class_id, Date date);
  static GradeDraft from_grade(const GradeItem& grade);

  // A second tap on the chosen kind clears it. With `rename`, a title that is empty or only a
  // kind label follows the new kind; a title the user wrote stays.
  void tap_kind(GradeKind tapped, bool rename);
  // With `editing` (the grade the form edits), only the fields changed from what the form showed
  // of it are checked: a stored value the form would refuse blocks no save of another field.
  bool can_save(std::span<const ClassItem> classes, const GradeItem* editing = nullptr) const;
  // Why Save is held back where a value was typed that the form refuses ("Enter the weight…"),
  // naming its field; empty where it is not, or only a field is still empty.
  std::string refusal(const GradeItem* editing = nullptr) const;
  // None until can_save holds. An edited grade keeps its id, task link and deletion state, and
  // every field left as the form showed it keeps what is stored.
  std::optional<GradeItem> build(std::span<const ClassItem> classes, std::string_view new_id,
                                 const GradeItem* editing = nullptr) const;
  // Clears the entry for the next grade; `free` is the class's weight free before this one.
  void next_after_save(double free);

  friend bool operator==(const GradeDraft&, const GradeDraft&) = default;
};

// The weight field's budget line and the numbers behind it.
struct WeightBudget {
  bool rest_differs = false;
  double rest = 0;  // weight free before this grade
  std::string message;
  double used = 0;   // by the class's other grades, at most 100
  double share = 0;  // this grade's weight, at most rest
  bool over = false;
  friend bool operator==(const WeightBudget&, const WeightBudget&) = default;
};

// The grading-scale editor: its rows as typed.
struct ScaleEditor {
  std::vector<BandDraft> rows;

  static ScaleEditor from_bands(std::span<const ScaleBand> bands);
  // The stored custom scale when it holds a valid band (cleaned and sorted), else the fallback.
  static ScaleEditor open(const Json* custom_scale, std::span<const ScaleBand> fallback);

  // A letter is cut to 6 UTF-16 code units; a row past the end changes nothing.
  void set(std::size_t row, BandField field, std::string_view text);
  // "95% = A" and so on for 95, 85, 72, 64 and 45; none without a valid band.
  std::optional<std::array<std::string, 5>> preview() const;
  // The valid bands as stored under "customScale"; an empty array without any.
  Json to_saved() const;
  // The rows over the scale as stored now (`custom_scale`): a row that reads as a band differing
  // from the stored band of its letter shows the stored one, a band whose letter is no longer
  // stored goes, and a stored band no row holds is added at the end; a row that is no band stays
  // as typed. Unchanged when nothing valid is stored.
  ScaleEditor followed(const Json* custom_scale) const;

  friend bool operator==(const ScaleEditor&, const ScaleEditor&) = default;
};

namespace grade_form {

// The preferred class while it exists, else the class of the newest live grade, else empty.
std::string starting_class(std::span<const ClassItem> classes,
                           const std::optional<std::string>& preferred,
                           std::span<const GradeItem> grades);
// The weight the class's other live, counted grades already use.
double used_by_others(std::span<const GradeItem> grades, std::string_view class_id,
                      const std::optional<std::string>& except_id);
WeightBudget budget(std::string_view class_name, double used, double this_weight);

// A copy of the profile with "gradeScale" set to the choice.
Profile with_scale(const Profile& profile, ScaleId choice);
// A custom scale edited from `before` to `after`, laid band by band (by letter, in any case) onto
// the one stored now: each band the edit changed, added or removed takes the edit's change, field
// by field; every other band stays as stored. `after` whole where any of the three holds no band.
Json merge_custom_scale(const Json& before, const Json& after, const Json& stored);
// A copy of the profile with "customScale" set to the editor's saved form; while the rows have
// a problem (scale_issues), the stored "customScale" stays as it is.
Profile with_custom_scale(const Profile& profile, const ScaleEditor& editor);

}  // namespace grade_form

}  // namespace quillmark::domain
