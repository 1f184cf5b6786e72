/*
 * Binds the grade callbacks to their handlers, registers the scale typing to be finished at quit,
 * and offers demo words that bring the grades screens into particular states. The demos work in
 * one of two ways. Those that need records write them through the store with save_demo and then
 * announce the change with after_change; the others call the same handlers that the form and the
 * scale editor use.
 */
#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/features.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/wire_rows.hpp"
#include "app/shared/quit_work.hpp"

namespace quillmark::app {
namespace {

// on_scale_cell takes the row before the key, so this adapter puts the arguments in its order.
void scale_band_edited(MainWindow& window, AppState& state, const std::string& key, int row,
                       const std::string& value) {
  on_scale_cell(window, state, row, key, value);
}

// The maximum is fixed at 100, so a demo score reads directly as a percentage. Fields not set here
// keep the defaults of GradeItem.
domain::GradeItem demo_grade(std::string id, const std::string& class_id, std::string title,
                             double score, double weight, std::string date,
                             domain::GradeKind kind) {
  domain::GradeItem g;
  g.id = std::move(id);
  g.class_id = class_id;
  g.title = std::move(title);
  g.score = score;
  g.max = 100;
  g.weight = weight;
  g.date = std::move(date);
  g.kind = kind;
  return g;
}

// Classes are written before the grades that name them by id. A failed save is reported and the
// loop goes on, so part of a demo set can be stored.
void save_demo(AppState& state, const std::vector<domain::ClassItem>& classes,
               const std::vector<domain::GradeItem>& grades) {
  for (const auto& c : classes) {
    if (auto saved = state.store.classes().save(c, now_ms()); !saved) {
      report_storage_error(saved.error());
    }
  }
  for (const auto& g : grades) {
    if (auto saved = state.store.grades().save(g, now_ms()); !saved) {
      report_storage_error(saved.error());
    }
  }
}

// The first current class gets thirty grades, so the panel's list runs long.
void demo_many_grades(MainWindow& window, AppState& state) {
  const auto current = current_classes(state.planner);
  // Without a current class there is nothing to attach grades to, so nothing is written.
  if (current.empty()) return;
  const std::string class_id = current.front()->id;
  std::vector<domain::GradeItem> grades;
  constexpr domain::GradeKind kinds[] = {domain::GradeKind::Quiz, domain::GradeKind::Assignment,
                                         domain::GradeKind::Exam, domain::GradeKind::Project};
  // Days run from 10 to 27 and then repeat (i = 18 gives 10 again), so they keep two digits and
  // the date text stays well formed. Scores stay within 60 to 100: i = 5 gives 95, and i = 6 wraps
  // round to 61. The ids are fixed, so a second run saves under the same ids.
  for (int i = 0; i < 30; ++i) {
    const std::string day = std::to_string(10 + i % 18);
    grades.push_back(demo_grade("demo-grade-" + std::to_string(i), class_id,
                                "Check-in " + std::to_string(i + 1), 60 + (i * 7) % 41, 3,
                                "2026-11-" + day, kinds[i % 4]));
  }
  save_demo(state, {}, grades);
  state.grades_class_id = class_id;
  after_change(window, state, Changed::Grades | Changed::GradesPage);
}

// Two classes of a term that is over, one of them with a name long enough to be cut.
void demo_past_terms(MainWindow& window, AppState& state) {
  std::vector<domain::ClassItem> classes;
  std::vector<domain::GradeItem> grades;
  const char* names[][2] = {{"demo-past-1", "Introduction to Statistics and Probability"},
                            {"demo-past-2", "World History"}};
  // The two classes take colours 2 and 3, and their final exams score 81 and 90.
  for (std::size_t i = 0; i < 2; ++i) {
    domain::ClassItem c;
    c.id = names[i][0];
    c.name = names[i][1];
    c.archived = true;
    c.color = static_cast<domain::SubjectColor>(i + 2);
    c.extra = domain::Json::object({{"term", "Spring 2026"}});
    classes.push_back(c);
    grades.push_back(demo_grade(c.id + "-g", c.id, "Final exam", 81 + 9.0 * static_cast<double>(i),
                                40, "2026-05-12", domain::GradeKind::Exam));
  }
  save_demo(state, classes, grades);
  after_change(window, state, Changed::Classes | Changed::Grades);
}

// The grade form asks for more weight than its class has left.
void demo_over_budget(MainWindow& window, AppState& state) {
  on_grade_field(window, state, "title", "Final project");
  on_grade_field(window, state, "score", "112");
  on_grade_field(window, state, "weight", "95");
}

// The custom scale with a band left without a letter and two bands starting together.
void demo_scale_problems(MainWindow& window, AppState& state) {
  // The cell edits follow the preset so that they act on its bands: row 1 gets the minimum 90 and
  // row 2 loses its letter.
  on_save_scale(window, state, "custom");
  on_scale_preset(window, state, "simple");
  on_scale_cell(window, state, 1, "min", "90");
  on_scale_cell(window, state, 2, "letter", "");
}

}  // namespace

void wire_grades(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_GRADES_CALLBACKS);
}

// The table is static, so the returned span stays valid after the call.
std::span<const DemoWord> grades_demo_words() {
  static constexpr DemoWord words[] = {
      {"many-grades", demo_many_grades},
      {"past-terms", demo_past_terms},
      {"over-budget", demo_over_budget},
      {"scale-problems", demo_scale_problems},
  };
  return words;
}

void register_grades_quit_work(QuitWork& work) {
  work.add(QuitWork::Round::Typing, finish_scale_typing);
}

}  // namespace quillmark::app
