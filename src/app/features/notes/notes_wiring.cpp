#include "app/features/features.hpp"

#include <cstdio>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/notes/note_exports.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/note_tools_actions.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/wire_rows.hpp"
#include "app/shared/quit_work.hpp"

namespace quillmark::app {
namespace {

// A note holding every kind of block, for the demo words.
constexpr std::string_view kSampleNoteBody =
    "# Cell respiration\n"
    "## Glycolysis\n"
    "### Where it happens\n"
    "Glucose splits into two **pyruvate** in the *cytoplasm*: __remember__ the ==net 2 ATP== "
    "and that [[red|no oxygen]] is needed. More in [the textbook](https://example.org/cells).\n"
    "\n"
    "> Energy is released in small steps, not all at once.\n"
    "- Happens in every living cell\n"
    "- Ten steps, each with its enzyme\n"
    "1. Glucose in\n"
    "2. Pyruvate out\n"
    "- [x] Read chapter 7\n"
    "- [ ] Draw the mitochondrion\n"
    "```\n"
    "C6H12O6 + 6 O2 -> 6 CO2 + 6 H2O\n"
    "```\n"
    "| Stage | Place | ATP |\n"
    "| --- | --- | --- |\n"
    "| Glycolysis | Cytoplasm | 2 |\n"
    "| Krebs cycle | Matrix | 2 |\n"
    ":::columns\n"
    "**Aerobic**\n"
    "- [ ] Uses [[green|oxygen]]\n"
    ":::col\n"
    "**Anaerobic**\n"
    "1. Makes lactic acid\n"
    ":::";

void demo_sample_note(MainWindow&, AppState& state) { open_sample_note(state); }

void finish_open_note(AppState& state) {
  if (state.note_save) state.note_save->stop();
  // Edits that cannot be stored (a date that is no date, an overfull body, a failed write) are
  // named on the way out rather than dropped in silence.
  if (!leave_open_note(state)) {
    std::fprintf(stderr, "QuillMark quit without the unsaved edits of the open note: %s\n",
                 state.note_error.c_str());
  }
}

// A quit with note edits that cannot be stored, while the note shows no reason yet, shows the
// note with the reason instead; quitting again, once it reads, goes ahead.
bool note_holds_quit(MainWindow& window, AppState& state) {
  if (state.note_save) state.note_save->stop();
  if (!state.note_error.empty() || leave_open_note(state)) return false;
  state.page = PageId::Notes;
  state.sheet = SheetId::None;
  after_change(window, state, Changed::Notes | Changed::NotesPage | Changed::Page);
  return true;
}

}  // namespace

void open_sample_note(AppState& state) {
  domain::Note sample;
  sample.id = "demo-note-every-block";
  sample.title = "Cell respiration";
  sample.body = std::string(kSampleNoteBody);
  sample.date = format_note_date(local_today());
  sample.updated_at = now_ms();
  if (!state.planner.classes.empty()) sample.class_id = state.planner.classes.front().id;
  if (auto saved = state.store.notes().save(sample); !saved) return;
  read_back(state, Changed::Notes);
  take_open_note(state, sample);
  state.open_note_id = sample.id;
  state.note_reading = false;
  state.note_error.clear();
}

namespace {

void demo_read_note(MainWindow&, AppState& state) { state.note_reading = true; }

// The open note with a date that is no date, as after a refused save.
void demo_note_error(MainWindow&, AppState& state) {
  if (!state.note_draft) return;
  state.note_draft->date = "2026-13-45";
  state.note_error = "Enter a real date as YYYY-MM-DD.";
}

// The open note grown past the length warning.
void demo_long_note(MainWindow&, AppState& state) {
  if (!state.note_draft) return;
  std::string body;
  while (body.size() < 18'500) body += std::string(kSampleNoteBody) + "\n\n";
  state.note_draft->body = body;
}

void edit_note_field(MainWindow& window, const AppCellRef& cell, AppState& state,
                     const QString& key, const QString& value) {
  note_field_edited(WeakWindow(&window), cell, state, key, value);
}

}  // namespace

void wire_notes(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_NOTES_CALLBACKS);
  QM_WIRE_ROWS(*window.note_tools_actions(), QM_NOTE_TOOLS_ACTIONS_CALLBACKS);

