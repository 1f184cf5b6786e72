#include "app/features/grades/grade_handlers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/clock.hpp"
#include "app/features/classes/class_handlers.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/grades/grades_records.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/desktop/file_dialogs.hpp"
#include "app/core/handler_support.hpp"
#include "app/window/main_window.hpp"
#include "app/window/row_fill.hpp"
#include "domain/core/js_number.hpp"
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

std::vector<domain::ClassItem> current_classes_copied(const AppState& state) {
  std::vector<domain::ClassItem> out;
  for (const auto* c : current_classes(state.planner)) out.push_back(*c);
  return out;
}

// The class the Grades page's panel shows, when there is one.
std::optional<domain::ClassItem> shown_class(const AppState& state) {
  const auto current = current_classes_copied(state);
  const auto grades = live_grades(state.planner.grades);
  return domain::grade_view::selected(current, state.planner.classes, grades,
                                      state.grades_class_id);
}

QString class_label(const domain::ClassItem& c) {
  return qs(domain::is_blank(c.short_name) ? c.name : c.short_name);
}

// The undo toast's text for a deleted grade: its trimmed title followed by " deleted", or
// "Grade deleted" for a grade without a title (or not found).
std::string deleted_label(const domain::GradeItem* grade) {
  const auto title = grade != nullptr ? domain::trim_white_space(grade->title) : std::string_view{};
  return std::string(title.empty() ? std::string_view("Grade") : title) + " deleted";
}

// Soft-deletes the grade; true when this call is what stamped it (so there is something to undo).
bool delete_grade_row(MainWindow& window, AppState& state, const std::string& id,
                      domain::Instant now, std::string& failure) {
  // Asked before: a grade deleted earlier in the same millisecond carries this stamp too.
  const auto* before = state.planner.find_grade(id);
  const bool live = before != nullptr && !before->deleted_at;
  if (auto deleted = state.store.grades().soft_delete(id, now); !deleted) {
    failure = deleted.error().message();
    return false;
  }
  after_change(window, state, Changed::Grades);
  const auto* gone = state.planner.find_grade(id);
  return live && gone != nullptr && gone->deleted_at == now;
}

// Saves the profile with the editor's custom scale; the builders then show the editor and what
// depends on the scale. A save that fails puts the editor back as it was (`before`) and says so,
// so the rows never show a scale that was not kept.
void save_scale_editor(MainWindow& window, AppState& state, const domain::ScaleEditor& before) {
  const auto profile = domain::grade_form::with_custom_scale(state.planner.profile,
                                                             *state.scale_editor);
  if (auto saved = state.store.profile().save(profile, now_ms()); !saved) {
    *state.scale_editor = before;
    state.settings_status = "Could not save the grading scale: " + saved.error().message();
  } else {
    state.settings_status.clear();
  }
  after_change(window, state, Changed::Profile | Changed::Settings);
}

// The editor as it stands: the open one, or the custom scale stored in the profile.
domain::ScaleEditor editor_of(const AppState& state) {
  if (state.scale_editor) return *state.scale_editor;
  const auto& extra = state.planner.profile.extra;
  const domain::Json* custom = nullptr;
  if (extra.is_object()) {
    if (auto it = extra.find("customScale"); it != extra.end()) custom = &*it;
  }
  return domain::ScaleEditor::open(custom, domain::default_scale());
}

// The band rows and the summary under them. Rows equal to what the inputs hold change nothing,
// so typing in a band keeps its input, caret and focus.
void build_scale_editor(MainWindow& window, const AppState& state) {
  const auto editor = editor_of(state);
  scale_rows(window, editor);
  scale_editor_view(window, state);
}

}  // namespace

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
  const auto live = live_classes(classes);
  GradeFormState form;
  form.draft =
      domain::GradeDraft::blank(domain::grade_form::starting_class(live, preferred, grades), date);
  return form;
}

