#pragma once
// Task fields that live only on the device, in the task's extra-field map. The server has no
// column for them, so a copy pulled from the server lacks them and the device's values go back in.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain {

inline constexpr std::string_view kCreatedAt = "createdAt";
inline constexpr std::string_view kCompletedAt = "completedAt";
inline constexpr std::string_view kPlanningOverrideMinutes = "planningOverrideMinutes";
inline constexpr std::string_view kGradeFollowUpSkippedAt = "gradeFollowUpSkippedAt";
// Always handled in this order.
inline constexpr std::array<std::string_view, 4> kDeviceOnlyTaskKeys = {
    kCreatedAt, kCompletedAt, kPlanningOverrideMinutes, kGradeFollowUpSkippedAt};

// RFC 3339 in UTC with whole seconds and "Z"; milliseconds are dropped toward the earlier second.
// An instant outside the years 0000-9999 gives 1970-01-01T00:00:00Z.
std::string iso_instant(Instant ms);

// The instant kept under `key`: a positive number of milliseconds (truncated, saturated), or an
// RFC 3339 text with offset (trimmed; any sign). Anything else gives none.
std::optional<Instant> instant_ms(const TaskItem& task, std::string_view key);

// Sets "createdAt" unless the task has one already, of whatever type.
void stamp_created(TaskItem& task, Instant now);
// Sets "gradeFollowUpSkippedAt", replacing any value.
void skip_follow_up(TaskItem& task, Instant now);
// Copies each device-only member the device's copy has onto the pulled copy.
void keep_task_fields(TaskItem& pulled, const TaskItem& device);
// Removes the device-only members.
void reset_for_next_occurrence(TaskItem& task);

// The extra-field map as an object (a task built in code may hold a non-object there).
Json::object_t& extra_members(TaskItem& task);
// The member of the extra-field map, or null when there is none.
const Json* extra_member(const TaskItem& task, std::string_view key);

}  // namespace quillmark::domain
