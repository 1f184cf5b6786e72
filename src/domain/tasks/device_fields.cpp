/*
 * Reads and writes the members kept in a task's extra-field map, and moves the device-only ones
 * between copies of a task. Writers go through extra_members, which makes the map an object when
 * it is not one, while readers go through extra_member, which changes nothing. Timestamps are
 * written as text by iso_instant, and instant_ms reads that form back as well as plain millisecond
 * numbers.
 */
#include "domain/tasks/device_fields.hpp"

#include <algorithm>
#include <cmath>

#include "domain/core/date_bounds.hpp"
#include "domain/core/json_numbers.hpp"
#include "domain/core/rfc3339.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

std::string iso_instant(Instant ms) {
  const auto tp = std::chrono::sys_time<std::chrono::milliseconds>{std::chrono::milliseconds{ms}};
  // Flooring, unlike truncation, keeps instants before 1970 right: -1 ms falls in second -1,
  // giving 1969-12-31T23:59:59Z, and the second of the day stays within 0 to 86399.
  const auto secs = std::chrono::floor<std::chrono::seconds>(tp);
  const auto day = std::chrono::floor<std::chrono::days>(secs);
  const auto date = bounded_date(day);
  if (!date) return "1970-01-01T00:00:00Z";
  const std::int64_t s = (secs - day).count();
  std::string out = day_text(*date);
  out += 'T';
  out += time_text({static_cast<std::uint8_t>(s / 3600), static_cast<std::uint8_t>(s / 60 % 60)});
  const int sec = static_cast<int>(s % 60);
  out += ':';
  out += static_cast<char>('0' + sec / 10);
  out += static_cast<char>('0' + sec % 10);
  out += 'Z';
  return out;
}

Json::object_t& extra_members(TaskItem& task) {
  // A non-object value is discarded here, so call this only when about to write.
  if (!task.extra.is_object()) task.extra = Json::object();
  return task.extra.get_ref<Json::object_t&>();
}

// The pointer refers into the task's own map, so it must not outlive the task or that member.
const Json* extra_member(const TaskItem& task, std::string_view key) {
  if (!task.extra.is_object()) return nullptr;
  const auto& members = task.extra.get_ref<const Json::object_t&>();
  const auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

std::optional<Instant> instant_ms(const TaskItem& task, std::string_view key) {
  const Json* v = extra_member(task, key);
  if (!v) return std::nullopt;
  // Must precede the signed case: the JSON library also reports unsigned numbers as integers, and
  // a value above INT64_MAX would turn negative there.
  if (v->is_number_unsigned()) {
    const auto n = v->get<std::uint64_t>();
    if (n == 0) return std::nullopt;
    return static_cast<Instant>(std::min<std::uint64_t>(n, INT64_MAX));
  }
  if (v->is_number_integer()) {
    const auto n = v->get<std::int64_t>();
    if (n <= 0) return std::nullopt;
    return n;
  }
  if (v->is_number_float()) {
    const double d = v->get<double>();
    // The negated test also turns NaN away.
    if (!(d > 0)) return std::nullopt;
    return saturating_i64(std::trunc(d));
  }
  if (v->is_string()) return parse_rfc3339(trim_white_space(v->get_ref<const std::string&>()));
  return std::nullopt;
}

void stamp_created(TaskItem& task, Instant now) {
  extra_members(task).try_emplace(std::string(kCreatedAt), iso_instant(now));
}

void skip_follow_up(TaskItem& task, Instant now) {
  extra_members(task).insert_or_assign(std::string(kGradeFollowUpSkippedAt), iso_instant(now));
}

void keep_task_fields(TaskItem& pulled, const TaskItem& device) {
  for (std::string_view key : kDeviceOnlyTaskKeys) {
    // A key the device lacks is skipped, so a value already on the pulled copy survives.
    if (const Json* v = extra_member(device, key)) {
      extra_members(pulled).insert_or_assign(std::string(key), *v);
    }
  }
}

void reset_for_next_occurrence(TaskItem& task) {
  // Returning early leaves a non-object map untouched, where extra_members would replace it.
  if (!task.extra.is_object()) return;
  auto& members = extra_members(task);
  for (std::string_view key : kDeviceOnlyTaskKeys) members.erase(std::string(key));
}

}  // namespace quillmark::domain