void refresh_grade_form(MainWindow& window, const AppState& state) {
  const auto& form = state.grade_form;
  const auto& d = form.draft;
  const auto classes = live_classes(state.planner.classes);
  const domain::ClassItem* chosen = nullptr;
  for (const auto& c : classes) {
    if (c.id == d.class_id) {
      chosen = &c;
      break;
    }
  }
  GradeForm out = window.get_grade_form();
  out.heading = form.editing_id ? QStringLiteral("Edit Grade") : QStringLiteral("New Grade");

  std::vector<GradeClassRow> class_rows;
  for (const auto& c : classes) {
    class_rows.push_back({qs(c.id), class_label(c), static_cast<int>(c.color), c.id == d.class_id});
  }
  out.classes = reuse_or_make<GradeClassRow>(out.classes, &window);
  out.classes->set_rows(class_rows);
  std::vector<GradeKindRow> kinds;
  for (auto kind : {domain::GradeKind::Assignment, domain::GradeKind::Quiz, domain::GradeKind::Exam,
                    domain::GradeKind::Project}) {
    kinds.push_back(
        {qs(domain::text(kind)), qs(domain::grade_view::kind_label(kind)), d.kind == kind});
  }
  out.kinds = reuse_or_make<GradeKindRow>(out.kinds, &window);
  out.kinds->set_rows(kinds);

  out.title = qs(d.title);
  out.score = qs(d.score);
  out.maximum = qs(d.max);
  out.weight = qs(d.weight);
  out.date = qs(d.date);

  const double score = domain::js_number(d.score);
  const double max = domain::js_number(d.max);
  const bool measurable = std::isfinite(score) && std::isfinite(max) && max > 0;
  out.score_fill = measurable ? std::clamp(score / max, 0.0, 1.0) : 0.0;
  out.extra_credit_note = measurable && score > max
                              ? qs("That's above full marks, logged as extra credit (" +
                                   domain::js_string(std::round(score / max * 100)) + "%).")
                              : QString();

  out.budget_shown = chosen != nullptr;
  if (chosen != nullptr) {
    const double used =
        domain::grade_form::used_by_others(state.planner.grades, d.class_id, form.editing_id);
    const auto budget = domain::grade_form::budget(chosen->name, used, domain::js_number(d.weight));
    out.budget_line = qs(domain::styled_from_markdown(budget.message));
    out.budget_used = static_cast<float>(budget.used);
    out.budget_share = static_cast<float>(budget.share);
    out.over_budget = budget.over;
    out.remaining_chip =
        budget.rest_differs
            ? qs("Use remaining " + domain::js_string(domain::round_half_up(budget.rest, 1)) + "%")
            : QString();
  } else {
    out.budget_line.clear();
    out.budget_used = 0;
    out.budget_share = 0;
    out.over_budget = false;
    out.remaining_chip.clear();
  }

  const unsigned count = form.saved_in_row;
  if (count == 0) {
    out.added_line.clear();
  } else {
    const QString plural = count == 1 ? QString() : QStringLiteral("s");
    out.added_line = chosen != nullptr ? QStringLiteral("%1 grade%2 added, still on %3.")
                                             .arg(count)
                                             .arg(plural, class_label(*chosen))
                                       : QStringLiteral("%1 grade%2 added.").arg(count).arg(plural);
  }
  out.error = qs(form.error);
  out.can_save = d.can_save(classes);
  out.editing = form.editing_id.has_value();
  out.has_classes = !classes.empty();
  window.set_grade_form(out);
}

void reset_grade_form(MainWindow& window, AppState& state) {
  const auto shown = shown_class(state);
  state.grade_form =
      blank_grade_form(state.planner.classes, state.planner.grades,
                       shown ? std::optional<std::string>(shown->id) : std::nullopt, local_today());
  after_change(window, state, Changed::GradeForm);
}

void on_new_grade(MainWindow& window, AppState& state) {
  reset_drafts(window, state, DraftAction::GradeForm, state.page);
}

void on_edit_grade(MainWindow& window, AppState& state, std::string_view id) {
  const auto* grade = state.planner.find_grade(id);
  if (grade == nullptr) return;
  state.grade_form =
      GradeFormState{domain::GradeDraft::from_grade(*grade), grade->id, grade->task_id, 0, {}};
  state.sheet = SheetId::AddGradeSheet;
  after_change(window, state, Changed::GradeForm | Changed::Page);
}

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
  const double used = domain::grade_form::used_by_others(state.planner.grades, form.draft.class_id,
                                                         form.editing_id);
  const auto budget = domain::grade_form::budget("", used, domain::js_number(form.draft.weight));
  if (budget.rest_differs) form.draft.weight = domain::js_string(budget.rest);
  after_change(window, state, Changed::GradeForm);
}

