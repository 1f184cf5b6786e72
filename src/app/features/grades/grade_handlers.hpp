#pragma once
// The grade form, the Grades page's class panel and report, and the grading scale with its
// custom-scale editor: what their signals do.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

inline constexpr std::size_t kMaxScaleBands = 16;

// The classes that are not deleted (archived ones included) and the grades that are not.
std::vector<domain::ClassItem> live_classes(std::span<const domain::ClassItem> classes);
std::vector<domain::GradeItem> live_grades(std::span<const domain::GradeItem> grades);

// A fresh form for a new grade of the preferred class (or the class last graded) on `date`.
GradeFormState blank_grade_form(std::span<const domain::ClassItem> classes,
                                std::span<const domain::GradeItem> grades,
                                const std::optional<std::string>& preferred, domain::Date date);
// A blank form dated today, on the class the Grades page shows when it is the page shown.
void reset_grade_form(MainWindow& window, AppState& state);

void on_edit_grade(MainWindow& window, AppState& state, std::string_view id);
void on_grade_field(MainWindow& window, AppState& state, std::string_view key, std::string text);
void on_grade_kind(MainWindow& window, AppState& state, std::string_view key);
void on_grade_class(MainWindow& window, AppState& state, std::string id);
void on_grade_fill_weight(MainWindow& window, AppState& state);
void on_save_grade(MainWindow& window, AppState& state, bool add_another);
void on_delete_grade(MainWindow& window, const AppCellRef& cell, AppState& state);
void on_delete_grade_row(MainWindow& window, const AppCellRef& cell, AppState& state,
                         std::string_view id);
void on_select_grades_class(MainWindow& window, AppState& state, std::string id);
void on_set_grade_goal(MainWindow& window, AppState& state, float goal);
void on_export_grade_report(MainWindow& window, const AppState& state);

void on_save_scale(MainWindow& window, AppState& state, std::string_view key);
void on_scale_preset(MainWindow& window, AppState& state, std::string_view key);
// A keystroke in a band: kept in the editor and stored at once, as every change of the scale.
void on_scale_cell(MainWindow& window, AppState& state, int row, std::string_view field,
                   std::string_view text);
// The band's field is done (Return, the keyboard left it): bands typed while a store failed are
// stored again.
void on_scale_cells_done(MainWindow& window, AppState& state);
// The same without a window, on the way out.
void finish_scale_typing(AppState& state);
void on_remove_scale_row(MainWindow& window, AppState& state, int row);
void on_add_scale_row(MainWindow& window, AppState& state);

// The custom scale as stored in the profile, opened into the editor when it is not open yet.
domain::ScaleEditor& open_scale_editor(AppState& state);
// The Settings page shown again: the editor opens on the stored scale, as every settings draft
// reopens on what the planner holds. Bands whose store failed are tried once more first and,
// while that still fails, stay as typed with the failure said. True when that store went
// through, so the profile is to be read back.
bool reopen_scale_editor(AppState& state);

}  // namespace quillmark::app
