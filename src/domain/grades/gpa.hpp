#pragma once
// Grading scales and the GPA: the built-in and custom scales, the band a percentage earns, the
// credit-weighted GPA and the checks of a scale being edited.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/js_number.hpp"
#include "domain/core/model.hpp"
#include "domain/grades/grade_collection.hpp"

namespace quillmark::domain {

// One band of a scale: a percentage at or above `min` earns `letter` and `points`.
struct ScaleBand {
  std::string letter;
  double min = 0;
  double points = 0;
  friend bool operator==(const ScaleBand&, const ScaleBand&) = default;
};

// A row of the scale editor, the three texts as typed.
struct BandDraft {
  std::string letter;
  std::string min;
  std::string points;
  // {"letter", "min", "points"}, each a JSON string.
  Json to_json() const;
  friend bool operator==(const BandDraft&, const BandDraft&) = default;
};

inline constexpr std::size_t kMaxScaleBands = 16;
inline constexpr std::size_t kMaxBandLetterUnits = 6;  // UTF-16 code units

enum class ScaleId : std::uint8_t { Standard, Simple, Custom };
// "standard", "simple", "custom": the profile's "gradeScale" texts.
std::string_view text(ScaleId id);

std::vector<ScaleBand> default_scale();
std::vector<ScaleBand> simple_scale();

// Highest minimum first; bands with equal minimums keep their order.
void sort_high_to_low(std::vector<ScaleBand>& bands);

// The profile's "gradeScale": exactly "simple" or "custom", anything else the standard scale.
ScaleId scale_id(const Profile& profile);
// The bands in effect; a custom scale with no valid band falls back to the default scale.
std::vector<ScaleBand> resolve_scale(const Profile& profile);
// The bands of a stored scale: valid, first of each letter, at most 16, rounded and sorted.
// None when the value is not an array or holds no valid band.
std::optional<std::vector<ScaleBand>> normalize_scale(const Json& value);
// The first band, highest minimum first, whose minimum is at or below the percentage.
std::optional<ScaleBand> band_for(std::span<const ScaleBand> bands, double percentage);

// floor(x * 10^digits + 0.5) / 10^digits, the rounding of typed numbers and of shown sums.
double round_half_up(double x, unsigned digits);
// Sums of typed decimals drift in binary (33.4 + 33.3 + 33.3 is 99.99999999999999); rounding
// far below any typed precision gives back the decimal value before it is compared or shown.
double settled(double sum);

// A class's grades as the averages see them. Counted grades have max and weight above 0.
struct GradeTally {
  std::size_t grades = 0;  // every grade of the class
  std::size_t counted = 0;
  double weight = 0;                 // the counted weights, settled
  double earned = 0;                 // score / max * weight over the counted grades, settled
  std::optional<double> percentage;  // earned / weight * 100, settled; none without a counted grade
};
GradeTally tally_class(std::string_view class_id, std::span<const GradeItem> grades);
// tally_class for each of `classes`, in their order, in one pass over the grades.
std::vector<GradeTally> tally_classes(std::span<const ClassItem> classes,
                                      std::span<const GradeItem> grades);

// "credits" of the class's web fields when a JSON number above 0, else 1.
double class_credits(const ClassItem& cls);
// Whether "credits" holds a JSON number at all (of any value).
bool has_credits_number(const ClassItem& cls);
// "goal" when a JSON number above 0.
std::optional<double> class_goal(const ClassItem& cls);

// Credit-weighted mean of the band points of the classes with a percentage; none without any
// grade or without a class with a percentage.
std::optional<double> overall_gpa(std::span<const ClassItem> classes,
                                  std::span<const GradeItem> grades,
                                  std::span<const ScaleBand> bands);
// As overall_gpa with each goal in place of the class's percentage; none when no class has a goal.
std::optional<double> projected_gpa(std::span<const ClassItem> classes,
                                    std::span<const GradeItem> grades,
                                    std::span<const ScaleBand> bands);

// The problems of the editor's rows, in a fixed order; empty when the scale can be saved.
std::vector<std::string> scale_issues(std::span<const BandDraft> rows);

// Which of a band's three fields a problem is about.
enum class BandField : std::uint8_t { Letter, Min, Points };
// A problem of the editor's rows with the fields it is about: the row's own field, or that
// field of every row holding the repeated value; none for the limit on the number of bands.
struct ScaleIssue {
  std::string text;
  BandField field = BandField::Letter;
  std::vector<std::size_t> rows;  // from 0
  friend bool operator==(const ScaleIssue&, const ScaleIssue&) = default;
};
// scale_issues with the fields each problem is about, in the same order.
std::vector<ScaleIssue> placed_scale_issues(std::span<const BandDraft> rows);

}  // namespace quillmark::domain
