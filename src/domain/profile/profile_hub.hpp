#pragma once
// The texts of the profile hub at the top of Settings: the hero line with the term's progress,
// the semester timeline, and the finals, reminders and GPA tiles.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "domain/core/model.hpp"

namespace quillmark::domain {

struct HubTile {
  std::string value;    // the big text
  std::string caption;  // the small text under it
  friend bool operator==(const HubTile&, const HubTile&) = default;
};

struct SemesterSummary {
  std::string start;
  std::string finals;
  std::string end;
  std::string summary;
  friend bool operator==(const SemesterSummary&, const SemesterSummary&) = default;
};

struct HeroTerm {
  bool shown = false;  // whether a progress bar is shown
  double fraction = 0;
  std::string title;
  std::string detail;  // empty when not shown
  friend bool operator==(const HeroTerm&, const HeroTerm&) = default;
};

namespace profile_hub {

// "Saved on this device · 4 classes": a label (the sync state's) before the class count, or
// the count alone when the label is blank.
std::string hero_line(std::string_view label, std::size_t class_count);
HeroTerm hero_term(std::string_view term_name, std::optional<Date> term_start,
                   std::optional<Date> term_end, Date today);
SemesterSummary semester(std::optional<Date> term_start, std::optional<Date> finals,
                         std::optional<Date> term_end, Date today);
HubTile finals_tile(std::optional<Date> finals, Date today);
// Quiet hours as minutes after midnight: start, end.
HubTile reminders_tile(std::optional<std::pair<int, int>> quiet_hours);
HubTile gpa_tile(std::optional<std::string_view> gpa);

}  // namespace profile_hub

}  // namespace quillmark::domain
