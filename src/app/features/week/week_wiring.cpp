#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/today/today_extras_actions_handlers.hpp"
#include "app/features/today/today_extras_actions_model.hpp"
#include "app/features/today/today_models.hpp"
#include "app/features/week/week_handlers.hpp"
#include "app/features/wire_rows.hpp"
#include "domain/core/calendar.hpp"

namespace quillmark::app {
namespace {

// The demonstration's weeks, changed in memory only (a snapshot writes nothing back): the first
// class meeting today around now, online or not; two or ten classes without meeting days; a term
// that starts after the shown week.
void demo_class_now(AppState& s, int starts_in, const char* link) {
  if (s.planner.classes.empty()) return;
  const auto now = local_now();
  const int minute = domain::minute_of_day(now.time);
  if (minute + starts_in < 0 || minute + starts_in + 50 >= 24 * 60) return;
  auto& c = s.planner.classes.front();
  c.days = {domain::weekday_index(now.date)};
  c.additional_meetings.clear();
  c.start = static_cast<std::uint16_t>(minute + starts_in);
  c.end = static_cast<std::uint16_t>(minute + starts_in + 50);
  if (link != nullptr) c.meeting_url = link;
}
void demo_live(MainWindow& w, AppState& s) {
  demo_class_now(s, -5, "https://zoom.us/j/123456");
  after_change(w, s, Changed::Week);
}
void demo_soon(MainWindow& w, AppState& s) {
  demo_class_now(s, 20, nullptr);
  after_change(w, s, Changed::Week);
}
void add_unscheduled(MainWindow& w, AppState& s, std::span<const char* const> names) {
  for (const char* name : names) {
    domain::ClassItem c;
    c.id = std::string("demo-") + name;
    c.name = name;
    c.short_name = name;
    c.start = 9 * 60;
    c.end = 10 * 60;
    s.planner.classes.push_back(std::move(c));
  }
  after_change(w, s, Changed::Week);
}
void demo_unscheduled(MainWindow& w, AppState& s) {
  static constexpr const char* names[] = {"Ethics Seminar", "Spanish I"};
  add_unscheduled(w, s, names);
}
// More than the box's one line holds at the window's width.
void demo_unscheduled_many(MainWindow& w, AppState& s) {
  static constexpr const char* names[] = {
      "Ethics Seminar",     "Spanish I",        "Organic Chemistry", "Music Theory",
      "Public Speaking",    "Linear Algebra",   "Creative Writing",  "Macroeconomics",
      "Astronomy Lab",      "Film Studies"};
  add_unscheduled(w, s, names);
}
void demo_outside_term(MainWindow& w, AppState& s) {
  const auto today = local_today();
  s.planner.profile.term_start = domain::add_days(today, 40);
  s.planner.profile.term_end = domain::add_days(today, 150);
  after_change(w, s, Changed::Week);
}
// The check-in's other steps: answered "No, I'm good", and opened with no class just ended.
void demo_check_in_answered(MainWindow& w, AppState& s) {
  today_extras::on_check_in_no(w, s);
  after_change(w, s, Changed::TodayExtras);
}
void demo_check_in_none(MainWindow& w, AppState& s) {
  today_extras::open_check_in(w, s, std::nullopt);
}

}  // namespace

void wire_week(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_WEEK_CALLBACKS);
}

std::span<const DemoWord> week_demo_words() {
  static constexpr DemoWord words[] = {
      {"week-live", demo_live},
      {"week-soon", demo_soon},
      {"week-unscheduled", demo_unscheduled},
      {"week-unscheduled-many", demo_unscheduled_many},
      {"week-outside", demo_outside_term},
      {"checkin-answered", demo_check_in_answered},
      {"checkin-none", demo_check_in_none},
  };
  return words;
}

void register_week_quit_work(QuitWork&) {}

}  // namespace quillmark::app
