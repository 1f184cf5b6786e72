#pragma once
// Turning pasted timetables into classes: reading the paste into review rows, checking each
// row, unticking meetings the planner already has, and making a class of a ticked row.

#include <cstdint>
#include <expected>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// The JSON stored under a class's "credits": a whole number below 10^15 in magnitude as an
// integer (-0.0 as 0), any other finite number as a real, NaN and infinities as null.
Json credits_json(double credits);

namespace paste_schedule {

using ::quillmark::domain::credits_json;

// Fields 0-6 are the column positions the review edits one cell by.
struct PastedRow {
  std::string course;
  std::string days;
  std::string start;
  std::string end;
  std::string room;
  std::string teacher;
  std::string credits;
  bool include = true;
  friend bool operator==(const PastedRow&, const PastedRow&) = default;
};

struct ParsedRow {
  std::string name;
  std::vector<DayIndex> days;
  std::uint16_t start = 0;
  std::uint16_t end = 0;
  std::optional<std::string> room;
  std::optional<std::string> teacher;
  std::optional<double> credits;
  friend bool operator==(const ParsedRow&, const ParsedRow&) = default;
};

struct SlotKey {
  std::string name;
  std::vector<DayIndex> days;
  std::uint16_t start = 0;
  std::uint16_t end = 0;
  std::string room;
  friend auto operator<=>(const SlotKey&, const SlotKey&) = default;
};

using SlotSet = std::set<SlotKey>;

inline constexpr std::size_t kMaxPasteUnits = 100'000;
inline constexpr std::size_t kMaxPastedRows = 200;

// The sentences parse_row names a row's first problem with.
inline constexpr std::string_view kCourseProblem = "Enter a course name (up to 200 characters).";
inline constexpr std::string_view kDaysProblem =
    "Use days such as Mon/Wed, Tue/Thu, Sat or Sun. Expand ambiguous day abbreviations.";
inline constexpr std::string_view kTimesProblem =
    "Enter valid start/end times, with the end after the start (e.g. 9:00 AM, 10:00 AM).";
inline constexpr std::string_view kRoomTeacherProblem =
    "Room and teacher must each be 200 characters or fewer.";
inline constexpr std::string_view kCreditsProblem = "Credits must be greater than zero, or empty.";

// The review rows, or the sentence that refuses the paste.
std::expected<std::vector<PastedRow>, std::string> read_pasted_schedule(std::string_view text);
// The row's meeting, or the sentence naming its first problem.
std::expected<ParsedRow, std::string> parse_row(const PastedRow& row);
// The columns (0-6, as in PastedRow) whose cells a row's problem is about, in order.
std::vector<std::size_t> problem_columns(std::string_view problem);
SlotKey slot_key(std::string_view name, std::vector<DayIndex> days, std::uint16_t start,
                 std::uint16_t end, std::optional<std::string_view> room);
// Every meeting of every class that is neither archived nor deleted.
SlotSet existing_slots(const std::vector<ClassItem>& classes);
bool already_there(const ParsedRow& row, const SlotSet& slots);
// Unticks each row that repeats an existing meeting or an earlier row; rows that do not parse
// keep their tick.
std::vector<PastedRow> review_rows(std::vector<PastedRow> rows, const SlotSet& slots);
ClassItem class_of(const ParsedRow& row, std::string_view id);

}  // namespace paste_schedule

}  // namespace quillmark::domain
