#pragma once
// Everything the Today page shows, derived from the loaded planner and one reading of the clock:
// the greeting and date line, the week strip and the chosen day's classes, the class card, up
// first and the work lists, exams ahead, the day status and the recent pings. Pure: the caller
// passes now and the conversion from epoch milliseconds to local time.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "domain/classes/meetings.hpp"
#include "domain/core/model.hpp"
#include "domain/planning/kept_due_order.hpp"

namespace quillmark::domain::board {

struct Inputs {
  std::span<const ClassItem> classes;  // as loaded: deleted and archived ones included
  std::span<const TaskItem> tasks;     // as loaded: deleted ones included
  const Profile* profile = nullptr;    // never null
  const std::unordered_set<std::string>* deferred = nullptr;  // put off with "Later"; may be null
  std::int64_t day_offset = 0;  // the chosen day, in days after today (clamp_day_offset first)
  LocalDateTime now;
  Instant now_ms = 0;
  std::function<LocalDateTime(Instant)> local_from_ms;  // epoch ms to local wall-clock time
  // This week's order as the last build left it, for a caller that builds again after each
  // change; may be null.
  attention::KeptDueOrder* this_week_order = nullptr;
  // Beside `tasks` or empty: each record's version, where the caller knows it (see KeptDueOrder).
  std::span<const std::uint64_t> task_editions;
};

struct WeekCell {
  std::string weekday;  // "Mon"
  std::string caption;
  std::vector<std::int32_t> colours;  // of the day's first three meetings
  std::int32_t offset = 0;            // days after today
  std::int32_t day = 0;               // of the month
  bool has_classes = false;
  bool has_work = false;
  bool selected = false;
  bool is_today = false;
  friend bool operator==(const WeekCell&, const WeekCell&) = default;
};

struct DayClass {
  std::string key;
  std::string class_id;
  std::string name;
  std::string initials;
  std::int32_t colour = 0;
  std::string state_word;  // "upcoming", "now", "done"
  std::string time_range;  // "9:00 – 10:15 AM"
  std::string start_short;
  std::string start_time;
  std::string end_time;
  std::string room;
  std::string detail;  // room and short name
  std::string days;    // "Mon · Wed · Fri"
  std::string teacher;
  std::string class_notes;
  friend bool operator==(const DayClass&, const DayClass&) = default;
};

struct Work {
  std::string task_id;
  std::string title;
  std::string due_label;
  std::string meta;
  std::int32_t colour = 1;
  bool urgent = false;
  bool first_urgent = false;
  friend bool operator==(const Work&, const Work&) = default;
};

struct ExamAhead {
  std::string countdown;  // "Today", "1", "9"
  std::string unit;       // "", "day", "days"
  std::string title;
  std::string class_label;
  std::string task_id;
  bool no_task = false;
  std::int32_t colour = -1;
  float progress = -1.0f;
  friend bool operator==(const ExamAhead&, const ExamAhead&) = default;
};

struct Ping {
  std::string ping_id;
  std::string tag;
  std::string title;
  std::string body;
  std::string age;
  std::string task_id;
  std::string class_id;
  std::int32_t colour = -1;
  bool is_new = false;
  LocalDateTime at;
  friend bool operator==(const Ping&, const Ping&) = default;
};

struct Board {
  std::string greeting;
  std::string date_line;
  std::string time_of_day;
  std::string free_time_hint;
  bool no_classes = false;

  std::vector<WeekCell> week_days;
  std::vector<DayClass> day_classes;
  std::string day_state;
  std::string day_state_text;
  std::string classes_title;
  std::string classes_count;
  std::string week_label;
  std::string week_chip;

  bool has_class_card = false;
  std::string class_name;
  std::string class_when;
  std::string class_countdown;
  std::string join_label;
  std::string meeting_url;

  bool has_up_first = false;
  std::string up_first_id;
  std::string up_first_title;
  std::string up_first_class;
  std::string up_first_due;
  std::int32_t up_first_colour = 1;
  bool up_first_has_more = false;
  bool up_first_is_exam = false;
  bool up_first_exam_ahead = false;
  bool up_first_urgent = false;
  std::vector<Work> this_week;
  std::vector<Work> coming_up;

  std::vector<ExamAhead> exams_ahead;
  std::string status_kicker;
  std::string status_headline;
  std::string status_detail;
  std::string busy_state;  // "free", "busy", "outside"

  std::vector<Ping> pings;
  std::int32_t new_ping_count = 0;
  std::string pings_title;
  bool has_new_pings = false;

  std::int32_t open_task_count = 0;
};

Board build(const Inputs& in);

// The offset kept so that the chosen day's whole week stays within the dates the planner writes.
std::int64_t clamp_day_offset(std::int64_t offset, Date today);

// "Tue 12:30 PM – 1:45 PM · B12".
std::string meeting_when_text(const Meeting& meeting, Date date);

}  // namespace quillmark::domain::board
