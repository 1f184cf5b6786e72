#pragma once
// The Week page: one Monday-to-Sunday timetable with the classes' meetings as blocks, the hour
// ruler, the current-time line, the class to join now or starting soon, the classes without a
// meeting time, and the card a block opens. Sizes are logical pixels.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::week {

inline constexpr float kHourHeight = 62.0f;
inline constexpr float kMinBlockHeight = 34.0f;
inline constexpr int kRulerFirstHour = 8;  // the ruler spans at least these hours
inline constexpr int kRulerLastHour = 17;
// The furthest week shown either way: far enough for any paging a person does, near enough that
// every date stays a real one. A further offset shows the furthest week.
inline constexpr std::int64_t kMaxWeekOffset = 100'000;

struct OnlineNow {
  std::string class_name;
  std::string status;  // "Live now", or "Starts in 5 min · online" before the start
  std::string link;    // the class's link in its normalised form
  std::string join;    // "Join on Zoom" or "Join class"
  friend bool operator==(const OnlineNow&, const OnlineNow&) = default;
};

struct WeekDay {
  std::string name;  // "MON" … "SUN"
  std::uint32_t day = 0;
  bool today = false;
  friend bool operator==(const WeekDay&, const WeekDay&) = default;
};

struct HourMark {
  std::string text;  // 8, 9, …, 12, 1, 2, …
  float y = 0;
  friend bool operator==(const HourMark&, const HourMark&) = default;
};

struct Block {
  std::string key;  // the meeting's key
  std::string short_name;
  std::string time;     // "9:00"
  std::string caption;  // "Biology, Monday, Mar 2, 9:00 AM"
  DayIndex day = 0;
  float top = 0;
  float height = 0;
  bool joinable = false;
  SubjectColor color = SubjectColor::Indigo;
  // A later block of the same day, drawn over this one, spans all of it.
  bool covered = false;
  friend bool operator==(const Block&, const Block&) = default;
};

struct Soon {
  std::string class_name;  // "Biology": the part of the title that may be shortened
  std::string title;       // "Biology starts soon"
  std::string detail;  // "10:00 AM · that's in 60 minutes"
  friend bool operator==(const Soon&, const Soon&) = default;
};

struct WeekView {
  bool is_this_week = false;
  DayIndex today = 0;
  std::string label;
  std::string range;
  std::array<Date, 7> dates{};
  std::array<WeekDay, 7> days{};
  std::vector<HourMark> hours;
  float grid_height = 0;
  std::vector<Block> blocks;
  std::vector<std::pair<std::string, std::string>> unscheduled;  // class id, class name
  std::optional<std::string> outside_note;
  std::optional<Soon> soon;
  std::optional<OnlineNow> online_now;
  std::optional<float> now_line;
};

struct DetailRow {
  std::string value;
  std::string detail;
  std::string label;   // "Time", "Room", "Teacher", "Also on", "Credits", "Reminder"
  bool muted = false;  // a placeholder or a switched-off setting
  friend bool operator==(const DetailRow&, const DetailRow&) = default;
};

struct ClassDetail {
  std::string id;
  std::string name;
  std::string short_name;
  std::string date;  // "Monday, Mar 2"
  std::vector<DetailRow> rows;
  std::string join_label;  // empty without a link that can be opened
  std::optional<std::string> notes;
  std::optional<std::string> link;
  bool joinable = false;
  SubjectColor color = SubjectColor::Indigo;
  friend bool operator==(const ClassDetail&, const ClassDetail&) = default;
};

// The week `offset` weeks from this one (0 this week, -1 last week). The caller passes the
// classes that are neither deleted nor archived.
WeekView build(std::span<const ClassItem> classes, const Profile& profile, const LocalDateTime& now,
               std::int64_t offset);

// The card of the meeting with `key`, opened from column `day` of the shown week; none for an
// unknown key or a day past Sunday.
std::optional<ClassDetail> class_detail(std::span<const ClassItem> classes, std::string_view key,
                                        DayIndex day, const std::array<Date, 7>& dates,
                                        const LocalDateTime& now);

// Whether some meeting of `classes` has `key` (a block's key outlives its meeting on screen).
bool has_meeting(std::span<const ClassItem> classes, std::string_view key);

// "This Week", "Next Week", "Last Week", "In 3 Weeks", "3 Weeks Ago".
std::string week_label(std::int64_t offset);

}  // namespace quillmark::domain::week
