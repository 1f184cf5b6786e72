#pragma once
// The clock time of a quick-add line: "5pm", "at 5:30 p.m.", "17:30", "by midnight", "noon",
// "3-5pm", a bare "at 5", or only a part of the day.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/capture/text.hpp"
#include "domain/core/model.hpp"

namespace quillmark::domain::capture::time {

struct TimeFinding {
  std::optional<Span> span;
  std::vector<Span> spans;            // what to cut from the title
  std::vector<TimeOfDay> candidates;  // what to offer when ambiguous
  std::optional<std::string> label;   // a range as typed, or the part-of-day word
  std::optional<TimeOfDay> time;
  Reading kind = Reading::Absent;
  friend bool operator==(const TimeFinding&, const TimeFinding&) = default;
};

TimeFinding find_time(std::string_view text);
// The readings of an hour typed without am or pm.
std::vector<TimeOfDay> hour_choices(std::uint64_t hour, std::uint64_t minute);
// The decimal value of a capture group; 0 when it did not take part or is not a plain number.
std::uint64_t group_number(std::string_view text, const text::Match& match, std::size_t index);

}  // namespace quillmark::domain::capture::time
