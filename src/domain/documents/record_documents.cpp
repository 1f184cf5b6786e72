/*
 * Converts tasks and classes to and from JSON without losing what the typed records cannot hold.
 * Members with unknown names go to `extra`, and certain known members whose text was not
 * understood go to `unread`. Writing starts from a copy of `extra`, lays the typed fields over it,
 * and uses an unread text only where no typed value has taken its place. Reading a task puts
 * defaults in place of bad members, while a class is refused when its times or meetings cannot be
 * read.
 */
#include "domain/documents/record_documents.hpp"

#include <algorithm>
#include <array>

#include "domain/core/json_numbers.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

using Object = Json::object_t;

// Index of `key` in `names`, or names.size() when it is none of them.
template <std::size_t N>
std::size_t member_index(const std::array<std::string_view, N>& names, std::string_view key) {
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), key) - names.begin());
}

std::string text_or_empty(const Json& v) {
  return v.is_string() ? v.get<std::string>() : std::string{};
}
bool flag_or_false(const Json& v) { return v.is_boolean() && v.get<bool>(); }

std::optional<std::string> text_or_none(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

// Copies the members that are not among `names`; the source is in key order, so each lands at
// the end of the map.
template <std::size_t N>
Json unknown_members(const Object& document, const std::array<std::string_view, N>& names) {
  Json extra = Json::object();
  auto& out = extra.get_ref<Object&>();
  for (const auto& [key, value] : document) {
    if (member_index(names, key) == N) out.emplace_hint(out.end(), key, value);
  }
  return extra;
}

// The base that the typed fields are written over; starting from `extra` is what carries unknown
// members through a read and a write.
Json start_document(const Json& extra) { return extra.is_object() ? extra : Json::object(); }

template <typename T>
void set_or_remove(Object& doc, const std::string& key, std::optional<T> value) {
  // An empty value must erase, since the copy of `extra` may already hold a member of that name.
  if (value) {
    doc.insert_or_assign(key, Json(std::move(*value)));
  } else {
    doc.erase(key);
  }
}

// ---- tasks ----

enum TaskMember : std::size_t {
  kTaskClassId,
  kTaskDeletedAt,
  kTaskDone,
  kTaskDue,
  kTaskDueTime,
  kTaskEstimate,
  kTaskId,
  kTaskKind,
  kTaskNotes,
  kTaskSubtasks,
  kTaskTitle
};
// Must keep the order of TaskMember, because a position found here is used as the enumerator:
// "kind" is at index 7, which is kTaskKind. An unknown name gives 11 and falls to the default
// case.
constexpr std::array<std::string_view, 11> kTaskMembers = {
    "classId", "deletedAt", "done",  "due",      "dueTime", "estimateMinutes",
    "id",      "kind",      "notes", "subtasks", "title"};

// A time is set only together with a date.
struct DueFields {
  std::optional<Date> due;
  std::optional<TimeOfDay> time;
};

// "2026-03-05" takes its time from `due_time`, whereas "2026-03-05T14:07:09Z" gives 14:07 and
// ignores `due_time`, even if the time inside the text turns out unreadable.
DueFields read_due(const Json* due, const Json* due_time) {
  if (!due || !due->is_string()) return {};
  const std::string_view text = trim_white_space(due->get_ref<const std::string&>());
  if (text.size() < 10) return {};
  DueFields out;
  out.due = parse_date(text.substr(0, 10));
  // Without a real date the time is not read either; keep_unread_due then keeps both texts.
  if (!out.due) return {};
  if (text.size() == 10) {
    if (due_time && due_time->is_string())
      out.time = parse_time(due_time->get_ref<const std::string&>());
  } else {
    // The time inside the text wins; it starts after the eleventh character, whatever that is.
    const std::size_t after = 10 + next_char(text, 10).size;
    out.time = parse_time(text.substr(after));
  }
  return out;
}

// The due texts the read could not read, kept as they came: a date that does not exist and the
// time beside it, or a time past the day's end beside a date. A time read from within the date's
// text is that text's.
void keep_unread_due(TaskItem& task, const Json* due, const Json* due_time) {
  // Needs task.due and task.due_time already set, since it judges by them what could not be read.
  // "2026-02-30" beside "14:00" keeps both texts; "2026-03-05" beside "24:00" keeps only the time.
  if (due == nullptr || !due->is_string() || due->get_ref<const std::string&>().empty()) return;
  const bool date_unread = !task.due;
  if (date_unread) task.unread["due"] = *due;
  const bool date_alone = trim_white_space(due->get_ref<const std::string&>()).size() == 10;
  if (!task.due_time && (date_unread || date_alone) && due_time && due_time->is_string() &&
      !due_time->get_ref<const std::string&>().empty()) {
    task.unread["dueTime"] = *due_time;
  }
}

// A JSON number rounded to a whole number, when it lies in [low, high] (a 16-bit range).
std::optional<std::uint16_t> rounded_within(const Json& v, std::int64_t low, std::int64_t high) {
  // The range is tested after rounding, so 0.6 passes a lower bound of 1. The cast loses nothing
  // as long as `low` is at least 0 and `high` at most 65535.
  const auto n = rounded_number(v);
  if (!n || *n < low || *n > high) return std::nullopt;
  return static_cast<std::uint16_t>(*n);
}

std::vector<Subtask> read_checklist(const Json& v) {
  std::vector<Subtask> items;
  if (!v.is_array()) return items;
  items.reserve(v.size());
  for (const Json& element : v) {
    // An entry that read_subtask cannot read is left out, and the others keep their order.
    if (auto item = read_subtask(element)) items.push_back(std::move(*item));
  }
  return items;
}

Json checklist_json(const std::vector<Subtask>& items) {
  Json array = Json::array();
  auto& out = array.get_ref<Json::array_t&>();
  out.reserve(items.size());
  for (const Subtask& s : items) {
    // The members this program does not read go on as they came, as a meeting's do.
    Object item = s.extra.is_object() ? s.extra.get<Object>() : Object{};
    // Written after the copy of `extra`, so the typed values win over members of the same name.
    item.insert_or_assign("done", s.done);
    item.insert_or_assign("id", s.id);
    item.insert_or_assign("title", s.title);
    out.emplace_back(std::move(item));
  }
  return array;
}

// ---- classes ----

enum ClassMember : std::size_t {
  kClassMeetings,
  kClassArchived,
  kClassAsync,
  kClassColor,
  kClassDays,
  kClassDeletedAt,
  kClassEnd,
  kClassId,
  kClassUrl,
  kClassName,
  kClassRemind,
  kClassRoom,
  kClassShort,
  kClassStart
};
// Must keep the order of ClassMember, as class_from_json indexes its array of found members by it:
// "days" is at index 4, which is kClassDays.
constexpr std::array<std::string_view, 14> kClassMembers = {
    "additionalMeetings", "archived", "asyncOnline",  "color", "days",  "deletedAt", "end", "id",
    "meetingUrl",         "name",     "remindBefore", "room",  "short", "start"};

// Gives sorted, distinct days from 0 to 6 and drops other elements: [3, 1, 3, 9] becomes 1, 3.
std::vector<DayIndex> read_stored_days(const Json* v) {
  std::vector<DayIndex> days;
  if (!v || !v->is_array()) return days;
  for (const Json& element : *v) {
    const auto n = whole_non_negative(element);
    if (n && *n < 7) days.push_back(static_cast<DayIndex>(*n));
  }
  std::sort(days.begin(), days.end());
  // std::unique removes only neighbours that are equal, so the sort has to come first.
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

// Accepts 0 to 1439 after rounding. Absent and out of range look the same to the caller, which
// refuses the class for either.
std::optional<std::uint16_t> read_minute_of_day(const Json* v) {
  return v ? rounded_within(*v, 0, 1439) : std::nullopt;
}

Json meetings_json(const std::vector<ClassMeeting>& meetings) {
  Json array = Json::array();
  for (const ClassMeeting& m : meetings) array.push_back(Json(meeting_to_json(m)));
  return array;
}

}  // namespace

Json task_to_json(const TaskItem& task) {
  Json document = start_document(task.extra);
  auto& doc = document.get_ref<Object&>();
  doc.insert_or_assign("id", task.id);
  doc.insert_or_assign("title", task.title);
  doc.insert_or_assign("classId", task.class_id);
  // A typed date wins; the unread text is written only while the task has none.
  const std::string* unread_due = task.due ? nullptr : unread_text(task.unread, "due");
  doc.insert_or_assign("due", task.due     ? Json(day_text(*task.due))
                              : unread_due ? Json(*unread_due)
                                           : Json(nullptr));
  doc.insert_or_assign("done", task.done);
  // The unread kind counts only while the task is an Assignment. Once it has another kind, that
  // one is written and the old text is passed over.
  const std::string* unread_kind =
      task.kind == TaskKind::Assignment ? unread_text(task.unread, "kind") : nullptr;
  doc.insert_or_assign("kind", unread_kind ? std::string_view(*unread_kind) : text(task.kind));
  // The web application reads a task without the switch as reminded; a value held stays as it is.
  doc.try_emplace("reminder", true);
  // A time without a date means nothing to a reader, which would drop it.
  std::optional<std::string> due_time;
  if ((task.due || unread_due) && task.due_time) due_time = time_text(*task.due_time);
  // A typed time wins over the kept text. This is how a "24:00" that could not be read goes back
  // as it came.
  if (const std::string* stored = unread_text(task.unread, "dueTime"); stored && !task.due_time) {
    due_time = *stored;
  }
  set_or_remove(doc, "dueTime", due_time);
  set_or_remove(doc, "estimateMinutes", task.estimate_minutes);
  set_or_remove(doc, "notes", task.notes);
  // An empty checklist removes the member, so it is not written as an empty array.
  set_or_remove(
      doc, "subtasks",
      task.subtasks.empty() ? std::nullopt : std::optional(checklist_json(task.subtasks)));
  set_or_remove(doc, "deletedAt", task.deleted_at);
  return document;
}

TaskItem task_from_json(const Json& document) {
  TaskItem task;
  if (!document.is_object()) return task;
  const auto& members = document.get_ref<const Object&>();
  const Json* due = nullptr;
  const Json* due_time = nullptr;
  // Relies on a new TaskItem holding an object in `extra`; get_ref throws on another type.
  auto& extra = task.extra.get_ref<Object&>();
  for (const auto& [key, v] : members) {
    switch (member_index(kTaskMembers, key)) {
      case kTaskId: task.id = text_or_empty(v); break;
      case kTaskTitle: task.title = text_or_empty(v); break;
      case kTaskClassId: task.class_id = text_or_empty(v); break;
      // Both are only remembered here, because reading one depends on the other and the loop meets
      // them one at a time. The pointers lead into `document`.
      case kTaskDue: due = &v; break;
      case kTaskDueTime: due_time = &v; break;
      case kTaskDone: task.done = flag_or_false(v); break;
      case kTaskKind:
        if (v.is_string()) {
          task.kind = parse_task_kind(v.get_ref<const std::string&>());
          // Compares the text of the parsed kind with the stored one. A difference means the kind
          // was not understood exactly, so the original is kept for task_to_json.
          if (text(task.kind) != v.get_ref<const std::string&>()) task.unread["kind"] = v;
        }
        break;
      // An estimate outside 1 to 1440 minutes is treated as none, so 0 clears it.
      case kTaskEstimate: task.estimate_minutes = rounded_within(v, 1, 1440); break;
      case kTaskNotes:
        if (v.is_string() && !is_blank(v.get_ref<const std::string&>()))
          task.notes = v.get<std::string>();
        break;
      case kTaskSubtasks: task.subtasks = read_checklist(v); break;
      case kTaskDeletedAt: task.deleted_at = rounded_number(v); break;
      default: extra.emplace_hint(extra.end(), key, v); break;
    }
  }
  DueFields read = read_due(due, due_time);
  task.due = read.due;
  task.due_time = read.time;
  // Has to follow the two assignments above, whose results it checks.
  keep_unread_due(task, due, due_time);
  return task;
}

Json class_to_json(const ClassItem& item) {
  Json document = start_document(item.extra);
  auto& doc = document.get_ref<Object&>();
  doc.insert_or_assign("id", item.id);
  doc.insert_or_assign("name", item.name);
  doc.insert_or_assign("short", item.short_name);
  // Works as the kind of a task does: the unread colour is written only while the colour is
  // Indigo, and any other colour wins over it.
  const std::string* unread_color =
      item.color == SubjectColor::Indigo ? unread_text(item.unread, "color") : nullptr;
  doc.insert_or_assign("color", unread_color ? std::string_view(*unread_color) : text(item.color));
  doc.insert_or_assign("days", item.days);
  doc.insert_or_assign("start", item.start);
  doc.insert_or_assign("end", item.end);
  doc.insert_or_assign("remindBefore", item.remind_before);
  // "alarm" is not among kClassMembers, so a value that was read sits in `extra` and stays; true
  // is only the default.
  doc.try_emplace("alarm", true);
  set_or_remove(doc, "room", item.room);
  // Written as true or left out, never as false.
  set_or_remove(doc, "archived", item.archived ? std::optional<bool>(true) : std::nullopt);
  set_or_remove(doc, "meetingUrl", item.meeting_url);
  set_or_remove(doc, "asyncOnline", item.async_online ? std::optional<bool>(true) : std::nullopt);
  set_or_remove(doc, "additionalMeetings",
                item.additional_meetings.empty()
                    ? std::nullopt
                    : std::optional(meetings_json(item.additional_meetings)));
  set_or_remove(doc, "deletedAt", item.deleted_at);
  return document;
}

std::expected<ClassItem, std::string> class_from_json(const Json& document) {
  const auto refused = [] { return std::unexpected(std::string(kInvalidClassTimes)); };
  if (!document.is_object()) return refused();
  const auto& members = document.get_ref<const Object&>();
  // Finds all members in one pass, leaving null for absent ones, so that the checks below can run
  // in their own order.
  std::array<const Json*, kClassMembers.size()> known{};
  for (const auto& [key, v] : members) {
    const std::size_t i = member_index(kClassMembers, key);
    if (i < known.size()) known[i] = &v;
  }

  ClassItem item;
  item.days = read_stored_days(known[kClassDays]);
  // Null counts as no additional meetings, but any other value that read_meetings cannot read
  // refuses the class.
  if (const Json* meetings = known[kClassMeetings]; meetings && !meetings->is_null()) {
    auto read = read_meetings(*meetings);
    if (!read) return refused();
    item.additional_meetings = std::move(*read);
  }
  const auto start = read_minute_of_day(known[kClassStart]);
  if (!start) return refused();
  const auto end = read_minute_of_day(known[kClassEnd]);
  if (!end) return refused();
  item.start = *start;
  item.end = *end;

  const auto text_of = [&](std::size_t i) {
    return known[i] ? text_or_empty(*known[i]) : std::string{};
  };
  const auto optional_text_of = [&](std::size_t i) {
    return known[i] ? text_or_none(*known[i]) : std::nullopt;
  };
  const auto flag_of = [&](std::size_t i) { return known[i] && flag_or_false(*known[i]); };
  item.id = text_of(kClassId);
  item.name = text_of(kClassName);
  item.short_name = text_of(kClassShort);
  if (const Json* color = known[kClassColor]; color && color->is_string()) {
    const std::string& stored = color->get_ref<const std::string&>();
    item.color = parse_subject_color(stored);
    // Keeps a colour that does not come back as the same text, for class_to_json to write again.
    if (text(item.color) != stored) item.unread["color"] = stored;
  }
  if (const Json* remind = known[kClassRemind]) {
    // A value that is absent or out of range leaves the default of a new ClassItem in place.
    if (const auto n = rounded_within(*remind, 0, 65535)) item.remind_before = *n;
  }
  item.room = optional_text_of(kClassRoom);
  item.archived = flag_of(kClassArchived);
  item.meeting_url = optional_text_of(kClassUrl);
  item.async_online = flag_of(kClassAsync);
  if (const Json* deleted = known[kClassDeletedAt]) item.deleted_at = rounded_number(*deleted);
  item.extra = unknown_members(members, kClassMembers);
  return item;
}

}  // namespace quillmark::domain
