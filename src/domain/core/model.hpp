#pragma once
// The planner's records. Plain values: records refer to each other by text id only, and whatever
// members of a web record the desktop does not model travel unchanged in `extra`.

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillmark::domain {

// nlohmann::json keeps object members in a std::map, i.e. ascending byte order of the keys, and
// keeps integers apart from reals: exactly what the extra-field maps need.
using Json = nlohmann::json;

// Epoch milliseconds of the device clock.
using Instant = std::int64_t;

// A proleptic Gregorian day without zone; its text form is "YYYY-MM-DD".
using Date = std::chrono::year_month_day;

// A due time: hours 0-23 and minutes 0-59, no seconds.
struct TimeOfDay {
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  friend auto operator<=>(const TimeOfDay&, const TimeOfDay&) = default;
};

// The local date and the time of day of "now", as the caller read it from the clock.
struct LocalDateTime {
  Date date;
  std::chrono::nanoseconds time{0};  // since local midnight
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Monday = 0 … Sunday = 6.
using DayIndex = std::uint8_t;

enum class TaskKind : std::uint8_t { Assignment = 0, Quiz = 1, Exam = 2, Reminder = 3 };
enum class SubjectColor : std::uint8_t {
  Amber = 0,
  Indigo = 1,
  Coral = 2,
  Teal = 3,
  Pink = 4,
  Violet = 5,
  Mint = 6,
  Ocean = 7,
  Slate = 8
};
enum class GradeKind : std::uint8_t { Exam = 0, Quiz = 1, Assignment = 2, Project = 3 };
enum class StudyMode : std::uint8_t { Timer = 0, Pomodoro = 1 };

inline constexpr TaskKind kTaskKinds[] = {TaskKind::Assignment, TaskKind::Quiz, TaskKind::Exam,
                                          TaskKind::Reminder};
inline constexpr SubjectColor kSubjectColors[] = {
    SubjectColor::Amber, SubjectColor::Indigo, SubjectColor::Coral,
    SubjectColor::Teal,  SubjectColor::Pink,   SubjectColor::Violet,
    SubjectColor::Mint,  SubjectColor::Ocean,  SubjectColor::Slate};
inline constexpr GradeKind kGradeKinds[] = {GradeKind::Exam, GradeKind::Quiz, GradeKind::Assignment,
                                            GradeKind::Project};

std::string_view text(TaskKind kind);
std::string_view text(SubjectColor color);
std::string_view text(GradeKind kind);
std::string_view text(StudyMode mode);

// Exactly "quiz", "exam" and "reminder" name those kinds; any other text is an assignment.
TaskKind parse_task_kind(std::string_view s);
// Exact, case-sensitive match; anything else (the empty text too) is indigo.
SubjectColor parse_subject_color(std::string_view s);
// Exact match; anything else is no kind.
std::optional<GradeKind> parse_grade_kind(std::string_view s);
// Exactly "pomodoro" is the pomodoro mode; anything else is the timer.
StudyMode parse_study_mode(std::string_view s);
// For stored documents read strictly: "unknown variant `x`, expected one of `assignment`, …".
std::expected<TaskKind, std::string> parse_task_kind_strict(std::string_view s);

struct Subtask {
  std::string id;
  std::string title;
  bool done = false;
  Json extra = Json::object();  // members this program does not read, kept as stored
  friend bool operator==(const Subtask&, const Subtask&) = default;
};

struct ClassMeeting {
  std::string id;
  std::vector<DayIndex> days;
  std::uint16_t start = 0;
  std::uint16_t end = 0;
  std::optional<std::string> room;
  std::optional<std::string> label;
  Json extra = Json::object();  // members this program does not read, kept as stored
  friend bool operator==(const ClassMeeting&, const ClassMeeting&) = default;
};

struct TaskItem {
  std::string id;
  std::string class_id;  // empty: the Inbox
  std::string title;
  std::optional<Date> due;
  std::optional<TimeOfDay> due_time;
  bool done = false;
  TaskKind kind = TaskKind::Assignment;
  std::optional<std::uint16_t> estimate_minutes;
  std::optional<Instant> deleted_at;
  std::optional<std::string> notes;
  std::vector<Subtask> subtasks;
  Json extra = Json::object();
  // Stored values the read could not read ("due", "dueTime", "kind", "title", "subtasks"), by
  // document key, as stored: written back wherever the field still holds the default it was
  // read as.
  Json unread = Json::object();
  friend bool operator==(const TaskItem&, const TaskItem&) = default;
};

struct ClassItem {
  std::string id;
  std::string name;
  std::string short_name;  // `short` is a C++ keyword
  SubjectColor color = SubjectColor::Indigo;
  std::vector<DayIndex> days;
  std::vector<ClassMeeting> additional_meetings;
  std::uint16_t start = 0;
  std::uint16_t end = 0;
  std::uint16_t remind_before = 10;
  std::optional<std::string> room;
  bool archived = false;
  std::optional<std::string> meeting_url;
  bool async_online = false;
  std::optional<Instant> deleted_at;
  Json extra = Json::object();
  Json unread = Json::object();  // "color", "days", as TaskItem::unread
  friend bool operator==(const ClassItem&, const ClassItem&) = default;
};

struct GradeItem {
  std::string id;
  std::string class_id;  // empty: the class is unknown
  std::string title;
  double score = 0;
  double max = 0;
  double weight = 0;
  std::string date;  // as the web application gave it
  std::optional<GradeKind> kind;
  std::optional<Instant> deleted_at;
  std::optional<std::string> task_id;  // device-only
  Json unread = Json::object();        // "kind", as TaskItem::unread
  friend bool operator==(const GradeItem&, const GradeItem&) = default;
};

struct Note {
  std::string id;
  std::string class_id;  // empty: an Inbox note
  std::optional<std::string> task_id;
  std::string date;
  std::string title;
  std::string body;
  Instant updated_at = 0;
  std::optional<Instant> deleted_at;
  friend bool operator==(const Note&, const Note&) = default;
};

struct StudySession {
  std::string id;
  std::optional<std::string> task_id;
  std::optional<std::string> class_id;
  std::uint32_t minutes = 0;
  Instant completed_at = 0;
  StudyMode mode = StudyMode::Timer;
  friend bool operator==(const StudySession&, const StudySession&) = default;
};

enum class ProfileTheme : std::uint8_t { Light = 0, Dark = 1 };
enum class ProfileAccent : std::uint8_t { Pink = 0, Ocean = 1 };

// The student's profile. Settings without a typed field live in `extra` under the web
// application's camelCase key, each owned by the module that reads and writes it.
struct Profile {
  std::string username;
  ProfileTheme theme = ProfileTheme::Light;
  ProfileAccent accent = ProfileAccent::Pink;
  std::uint8_t attention_days = 3;
  std::optional<Date> term_start;
  std::optional<Date> term_end;
  std::optional<Date> finals_date;
  Json extra = Json::object();
  friend bool operator==(const Profile&, const Profile&) = default;
};

// Strict readers (serde-like messages). A meeting is an object with id, days, start, end
// required and room, label optional, or an array of those values in field order. An object's
// other members are kept in the record's `extra`.
std::expected<std::vector<ClassMeeting>, std::string> read_meetings(const Json& value);
std::expected<ClassMeeting, std::string> read_meeting(const Json& value);
// A checklist item: {id, title, done} all required (other members kept in `extra`), or an array
// of exactly those three.
std::expected<Subtask, std::string> read_subtask(const Json& value);
// A day index 0-6 from a JSON value.
std::expected<DayIndex, std::string> read_day_index(const Json& value);

// A record's `unread` text under `key`, or none.
const std::string* unread_text(const Json& unread, std::string_view key);
// The document keys of a task's `unread` values.
inline constexpr std::string_view kTaskUnreadKeys[] = {"due", "dueTime", "kind", "title",
                                                      "subtasks"};

// Field-ordered JSON forms ("id", "days", "start", "end", "room", then "label" only when set;
// "id", "title", "done"), then the members kept in `extra`, that database columns and documents
// written field by field use.
nlohmann::ordered_json meeting_to_json(const ClassMeeting& meeting);
nlohmann::ordered_json subtask_to_json(const Subtask& item);

}  // namespace quillmark::domain