void on_save_grade(MainWindow& window, AppState& state, bool add_another) {
  auto& form = state.grade_form;
  const auto* existing = form.editing_id ? state.planner.find_grade(*form.editing_id) : nullptr;
  const auto classes = live_classes(state.planner.classes);
  auto grade = form.draft.build(classes, new_record_id(), existing);
  if (!grade) return;
  grade->task_id = form.linked_task_id;
  double logged = 0;
  for (const auto& g : state.planner.grades) {
    if (!g.deleted_at && g.class_id == grade->class_id && g.max > 0 && g.weight > 0) {
      logged += g.weight;
    }
  }
  if (auto saved = state.store.grades().save(*grade, now_ms()); !saved) {
    // The draft stays as typed so that nothing is lost; the student can try again.
    form.error = "Could not save this grade: " + saved.error().message();
    after_change(window, state, Changed::GradeForm);
    return;
  }
  form.error.clear();
  if (add_another) {
    form.draft.next_after_save(std::max(100 - logged, 0.0));
    ++form.saved_in_row;
    form.linked_task_id.reset();
  } else {
    state.sheet = SheetId::None;
    state.grades_class_id = grade->class_id;
  }
  after_change(window, state,
               Changed::Grades | Changed::GradesPage | Changed::GradeForm | Changed::Page);
}

void on_delete_grade(MainWindow& window, const AppCellRef& cell, AppState& state) {
  auto& form = state.grade_form;
  if (!form.editing_id) return;
  const std::string id = *form.editing_id;
  const std::string label = deleted_label(state.planner.find_grade(id));
  const auto now = now_ms();
  std::string failure;
  const bool changed = delete_grade_row(window, state, id, now, failure);
  if (!failure.empty()) {
    form.error = "Could not delete this grade: " + failure;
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
    remember_undo(window, cell, state, {key, label, now, UndoKind::GradeDeleted});
  } else if (!failure.empty()) {
    std::fprintf(stderr, "QuillMark storage error: %s\n", failure.c_str());
  }
}

void on_select_grades_class(MainWindow& window, AppState& state, std::string id) {
  state.grades_class_id = std::move(id);
  after_change(window, state, Changed::GradesPage);
}

void on_set_grade_goal(MainWindow& window, AppState& state, float goal) {
  const auto cls = shown_class(state);
  if (!cls) return;
  const auto bands = domain::resolve_scale(state.planner.profile);
  double snapped = goal;
  if (!bands.empty()) {
    snapped = bands.front().min;
    float best = std::fabs(static_cast<float>(snapped) - goal);
    for (std::size_t i = 1; i < bands.size(); ++i) {
      const float distance = std::fabs(static_cast<float>(bands[i].min) - goal);
      if (distance < best) {
        best = distance;
        snapped = bands[i].min;
      }
    }
  }
  const auto current = domain::class_goal(*cls);
  const bool clear = current && *current > 0 && *current == snapped;
  const auto changed =
      domain::grade_view::with_goal(*cls, clear ? std::nullopt : std::optional<double>(snapped));
  if (auto saved = state.store.classes().save(changed, now_ms()); !saved) {
    report_storage_error(saved.error());
  }
  after_change(window, state, Changed::Classes);
}

void on_export_grade_report(MainWindow& window, const AppState& state) {
  const auto path = file_chooser().save_path("Export your grade report",
                                             std::string(domain::grade_report::kFileName),
                                             FileFilter{"Spreadsheet", {"csv"}});
  if (!path) return;
  const auto report = domain::grade_report::build_grade_report(
      current_classes_copied(state), live_grades(state.planner.grades),
      domain::resolve_scale(state.planner.profile),
      domain::profile_form::term_name(state.planner.profile), local_today());
  const auto written =
      integrations::replace_file(*path, domain::grade_report::file_contents(report), kReportMode);
  window.set_grade_report_status(
      qs(written ? domain::grade_report::saved_message(path->string())
                 : domain::grade_report::save_failed_message(written.error())));
}

void on_save_scale(MainWindow& window, AppState& state, std::string_view key) {
  const auto choice = key == "simple"   ? domain::ScaleId::Simple
                      : key == "custom" ? domain::ScaleId::Custom
                                        : domain::ScaleId::Standard;
  const auto profile = domain::grade_form::with_scale(state.planner.profile, choice);
  if (auto saved = state.store.profile().save(profile, now_ms()); !saved) {
    state.settings_status = "Could not save the grading scale: " + saved.error().message();
  } else {
    state.settings_status.clear();
  }
  after_change(window, state, Changed::Profile | Changed::Settings);
}

