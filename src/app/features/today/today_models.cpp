#include "app/features/today/today_models.hpp"

#include <QList>
#include <QString>
#include <vector>

#include "app/after_change.hpp"
#include "app/clock.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/features/today/today_extras_actions_model.hpp"
#include "app/features/today/today_records.hpp"
#include "app/window/main_window.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {
namespace {

namespace board = domain::board;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The rows go into the list the record already holds, row by row; a missing list or one of
// another row type is replaced by a new one.
template <class Row>
RowModel* in_place(RowModel* current, QObject* owner, const std::vector<Row>& rows) {
  if (current == nullptr || current->row_type() != QMetaType::fromType<Row>()) {
    current = RowModel::create<Row>(owner);
  }
  current->set_rows(rows);
  return current;
}

WeekDayEntry week_entry(const board::WeekCell& cell) {
  WeekDayEntry e;
  e.weekday = qs(cell.weekday);
  e.caption = qs(cell.caption);
  for (const std::int32_t c : cell.colours) e.colours.push_back(c);
  e.offset = cell.offset;
  e.day = cell.day;
  e.has_classes = cell.has_classes;
  e.has_work = cell.has_work;
  e.selected = cell.selected;
  e.is_today = cell.is_today;
  return e;
}

ClassTodayEntry class_entry(const board::DayClass& row) {
  ClassTodayEntry e;
  e.key = qs(row.key);
  e.class_id = qs(row.class_id);
  e.name = qs(row.name);
  e.initials = qs(row.initials);
  e.colour = row.colour;
  e.state_word = qs(row.state_word);
  e.time_range = qs(row.time_range);
  e.start_short = qs(row.start_short);
  e.start_time = qs(row.start_time);
  e.end_time = qs(row.end_time);
  e.room = qs(row.room);
  e.detail = qs(row.detail);
  e.days = qs(row.days);
  e.teacher = qs(row.teacher);
  e.class_notes = qs(row.class_notes);
  return e;
}

WorkEntry work_entry(const board::Work& row) {
  WorkEntry e;
  e.task_id = qs(row.task_id);
  e.title = qs(row.title);
  e.due_label = qs(row.due_label);
  e.meta = qs(row.meta);
  e.colour = row.colour;
  e.urgent = row.urgent;
  e.first_urgent = row.first_urgent;
  return e;
}

ExamAheadEntry exam_entry(const board::ExamAhead& row) {
  ExamAheadEntry e;
  e.countdown = qs(row.countdown);
  e.unit = qs(row.unit);
  e.title = qs(row.title);
  e.class_label = qs(row.class_label);
  e.task_id = qs(row.task_id);
  e.no_task = row.no_task;
  e.colour = row.colour;
  e.progress = row.progress;
  return e;
}

PingEntry ping_entry(const board::Ping& row) {
  PingEntry e;
  e.ping_id = qs(row.ping_id);
  e.tag = qs(row.tag);
  e.title = qs(row.title);
  e.body = qs(row.body);
  e.age = qs(row.age);
  e.task_id = qs(row.task_id);
  e.class_id = qs(row.class_id);
  e.colour = row.colour;
  e.is_new = row.is_new;
  return e;
}

template <class Entry, class Row, class Convert>
std::vector<Entry> entries(const std::vector<Row>& rows, Convert convert) {
  std::vector<Entry> out;
  out.reserve(rows.size());
  for (const Row& row : rows) out.push_back(convert(row));
  return out;
}

// One choice per live class (neither archived nor deleted), in stored order.
std::vector<ClassChoiceEntry> class_choices(const std::vector<domain::ClassItem>& classes) {
  std::vector<ClassChoiceEntry> out;
  for (const auto& c : classes) {
    if (c.archived || c.deleted_at) continue;
    out.push_back({qs(c.id), qs(c.name), static_cast<int>(c.color)});
  }
  return out;
}

}  // namespace

