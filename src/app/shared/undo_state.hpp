#pragma once
// The undo toast's one change, offered by any feature.

#include <cstdint>
#include <string>

#include "domain/core/model.hpp"

namespace quillmark::app {

enum class UndoKind : std::uint8_t {
  TaskCompleted,
  TaskDeleted,
  NoteDeleted,
  GradeDeleted,
  ClassDeleted,
  Nothing,  // shown for a demonstration only: undoing it restores nothing
  Failed,   // a change that could not be saved: the toast says so and offers no undo
};

// The one change the undo toast can take back.
struct UndoEntry {
  std::string id;
  std::string label;
  domain::Instant created_at = 0;
  UndoKind kind = UndoKind::Nothing;
  bool operator==(const UndoEntry&) const = default;
};

// The toast's offer runs out a while after it is made, except while the toast holds the
// keyboard or the pointer: the student reading it or reaching for its Undo is given the time.
struct UndoHold {
  bool held = false;
  // Counts each time the offer is given: an expiry of an earlier one leaves the offer alone.
  std::uint64_t time = 0;
  // Counts the offers made: the same words offered again for a new change are a new offer.
  std::uint64_t offers = 0;
};

}  // namespace quillmark::app
