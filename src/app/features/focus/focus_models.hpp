#pragma once
// The focus session's view: the timer face, its settings and its sound.

#include <optional>
#include <string>

#include <QString>

#include "app/features/focus/focus_records.hpp"
#include "app/features/focus/focus_session.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

class ViewBuilders;

// The progress arc of the 180 x 180 timer face.
QString progress_path(float progress);
FocusView build_focus_view(const FocusSession& session,
                           std::optional<domain::ambient::AmbientSound> sound,
                           const std::string& sound_error, domain::Instant now);
// Sets the session's view on the window; nothing when no session is open.
void refresh_focus_models(MainWindow& window, const AppState& state);
// The focus session's builder.
void register_focus_builders(ViewBuilders& builders);

}  // namespace quillmark::app
