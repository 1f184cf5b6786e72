/*
 * Takes a pasted timetable from text to saved classes, with all its working data in state.paste
 * while the sheet is open. read_paste turns the text into rows, ticks and cell edits change those
 * rows in place, and add_pasted_classes parses the ticked ones and hands them to the store in one
 * import. Having no rows means the paste step, and having some means the review step. Refusals are
 * kept as the paste's message, and the sheet stays open.
 */
#include "app/features/classes/timetable_paste_actions_handlers.hpp"

#include <set>



#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/features/classes/term_dates_actions_handlers.hpp"
#include "app/window/records/row_fill.hpp"

namespace quillmark::app::setup {

namespace ps = domain::paste_schedule;

// Tabs part the columns. The header's extern declaration is what gives this const external
// linkage. Both data rows name Biology, so when both are ticked and grouping is on they make one
// class with one additional meeting.
const std::string_view kExampleTimetable =
    "Course\tDays\tStart\tEnd\tRoom\n"
    "Biology\tMon/Wed\t9:00 AM\t10:00 AM\tScience 204\n"
    "Biology\tThu\t2:00 PM\t4:00 PM\tLab 3";

namespace {

// Counts the meeting held in the class itself as well as the additional ones.
constexpr std::size_t kMaxMeetingTimes = 20;

// Maps the column number of a cell edit to the row's field, or null for a number outside 0 to 6.
// The pointer reaches into the row, so use it before the rows are replaced or cleared.
std::string* cell_of(ps::PastedRow& row, int column) {
  switch (column) {
    case 0: return &row.course;
    case 1: return &row.days;
    case 2: return &row.start;
    case 3: return &row.end;
    case 4: return &row.room;
    case 5: return &row.teacher;
    case 6: return &row.credits;
    default: return nullptr;
  }
}

// Compared as QString so that case is ignored beyond ASCII too: "École" and "école" are one
// course.
bool same_course(const std::string& a, const std::string& b) {
  return qs(a).compare(qs(b), Qt::CaseInsensitive) == 0;
}

// The same teacher and credits: both missing, or equal.
bool same_details(const ps::ParsedRow& a, const ps::ParsedRow& b) {
  return a.teacher == b.teacher && a.credits == b.credits;
}

// The classes the ticked rows make, or the sentence that stops the add.
std::expected<std::vector<domain::ClassItem>, std::string> classes_of_ticked(
    const TimetablePaste& paste) {
  // The first parsed row is kept beside its class because later rows of the group are checked
  // against its teacher and credits.
  struct Made {
    domain::ClassItem item;
    ps::ParsedRow first;
  };
  std::vector<Made> made;
  std::map<ps::SlotKey, ps::ParsedRow> seen;
  for (const ps::PastedRow& row : paste.rows) {
    if (!row.include) continue;
    auto parsed = ps::parse_row(row);
    if (!parsed) return std::unexpected(parsed.error());
    std::optional<std::string_view> room;
    if (parsed->room) room = *parsed->room;
    auto key = ps::slot_key(parsed->name, parsed->days, parsed->start, parsed->end, room);
    if (auto earlier = seen.find(key); earlier != seen.end()) {
      // A plain repeat is dropped without a word, so the same row pasted twice gives one meeting.
      // A repeat of the slot with another teacher or credits stops the whole add, whether grouping
      // is on or off.
      if (same_details(earlier->second, *parsed)) continue;
      return std::unexpected("\u201c" + parsed->name +
                             "\u201d repeats a meeting with different teachers or credits. "
                             "Correct or uncheck the conflicting row.");
    }
    seen.emplace(std::move(key), *parsed);
    // Points into made, whose push_back may move the elements, so it is looked up afresh for each
    // row and never kept.
    Made* group = nullptr;
    if (paste.group_by_course) {
      for (Made& m : made) {
        if (same_course(m.item.name, parsed->name)) group = &m;
        if (group != nullptr) break;
      }
    }
    if (group == nullptr) {
      made.push_back({ps::class_of(*parsed, new_record_id()), *parsed});
      continue;
    }
    // The first meeting lives in the item and the rest in additional_meetings: with 19 additional
    // ones the class has 20, and the next row is refused.
    if (group->item.additional_meetings.size() + 1 >= kMaxMeetingTimes) {
      return std::unexpected(std::string("A subject can have at most ") +
                             std::to_string(kMaxMeetingTimes) + " meeting times.");
    }
    if (!same_details(group->first, *parsed)) {
      return std::unexpected("\u201c" + parsed->name +
                             "\u201d has different teachers or credits. Correct the rows or "
                             "turn off grouping.");
    }
    domain::ClassMeeting meeting;
    meeting.id = new_record_id();
    meeting.days = parsed->days;
    meeting.start = parsed->start;
    meeting.end = parsed->end;
    meeting.room = parsed->room;
    group->item.additional_meetings.push_back(std::move(meeting));
  }
  std::vector<domain::ClassItem> classes;
  classes.reserve(made.size());
  for (Made& m : made) classes.push_back(std::move(m.item));
  return classes;
}

}  // namespace

// A new TimetablePaste drops any earlier text, rows and message, and turns grouping back on.
void open_timetable_paste(MainWindow& window, AppState& state) {
  state.paste = TimetablePaste{};
  state.sheet = SheetId::TimetableImportSheet;
  after_change(window, state, Changed::TimetablePaste | Changed::Page);
}

// When the text can't be read, the rows stay as they were. From the paste step that means none, so
// the sheet remains there with the message.
void read_paste(AppState& state) {
  if (!state.paste) return;
  auto rows = ps::read_pasted_schedule(state.paste->text);
  if (!rows) {
    state.paste->message.give(rows.error());
    return;
  }
  state.paste->rows = ps::review_rows(std::move(*rows), ps::existing_slots(state.planner.classes));
  state.paste->message.clear();
}

void demo_paste_fix(MainWindow& window, AppState& state, const std::optional<std::string>& text) {
  open_timetable_paste(window, state);
  state.paste->text =
      text ? *text : std::string(kExampleTimetable) + "\nChemistry\tMon/maybe\t9\t8\t\t\t";
  read_paste(state);
  after_change(window, state, Changed::TimetablePaste);
}

void add_pasted_classes(MainWindow& window, AppState& state) {
  if (!state.paste) return;
  auto classes = classes_of_ticked(*state.paste);
  if (!classes) {
    state.paste->message.give(classes.error());
    after_change(window, state, Changed::TimetablePaste);
    return;
  }
  if (classes->empty()) return;
  // Must be asked before the import, since the added classes would themselves make the planner
  // look already set up.
  const bool offer_term = first_term_setup(state);
  // The whole list goes in one call. The failure sentence promises that nothing was added, so it
  // relies on import being all or nothing.
  if (auto saved = state.store.import(*classes, {}, now_ms()); !saved) {
    state.paste->message.give(std::string("Couldn't save on this device, so nothing was added: ") +
                              saved.error().message());
    after_change(window, state, Changed::TimetablePaste);
    return;
  }
  state.paste.reset();
  state.sheet = SheetId::None;
  after_change(window, state, Changed::Classes | Changed::Page);
  // Comes after the paste sheet is closed, because offer_term_dates sets state.sheet itself and a
  // later None would hide its prompt.
  if (offer_term) offer_term_dates(window, state, std::nullopt, false);
}

void use_example_table(MainWindow& window, AppState& state) {
  if (state.paste) {
    state.paste->text = std::string(kExampleTimetable);
    state.paste->message.clear();
  }
  after_change(window, state, Changed::TimetablePaste);
}

void review_paste(MainWindow& window, AppState& state) {
  read_paste(state);
  after_change(window, state, Changed::TimetablePaste);
}

void back_to_paste(MainWindow& window, AppState& state) {
  if (state.paste) {
    // Clearing the rows is what returns the sheet to its paste step. The text stays, so the next
    // review reads it again and edits made to the old rows are gone.
    state.paste->rows.clear();
    state.paste->message.clear();
  }
  after_change(window, state, Changed::TimetablePaste);
}

void toggle_paste_grouping(MainWindow& window, AppState& state) {
  if (state.paste) {
    state.paste->group_by_course = !state.paste->group_by_course;
    // The last message may be about a grouping conflict that no longer applies.
    state.paste->message.clear();
  }
  after_change(window, state, Changed::TimetablePaste);
}

void set_paste_text(AppState& state, std::string text) {
  if (state.paste) state.paste->text = std::move(text);
}

void toggle_paste_row(MainWindow& window, AppState& state, int row) {
  // The sign is tested before the cast, as a negative int would become a huge index.
  if (state.paste && row >= 0 && static_cast<std::size_t>(row) < state.paste->rows.size()) {
    auto& target = state.paste->rows[static_cast<std::size_t>(row)];
    target.include = !target.include;
  }
  after_change(window, state, Changed::TimetablePaste);
}

void edit_paste_cell(MainWindow& window, AppState& state, int row, int column, std::string text) {
  if (!state.paste || row < 0 || column < 0) return;
  if (static_cast<std::size_t>(row) >= state.paste->rows.size()) return;
  ps::PastedRow& target = state.paste->rows[static_cast<std::size_t>(row)];
  std::string* cell = cell_of(target, column);
  if (cell == nullptr) return;
  *cell = std::move(text);
  state.paste->message.clear();
  // Shown back at each key: the rows change in place, so the cell keeps its caret.
  after_change(window, state, Changed::TimetablePaste);
}

}  // namespace quillmark::app::setup
