#pragma once
// Delimited timetables: splitting text into rows of cells, reading header, day and time cells,
// and turning a comma-separated timetable file into classes and term dates.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/imports/import_result.hpp"

namespace quillmark::domain::imports {

using Row = std::vector<std::string>;

inline constexpr std::string_view kUnfinishedQuote =
    "The table has an unfinished quoted cell. Close its quotation mark and try again.";

// Rows of trimmed cells; rows whose cells are all empty are dropped. Quoted cells may hold the
// delimiter, line breaks and doubled quotes. Only when `strict` does an unclosed quote fail.
std::expected<std::vector<Row>, std::string> parse_rows(std::string_view text, char delimiter,
                                                        bool strict);
// "Start_Time", " START-TIME ", "start   time" → "start time".
std::string normalized_header(std::string_view cell);
// The weekdays a cell names, ascending, each once: "MWF", "Tu/Th", "mon.;wed." …
std::vector<DayIndex> parse_days(std::string_view cell);
// Minutes after midnight: "9", "09:30", "9:30 pm", "12am", "7p"; none for anything else.
std::optional<int> parse_time(std::string_view cell);

// A decimal number (optional sign, digits, optional fraction and exponent) and nothing else;
// none also when it lies beyond the range of a double.
std::optional<double> read_decimal(std::string_view text);

// Classes, the first data row's term dates and the count of rows that gave no class.
ImportResult parse_csv_schedule(std::string_view text, std::size_t limit);

}  // namespace quillmark::domain::imports
