/*
 * Turns the planner state into the records the window shows for the grade form, the custom-scale
 * editor and the Grades page. The builders registered at the end do the work: each reads a const
 * state, has the domain functions do the figures, and sets a whole record on the window. The form
 * and page builders start from the record the window already holds, so its row models can be kept;
 * fields that do not apply must therefore be cleared by hand. The page builder also remembers its
 * last inputs and skips a rebuild when they are equal.
 */
#include "app/features/grades/grades_models.hpp"

#include <algorithm>
#include <cmath>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/grades/grades_records.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/core/js_number.hpp"
#include "domain/grades/gpa.hpp"
#include "domain/grades/grade_view.hpp"
#include "domain/profile/profile_form.hpp"
#include "domain/text/styled_text.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::app {
namespace {

// A short name of blanks alone counts as none, so the label falls back to the full name.
QString class_label(const domain::ClassItem& c) {
  return qs(domain::is_blank(c.short_name) ? c.name : c.short_name);
}

// The band rows and the summary under them. Rows equal to what the inputs hold change nothing,
// so typing in a band keeps its input, caret and focus.
void build_scale_editor(MainWindow& window, const AppState& state) {
  // The rows come from this copy, while scale_editor_view derives its own from the same state, so
  // row numbers in its problem lists match the rows set here.
  const auto editor = editor_of(state);
  scale_rows(window, editor);
  scale_editor_view(window, state);
}

}  // namespace

namespace {

// Points into the profile, so the result lasts only as long as that profile is left unchanged.
// Null stands for both an `extra` that is no object and one without the key.
const domain::Json* stored_custom_scale(const domain::Profile& profile) {
  const auto& extra = profile.extra;
  if (!extra.is_object()) return nullptr;
  const auto it = extra.find("customScale");
  return it != extra.end() ? &*it : nullptr;
}

}  // namespace

// Returns a copy and leaves the state alone, so a builder can call it without opening the editor
// as a side effect.
domain::ScaleEditor editor_of(const AppState& state) {
  if (!state.scale_editor) return stored_scale_editor(state.planner.profile);
  // Rows all stored follow what another writer stored since; typing not stored yet (held back
  // for a problem, or a store that failed) stays as typed.
  const auto& editor = *state.scale_editor;
  // Either condition alone keeps the typed rows: bands without a problem stay while `scale_typed`
  // is set, and bands with a problem stay even when it is not.
  if (state.scale_typed || !domain::scale_issues(editor.rows).empty()) return editor;
  return editor.followed(stored_custom_scale(state.planner.profile));
}

// With no scale stored, open gets null and has only the default scale to go by.
domain::ScaleEditor stored_scale_editor(const domain::Profile& profile) {
  return domain::ScaleEditor::open(stored_custom_scale(profile), domain::default_scale());
}

void refresh_grade_form(MainWindow& window, const AppState& state) {
  const auto& form = state.grade_form;
  const auto& d = form.draft;
  const auto classes = live_classes(state.planner.classes);
  // Null when the draft's class id matches no live class; the budget is then hidden and the added
  // line names no class.
  const domain::ClassItem* chosen = state.planner.find_live_class(d.class_id);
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

  // The fields go back as the text typed, not as parsed numbers, so an unfinished entry is not
  // rewritten under the user.
  out.title = qs(d.title);
  out.score = qs(d.score);
  out.maximum = qs(d.max);
  out.weight = qs(d.weight);
  out.date = qs(d.date);

  // The draft holds text. Unless both figures are finite and the maximum is above zero, there is
  // no ratio: ring and percent go to 0 and the note stays empty.
  const double score = domain::js_number(d.score);
  const double max = domain::js_number(d.max);
  const bool measurable = std::isfinite(score) && std::isfinite(max) && max > 0;
  // The fill stops at a full ring, while the percent may pass 100: 45 of 40 gives a fill of 1.0
  // and a percent of 113 (112.5 rounded). A negative score gives 0 for both.
  out.score_fill = measurable ? std::clamp(score / max, 0.0, 1.0) : 0.0;
  // The ring is heard with the figure the note shows, past full marks too.
  out.score_percent = measurable ? std::max(0.0, std::round(score / max * 100)) : 0.0;
  out.extra_credit_note = measurable && score > max
                              ? qs("That's above full marks, logged as extra credit (" +
                                   domain::js_string(out.score_percent) + "%).")
                              : QString();

  out.budget_shown = chosen != nullptr;
  if (chosen != nullptr) {
    // The weight already used and the weight being typed reach the budget separately; `editing_id`
    // goes along to tell which grade is the one in the form.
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
    // The record began as a copy of the one shown, so without this the last class's budget would
    // linger.
    out.budget_line.clear();
    out.budget_used = 0;
    out.budget_share = 0;
    out.over_budget = false;
    out.remaining_chip.clear();
  }

  // Counts the saves made in a row: 1 reads "1 grade added", 3 reads "3 grades added", and 0
  // leaves the line empty.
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
  // The same record is handed to both refusal and can_save, so the words shown and the state of
  // Save are judged against one grade.
  const domain::GradeItem* editing =
      form_record(form.opened, form.editing_id,
                  [&](const std::string& id) { return state.planner.find_grade(id); });
  // A value typed that Save cannot take is named while Save waits for it; a failed save's own
  // words come first.
  const std::string refusal = d.refusal(editing);
  out.error = qs(form.error.text.empty() ? refusal : form.error.text);
  out.error_count = domain::occasion_of(form.error.given);
  out.can_save = d.can_save(classes, editing);
  out.editing = form.editing_id.has_value();
  out.has_classes = !classes.empty();
  window.set_grade_form(out);
}

