#include "app/features/week/week_handlers.hpp"

#include <algorithm>

#include "app/core/clock.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/week/week_records.hpp"
#include "app/window/main_window.hpp"
#include "app/window/row_fill.hpp"
#include "domain/classes/initials.hpp"
#include "domain/classes/meetings.hpp"
#include "domain/week/week.hpp"

namespace quillmark::app {
namespace {

std::vector<domain::ClassItem> current_class_copies(const AppState& state) {
  std::vector<domain::ClassItem> out;
  for (const auto* c : current_classes(state.planner)) out.push_back(*c);
  return out;
}

}  // namespace

void refresh_week(MainWindow& window, const AppState& state) {
  const auto classes = current_class_copies(state);
  const auto now = local_now();
  const auto week = domain::week::build(classes, state.planner.profile, now, state.week.offset);
  WeekView out = window.get_week();
  out.label = qs(week.label);
  out.range = qs(week.range);
  out.is_this_week = week.is_this_week;

  std::vector<WeekDayRow> days;
  for (const auto& d : week.days) days.push_back({qs(d.name), QString::number(d.day), d.today});
  out.days = reuse_or_make<WeekDayRow>(out.days, &window);
  out.days->set_rows(days);
  std::vector<HourRow> hours;
  for (const auto& h : week.hours) hours.push_back({qs(h.text), h.y});
  out.hours = reuse_or_make<HourRow>(out.hours, &window);
  out.hours->set_rows(hours);
  out.grid_height = week.grid_height;
  std::vector<WeekBlockRow> blocks;
  for (const auto& b : week.blocks) {
    blocks.push_back({qs(b.key), qs(b.short_name), qs(b.time), qs(b.caption), b.day, b.top,
                      b.height, b.joinable, static_cast<int>(b.color), b.covered});
  }
  out.blocks = reuse_or_make<WeekBlockRow>(out.blocks, &window);
  out.blocks->set_rows(blocks);
  out.has_now_line = week.now_line.has_value();
  out.now_line = week.now_line.value_or(0.0f);
  out.term_note = qs(week.outside_note.value_or(""));
  std::vector<UnscheduledRow> unscheduled;
  for (const auto& [id, name] : week.unscheduled) unscheduled.push_back({qs(id), qs(name)});
  out.unscheduled = reuse_or_make<UnscheduledRow>(out.unscheduled, &window);
  out.unscheduled->set_rows(unscheduled);

  const bool hidden = state.week.notices_hidden;
  const auto& soon = hidden ? std::nullopt : week.soon;
  out.has_soon = soon.has_value();
  out.soon_title = soon ? qs(soon->title) : QString();
  out.soon_detail = soon ? qs(soon->detail) : QString();
  const auto& online = hidden ? std::nullopt : week.online_now;
  out.has_online_now = online.has_value();
  out.online_class = online ? qs(online->class_name) : QString();
  out.online_status = online ? qs(online->status) : QString();
  out.online_link = online ? qs(online->link) : QString();
  out.online_join = online ? qs(online->join) : QString();
  window.set_week(out);

  if (!state.week.card_meeting_key) return;
  const auto detail = domain::week::class_detail(classes, *state.week.card_meeting_key,
                                                 state.week.card_day, week.dates, local_now());
  if (!detail) return;
  ClassDetail card = window.get_class_detail();
  card.class_id = qs(detail->id);
  card.name = qs(detail->name);
  card.short_name = qs(detail->short_name);
  card.initials = qs(domain::class_initials(detail->name));
  card.date = qs(detail->date);
  card.rows = reuse_or_make<DetailLine>(card.rows, &window);
  card.rows->set_rows(from_domain_all<DetailLine>(detail->rows));
  card.join_label = qs(detail->join_label);
  card.notes = qs(detail->notes.value_or(""));
  card.link = qs(detail->link.value_or(""));
  card.joinable = detail->joinable;
  card.color = static_cast<int>(detail->color);
  window.set_class_detail(card);
}

void on_shift_week_page(MainWindow& window, AppState& state, int weeks) {
  using domain::week::kMaxWeekOffset;
  state.week.offset = std::clamp(state.week.offset + weeks, -kMaxWeekOffset, kMaxWeekOffset);
  after_change(window, state, Changed::Week);
}

void on_open_week_class(MainWindow& window, AppState& state, std::string key, int weekday) {
  // A block drawn before its meeting was removed (or its class deleted) opens nothing.
  if (weekday > 6 || !domain::week::has_meeting(current_class_copies(state), key)) return;
  state.week.card_meeting_key = std::move(key);
  state.week.card_day = static_cast<domain::DayIndex>(std::max(weekday, 0));
  state.sheet = SheetId::ClassDetailSheet;
  after_change(window, state, Changed::Week | Changed::Page);
}

void on_close_week_class(MainWindow& window, AppState& state) {
  state.week.card_meeting_key.reset();
  if (state.sheet == SheetId::ClassDetailSheet) state.sheet = SheetId::None;
  after_change(window, state, Changed::Week | Changed::Page);
}

void on_dismiss_week_notices(MainWindow& window, AppState& state) {
  state.week.notices_hidden = true;
  after_change(window, state, Changed::Week);
}

void on_open_pings(MainWindow& window, AppState& state) {
  state.sheet = SheetId::RecentPingsSheet;
  after_change(window, state, Changed::Page);
}

void on_mark_pings_read(MainWindow& window, AppState& state) {
  auto profile = state.planner.profile;
  if (!profile.extra.is_object()) profile.extra = domain::Json::object();
  const auto now = now_ms();
  profile.extra["pingsReadAt"] = now;
  if (auto saved = state.store.profile().save(profile, now); !saved) {
    report_storage_error(saved.error());
  }
  after_change(window, state, Changed::Profile);
}

void register_week_builders(ViewBuilders& builders) {
  using enum Changed;
  builders.add("week page", Classes | Profile | Week | Clock, refresh_week);
}

}  // namespace quillmark::app
