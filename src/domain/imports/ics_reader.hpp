#pragma once
// Reading an iCalendar file's events into classes (timed weekly events) and dated tasks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/imports/import_result.hpp"

namespace quillmark::domain::imports {

// One property line of an event: the name upper-cased in ASCII, the value as written, the
// parameters with upper-cased keys (a repeated key keeps its last value).
struct RawProp {
  std::string name;
  std::string value;
  std::map<std::string, std::string> params;
  friend bool operator==(const RawProp&, const RawProp&) = default;
};

struct DateValue {
  Date date;
  std::uint32_t seconds = 0;  // after midnight; 0 for an all-day date
  bool all_day = false;
  friend bool operator==(const DateValue&, const DateValue&) = default;
};

// None for a line without a colon. The name ends at the first colon outside a quoted
// parameter value; quoted values are kept without their quotes.
std::optional<RawProp> parse_prop(std::string_view line);
// The first property of that (upper-case) name.
const RawProp* find_prop(const std::vector<RawProp>& event, std::string_view name);
// Backslash escapes of a text value: \\ \; \, and \n or \N; any other escape stays as written.
std::string unescape_text(std::string_view value);
// A DTSTART/DTEND/UNTIL value as written; zones and a trailing "Z" are applied by parse_ics.
std::optional<DateValue> read_date_value(std::string_view value,
                                         const std::map<std::string, std::string>& params);
// Whether one of the title's words is midterm, final, exam, test or quiz (ASCII case ignored).
bool looks_like_exam(std::string_view title);

inline constexpr std::size_t kImportLimit = 200;

// The wall-clock time of an instant in a named zone (the program's own for an empty name);
// none for a zone it does not know.
using ZoneClock = std::function<std::optional<LocalDateTime>(Instant ms, std::string_view zone)>;

// Never fails: what cannot be used is counted in `skipped` or ignored. `now` is the local
// date and time; one-off events that started more than a day before it are skipped. A start
// or end in UTC, or in a zone `zones` knows by name or the file defines (its standard offset),
// is taken in the program's zone; a floating time or one in an unknown zone stays as written.
// A UTC repeat end is taken in the event's zone: `zones` by its name, else the file's own
// definition of that name, else the program's zone. Without `zones`, every time is as written.
ImportResult parse_ics(std::string_view text, const LocalDateTime& now, std::size_t limit,
                       const ZoneClock& zones = {});

}  // namespace quillmark::domain::imports
