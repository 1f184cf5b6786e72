#pragma once
// The conversion rules every record-to-row mapping shares. A record travels as its web document
// (camelCase keys); its row has snake_case columns. Mappings never fail: a value that does not
// pass its rule becomes null or is left out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sync/row.hpp"

namespace quillmark::sync::map {

using nlohmann::json;

// "YYYY-MM-DDTHH:MM:SS.mmmZ" in UTC (floor division, so instants before 1970 count back); years
// outside 0-9999 with a sign. None outside the years -262143 to 262142.
std::optional<std::string> iso_of_ms(std::int64_t ms);
// An RFC 3339 date-time, or "date time[.f]" with an offset written Z, ±hh, ±hhmm or ±hh:mm.
std::optional<std::int64_t> ms_of_iso(std::string_view text);
// Reminder leads as whole minutes in 1-20160, largest first, each once; none when empty.
std::optional<std::vector<std::int64_t>> normalize_leads(const json* value);

json value_or_null(const json& doc, std::string_view key);
json truthy_or_null(const json& doc, std::string_view key);
json deleted_at_iso(const json& doc);

// The value at `key`, or nothing when the document (an object) lacks the key.
const json* lookup(const json& doc, std::string_view key);
bool is_truthy(const json& value);
// A JSON string of exactly "YYYY-MM-DD" naming a day that exists.
bool is_date_text(const json& value);
// A JSON string of exactly "HH:MM", hours 0-23 and minutes 0-59.
bool is_time_text(const json& value);
bool is_time_text(std::string_view text);
// The nearest whole number (halves up) of a JSON number when it lies in [low, high].
std::optional<std::int64_t> whole_minutes(const json& value, std::int64_t low, std::int64_t high);
// A JSON number cut toward zero to epoch milliseconds; NaN gives 0, beyond range the nearest limit.
std::int64_t instant_ms(const json& value);
json int_array(const std::vector<std::int64_t>& values);

// Row-building helpers named after the rules.
void copy_if_present(row::Row& row, std::string column, const json& doc, std::string_view key);
// Document-building helpers named after the rules.
void copy_if_present(json& doc, std::string_view key, const json& row, std::string_view column);
void copy_if_not_null(json& doc, std::string_view key, const json& row, std::string_view column);

}  // namespace quillmark::sync::map
