#pragma once
// The Grades page: the GPA hero, one row per class, the class shown in detail with its goal
// advice and grade list, the past-term sections and setting a class's goal.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/grades/gpa.hpp"

namespace quillmark::domain::grade_view {

struct Hero {
  std::string gpa_text;
  std::string line;
  std::string term;
  std::optional<std::string> projected_text;
  friend bool operator==(const Hero&, const Hero&) = default;
};

struct ClassRow {
  std::string class_id;
  std::string name;
  std::string initials;
  std::string count_text;
  std::string percent_text;
  std::string letter;
  double bar = 0;  // 0 to 100
  bool selected = false;
  SubjectColor color = SubjectColor::Indigo;
  friend bool operator==(const ClassRow&, const ClassRow&) = default;
};

struct PastTermRow {
  std::string class_id;
  std::string name;
  std::string initials;
  std::string detail;
  std::string letter;
  SubjectColor color = SubjectColor::Indigo;
  friend bool operator==(const PastTermRow&, const PastTermRow&) = default;
};

struct PastTerm {
  std::string term_name;
  std::string gpa_text;
  std::vector<PastTermRow> rows;
  friend bool operator==(const PastTerm&, const PastTerm&) = default;
};

struct GoalChip {
  std::string letter;
  double min = 0;
  bool selected = false;
  friend bool operator==(const GoalChip&, const GoalChip&) = default;
};

struct GradeLine {
  std::string grade_id;
  std::string title;
  std::string kind_label;
  std::string detail;
  std::string score_text;
  std::string percent_text;
  friend bool operator==(const GradeLine&, const GradeLine&) = default;
};

struct Panel {
  std::string class_id;
  std::string name;
  std::string initials;
  SubjectColor color = SubjectColor::Indigo;
  std::string detail_line;
  std::string letter;
  std::string points_text;
  std::string percent_text;
  std::string count_line;
  std::vector<GoalChip> goal_chips;
  std::string advice;  // ** marks bold text
  std::vector<GradeLine> grade_lines;
  double bar = 0;  // 0 to 100
  friend bool operator==(const Panel&, const Panel&) = default;
};

Hero hero(std::span<const ClassItem> classes, std::span<const GradeItem> grades,
          std::span<const ScaleBand> bands, std::string_view term_name);
std::vector<ClassRow> by_class(std::span<const ClassItem> classes,
                               std::span<const GradeItem> grades, std::span<const ScaleBand> bands,
                               const std::optional<std::string>& selected_id);
// The class to show in detail: the selected one while it exists, else the first current class
// with a grade, else the first current class.
std::optional<ClassItem> selected(std::span<const ClassItem> current,
                                  std::span<const ClassItem> all, std::span<const GradeItem> grades,
                                  const std::optional<std::string>& selected_id);
Panel panel(const ClassItem& cls, std::span<const GradeItem> grades,
            std::span<const ScaleBand> bands);
std::vector<GoalChip> goal_chips(std::span<const ScaleBand> bands, bool has_goal, double goal);
// "Exam", "Quiz", "Assignment", "Project"; empty without a kind.
std::string_view kind_label(std::optional<GradeKind> kind);
// Newest first by date text; equal dates keep their order.
std::vector<GradeLine> grade_lines(std::span<const GradeItem> grades);
// "2026-11-19…" as "Thu, Nov 19"; a text that is no date comes back as it is.
std::string short_date(std::string_view text);
std::vector<PastTerm> past_terms(std::span<const ClassItem> classes,
                                 std::span<const GradeItem> grades,
                                 std::span<const ScaleBand> bands);
// A copy with "goal" set (a JSON real; null when not finite) or removed.
ClassItem with_goal(const ClassItem& cls, std::optional<double> goal);

}  // namespace quillmark::domain::grade_view