  // By hand: these run outside the usual frame.
  const WeakWindow weak(&window);
  // Today's note of a class (a row of the classes feature): the handler borrows the state itself,
  // so it runs once the state is free.
  window.on_take_todays_note(&window, [weak, cell](const QString& class_id) {
    when_state_free(cell, [weak, cell, class_id] {
      if (MainWindow* w = weak.get()) on_open_todays_note(*w, cell, class_id, true);
    });
  });
  // The notes page's class card and notebook strip: today's note while the class is on, else
  // a new note in the class.
  window.on_take_class_note(&window, [weak, cell](const QString& class_id, bool on_now) {
    when_state_free(cell, [weak, cell, class_id, on_now] {
      if (MainWindow* w = weak.get()) on_open_todays_note(*w, cell, class_id, on_now);
    });
  });
  // Opening a link only reads the state.
  window.on_open_note_link(&window, [cell](const QString& link) {
    when_state_free(cell, [cell, link] { on_open_note_link(*cell->borrow(), link); });
  });
  // The editor waits for the table's answer, which needs no state: it is answered even while
  // the state is busy.
  window.on_note_table_tab(&window, [](const QString& text, int cursor, bool backwards) {
    return on_note_table_tab(text, cursor, backwards);
  });
  window.on_note_cursor_moved(&window, [weak, cell](const QString& text, int position) {
    when_state_free(cell, [weak, cell, text, position] {
      MainWindow* w = weak.get();
      if (w == nullptr) return;
      on_note_cursor_moved(*w, *cell->borrow_mut(), text, position);
    });
  });
  // The sheet's links open as the note's own links do.
  window.note_tools_actions()->on_open_tool_link(&window, [weak](const QString& link) {
    if (MainWindow* w = weak.get()) w->invoke_open_note_link(link);
  });
}

namespace {

// The first class by name that is not archived, for the words that open one notebook.
const domain::ClassItem* first_current_class(const AppState& state) {
  const domain::ClassItem* first = nullptr;
  for (const auto& c : state.planner.classes) {
    if (c.archived || c.deleted_at) continue;
    if (first == nullptr || c.name < first->name) first = &c;
  }
  return first;
}

// A few notes of the run alone (never written), so that the notes page has something to list.
void add_demo_notes(AppState& state) {
  const std::string today = format_note_date(local_today());
  const auto add = [&](const char* id, std::string class_id, const char* title, const char* body,
                       domain::Instant updated) {
    domain::Note n;
    n.id = id;
    n.class_id = std::move(class_id);
    n.date = today;
    n.title = title;
    n.body = body;
    n.updated_at = updated;
    state.planner.notes.push_back(std::move(n));
  };
  const domain::ClassItem* first = first_current_class(state);
  const std::string class_id = first != nullptr ? first->id : std::string();
  add("demo-note-1", class_id, "Mitosis and meiosis",
      "Prophase, metaphase, anaphase, telophase. Compare the two divisions.", 3);
  add("demo-note-2", class_id, "Lab safety", "Goggles on before the burner is lit.", 2);
  add("demo-note-3", "", "Books to borrow", "Campbell Biology, 12th edition.", 1);
}

// Forty-two Inbox notes of the run alone, "P1" the latest, so that the sidebar's list runs past
// its edge and keeps rows for reuse.
void add_many_demo_notes(AppState& state) {
  const std::string today = format_note_date(local_today());
  for (int i = 1; i <= 42; ++i) {
    domain::Note n;
    n.id = "demo-many-note-" + std::to_string(i);
    n.date = today;
    n.title = "P" + std::to_string(i);
    n.body = "Practice " + std::to_string(i) + ".";
    n.updated_at = 100 - i;
    state.planner.notes.push_back(std::move(n));
  }
}

}  // namespace

std::span<const DemoWord> notes_demo_words() {
  static constexpr DemoWord words[] = {
      {"inbox", [](MainWindow&, AppState& s) { s.class_filter.clear(); }},
      {"notebook",
       [](MainWindow&, AppState& s) {
         if (const auto* c = first_current_class(s)) s.class_filter = c->id;
       }},
      {"notes-sample", [](MainWindow&, AppState& s) { add_demo_notes(s); }},
      {"notes-many", [](MainWindow&, AppState& s) { add_many_demo_notes(s); }},
      {"notes-search", [](MainWindow&, AppState& s) { s.notes_search = "lab"; }},
      {"notes-no-match", [](MainWindow&, AppState& s) { s.notes_search = "zebra"; }},
      {"notes-widgets", [](MainWindow&, AppState& s) { s.notes_layout = "widgets"; }},
      {"notes-covers", [](MainWindow&, AppState& s) { s.notes_layout = "covers"; }},
      {"notes-archived",
       [](MainWindow&, AppState& s) {
         for (auto& c : s.planner.classes) {
           if (!c.archived && !c.deleted_at) {
             c.archived = true;
             break;
           }
         }
       }},
      {"note-sample", demo_sample_note},
      {"note-read", demo_read_note},
      {"note-error", demo_note_error},
      {"note-long", demo_long_note},
  };
  return words;
}

void register_notes_quit_work(QuitWork& work) {
  work.add(QuitWork::Round::Editors, finish_open_note, note_holds_quit);
}

}  // namespace quillmark::app
