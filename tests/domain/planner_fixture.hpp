/*
 * Fills in just the fields a test cares about and leaves the others at their defaults. Time of day
 * comes in forms that are not interchangeable: hm() gives minutes since midnight for class hours,
 * while clock() gives an hour and minute pair for a task's due time. No builder checks ranges, so
 * an hour of 25 passes straight through.
 */
#pragma once
// Small builders for tests over planner records: classes, tasks and moments in a few lines each.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/core/model.hpp"

namespace planner_fixture {

using namespace quillmark::domain;

inline LocalDateTime at(Date d, int hour, int minute, int second = 0, int millisecond = 0) {
  return {d, std::chrono::hours{hour} + std::chrono::minutes{minute} +
                 std::chrono::seconds{second} + std::chrono::milliseconds{millisecond}};
}

inline std::uint16_t hm(int hour, int minute = 0) {
  // hm(10, 50) is 10 * 60 + 50 = 650.
  return static_cast<std::uint16_t>(hour * 60 + minute);
}

inline ClassItem course(std::string id, std::string name, std::vector<DayIndex> days,
                        std::uint16_t start, std::uint16_t end,
                        std::optional<std::string> room = std::nullopt) {
  ClassItem c;
  c.id = std::move(id);
  c.name = std::move(name);
  // Reads c.name because the parameter has just been moved from. "Biology" gives "Bio", and a name
  // under three bytes is kept whole.
  c.short_name = c.name.substr(0, 3);
  c.days = std::move(days);
  c.start = start;
  c.end = end;
  c.room = std::move(room);
  return c;
}

inline ClassMeeting extra_meeting(std::string id, std::vector<DayIndex> days, std::uint16_t start,
                                  std::uint16_t end) {
  ClassMeeting m;
  m.id = std::move(id);
  m.days = std::move(days);
  m.start = start;
  m.end = end;
  return m;
}

inline TaskItem task(std::string id, std::string title, std::optional<Date> due = std::nullopt,
                     std::optional<TimeOfDay> due_time = std::nullopt) {
  TaskItem t;
  t.id = std::move(id);
  t.title = std::move(title);
  t.due = due;
  t.due_time = due_time;
  return t;
}

// A note with a title and a body, nothing else set.
inline Note titled_note(std::string title, std::string body) {
  Note n;
  n.title = std::move(title);
  n.body = std::move(body);
  return n;
}

// A class by name alone, with no meetings.
inline ClassItem named_class(std::string id, std::string name, bool archived = false,
                             bool deleted = false) {
  ClassItem c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.archived = archived;
  if (deleted) c.deleted_at = 1;
  return c;
}

inline TimeOfDay clock(int hour, int minute = 0) {
  return TimeOfDay{static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute)};
}

// The pointers aim into the caller's vector, so it must outlive the result and must not grow
// meanwhile. A temporary vector would leave them dangling.
inline std::vector<const TaskItem*> refs(const std::vector<TaskItem>& tasks) {
  std::vector<const TaskItem*> out;
  for (const auto& t : tasks) out.push_back(&t);
  return out;
}

inline std::vector<std::string> ids(const std::vector<const TaskItem*>& tasks) {
  std::vector<std::string> out;
  // Copies each id in list order, duplicates included, so the result does not depend on the tasks
  // living on. The pointers must not be null.
  for (const auto* t : tasks) out.push_back(t->id);
  return out;
}

}  // namespace planner_fixture
