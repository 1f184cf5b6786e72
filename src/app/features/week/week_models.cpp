/*
 * Builds the shown week from the planner, the local time and the page's offset, and publishes it
 * to the window as one WeekView. While a block's card is open it then publishes a ClassDetail from
 * the same classes and the same week's dates. Both records start from what the window holds now,
 * so their row models can be used again. The builder registered at the end decides which changes
 * cause a rebuild.
 */
#include "app/features/week/week_models.hpp"

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/week/week_records.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/classes/initials.hpp"
#include "domain/week/week.hpp"

namespace quillmark::app {

void refresh_week(MainWindow& window, const AppState& state) {
  const auto classes = current_class_copies(state.planner);
  const auto now = local_now();
  const auto week = domain::week::build(classes, state.planner.profile, now, state.week.offset);
  // Starting from the published record hands its row models to reuse_or_make; a blank WeekView
  // would have none to offer.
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
    // Filled by position, so the order must follow QM_WEEK_BLOCK_ROW_FIELDS: top goes to offset
    // and height to span. Swapping those two would still compile.
    blocks.push_back({qs(b.key), qs(b.short_name), qs(b.time), qs(b.caption), b.day, b.top,
                      b.height, b.joinable, static_cast<int>(b.color), b.covered});
  }
  out.blocks = reuse_or_make<WeekBlockRow>(out.blocks, &window);
  out.blocks->set_rows(blocks);
  // A separate flag is needed because 0 is also a height on the grid, so now_line alone could not
  // say that there is no line.
  out.has_now_line = week.now_line.has_value();
  out.now_line = week.now_line.value_or(0.0f);
  out.term_note = qs(week.outside_note.value_or(""));
  std::vector<UnscheduledRow> unscheduled;
  for (const auto& [id, name] : week.unscheduled) unscheduled.push_back({qs(id), qs(name)});
  out.unscheduled = reuse_or_make<UnscheduledRow>(out.unscheduled, &window);
  out.unscheduled->set_rows(unscheduled);

  const bool hidden = state.week.notices_hidden;
  // The conditional yields a new optional, not a reference into week; binding it to a const
  // reference keeps it alive to the end of the function.
  const auto& soon = hidden ? std::nullopt : week.soon;
  out.has_soon = soon.has_value();
  out.soon_title = soon ? qs(soon->title) : QString();
  out.soon_class = soon ? qs(soon->class_name) : QString();
  out.soon_detail = soon ? qs(soon->detail) : QString();
  const auto& online = hidden ? std::nullopt : week.online_now;
  out.has_online_now = online.has_value();
  out.online_class = online ? qs(online->class_name) : QString();
  out.online_status = online ? qs(online->status) : QString();
  out.online_link = online ? qs(online->link) : QString();
  out.online_join = online ? qs(online->join) : QString();
  window.set_week(out);

  // With no card open, or no detail for its meeting, the window keeps the ClassDetail it had.
  if (!state.week.card_meeting_key) return;
  // The shown week's dates go in along with the day, so the card can be dated within that week and
  // not the current one.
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

void register_week_builders(ViewBuilders& builders) {
  using enum Changed;
  // Clock is among the flags because the week is built from the local time, as are the now line
  // and the two notices.
  builders.add_for_pages({PageId::Week}, "week page", Classes | Profile | Week | Clock,
                         refresh_week);
}

}  // namespace quillmark::app
