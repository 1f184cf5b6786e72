#pragma once
// The due day of a quick-add line: weekdays, "tomorrow", "in 3 days", ISO and numeric dates,
// "next friday" and vague phrases that need the user's choice.

#include <optional>
#include <string_view>
#include <vector>

#include "domain/capture/text.hpp"
#include "domain/core/model.hpp"

namespace quillmark::domain::capture::date {

struct DateFinding {
  std::optional<Span> span;
  std::vector<Span> spans;       // every mention, for Exact only
  std::vector<Date> candidates;  // for Unclear and Conflicting
  std::optional<Date> day;       // for Exact only
  Reading kind = Reading::Absent;
  friend bool operator==(const DateFinding&, const DateFinding&) = default;
};

DateFinding find_date(std::string_view text, Date today, bool month_first);
// Days from today to the named weekday, 0-6; 7 instead of 0 unless today counts.
int days_until_weekday(std::string_view name, Date today, bool count_today);

}  // namespace quillmark::domain::capture::date
