#include "app/composition/main_window.hpp"
#include "app/features/classes/class_handlers.hpp"
#include "app/features/classes/term_dates_actions.hpp"
#include "app/features/classes/term_dates_actions_handlers.hpp"
#include "app/features/classes/timetable_paste_actions.hpp"
#include "app/features/classes/timetable_paste_actions_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/wire_rows.hpp"

namespace quillmark::app {
namespace {

void meeting_field_edited(AppState& state, const std::string& key, int row, std::string value) {
  on_meeting_field(state, row, key, std::move(value));
}

void decline_open_term_dates(MainWindow& w, AppState& s) {
  if (s.term_dates) decline_term_dates(w, s);
}

}  // namespace

void wire_classes(MainWindow& window, const AppCellRef& cell) {
  // takeTodaysNote is the notes feature's.
  QM_WIRE_ROWS(window, QM_CLASSES_CALLBACKS);
  QM_WIRE_ROWS(*window.timetable_paste_actions(), QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS);
  QM_WIRE_ROWS(*window.term_dates_actions(), QM_TERM_DATES_ACTIONS_CALLBACKS);
}

std::span<const DemoWord> classes_demo_words() {
  static constexpr DemoWord words[] = {
      // The class form with its twenty meeting times.
      {"meetings-20",
       [](MainWindow& w, AppState& s) {
         while (add_meeting_row(s.class_form.draft)) {
         }
         after_change(w, s, Changed::ClassForm);
       }},
      // The class form saved without a name: its error box shows.
      {"class-refused",
       [](MainWindow& w, AppState& s) {
         if (s.sheet != SheetId::ClassFormSheet) return;
         s.class_form.draft.name.clear();
         on_save_class(w, s, false);
       }},
      {"fully-online",
       [](MainWindow& w, AppState& s) {
         s.class_form.draft.async_online = true;
         s.class_form.draft.checkin_every = 1;
         after_change(w, s, Changed::ClassForm);
       }},
      {"unscheduled",
       [](MainWindow& w, AppState& s) {
         s.class_form.draft.unscheduled = true;
         after_change(w, s, Changed::ClassForm);
       }},
      // A meeting link: typed into the class form, or (for the class card) given to the class
      // the card shows, in memory only.
      {"online",
       [](MainWindow& w, AppState& s) {
         static constexpr std::string_view kLink = "https://zoom.us/j/123456";
         s.class_form.draft.meeting_url = std::string(kLink);
         for (auto& c : s.planner.classes) {
           if (s.week.card_meeting_key && c.id == *s.week.card_meeting_key) {
             c.meeting_url = std::string(kLink);
           }
         }
         after_change(w, s, Changed::ClassForm | Changed::Week);
       }},
  };
  return words;
}

void register_classes_quit_work(QuitWork&) {}

}  // namespace quillmark::app