domain::ScaleEditor& open_scale_editor(AppState& state) {
  if (!state.scale_editor) state.scale_editor = editor_of(state);
  return *state.scale_editor;
}

void on_scale_preset(MainWindow& window, AppState& state, std::string_view key) {
  auto& editor = open_scale_editor(state);
  const auto before = editor;
  editor = domain::ScaleEditor::from_bands(key == "simple" ? domain::simple_scale()
                                                           : domain::default_scale());
  save_scale_editor(window, state, before);
}

void on_scale_cell(MainWindow& window, AppState& state, int row, std::string_view field,
                   std::string_view text) {
  auto& editor = open_scale_editor(state);
  const auto before = editor;
  if (row >= 0) {
    const auto which = field == "letter" ? domain::BandField::Letter
                       : field == "min"  ? domain::BandField::Min
                                         : domain::BandField::Points;
    editor.set(static_cast<std::size_t>(row), which, text);
  }
  save_scale_editor(window, state, before);
}

void on_remove_scale_row(MainWindow& window, AppState& state, int row) {
  auto& rows = open_scale_editor(state).rows;
  const auto before = *state.scale_editor;
  if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
    rows.erase(rows.begin() + row);
  }
  save_scale_editor(window, state, before);
}

void on_add_scale_row(MainWindow& window, AppState& state) {
  auto& rows = open_scale_editor(state).rows;
  const auto before = *state.scale_editor;
  if (rows.size() < kMaxScaleBands) rows.emplace_back();
  save_scale_editor(window, state, before);
}

void scale_rows(MainWindow& window, const domain::ScaleEditor& editor) {
  std::vector<ScaleRow> rows;
  for (const auto& band : editor.rows) {
    rows.push_back({qs(band.letter), qs(band.min), qs(band.points)});
  }
  window.get_scale_rows()->set_rows(rows);
}

void scale_editor_view(MainWindow& window, const AppState& state) {
  const auto editor = editor_of(state);
  ScaleEditor out;
  for (const auto& issue : domain::scale_issues(editor.rows)) out.problems.push_back(qs(issue));
  if (const auto preview = editor.preview()) {
    for (const auto& line : *preview) out.preview.push_back(qs(line));
  }
  out.hint = QStringLiteral(
      "Points are what your GPA is averaged from, 10 is the highest allowed, so weighted and "
      "out-of-10 systems both fit.");
  out.can_add = editor.rows.size() < kMaxScaleBands;
  window.set_scale_editor(out);
}

