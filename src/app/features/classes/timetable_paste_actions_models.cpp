/*
 * Builds the record the timetable sheet shows from the open paste, without changing the
 * application state. Each row is parsed anew to mark it as unreadable or already in the planner,
 * and the ticked count, the message and can_add are derived on the way.
 */
#include "app/features/classes/timetable_paste_actions_models.hpp"

#include "app/composition/main_window.hpp"
#include "app/features/classes/timetable_paste_actions.hpp"
#include "app/window/records/row_fill.hpp"

namespace quillmark::app::setup {

namespace ps = domain::paste_schedule;

void refresh_timetable_review(MainWindow& window, const AppState& state) {
  if (!state.paste) return;
  const TimetablePaste& paste = *state.paste;
  const ps::SlotSet existing = ps::existing_slots(state.planner.classes);
  TimetablePasteActions& actions = *window.timetable_paste_actions();
  // Starts from the current record so that its row model is carried over.
  TimetablePasteState record = actions.get_state();
  // One model for the window's life: rows change in place, so a cell being edited keeps its caret.
  if (record.rows == nullptr) record.rows = RowModel::create<TimetableRowEntry>(&actions);

  std::vector<TimetableRowEntry> entries;
  entries.reserve(paste.rows.size());
  int ticked = 0;
  bool bad_tick = false;
  for (const ps::PastedRow& row : paste.rows) {
    TimetableRowEntry entry = from_domain<TimetableRowEntry>(row);
    entry.included = row.include;
    if (auto parsed = ps::parse_row(row)) {
      entry.already_exists = ps::already_there(*parsed, existing);
    } else {
      entry.problem = qs(parsed.error());
      for (const std::size_t column : ps::problem_columns(parsed.error()))
        entry.problem_columns.push_back(static_cast<int>(column));
      // An unreadable row blocks the add only while it is ticked.
      bad_tick = bad_tick || row.include;
    }
    if (row.include) ++ticked;
    entries.push_back(std::move(entry));
  }
  // Rows are matched by position.
  record.rows->set_rows(entries);
  record.included_count = ticked;
  record.message_count = domain::occasion_of(paste.message.given);
  // A stored message wins over the line derived from the ticks.
  if (!paste.message.empty()) {
    record.message = qs(paste.message.text);
  } else if (bad_tick) {
    record.message = QStringLiteral("A ticked row can't be read yet. Fix it, or untick it.");
  } else {
    record.message.clear();
  }
  // With three rows, two of them ticked and one of those unreadable, the count is 2 and can_add is
  // false.
  record.can_add = ticked > 0 && !bad_tick;
  record.reviewing = !paste.rows.empty();
  record.text = qs(paste.text);
  record.group_by_course = paste.group_by_course;
  actions.set_state(record);
}

}  // namespace quillmark::app::setup
