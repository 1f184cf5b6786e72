#include "domain/imports/feed_records.hpp"

#include <algorithm>

#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/core/json_text.hpp"
#include "domain/imports/import_result.hpp"
#include "domain/imports/row_hash.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::imports {

namespace {

std::string key_text(std::string_view text) { return to_lower(trim_white_space(text)); }

std::string due_line(const TaskItem& t) {
  if (!t.due) return "No deadline";
  std::string line = day_text(*t.due);
  if (t.due_time) line += " " + time_text(*t.due_time);
  return line;
}

std::string days_line(const ClassItem& c) {
  if (c.days.empty()) return "-";
  std::string line;
  for (DayIndex d : c.days) {
    if (!line.empty()) line += ' ';
    line += weekday_short(d);
  }
  return line;
}

std::string time_line(const ClassItem& c) {
  return clock_text(c.start) + "\xE2\x80\x93" + clock_text(c.end);
}

void append_days(std::string& out, const std::vector<DayIndex>& days) {
  out += '[';
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(days[i]);
  }
  out += ']';
}

void copy_source_keys(Json& to, const Json& from) {
  if (!to.is_object()) to = Json::object();
  for (std::string_view key : {kSourceFeed, kSourceUid, kSourceHash}) {
    const std::string k(key);
    if (from.is_object() && from.contains(k)) {
      to[k] = from[k];
    } else {
      to.erase(k);
    }
  }
}

}  // namespace

std::string identity(const TaskItem& task) {
  return key_text(task.title) + "|" + (task.due ? day_text(*task.due) : std::string());
}

std::string identity(const ClassItem& item) {
  std::vector<DayIndex> days = item.days;
  std::sort(days.begin(), days.end());
  std::string key = key_text(item.name) + "|";
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i) key += ',';
    key += std::to_string(days[i]);
  }
  return key + "|" + std::to_string(item.start);
}

std::vector<FieldChange> changes(const TaskItem& planner, const TaskItem& feed) {
  std::vector<FieldChange> out;
  if (planner.title != feed.title) out.push_back({planner.title, feed.title, "title", "Title"});
  if (std::string a = due_line(planner), b = due_line(feed); a != b) {
    out.push_back({std::move(a), std::move(b), "due", "Due"});
  }
  if (planner.kind != feed.kind) {
    out.push_back({std::string(text(planner.kind)), std::string(text(feed.kind)), "kind", "Type"});
  }
  return out;
}

std::vector<FieldChange> changes(const ClassItem& planner, const ClassItem& feed) {
  std::vector<FieldChange> out;
  if (planner.name != feed.name) out.push_back({planner.name, feed.name, "name", "Name"});
  if (std::string a = days_line(planner), b = days_line(feed); a != b) {
    out.push_back({std::move(a), std::move(b), "days", "Days"});
  }
  if (planner.start != feed.start || planner.end != feed.end) {
    out.push_back({time_line(planner), time_line(feed), "time", "Time"});
  }
  if (planner.room.value_or("") != feed.room.value_or("")) {
    out.push_back({planner.room.value_or("-"), feed.room.value_or("-"), "room", "Room"});
  }
  return out;
}

std::string task_fingerprint(const TaskItem& task) {
  std::string row = "{\"title\":" + json_text(task.title);
  row += ",\"due\":" + (task.due ? json_text(day_text(*task.due)) : std::string("null"));
  row += ",\"dueTime\":" +
         (task.due_time ? json_text(time_text(*task.due_time)) : std::string("null"));
  row += ",\"kind\":" + json_text(text(task.kind)) + "}";
  return hash::hash_row(row);
}

std::string class_fingerprint(const ClassItem& item) {
  std::string row = "{\"name\":" + json_text(item.name) + ",\"days\":";
  append_days(row, item.days);
  row += ",\"start\":" + std::to_string(item.start) + ",\"end\":" + std::to_string(item.end);
  if (item.room && !item.room->empty()) row += ",\"room\":" + json_text(*item.room);
  if (!item.additional_meetings.empty()) {
    row += ",\"additionalMeetings\":[";
    for (std::size_t i = 0; i < item.additional_meetings.size(); ++i) {
      const ClassMeeting& m = item.additional_meetings[i];
      if (i) row += ',';
      row += "{\"id\":" + json_text(m.id) + ",\"days\":";
      append_days(row, m.days);
      row += ",\"start\":" + std::to_string(m.start) + ",\"end\":" + std::to_string(m.end);
      row += ",\"room\":" + json_text(m.room.value_or(""));
      if (m.label) row += ",\"label\":" + json_text(*m.label);
      row += '}';
    }
    row += ']';
  }
  row += '}';
  return hash::hash_row(row);
}

TaskItem apply_task_update(const TaskItem& planner, const TaskUpdate& update) {
  TaskItem out = planner;
  out.title = update.item.title;
  out.due = update.item.due;
  out.due_time = update.item.due_time;
  out.kind = update.item.kind;
  copy_source_keys(out.extra, update.item.extra);
  return out;
}

ClassItem apply_class_update(const ClassItem& planner, const ClassUpdate& update) {
  ClassItem out = planner;
  out.name = update.item.name;
  out.days = update.item.days;
  out.start = update.item.start;
  out.end = update.item.end;
  out.room = update.item.room;
  copy_source_keys(out.extra, update.item.extra);
  return out;
}

}  // namespace quillmark::domain::imports
