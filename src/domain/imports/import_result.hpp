#pragma once
// What reading a timetable from outside gives, before anything is stored: the records found,
// the cancelled calendar entries and the term the source suggests.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::imports {

// Keys of `extra` that say where an imported record came from.
inline constexpr std::string_view kSourceUid = "sourceUid";
inline constexpr std::string_view kSourceFeed = "sourceFeed";
inline constexpr std::string_view kSourceHash = "sourceHash";

struct ImportTerm {
  std::string start;               // YYYY-MM-DD
  std::optional<std::string> end;  // YYYY-MM-DD
  friend bool operator==(const ImportTerm&, const ImportTerm&) = default;
};

struct ImportResult {
  std::vector<ClassItem> classes;
  std::vector<TaskItem> tasks;
  std::vector<std::string> cancelled;
  std::optional<ImportTerm> term;
  std::uint64_t skipped = 0;
  friend bool operator==(const ImportResult&, const ImportResult&) = default;
};

struct ImportPlan {
  std::vector<ClassItem> classes;
  std::vector<TaskItem> tasks;
  std::uint64_t total = 0;
  friend bool operator==(const ImportPlan&, const ImportPlan&) = default;
};

// The messages the file import shows instead of an empty review.
inline constexpr std::string_view kEmptyCalendarImport =
    "No classes or deadlines were found in that calendar.";
inline constexpr std::string_view kEmptyCsvImport =
    "No classes were found. Include Course, Days, Start, and End columns.";
inline constexpr std::string_view kNotCalendarFile = "That file isn't a calendar (.ics) file.";

ImportPlan plan_import(const ImportResult& result);

// The profile with the term's dates. An unreadable start changes nothing; an end that is missing,
// unreadable or before the start clears the profile's term end.
Profile apply_term(const Profile& profile, const ImportTerm& term);

// Dates written year-month-day ("2026-01-12") or month/day/year ("01/12/2026"): a four-digit
// year, a month and a day of one or two digits, and nothing else; none unless a real date.
std::optional<Date> read_ymd(std::string_view text);
std::optional<Date> read_mdy(std::string_view text);

// The classes colour rotation of the timetable readers: the n-th class made gets entry n mod 6.
SubjectColor rotation_color(std::size_t n);

// The web application's reply to a calendar import, or the reason it is not one.
std::expected<ImportResult, std::string> import_result_from_json(const Json& value);

}  // namespace quillmark::domain::imports
