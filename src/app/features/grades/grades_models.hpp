#pragma once
// The Grades page's record, the grade form's, and the custom-scale editor's rows.

#include "app/core/handler_support.hpp"

namespace quillmark::app {

class ViewBuilders;

void refresh_grade_form(MainWindow& window, const AppState& state);
// The Grades page record.
void build_grades_view(MainWindow& window, const AppState& state);
// The Grades page's builder, which skips a rebuild from what it built last, and the form's.
void register_grades_builders(ViewBuilders& builders);

// The editor as it stands: the open one, or the custom scale stored in the profile.
domain::ScaleEditor editor_of(const AppState& state);
// The custom scale stored in the profile, opened into an editor.
domain::ScaleEditor stored_scale_editor(const domain::Profile& profile);
// The editor's band rows, and the hint, problems, preview and can-add flag under them.
void scale_rows(MainWindow& window, const domain::ScaleEditor& editor);
void scale_editor_view(MainWindow& window, const AppState& state);

}  // namespace quillmark::app
