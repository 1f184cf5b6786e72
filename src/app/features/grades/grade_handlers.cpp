/*
 * Handles what a student does with grades: filling, saving and deleting them, choosing a class and
 * its goal, exporting the report and editing the grading scale. Handlers change AppState, write
 * through the store or the profile, then call after_change with flags naming what to rebuild. A
 * failed write is told where the student is working: in the form's error, on the page's status
 * line or in the settings status. Scale cells are stored at each key, and `scale_typed` marks
 * typing that could not be stored, so that leaving the field, reopening the editor or quitting can
 * try again.
 */
#include "app/features/grades/grade_handlers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/desktop/file_dialogs.hpp"
#include "app/features/classes/class_handlers.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/grades/grades_models.hpp"
#include "app/features/grades/grades_records.hpp"
#include "app/shared/undo_memory.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/core/given_line.hpp"
#include "domain/core/js_number.hpp"
#include "domain/core/record_edit.hpp"
#include "domain/grades/gpa.hpp"
#include "domain/grades/grade_report.hpp"
#include "domain/grades/grade_view.hpp"
#include "domain/profile/profile_form.hpp"
#include "domain/text/styled_text.hpp"
#include "domain/text/unicode_text.hpp"
#include "integrations/posix_io.hpp"

namespace quillmark::app {
namespace {

// Owner read and write only: a report of grades is nobody else's business.
constexpr unsigned kReportMode = 0600;

// The class the Grades page's panel shows, when there is one.
std::optional<domain::ClassItem> shown_class(const AppState& state) {
  // Works on copies and returns one, so the result stays valid when the planner's own lists
  // change.
  const auto current = current_class_copies(state.planner);
  const auto grades = live_grades(state.planner.grades);
  return domain::grade_view::selected(current, state.planner.classes, grades,
                                      state.grades_class_id);
}

// The page's status line: each outcome it gives is a new one, told again in the same words.
void say_on_page(MainWindow& window, const std::string& text) {
  window.set_grade_report_status(qs(text));
  // The count rises with each message, which lets a repeat of the same text be noticed. The sum is
  // made in 64 bits so that adding 1 cannot overflow a signed count.
  window.set_grade_report_count(
      domain::occasion_of(static_cast<std::uint64_t>(window.get_grade_report_count()) + 1));
}

// The undo toast's text for a deleted grade: its trimmed title followed by " deleted", or
// "Grade deleted" for a grade without a title (or not found).
std::string deleted_label(const domain::GradeItem* grade) {
  // The title is only a view into the grade; the returned string copies it, so the label outlives
  // the record. "  Quiz 1 " gives "Quiz 1 deleted".
  const auto title = grade != nullptr ? domain::trim_white_space(grade->title) : std::string_view{};
  return std::string(title.empty() ? std::string_view("Grade") : title) + " deleted";
}

// Soft-deletes the grade; true when this call is what stamped it (so there is something to undo).
bool delete_grade_row(MainWindow& window, AppState& state, const std::string& id,
                      domain::Instant now, std::string& failure) {
  // Asked before: a grade deleted earlier in the same millisecond carries this stamp too.
  const auto* before = state.planner.find_grade(id);
  // Read out before the store call and the refresh; `before` is not used after them, as the
  // planner's records may have been replaced.
  const bool live = before != nullptr && !before->deleted_at;
  if (auto deleted = state.store.grades().soft_delete(id, now); !deleted) {
    // A filled `failure` is what tells an error from a plain false, which only means that there is
    // nothing to undo. Both callers check it.
    failure = deleted.error().message();
    return false;
  }
  after_change(window, state, Changed::Grades);
  const auto* gone = state.planner.find_grade(id);
  // The stamp must be this call's own `now`, because the callers hand that same instant to the
  // undo entry.
  return live && gone != nullptr && gone->deleted_at == now;
}

// Stores the editor's scale as the profile's custom scale; false, and said why, when it failed.
bool store_scale_editor(AppState& state) {
  // Needs an open editor: `scale_editor` is dereferenced unchecked, so callers open it or test it
  // first.
  const auto profile =
      domain::grade_form::with_custom_scale(state.planner.profile, *state.scale_editor);
  if (auto saved = save_profile_change(state, profile, now_ms()); !saved) {
    state.settings_status.give("Could not save the grading scale: " + saved.error().message());
    return false;
  }
  state.settings_status.clear();
  // Cleared only on success; after a failure the flag keeps its value and the caller decides what
  // becomes of the typing.
  state.scale_typed = false;
  return true;
}

// Saves the profile with the editor's custom scale; the builders then show the editor and what
// depends on the scale. A save that fails puts the editor back as it was (`before`) and says so,
// so the rows never show a scale that was not kept.
void save_scale_editor(MainWindow& window, AppState& state, const domain::ScaleEditor& before) {
  // The editor is put back before after_change runs, so the rebuilt rows already show the restored
  // scale.
  if (!store_scale_editor(state)) *state.scale_editor = before;
  after_change(window, state, Changed::Profile | Changed::Settings);
}

}  // namespace

// Keeps the order of the input and returns copies, which stay usable after the planner is read
// again.
std::vector<domain::ClassItem> live_classes(std::span<const domain::ClassItem> classes) {
  std::vector<domain::ClassItem> out;
  for (const auto& c : classes) {
    if (!c.deleted_at) out.push_back(c);
  }
  return out;
}

std::vector<domain::GradeItem> live_grades(std::span<const domain::GradeItem> grades) {
  std::vector<domain::GradeItem> out;
  for (const auto& g : grades) {
    if (!g.deleted_at) out.push_back(g);
  }
  return out;
}

GradeFormState blank_grade_form(std::span<const domain::ClassItem> classes,
                                std::span<const domain::GradeItem> grades,
                                const std::optional<std::string>& preferred, domain::Date date) {
  // Only classes that are not deleted can be the starting class, while the grades are passed on
  // unfiltered.
  const auto live = live_classes(classes);
  GradeFormState form;
  form.draft =
      domain::GradeDraft::blank(domain::grade_form::starting_class(live, preferred, grades), date);
  return form;
}

void reset_grade_form(MainWindow& window, AppState& state) {
  // Only the Grades page has a class in view to start the grade on.
  const auto shown =
      state.page == PageId::Grades ? shown_class(state) : std::optional<domain::ClassItem>();
  // Replaces the whole form, not just the draft: the edited id, the linked task, the error and the
  // count of grades saved in a row all go back to their defaults.
  state.grade_form =
      blank_grade_form(state.planner.classes, state.planner.grades,
                       shown ? std::optional<std::string>(shown->id) : std::nullopt, local_today());
  after_change(window, state, Changed::GradeForm);
}

void on_edit_grade(MainWindow& window, AppState& state, std::string_view id) {
  const auto* grade = state.planner.find_grade(id);
  // An id that is not found leaves the form and the open sheet as they are.
  if (grade == nullptr) return;
  // The initializers are positional and must follow the order of GradeFormState's fields. The last
  // one keeps a copy of the grade as opened, which on_save_grade later uses as the base of its
  // edit.
  state.grade_form =
      GradeFormState{domain::GradeDraft::from_grade(*grade), grade->id, grade->task_id, 0, {},
                     *grade};
  state.sheet = SheetId::AddGradeSheet;
  after_change(window, state, Changed::GradeForm | Changed::Page);
}

// The fields stay text as typed, so a half-written number is not lost between keys. An unknown key
// changes nothing, but the form is still rebuilt.
void on_grade_field(MainWindow& window, AppState& state, std::string_view key, std::string text) {
  auto& d = state.grade_form.draft;
  if (key == "title") {
    d.title = std::move(text);
  } else if (key == "score") {
    d.score = std::move(text);
  } else if (key == "max") {
    d.max = std::move(text);
  } else if (key == "weight") {
    d.weight = std::move(text);
  } else if (key == "date") {
    d.date = std::move(text);
  }
  after_change(window, state, Changed::GradeForm);
}

void on_grade_kind(MainWindow& window, AppState& state, std::string_view key) {
  if (const auto kind = domain::parse_grade_kind(key)) {
    // The second argument is true only for a new grade, that is, when no `editing_id` is set.
    state.grade_form.draft.tap_kind(*kind, !state.grade_form.editing_id);
  }
  after_change(window, state, Changed::GradeForm);
}

void on_grade_class(MainWindow& window, AppState& state, std::string id) {
  state.grade_form.draft.class_id = std::move(id);
  after_change(window, state, Changed::GradeForm);
}

void on_grade_fill_weight(MainWindow& window, AppState& state) {
  auto& form = state.grade_form;
  // Passing `editing_id` keeps the grade being edited from counting against its own budget.
  const double used = domain::grade_form::used_by_others(state.planner.grades, form.draft.class_id,
                                                         form.editing_id);
  const auto budget = domain::grade_form::budget("", used, domain::js_number(form.draft.weight));
  // When the rest does not differ from the typed weight, the text is left exactly as the student
  // wrote it.
  if (budget.rest_differs) form.draft.weight = domain::js_string(budget.rest);
  after_change(window, state, Changed::GradeForm);
}

// Builds a grade from the draft, stores it as an edit against the grade as opened, then either
// readies the form for another grade or closes the sheet. On a failed save the form stays open
// with its draft.
void on_save_grade(MainWindow& window, AppState& state, bool add_another) {
  auto& form = state.grade_form;
  // Null for a new grade; for an edit, the record that the form was opened on is preferred as the
  // base.
  const domain::GradeItem* existing = form_record(
      form.opened, form.editing_id, [&](const std::string& id) { return state.planner.find_grade(id); });
  const auto classes = live_classes(state.planner.classes);
  auto grade = form.draft.build(classes, new_record_id(), existing);
  // A draft that does not build into a grade ends here, before the store or the form is touched.
  if (!grade) return;
  grade->task_id = form.linked_task_id;
  // Summed before the save, so the weight of a new grade is not in it. Deleted grades, other
  // classes and grades without a positive max and weight are left out.
  double logged = 0;
  for (const auto& g : state.planner.grades) {
    if (!g.deleted_at && g.class_id == grade->class_id && g.max > 0 && g.weight > 0) {
      logged += g.weight;
    }
  }
  // The opened grade goes through the same draft and build steps as the edited one. Whatever the
  // form's text does to a value then happens on both sides, and the pair differs only by what the
  // student changed.
  auto before = domain::form_edit_from(existing, [&](const domain::GradeItem& opened) {
    return domain::GradeDraft::from_grade(opened).build(classes, opened.id, &opened);
  });
  auto saved = state.store.grades().save_edit({std::move(before), *grade}, now_ms());
  if (!saved) {
    // The draft stays as typed so that nothing is lost; the student can try again.
    form.error.give("Could not save this grade: " + saved.error().message());
    after_change(window, state, Changed::GradeForm);
    return;
  }
  form.error.clear();
  // The stored grade becomes the new base, so a further save from this form is compared with what
  // was just written.
  if (form.editing_id) form.opened = std::move(*saved);
  if (add_another) {
    // Logged weights of 40 and 35 leave 25; weights adding up to 110 give 0 instead of -10.
    form.draft.next_after_save(std::max(100 - logged, 0.0));
    ++form.saved_in_row;
    // The task link belongs to the grade just saved and must not carry over to the next one.
    form.linked_task_id.reset();
  } else {
    state.sheet = SheetId::None;
    // Turns the Grades page to the saved grade's class, so the student sees the result there.
    state.grades_class_id = grade->class_id;
  }
  after_change(window, state,
               Changed::Grades | Changed::GradesPage | Changed::GradeForm | Changed::Page);
}

void on_delete_grade(MainWindow& window, const AppCellRef& cell, AppState& state) {
  auto& form = state.grade_form;
  if (!form.editing_id) return;
  const std::string id = *form.editing_id;
  // The id and the label are copied before the deletion, which refreshes the planner and may leave
  // the title out of reach.
  const std::string label = deleted_label(state.planner.find_grade(id));
  const auto now = now_ms();
  std::string failure;
  const bool changed = delete_grade_row(window, state, id, now, failure);
  // On an error the sheet stays open with the reason. A false without a reason, as for a grade
  // already deleted, still closes the sheet but offers no undo.
  if (!failure.empty()) {
    form.error.give("Could not delete this grade: " + failure);
    after_change(window, state, Changed::GradeForm);
    return;
  }
  state.sheet = SheetId::None;
  after_change(window, state, Changed::Page);
  if (changed) remember_undo(window, cell, state, {id, label, now, UndoKind::GradeDeleted});
}

void on_delete_grade_row(MainWindow& window, const AppCellRef& cell, AppState& state,
                         std::string_view id) {
  const std::string key(id);
  const std::string label = deleted_label(state.planner.find_grade(key));
  const auto now = now_ms();
  std::string failure;
  if (delete_grade_row(window, state, key, now, failure)) {
    // The undo entry carries the same `now` that was written as the deletion stamp, so the time
    // must be read once and shared.
    remember_undo(window, cell, state, {key, label, now, UndoKind::GradeDeleted});
  } else if (!failure.empty()) {
    // There is no form open for a row, so the failure goes to the page's status line.
    say_on_page(window, "Could not delete this grade: " + failure);
  }
}

void on_select_grades_class(MainWindow& window, AppState& state, std::string id) {
  state.grades_class_id = std::move(id);
  after_change(window, state, Changed::GradesPage);
}

// Snaps the chosen goal to the nearest band's minimum and stores it on the shown class; choosing
// the band that is already the goal clears it.
void on_set_grade_goal(MainWindow& window, AppState& state, float goal) {
  const auto cls = shown_class(state);
  if (!cls) {
    // The class the panel showed is one the planner's last read passed over: nothing is stored,
    // and the page says why.
    if (state.reload_failure) {
      say_on_page(window, "Could not save on this device: " + state.reload_failure->message());
    }
    return;
  }
  const auto bands = domain::resolve_scale(state.planner.profile);
  // With no bands to snap to, the goal is kept as given.
  double snapped = goal;
  if (!bands.empty()) {
    snapped = bands.front().min;
    // The goal arrives as a float, so each minimum is narrowed before comparing; a fractional
    // minimum then matches itself at distance 0. What gets stored is still the band's own double.
    float best = std::fabs(static_cast<float>(snapped) - goal);
    for (std::size_t i = 1; i < bands.size(); ++i) {
      const float distance = std::fabs(static_cast<float>(bands[i].min) - goal);
      // With minimums 90, 80 and 70, a goal of 84 has distances 6, 4 and 14 and snaps to 80. The
      // strict comparison lets the earlier band win a tie, so 85 goes to 90.
      if (distance < best) {
        best = distance;
        snapped = bands[i].min;
      }
    }
  }
  const auto current = domain::class_goal(*cls);
  // Exact equality is enough here, because a goal set from a band holds that band's unrounded
  // minimum. With 80 stored, a goal of 84 snaps to 80 again and removes it.
  const bool clear = current && *current > 0 && *current == snapped;
  const auto changed =
      domain::grade_view::with_goal(*cls, clear ? std::nullopt : std::optional<double>(snapped));
  if (auto saved = state.store.classes().save_edit({*cls, changed}, now_ms()); !saved) {
    say_on_page(window, "Could not save on this device: " + saved.error().message());
  }
  after_change(window, state, Changed::Classes);
}

void on_export_grade_report(MainWindow& window, const AppState& state) {
  const auto path = file_chooser().save_path("Export your grade report",
                                             std::string(domain::grade_report::kFileName),
                                             FileFilter{"Spreadsheet", {"csv"}});
  // A cancelled dialog ends quietly, leaving the previous status line in place.
  if (!path) return;
  const auto report = domain::grade_report::build_grade_report(
      current_class_copies(state.planner), live_grades(state.planner.grades),
      domain::resolve_scale(state.planner.profile),
      domain::profile_form::term_name(state.planner.profile), local_today());
  // Both outcomes reach the status line, and the result is needed there for its error, so it is
  // kept instead of being tested at once.
  const auto written =
      integrations::replace_file(*path, domain::grade_report::file_contents(report), kReportMode);
  say_on_page(window, written ? domain::grade_report::saved_message(path->string())
                               : domain::grade_report::save_failed_message(written.error()));
}

void on_save_scale(MainWindow& window, AppState& state, std::string_view key) {
  // A key other than "simple" or "custom" selects the standard scale.
  const auto choice = key == "simple"   ? domain::ScaleId::Simple
                      : key == "custom" ? domain::ScaleId::Custom
                                        : domain::ScaleId::Standard;
  const auto profile = domain::grade_form::with_scale(state.planner.profile, choice);
  if (auto saved = save_profile_change(state, profile, now_ms()); !saved) {
    state.settings_status.give("Could not save the grading scale: " + saved.error().message());
  } else {
    state.settings_status.clear();
  }
  after_change(window, state, Changed::Profile | Changed::Settings);
}

// The returned reference points into `state.scale_editor` and is valid only until that optional is
// reset.
domain::ScaleEditor& open_scale_editor(AppState& state) {
  // What is shown is what the edit starts from.
  state.scale_editor = editor_of(state);
  return *state.scale_editor;
}

void on_scale_preset(MainWindow& window, AppState& state, std::string_view key) {
  auto& editor = open_scale_editor(state);
  // A copy, not a second reference: the next assignment overwrites the editor, and a failed save
  // needs the old rows back.
  const auto before = editor;
  // The preset only fills the rows. They are saved as the custom scale, unlike in on_save_scale,
  // which switches the profile to a named one.
  editor = domain::ScaleEditor::from_bands(key == "simple" ? domain::simple_scale()
                                                           : domain::default_scale());
  save_scale_editor(window, state, before);
}

void on_scale_cell(MainWindow& window, AppState& state, int row, std::string_view field,
                   std::string_view text) {
  auto& editor = open_scale_editor(state);
  // The sign is tested before the cast, since -1 would turn into a huge index. With three rows,
  // only 0 to 2 pass.
  if (row < 0 || static_cast<std::size_t>(row) >= editor.rows.size()) return;
  // Anything but "letter" or "min" is taken as the points column.
  const auto which = field == "letter" ? domain::BandField::Letter
                     : field == "min"  ? domain::BandField::Min
                                       : domain::BandField::Points;
  editor.set(static_cast<std::size_t>(row), which, text);
  // Stored at each key, so the GPA beside it follows the scale as typed. A store that fails
  // keeps the typing in the editor, says why, and is tried again once the field is done or on
  // the way out.
  state.scale_typed = !store_scale_editor(state);
  after_change(window, state, Changed::Profile | Changed::Settings);
}

void on_scale_cells_done(MainWindow& window, AppState& state) {
  // Nothing to do when the last key was stored; this is the second try after a failed one.
  if (!state.scale_typed || !state.scale_editor) return;
  save_scale_editor(window, state, stored_scale_editor(state.planner.profile));
  // Cleared on failure too: by then the editor shows the stored scale again, so no unsaved typing
  // is left to retry.
  state.scale_typed = false;
}

void finish_scale_typing(AppState& state) {
  // The last try before quitting. No view is rebuilt any more, so a failure is written to the
  // error stream, using the text that store_scale_editor has just put in the settings status.
  if (state.scale_typed && state.scale_editor && !store_scale_editor(state)) {
    std::fprintf(stderr, "QuillMark quit without the grading scale as typed: %s\n",
                 state.settings_status.text.c_str());
  }
}

// True only when pending typing was stored by this call. False covers both nothing pending and a
// failed store; in the second case the editor and its flag are kept, so the typing survives.
bool reopen_scale_editor(AppState& state) {
  const bool typed = state.scale_typed && state.scale_editor;
  if (typed && !store_scale_editor(state)) return false;
  // Dropping the editor makes the next opening start from the stored profile; any reference from
  // open_scale_editor ends here.
  state.scale_editor.reset();
  state.scale_typed = false;
  return typed;
}

void on_remove_scale_row(MainWindow& window, AppState& state, int row) {
  // The editor has to be opened before the copy is taken, as the copy dereferences it.
  auto& rows = open_scale_editor(state).rows;
  const auto before = *state.scale_editor;
  // A row outside the list removes nothing, yet the editor is still saved as it stands.
  if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
    rows.erase(rows.begin() + row);
  }
  save_scale_editor(window, state, before);
}

void on_add_scale_row(MainWindow& window, AppState& state) {
  auto& rows = open_scale_editor(state).rows;
  const auto before = *state.scale_editor;
  // Tested before adding, so the list can reach kMaxScaleBands but not pass it. At the limit the
  // unchanged rows are simply saved again.
  if (rows.size() < kMaxScaleBands) rows.emplace_back();
  save_scale_editor(window, state, before);
}

}  // namespace quillmark::app