void build_grades_view(MainWindow& window, const AppState& state) {
  const auto& planner = state.planner;
  const auto current = current_classes_copied(state);
  const auto grades = live_grades(planner.grades);
  const auto bands = domain::resolve_scale(planner.profile);
  GradesView out = window.get_grades_view();

  const auto hero = domain::grade_view::hero(current, grades, bands,
                                             domain::profile_form::term_name(planner.profile));
  out.gpa_text = qs(hero.gpa_text);
  out.hero_line = qs(hero.line);
  out.term_text = qs(domain::to_upper(hero.term));
  out.projected_text = qs(hero.projected_text.value_or(""));

  const auto selected =
      domain::grade_view::selected(current, planner.classes, grades, state.grades_class_id);
  std::vector<GoalChipRow> chips;
  std::vector<GradeLineRow> lines;
  out.has_selection = selected.has_value();
  if (selected) {
    const auto panel = domain::grade_view::panel(*selected, grades, bands);
    out.advice = qs(domain::styled_from_markdown(panel.advice));
    out.panel_class_id = qs(panel.class_id);
    out.panel_name = qs(panel.name);
    out.panel_initials = qs(panel.initials);
    out.panel_detail = qs(panel.detail_line);
    out.panel_letter = qs(panel.letter);
    out.panel_points = qs(panel.points_text);
    out.panel_percent = qs(panel.percent_text);
    out.panel_count = qs(panel.count_line);
    out.panel_bar = static_cast<float>(panel.bar);
    out.panel_color = static_cast<int>(panel.color);
    for (const auto& chip : panel.goal_chips) {
      chips.push_back({qs(chip.letter), static_cast<float>(chip.min), chip.selected});
    }
    for (const auto& line : panel.grade_lines) {
      lines.push_back({qs(line.grade_id), qs(line.title), qs(line.kind_label), qs(line.detail),
                       qs(line.score_text), qs(line.percent_text)});
    }
  } else {
    out.advice.clear();
    out.panel_class_id.clear();
    out.panel_name.clear();
    out.panel_initials.clear();
    out.panel_detail.clear();
    out.panel_letter.clear();
    out.panel_points.clear();
    out.panel_percent.clear();
    out.panel_count.clear();
    out.panel_bar = 0;
    out.panel_color = 0;
  }
  out.goal_chips = reuse_or_make<GoalChipRow>(out.goal_chips, &window);
  out.goal_chips->set_rows(chips);
  out.grade_lines = reuse_or_make<GradeLineRow>(out.grade_lines, &window);
  out.grade_lines->set_rows(lines);

  std::vector<GradeClassLine> rows;
  for (const auto& row : domain::grade_view::by_class(
           current, grades, bands,
           selected ? std::optional<std::string>(selected->id) : std::nullopt)) {
    rows.push_back({qs(row.class_id), qs(row.name), qs(row.initials), qs(row.count_text),
                    qs(row.percent_text), qs(row.letter), static_cast<float>(row.bar), row.selected,
                    static_cast<int>(row.color)});
  }
  out.class_rows = reuse_or_make<GradeClassLine>(out.class_rows, &window);
  out.class_rows->set_rows(rows);

  // Each term keeps its own row list from run to run, so its view keeps its place.
  out.past_terms = reuse_or_make<PastTermRow>(out.past_terms, &window);
  std::vector<PastTermRow> terms;
  std::vector<RowModel*> kept;
  for (const auto& term : domain::grade_view::past_terms(planner.classes, grades, bands)) {
    PastTermRow row{qs(term.term_name), qs(term.gpa_text), nullptr};
    for (int i = 0; i < out.past_terms->rowCount(); ++i) {
      const auto old = out.past_terms->row<PastTermRow>(i);
      if (old.key == row.key) row.rows = old.rows;
    }
    if (row.rows == nullptr)
      row.rows = new RowModel(QMetaType::fromType<GradeClassLine>(), &window);
    std::vector<GradeClassLine> term_rows;
    for (const auto& r : term.rows) {
      term_rows.push_back({qs(r.class_id), qs(r.name), qs(r.initials), qs(r.detail), QString(),
                           qs(r.letter), 0, false, static_cast<int>(r.color)});
    }
    row.rows->set_rows(term_rows);
    kept.push_back(row.rows);
    terms.push_back(row);
  }
  for (int i = 0; i < out.past_terms->rowCount(); ++i) {
    auto* old = out.past_terms->row<PastTermRow>(i).rows;
    if (old != nullptr && std::find(kept.begin(), kept.end(), old) == kept.end()) {
      old->deleteLater();
    }
  }
  out.past_terms->set_rows(terms);
  window.set_grades_view(out);
}

namespace {

// What the Grades page was last built from, and for which window: it reads the classes, the
// grades, the profile and its chosen class alone, so a task's edit leaves it as it was.
class GradesPageBuilder {
 public:
  void operator()(MainWindow& window, const AppState& state) {
    const auto& planner = state.planner;
    if (built_ && built_->window == &window && window.get_grades_view().class_rows != nullptr &&
        built_->class_id == state.grades_class_id && built_->profile == planner.profile &&
        built_->classes == planner.classes && built_->grades == planner.grades) {
      return;
    }
    build_grades_view(window, state);
    built_ =
        Built{&window, planner.classes, planner.grades, planner.profile, state.grades_class_id};
  }

 private:
  struct Built {
    const void* window = nullptr;
    std::vector<domain::ClassItem> classes;
    std::vector<domain::GradeItem> grades;
    domain::Profile profile;
    std::optional<std::string> class_id;
  };
  std::optional<Built> built_;
};

}  // namespace

void register_grades_builders(ViewBuilders& builders) {
  using enum Changed;
  builders.add("grades page", Classes | Grades | Profile | GradesPage, GradesPageBuilder{});
  builders.add("grade form", GradeForm | Classes | Grades, refresh_grade_form);
  builders.add("scale editor", Profile, build_scale_editor);
}

}  // namespace quillmark::app
