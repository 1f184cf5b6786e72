#pragma once
// The open focus session in the application state, and what the sound player was last made to do.

#include <cstdint>
#include <optional>
#include <string>

#include "domain/planning/ambient.hpp"
#include "domain/planning/focus_timer.hpp"

namespace quillmark::app {

struct FocusSession {
  domain::study::Timer timer;
  std::string task_id;
  std::string task_title;
  std::optional<std::string> class_id;  // none for an Inbox task
  bool can_mark_done = false;
};

enum class PlaybackState : std::uint8_t { Stopped, Playing, Paused };

struct Playback {
  PlaybackState state = PlaybackState::Stopped;
  std::optional<domain::ambient::AmbientSound> sound;  // the one the player holds
  bool operator==(const Playback&) const = default;
};

}  // namespace quillmark::app
