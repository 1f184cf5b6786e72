/*
 * Derives dated preparation steps by counting back from the exam, then measures studied minutes
 * against the steps still ahead. Nothing is stored: prep_progress calls prep_ladder afresh, so its
 * target shrinks as days pass. has_prep_ladder recognises the same rows by their wording in
 * subtask titles.
 */
#include "domain/planning/exam_prep.hpp"

#include <algorithm>
#include <string_view>

#include "domain/core/calendar.hpp"
#include "domain/planning/study.hpp"

namespace quillmark::domain::exam_prep {

namespace {

struct Row {
  std::int64_t days;
  std::string_view text;
};

// Furthest step first, so the ladder comes out in date order. Rewording a row stops
// has_prep_ladder from matching titles made with the old text.
constexpr Row kLadder[] = {
    {7, "Gather everything, notes, slides, past papers"},
    {5, "First full pass through the material"},
    {3, "Practice questions under time"},
    {2, "Fix the weak spots that pass found"},
    {1, "Final review, formulas, definitions, dates"},
};

constexpr std::uint32_t kMinutesPerStep = 45;

}  // namespace

std::vector<PrepStep> prep_ladder(std::optional<Date> exam, Date today) {
  std::vector<PrepStep> steps;
  if (!exam || days_between(today, *exam) <= 0) return steps;
  for (const auto& row : kLadder) {
    const Date date = add_days(*exam, -row.days);
    // A step due today stays. With the exam three days off, the 7 and 5 day rows are skipped and
    // 3, 2 and 1 remain.
    if (days_between(today, date) < 0) continue;
    std::string label = std::to_string(row.days) + (row.days == 1 ? " day" : " days");
    label += " before \u00b7 ";
    label += row.text;
    steps.push_back({std::move(label), std::string(row.text), row.days, date});
  }
  return steps;
}

PrepProgress prep_progress(const TaskItem& task, std::span<const StudySession> sessions,
                           Date today) {
  PrepProgress p;
  const auto ahead = prep_ladder(task.due, today).size();
  p.studied_minutes = study::study_minutes(sessions, {std::nullopt, task.id, std::nullopt});
  p.target_minutes = static_cast<std::uint32_t>(ahead) * kMinutesPerStep;
  // Without steps the target is 0, so the fraction is set to 1 rather than divided. With three
  // steps, 90 minutes studied of 135 give about 0.67.
  p.fraction = ahead == 0 ? 1.0
                          : std::min(1.0, static_cast<double>(p.studied_minutes) /
                                              static_cast<double>(p.target_minutes));
  p.days_left = task.due ? days_between(today, *task.due) : 0;
  return p;
}

bool has_prep_ladder(std::span<const Subtask> items) {
  for (const auto& row : kLadder) {
    // Leaving off the plural lets one prefix fit both "1 day" and "7 days". A single matching row
    // is enough.
    const std::string prefix = std::to_string(row.days) + " day";
    for (const auto& item : items) {
      if (item.title.starts_with(prefix) && item.title.find(row.text) != std::string::npos) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace quillmark::domain::exam_prep
