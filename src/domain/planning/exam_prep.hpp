#pragma once
// The exam-preparation ladder: five dated steps before an exam, progress of the focused minutes
// against them, and whether a checklist already holds them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::exam_prep {

struct PrepStep {
  std::string label;  // "7 days before · Gather everything, …"
  std::string text;
  std::int64_t days_before = 0;
  Date date;
  friend bool operator==(const PrepStep&, const PrepStep&) = default;
};

struct PrepProgress {
  std::int64_t days_left = 0;
  double fraction = 1.0;
  std::uint32_t studied_minutes = 0;
  std::uint32_t target_minutes = 0;
  friend bool operator==(const PrepProgress&, const PrepProgress&) = default;
};

// The steps not yet behind today; none on or after the exam day.
std::vector<PrepStep> prep_ladder(std::optional<Date> exam, Date today);
PrepProgress prep_progress(const TaskItem& task, std::span<const StudySession> sessions,
                           Date today);
bool has_prep_ladder(std::span<const Subtask> items);

}  // namespace quillmark::domain::exam_prep