void build_today_board(MainWindow& window, const AppState& state) {
  board::Inputs in;
  in.classes = state.planner.classes;
  in.tasks = state.planner.tasks;
  in.profile = &state.planner.profile;
  in.deferred = &state.later_ids;
  in.day_offset = state.today_day_offset;
  in.now = local_now();
  in.now_ms = now_ms();
  in.local_from_ms = clock::from_ms_fn();
  apply_today_board(window, board::build(in),
                    first_initial(QString::fromStdString(state.planner.profile.username)),
                    class_choices(state.planner.classes));
}

namespace {

void choose_day(MainWindow& window, AppState& state, std::int64_t offset) {
  state.today_day_offset = board::clamp_day_offset(offset, local_today());
  after_change(window, state, Changed::Today);
}

}  // namespace

void apply_today_board(MainWindow& window, const board::Board& b, const QString& initial,
                       const std::vector<ClassChoiceEntry>& choices) {
  TodayView v = window.get_today_view();
  v.class_choices = in_place(v.class_choices, &window, choices);
  v.week_days = in_place(v.week_days, &window, entries<WeekDayEntry>(b.week_days, week_entry));
  v.day_classes =
      in_place(v.day_classes, &window, entries<ClassTodayEntry>(b.day_classes, class_entry));
  v.this_week = in_place(v.this_week, &window, entries<WorkEntry>(b.this_week, work_entry));
  v.coming_up = in_place(v.coming_up, &window, entries<WorkEntry>(b.coming_up, work_entry));
  v.exams_ahead =
      in_place(v.exams_ahead, &window, entries<ExamAheadEntry>(b.exams_ahead, exam_entry));
  v.initial = initial;
  v.pings_title = qs(b.pings_title);
  v.day_state = qs(b.day_state);
  v.day_state_text = qs(b.day_state_text);
  v.greeting = qs(b.greeting);
  v.class_countdown = qs(b.class_countdown);
  v.join_label = qs(b.join_label);
  v.meeting_url = qs(b.meeting_url);
  v.class_name = qs(b.class_name);
  v.class_when = qs(b.class_when);
  v.time_of_day = qs(b.time_of_day);
  v.free_time_hint = qs(b.free_time_hint);
  v.classes_count = qs(b.classes_count);
  v.classes_title = qs(b.classes_title);
  v.status_kicker = qs(b.status_kicker);
  v.status_headline = qs(b.status_headline);
  v.status_detail = qs(b.status_detail);
  v.busy_state = qs(b.busy_state);
  v.date_line = qs(b.date_line);
  v.up_first_id = qs(b.up_first_id);
  v.up_first_title = qs(b.up_first_title);
  v.up_first_class = qs(b.up_first_class);
  v.up_first_due = qs(b.up_first_due);
  v.week_chip = qs(b.week_chip);
  v.week_label = qs(b.week_label);
  v.up_first_colour = b.up_first_colour;
  v.has_new_pings = b.has_new_pings;
  v.no_classes = b.no_classes;
  v.has_class_card = b.has_class_card;
  v.has_up_first = b.has_up_first;
  v.up_first_has_more = b.up_first_has_more;
  v.up_first_is_exam = b.up_first_is_exam;
  v.up_first_exam_ahead = b.up_first_exam_ahead;
  v.up_first_urgent = b.up_first_urgent;
  window.set_today_view(v);
  window.set_new_pings_count(b.new_ping_count);
  window.set_recent_pings(
      in_place(window.get_recent_pings(), &window, entries<PingEntry>(b.pings, ping_entry)));
}

void register_today_builders(ViewBuilders& builders) {
  using enum Changed;
  builders.add("today", Tasks | Classes | Profile | Today | Clock, build_today_board);
  builders.add("today extras", Tasks | Classes | Profile | Today | TodayExtras | Clock,
               today_extras::refresh_models);
}

void on_shift_week(MainWindow& window, AppState& state, std::int64_t days) {
  // Adding to a clamped offset cannot overflow: the clamp keeps it within about 3.7 million.
  choose_day(window, state,
             days == 0 ? 0 : board::clamp_day_offset(state.today_day_offset, local_today()) + days);
}

void on_set_week(MainWindow& window, AppState& state, std::int64_t offset) {
  choose_day(window, state, offset);
}

}  // namespace quillmark::app
