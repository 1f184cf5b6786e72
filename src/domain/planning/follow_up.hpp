#pragma once
// Asking for the grade of finished work: five days after a task is ticked off, open for two
// weeks, with one notification during its first day.

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/planning/reminders.hpp"

namespace quillmark::domain::follow_up {

using ToLocal = std::function<LocalDateTime(Instant)>;

// The ids of the tasks that a grade not deleted answers; built once per pass over the tasks.
using GradedTaskIds = std::unordered_set<std::string_view>;
GradedTaskIds graded_task_ids(std::span<const GradeItem> grades);

// The local moment the follow-up starts: five days of wall-clock time after "completedAt".
std::optional<LocalDateTime> starts_at(const TaskItem& task, const GradedTaskIds& graded,
                                       const ToLocal& to_local);
std::optional<LocalDateTime> starts_at(const TaskItem& task, std::span<const GradeItem> grades,
                                       const ToLocal& to_local);

bool is_open(const TaskItem& task, const GradedTaskIds& graded, const LocalDateTime& now,
             const ToLocal& to_local);
bool is_open(const TaskItem& task, std::span<const GradeItem> grades, const LocalDateTime& now,
             const ToLocal& to_local);

std::vector<reminders::Reminder> due(std::span<const TaskItem> tasks,
                                     std::span<const GradeItem> grades, const Profile& profile,
                                     const LocalDateTime& now, const reminders::FiredKeys& fired,
                                     const ToLocal& to_local);

}  // namespace quillmark::domain::follow_up
