#pragma once
// The Week page's own state.

#include <cstdint>
#include <optional>
#include <string>

#include "domain/core/model.hpp"

namespace quillmark::app {

// What the Week page shows besides the planner; kept for the run only.
struct WeekPageState {
  std::int64_t offset = 0;  // weeks from this one
  bool notices_hidden = false;
  std::optional<std::string> card_meeting_key;  // the block whose class card is open
  domain::DayIndex card_day = 0;
};

}  // namespace quillmark::app