// Unlike the other row lists, this model is not made on demand: the window must already hold one
// when this runs.
void scale_rows(MainWindow& window, const domain::ScaleEditor& editor) {
  std::vector<ScaleRow> rows;
  for (const auto& band : editor.rows) {
    rows.push_back({qs(band.letter), qs(band.min), qs(band.points)});
  }
  window.get_scale_rows()->set_rows(rows);
}

// Starts from an empty record instead of the window's, so problems and preview lines from the last
// run cannot stay behind.
void scale_editor_view(MainWindow& window, const AppState& state) {
  const auto editor = editor_of(state);
  ScaleEditor out;
  const auto rows = static_cast<qsizetype>(editor.rows.size());
  // One empty entry per band in each list, so a row number can be used as an index even where
  // nothing is wrong.
  out.letter_problems.fill(QString(), rows);
  out.minimum_problems.fill(QString(), rows);
  out.points_problems.fill(QString(), rows);
  // An issue is listed once in `problems` but marked on each row it names: one about the minimums
  // of rows 1 and 2 adds one line there and fills entries 1 and 2 of `minimum_problems`.
  for (const auto& issue : domain::placed_scale_issues(editor.rows)) {
    const QString text = qs(issue.text);
    out.problems.push_back(text);
    QStringList& fields = issue.field == domain::BandField::Letter ? out.letter_problems
                          : issue.field == domain::BandField::Min  ? out.minimum_problems
                                                                   : out.points_problems;
    // A field with a problem of its own keeps it: a row's own check comes first.
    for (const auto row : issue.rows) {
      // A row number past the end marks no field; its text is still in `problems`.
      const auto at = static_cast<qsizetype>(row);
      if (at < fields.size() && fields[at].isEmpty()) fields[at] = text;
    }
  }
  if (const auto preview = editor.preview()) {
    for (const auto& line : *preview) out.preview.push_back(qs(line));
  }
  out.hint = QStringLiteral(
      "Points are what your GPA is averaged from, 10 is the highest allowed, so weighted and "
      "out-of-10 systems both fit.");
  // With 15 bands one more may be added; at 16 the flag turns false.
  out.can_add = editor.rows.size() < kMaxScaleBands;
  window.set_scale_editor(out);
}

void build_grades_view(MainWindow& window, const AppState& state) {
  const auto& planner = state.planner;
  const auto current = current_class_copies(state.planner);
  const auto grades = live_grades(planner.grades);
  // Resolved once and shared by the headline, the panel, the class rows and the past terms, so all
  // of them grade by the same bands.
  const auto bands = domain::resolve_scale(planner.profile);
  GradesView out = window.get_grades_view();

  const auto hero = domain::grade_view::hero(current, grades, bands,
                                             domain::profile_form::term_name(planner.profile));
  out.gpa_text = qs(hero.gpa_text);
  out.hero_line = qs(hero.line);
  out.term_text = qs(domain::to_upper(hero.term));
  out.projected_text = qs(hero.projected_text.value_or(""));

  // The class picked here may differ from the stored choice, or be none; the state itself is not
  // corrected.
  const auto selected =
      domain::grade_view::selected(current, planner.classes, grades, state.grades_class_id);
  // Declared outside the branch so that, with no class selected, the empty lists still reach the
  // models and remove the old rows.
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
  // Marks the class the panel really shows, not `grades_class_id`, so the highlighted row and the
  // panel agree.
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
    // The term's name is the key: a term shown before gets its old model back, and a new or
    // renamed one finds none and gets a fresh model below.
    for (int i = 0; i < out.past_terms->rowCount(); ++i) {
      const auto old = out.past_terms->row<PastTermRow>(i);
      if (old.key == row.key) row.rows = old.rows;
    }
    if (row.rows == nullptr)
      row.rows = new RowModel(QMetaType::fromType<GradeClassLine>(), &window);
    std::vector<GradeClassLine> term_rows;
    for (const auto& r : term.rows) {
      // Past terms borrow the class row's record: the detail text takes the place of the count,
      // and percent, bar and selection stay empty.
      term_rows.push_back({qs(r.class_id), qs(r.name), qs(r.initials), qs(r.detail), QString(),
                           qs(r.letter), 0, false, static_cast<int>(r.color)});
    }
    row.rows->set_rows(term_rows);
    kept.push_back(row.rows);
    terms.push_back(row);
  }
  // Must run before the new terms are set, while the old rows can still be read. If Fall and
  // Spring were shown and only Spring remains, Fall's model is dropped. deleteLater puts the
  // deletion off to the event loop, by when the view has been given the new list.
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
    // The cheap checks come first, the comparison of whole lists last. A window whose `class_rows`
    // is still null has never been filled, so it is built even if its address matches the
    // remembered one.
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
  // Holds copies, since references into the planner would change along with it and compare equal
  // every time. The window pointer is only compared, never followed.
  struct Built {
    const void* window = nullptr;
    std::vector<domain::ClassItem> classes;
    std::vector<domain::GradeItem> grades;
    domain::Profile profile;
    std::optional<std::string> class_id;
  };
  // Empty until the first build, so the first call cannot be skipped.
  std::optional<Built> built_;
};

}  // namespace

void register_grades_builders(ViewBuilders& builders) {
  using enum Changed;
  // Inside this function the names joined with | are Changed flags, so `GradeForm` here is the
  // flag and not the record. The builder object is handed over whole and carries its memory of the
  // last build with it.
  builders.add_for_pages({PageId::Grades}, "grades page", Classes | Grades | Profile | GradesPage,
                         GradesPageBuilder{});
  builders.add("grade form", GradeForm | Classes | Grades, refresh_grade_form);
  // Settings too: a band typed into shows its problems and preview before it is stored.
  builders.add("scale editor", Profile | Settings, build_scale_editor);
}

}  // namespace quillmark::app
