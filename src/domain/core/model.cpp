/*
 * Maps the planner's enums to their stored words and back, and reads and writes class meetings and
 * subtasks as JSON. Reading returns the message of the first failure, so no partly read record
 * gets out. Members that an object holds beyond the known ones travel in the record's `extra`:
 * keep_other_members fills it on reading and append_kept adds it back on writing. The array forms
 * have positions instead of names and keep nothing extra.
 */
#include "domain/core/model.hpp"

#include <initializer_list>

#include "domain/core/strict_json.hpp"

namespace quillmark::domain {

namespace {
// text() uses the enumerator's number as the index, so each table has to follow the order of its
// enum and grow with it.
constexpr std::string_view kTaskKindTexts[] = {"assignment", "quiz", "exam", "reminder"};
constexpr std::string_view kColorTexts[] = {"amber",  "indigo", "coral", "teal", "pink",
                                            "violet", "mint",   "ocean", "slate"};
constexpr std::string_view kGradeKindTexts[] = {"exam", "quiz", "assignment", "project"};

}  // namespace

std::string_view text(TaskKind kind) { return kTaskKindTexts[static_cast<int>(kind)]; }
std::string_view text(SubjectColor color) { return kColorTexts[static_cast<int>(color)]; }
std::string_view text(GradeKind kind) { return kGradeKindTexts[static_cast<int>(kind)]; }
std::string_view text(StudyMode mode) { return mode == StudyMode::Pomodoro ? "pomodoro" : "timer"; }

// An unknown word silently becomes Assignment; parse_task_kind_strict is the reader that reports
// it.
TaskKind parse_task_kind(std::string_view s) {
  if (s == "quiz") return TaskKind::Quiz;
  if (s == "exam") return TaskKind::Exam;
  if (s == "reminder") return TaskKind::Reminder;
  return TaskKind::Assignment;
}

std::expected<TaskKind, std::string> parse_task_kind_strict(std::string_view s) {
  for (TaskKind k : kTaskKinds) {
    if (text(k) == s) return k;
  }
  // The words are spelled out by hand here, so a change to kTaskKindTexts has to be repeated in
  // this message.
  return std::unexpected("unknown variant `" + std::string(s) +
                         "`, expected one of `assignment`, `quiz`, `exam`, `reminder`");
}

// An unknown word becomes Indigo, so writing the result back does not restore it. parse_grade_kind
// gives none instead, which leaves the choice to its caller.
SubjectColor parse_subject_color(std::string_view s) {
  for (SubjectColor c : kSubjectColors) {
    if (text(c) == s) return c;
  }
  return SubjectColor::Indigo;
}

std::optional<GradeKind> parse_grade_kind(std::string_view s) {
  for (GradeKind k : kGradeKinds) {
    if (text(k) == s) return k;
  }
  return std::nullopt;
}

StudyMode parse_study_mode(std::string_view s) {
  return s == "pomodoro" ? StudyMode::Pomodoro : StudyMode::Timer;
}

// The pointer leads into `unread` itself, so it is good only while that value lives and is not
// changed. A value that is no object, a missing member and a member that is no string all give
// null.
const std::string* unread_text(const Json& unread, std::string_view key) {
  if (!unread.is_object()) return nullptr;
  const auto it = unread.find(key);
  return it != unread.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

std::expected<DayIndex, std::string> read_day_index(const Json& value) {
  auto n = strict::as_unsigned(value, 255, "u8");
  if (!n) return std::unexpected(n.error());
  // This second limit has its own message: 7 fits the u8 range asked for above but is refused
  // here.
  if (*n > 6) return std::unexpected("day index " + std::to_string(*n) + " is outside 0..=6");
  return static_cast<DayIndex>(*n);
}

namespace {

// Order and duplicates are kept as given, and an empty array gives an empty list. One bad day
// refuses the whole list.
std::expected<std::vector<DayIndex>, std::string> read_days(const Json& value) {
  if (!value.is_array()) return std::unexpected(strict::invalid_type(value, "a sequence"));
  std::vector<DayIndex> days;
  days.reserve(value.size());
  for (const Json& d : value) {
    auto day = read_day_index(d);
    if (!day) return std::unexpected(day.error());
    days.push_back(*day);
  }
  return days;
}

std::expected<std::uint16_t, std::string> read_u16(const Json& value) {
  auto n = strict::as_unsigned(value, 65535, "u16");
  if (!n) return std::unexpected(n.error());
  return static_cast<std::uint16_t>(*n);
}

std::string wrong_length(std::size_t got, std::string_view expected) {
  return "invalid length " + std::to_string(got) + ", expected " + std::string(expected);
}

// Reads the meeting's values in field order, from an object's members or an array's elements.
std::expected<ClassMeeting, std::string> meeting_from_values(const Json* id, const Json* days,
                                                             const Json* start, const Json* end,
                                                             const Json* room, const Json* label) {
  // The first four pointers must not be null, while `room` and `label` may be, which leaves those
  // fields as they were constructed. The order of the reads decides which error is told when
  // several values are wrong. Start and end are each held to 16 bits and are not compared with
  // each other.
  ClassMeeting m;
  auto id_text = strict::as_string(*id);
  if (!id_text) return std::unexpected(id_text.error());
  m.id = std::move(*id_text);
  auto d = read_days(*days);
  if (!d) return std::unexpected(d.error());
  m.days = std::move(*d);
  auto s = read_u16(*start);
  if (!s) return std::unexpected(s.error());
  m.start = *s;
  auto e = read_u16(*end);
  if (!e) return std::unexpected(e.error());
  m.end = *e;
  if (room) {
    auto r = strict::as_optional_string(*room);
    if (!r) return std::unexpected(r.error());
    m.room = std::move(*r);
  }
  if (label) {
    auto l = strict::as_optional_string(*label);
    if (!l) return std::unexpected(l.error());
    m.label = std::move(*l);
  }
  return m;
}

// The members of `object` not named in `known`, for a record to write back as they were.
void keep_other_members(const Json& object, std::initializer_list<std::string_view> known,
                        Json& kept) {
  for (const auto& [name, member] : object.items()) {
    bool read = false;
    for (std::string_view k : known) read = read || name == k;
    if (!read) kept[name] = member;
  }
}

// After the members this program writes, those it kept; a kept one never replaces a written one.
void append_kept(const Json& kept, nlohmann::ordered_json& j) {
  // A record with nothing kept may hold a value that is no object, and then there is nothing to
  // add.
  if (!kept.is_object()) return;
  for (const auto& [name, member] : kept.items()) {
    // Going through text turns the kept value into the ordered type that is being written.
    if (!j.contains(name)) j[name] = nlohmann::ordered_json::parse(member.dump());
  }
}

}  // namespace

std::expected<ClassMeeting, std::string> read_meeting(const Json& value) {
  constexpr std::string_view kStruct = "struct ClassMeeting";
  if (value.is_array()) {
    const std::size_t n = value.size();
    // Only the last element, the label, may be left out of the array form; the room needs its
    // place.
    if (n < 5 || n > 6)
      return std::unexpected(wrong_length(n, "struct ClassMeeting with 6 elements"));
    return meeting_from_values(&value[0], &value[1], &value[2], &value[3], &value[4],
                               n == 6 ? &value[5] : nullptr);
  }
  if (!value.is_object()) return std::unexpected(strict::invalid_type(value, kStruct));
  const Json* fields[4];
  const char* names[4] = {"id", "days", "start", "end"};
  // All four members are looked up before any is read, so a missing "end" is reported ahead of an
  // "id" of the wrong type.
  for (int i = 0; i < 4; ++i) {
    auto f = strict::required(value, names[i]);
    if (!f) return std::unexpected(f.error());
    fields[i] = *f;
  }
  auto meeting = meeting_from_values(fields[0], fields[1], fields[2], fields[3],
                                     strict::optional(value, "room"),
                                     strict::optional(value, "label"));
  // A new member of ClassMeeting has to be named in this list too, or it would be both read and
  // kept in `extra`.
  if (meeting) keep_other_members(value, {"id", "days", "start", "end", "room", "label"},
                                  meeting->extra);
  return meeting;
}

std::expected<std::vector<ClassMeeting>, std::string> read_meetings(const Json& value) {
  if (!value.is_array()) return std::unexpected(strict::invalid_type(value, "a sequence"));
  std::vector<ClassMeeting> meetings;
  meetings.reserve(value.size());
  for (const Json& m : value) {
    auto meeting = read_meeting(m);
    // One unreadable meeting refuses the whole list, so a caller does not get a shortened one.
    if (!meeting) return std::unexpected(meeting.error());
    meetings.push_back(std::move(*meeting));
  }
  return meetings;
}

std::expected<Subtask, std::string> read_subtask(const Json& value) {
  // Left unset here: the array and object branches each fill all three, and the last branch
  // returns before they are used.
  const Json* id;
  const Json* title;
  const Json* done;
  if (value.is_array()) {
    if (value.size() != 3)
      return std::unexpected(wrong_length(value.size(), "struct Subtask with 3 elements"));
    id = &value[0];
    title = &value[1];
    done = &value[2];
  } else if (value.is_object()) {
    const Json** slots[3] = {&id, &title, &done};
    const char* names[3] = {"id", "title", "done"};
    for (int i = 0; i < 3; ++i) {
      auto f = strict::required(value, names[i]);
      if (!f) return std::unexpected(f.error());
      *slots[i] = *f;
    }
  } else {
    return std::unexpected(strict::invalid_type(value, "struct Subtask"));
  }
  Subtask item;
  auto i = strict::as_string(*id);
  if (!i) return std::unexpected(i.error());
  auto t = strict::as_string(*title);
  if (!t) return std::unexpected(t.error());
  auto d = strict::as_bool(*done);
  if (!d) return std::unexpected(d.error());
  // Moved in only once all three values have been read.
  item.id = std::move(*i);
  item.title = std::move(*t);
  item.done = *d;
  if (value.is_object()) keep_other_members(value, {"id", "title", "done"}, item.extra);
  return item;
}

// ordered_json keeps the order of insertion, so the order of these assignments is the order of the
// members in the written text.
nlohmann::ordered_json meeting_to_json(const ClassMeeting& m) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = m.id;
  j["days"] = m.days;
  j["start"] = m.start;
  j["end"] = m.end;
  // A missing room is written as null, whereas a missing label is left out altogether.
  j["room"] = m.room ? nlohmann::ordered_json(*m.room) : nlohmann::ordered_json(nullptr);
  if (m.label) j["label"] = *m.label;
  // Has to come after the assignments above, since append_kept skips the names it finds already
  // present.
  append_kept(m.extra, j);
  return j;
}

nlohmann::ordered_json subtask_to_json(const Subtask& item) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = item.id;
  j["title"] = item.title;
  j["done"] = item.done;
  append_kept(item.extra, j);
  return j;
}

}  // namespace quillmark::domain
