/*
 * Derives the Today board from the planner and the clock, turns its lists into rows and sets the
 * result on the window. Two builders are registered: the board's, and the one that refreshes the
 * extras. Each owns a cache that lives as long as its lambda, so later builds can reuse earlier
 * work. Choosing a day only stores a clamped offset and reports Changed::Today, which both
 * builders are registered under.
 */
#include "app/features/today/today_models.hpp"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/today/today_extras_actions_model.hpp"
#include "app/features/today/today_records.hpp"
#include "app/shared/initials.hpp"
#include "app/window/records/kept_records.hpp"
#include "app/window/records/row_fill.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {
namespace {

namespace board = domain::board;

// One choice per live class (neither archived nor deleted), in stored order.
std::vector<ClassChoiceEntry> class_choices(const std::vector<domain::ClassItem>& classes) {
  std::vector<ClassChoiceEntry> out;
  for (const auto& c : classes) {
    if (c.archived || c.deleted_at) continue;
    out.push_back({qs(c.id), qs(c.name), static_cast<int>(c.color)});
  }
  return out;
}

// The work lists' records as last converted: after an edit, only the rows it changed are made
// again (a busy planner lists thousands of overdue tasks under This week).
struct KeptWork {
  KeptRecords<WorkEntry, board::Work> this_week;
  KeptRecords<WorkEntry, board::Work> coming_up;
  domain::attention::KeptDueOrder this_week_order;
};

void apply_board(MainWindow& window, board::Board&& b, const QString& initial,
                 const std::vector<ClassChoiceEntry>& choices, KeptWork& kept) {
  // Starts from the record on the window, because fill_rows needs the row models already there to
  // change them in place.
  TodayView v = window.get_today_view();
  v.class_choices = fill_rows(v.class_choices, &window, choices);
  v.week_days = fill_rows(v.week_days, &window, from_domain_all<WeekDayEntry>(b.week_days));
  v.day_classes = fill_rows(v.day_classes, &window, from_domain_all<ClassTodayEntry>(b.day_classes));
  // The two work lists are moved out, so nothing after this may read them from b. fill_from_domain
  // below can still run, since it fills the board's plain fields and none of the lists.
  v.this_week = fill_rows(v.this_week, &window, kept.this_week.convert(std::move(b.this_week)));
  v.coming_up = fill_rows(v.coming_up, &window, kept.coming_up.convert(std::move(b.coming_up)));
  v.exams_ahead = fill_rows(v.exams_ahead, &window, from_domain_all<ExamAheadEntry>(b.exams_ahead));
  v.initial = initial;
  fill_from_domain(v, b);
  window.set_today_view(v);
  window.set_new_pings_count(b.new_ping_count);
  window.set_recent_pings(
      fill_rows(window.get_recent_pings(), &window, from_domain_all<PingEntry>(b.pings)));
}

void build_board(MainWindow& window, const AppState& state, KeptWork& kept) {
  board::Inputs in;
  in.classes = state.planner.classes;
  in.tasks = state.planner.tasks;
  // These pointers borrow from the state and, further down, from the cache; both outlive the build
  // call.
  in.profile = &state.planner.profile;
  in.deferred = &state.later_ids;
  in.day_offset = state.today_day_offset;
  in.now = local_now();
  in.now_ms = now_ms();
  in.local_from_ms = clock::from_ms_fn();
  in.this_week_order = &kept.this_week_order;
  in.task_editions = state.planner.known_task_editions();
  apply_board(window, board::build(in),
              first_initial(QString::fromStdString(state.planner.profile.username)),
              class_choices(state.planner.classes), kept);
}

}  // namespace

namespace {

void choose_day(MainWindow& window, AppState& state, std::int64_t offset) {
  state.today_day_offset = board::clamp_day_offset(offset, local_today());
  after_change(window, state, Changed::Today);
}

}  // namespace

void apply_today_board(MainWindow& window, const board::Board& b, const QString& initial,
                       const std::vector<ClassChoiceEntry>& choices) {
  // apply_board moves lists out of its board, so it gets a copy; the blank cache means no work row
  // is reused from an earlier call.
  KeptWork fresh;
  apply_board(window, board::Board(b), initial, choices, fresh);
}

void register_today_builders(ViewBuilders& builders) {
  using enum Changed;
  // Held through a shared pointer, the cache can change inside a lambda that is not mutable, and
  // copies of the lambda share it.
  builders.add("today", Tasks | Classes | Profile | Today | Clock,
               [kept = std::make_shared<KeptWork>()](MainWindow& window, const AppState& state) {
                 build_board(window, state, *kept);
               });
  builders.add("today extras", Tasks | Classes | Profile | Today | TodayExtras | Clock,
               [known = std::make_shared<KnownCompletions>()](MainWindow& window,
                                                              const AppState& state) {
                 today_extras::refresh_models(window, state, known.get());
               });
}

// With offset 2, a shift of 7 days gives 9, while 0 days gives 0. choose_day clamps the sum again.
void on_shift_week(MainWindow& window, AppState& state, std::int64_t days) {
  // Adding to a clamped offset cannot overflow: the clamp keeps it within about 3.7 million.
  choose_day(window, state,
             days == 0 ? 0 : board::clamp_day_offset(state.today_day_offset, local_today()) + days);
}

// Sets the distance from today itself, whatever day is showing.
void on_set_week(MainWindow& window, AppState& state, std::int64_t offset) {
  choose_day(window, state, offset);
}

}  // namespace quillmark::app
