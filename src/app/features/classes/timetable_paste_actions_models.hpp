#pragma once
// The paste-your-timetable sheet's record: the review rows, the ticked count and the message.

#include "app/core/handler_support.hpp"

namespace quillmark::app::setup {

// Rebuilds TimetablePasteActions.state from the open paste.
void refresh_timetable_review(MainWindow& window, const AppState& state);

}  // namespace quillmark::app::setup
