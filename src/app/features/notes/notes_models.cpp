/*
 * Turns the planner's notes and classes and the open draft into the records and rows that the
 * notes page shows, reading the state without changing it. register_notes_builders ties each
 * builder to the changes that call for it; a builder gathers plain rows, passes them through
 * fill_rows with the row model the window already has, and sets the result on the window. Counts,
 * the note list and the home card share one rule for which notebook a note is in. Two builders
 * each keep a cache of texts made from note bodies, and must start it before reading from it.
 */
#include "app/features/notes/notes_models.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/note_tools_actions.hpp"
#include "app/features/notes/notes_records.hpp"
#include "app/window/records/row_fill.hpp"
#include "app/window/drawn/theme.hpp"
#include "domain/capture/quick_add.hpp"
#include "domain/classes/initials.hpp"
#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/notes/editor.hpp"
#include "domain/notes/note_text.hpp"
#include "domain/notes/reader.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/today/home.hpp"
#include "domain/today/today.hpp"

namespace quillmark::app {
namespace {

using domain::ClassItem;
using domain::Note;

int colour_index(const ClassItem& item) { return static_cast<int>(item.color); }

// A deleted class is gone for the notes page: its id reads like an Inbox one.
const ClassItem* class_by_id(const AppState& state, std::string_view id) {
  // A note without a class has an empty id, which is answered here without a search of the
  // planner.
  if (id.empty()) return nullptr;
  return state.planner.find_live_class(id);
}

QString class_name_or_inbox(const AppState& state, std::string_view id) {
  const ClassItem* item = class_by_id(state, id);
  return item != nullptr ? qs(item->name) : QStringLiteral("Inbox");
}

// Whether the note stands in the notebook of that class id; "" is the Inbox, which holds every
// note whose class is not live (none, deleted, or a row another writer never stored), as All
// notes names it.
bool in_notebook(const AppState& state, const Note& n, std::string_view notebook) {
  // A named notebook is matched by id alone, without asking whether its class is live. Only the
  // Inbox test below looks the class up.
  if (!notebook.empty()) return n.class_id == notebook;
  return n.class_id.empty() || class_by_id(state, n.class_id) == nullptr;
}

// The notebook chosen: a class while it is live, all notes ("*"), else the Inbox.
std::string_view chosen_notebook(const AppState& state) {
  // The view points into state.class_filter, so it holds only while that string is unchanged. With
  // the filter on a class since deleted, the result is "" and the page falls back to the Inbox.
  const std::string& chosen = state.class_filter;
  return chosen == "*" || class_by_id(state, chosen) != nullptr ? std::string_view(chosen)
                                                                : std::string_view();
}

// Walks every note on each call, and for the Inbox also looks up the class of each live note that
// has one, so the cost of a page build grows with notebooks times notes.
std::size_t live_note_count(const AppState& state, std::string_view notebook) {
  return static_cast<std::size_t>(std::count_if(
      state.planner.notes.begin(), state.planner.notes.end(),
      [&](const Note& n) { return !n.deleted_at && in_notebook(state, n, notebook); }));
}

QString note_count_text(std::size_t count) {
  if (count == 0) return QStringLiteral("No notes yet");
  if (count == 1) return QStringLiteral("1 note");
  return qs(std::to_string(count) + " notes");
}

// Counts and line numbers go to the window as int; a plain cast of a larger size could come out
// negative.
int capped(std::size_t n) {
  return static_cast<int>(std::min<std::size_t>(n, std::numeric_limits<int>::max()));
}

// Values made from a note's text, by note, each with the title and body it was made from: making
// one reads the whole body, so an edit makes again only the value of the note it changed. A
// build keeps the notes it used and forgets the rest.
template <class Value, Value (*make)(const Note&)>
class PerNote {
 public:
  // Gives the note's value, making it only when the note is new here or its title or body differs
  // from the copy kept. The reference holds until the entry is made again or a later start() drops
  // it.
  const Value& of(const Note& note) {
    auto [at, added] = made_.try_emplace(note.id);
    Made& made = at->second;
    // The test of `added` matters for a blank note: its empty title and body equal those of the
    // entry just added, so without it the value would stay the default one and never be made.
    if (added || !made.made_from(note)) made = Made{note.title, note.body, make(note), build_};
    // Stamped on a hit too, or the next start() would drop a value that is still in use.
    made.build = build_;
    return made.value;
  }
  // Starts a build: what the last build did not use is forgotten.
  void start() {
    // The erase has to come before the count goes up. Values used in build 1 carry 1; the next
    // start() keeps those, drops the others and moves to 2. Counting first would leave no entry
    // matching and empty the whole cache.
    std::erase_if(made_, [this](const auto& entry) { return entry.second.build != build_; });
    ++build_;
  }

 private:
  struct Made {
    std::string title;
    std::string body;
    Value value;
    std::uint64_t build = 0;
    bool made_from(const Note& note) const { return body == note.body && title == note.title; }
  };
  std::unordered_map<std::string, Made> made_;
  std::uint64_t build_ = 0;
};

QString row_preview(const Note& note) { return qs(domain::notes::note_preview(note.body, 120)); }

using Previews = PerNote<QString, row_preview>;

// What the note list shows of each note, and what its search compares.
struct NoteTexts {
  Previews previews;
  // Filled only while there is a query. Once the search is cleared, a build passes without using
  // these texts, and the start() after it drops them.
  PerNote<domain::notes::SearchText, domain::notes::search_text> searched;

  void start() {
    previews.start();
    searched.start();
  }
};

// Only the preview is cached. The day label depends on today as well as on the note, so it is made
// afresh for each row.
NoteEntry note_entry(const Note& note, QString meta, domain::Date today, Previews& previews) {
  NoteEntry entry;
  entry.day_label = qs(domain::notes::day_label(note.date, today));
  entry.meta = std::move(meta);
  entry.id = qs(note.id);
  entry.preview = previews.of(note);
  entry.title = qs(domain::notes::note_title(note));
  return entry;
}

NotebookHeader notebook_header(const AppState& state, const domain::LocalDateTime& now) {
  NotebookHeader header;
  // Returns from inside for a live class; a filter that names none falls through to the Inbox
  // header, whose id stays empty.
  if (const ClassItem* item = class_by_id(state, state.class_filter)) {
    header.id = qs(item->id);
    header.name = qs(item->name);
    header.initials = qs(domain::class_initials(item->name));
    header.color_index = colour_index(*item);
    header.subtitle = qs(domain::meeting_summary(*item)) + QStringLiteral(" · ") +
                      note_count_text(live_note_count(state, item->id));
    header.live = domain::is_live(*item, state.planner.profile, now);
    return header;
  }
  header.name = QStringLiteral("Inbox");
  header.initials = QStringLiteral("IN");
  header.color_index = static_cast<int>(domain::SubjectColor::Slate);
  header.subtitle = QStringLiteral("Notes without a class · ") +
                    note_count_text(live_note_count(state, chosen_notebook(state)));
  return header;
}

void fill_home(MainWindow& window, const AppState& state, const domain::LocalDateTime& now,
               Previews& previews) {
  NotesHome home = window.get_notes_home();
  const domain::Date today = now.date;
  std::vector<NoteEntry> inbox;
  for (const auto& n : state.planner.notes) {
    // Takes the first six matching notes in the planner's own order; nothing is sorted here.
    if (inbox.size() == 6) break;
    if (!n.deleted_at && in_notebook(state, n, "")) {
      inbox.push_back(note_entry(n, QStringLiteral("Quick note"), today, previews));
    }
  }
  std::vector<RecentNoteRow> recent;
  for (const Note* n : domain::recently_edited(state.planner.notes, 4)) {
    const ClassItem* item = class_by_id(state, n->class_id);
    RecentNoteRow row;
    row.meta = class_name_or_inbox(state, n->class_id) + QStringLiteral(" · ") +
               qs(domain::notes::day_label(n->date, today));
    row.id = qs(n->id);
    row.title = qs(domain::notes::note_title(*n));
    // The colour of a class that is not live is not shown either: its notes get -1, just as their
    // meta text says Inbox.
    row.color_index = item != nullptr ? colour_index(*item) : -1;
    recent.push_back(std::move(row));
  }
  // Built from a blank record and not from `home`, so that the class fields of an earlier build do
  // not linger when no class is up next. Only the two row models are carried over.
  NotesHome next;
  next.inbox = fill_rows(home.inbox, &window, inbox);
  next.recent = fill_rows(home.recent, &window, recent);
  if (auto up = domain::class_up_next(state.planner.classes, state.planner.profile, now)) {
    const ClassItem& item = *up->class_item;
    const QString count = note_count_text(live_note_count(state, item.id));
    next.label = qs(up->label);
    next.class_id = qs(item.id);
    next.class_name = qs(item.name);
    next.initials = qs(domain::class_initials(item.name));
    next.color_index = colour_index(item);
    next.has_class = true;
    next.on_now = up->live;
    // A room that is set but empty counts as none, which avoids a leading separator: room "B12"
    // with three notes reads "B12 · 3 notes", no room reads "3 notes".
    next.subtitle =
        up->room && !up->room->empty() ? qs(*up->room) + QStringLiteral(" · ") + count : count;
  }
  window.set_notes_home(next);
}

// Shows the draft and not the stored note, so unsaved edits appear. With no draft a blank record
// is set and the reader's rows are emptied.
void fill_open_note(MainWindow& window, const AppState& state, domain::Date today) {
  const OpenNote current = window.get_open_note();
  OpenNote note;
  std::vector<ReaderBlock> blocks;
  if (state.note_draft) {
    const Note& open = *state.note_draft;
    note.id = qs(open.id);
    note.title = qs(open.title);
    note.title_trimmed = qs(domain::trim_white_space(open.title));
    note.body = qs(open.body);
    note.class_id = qs(open.class_id);
    note.class_name = class_name_or_inbox(state, open.class_id);
    note.date = qs(open.date);
    note.day_label = qs(domain::notes::day_label(open.date, today));
    note.error = qs(state.note_error);
    // A field's own refusal is told at that field too.
    if (state.note_error == kNoteTitleRefusal) note.title_error = note.error;
    if (state.note_error == kNoteDateRefusal) note.date_error = note.error;
    note.reading = state.note_reading;
    // Just started: every way of starting a note opens it on its title.
    note.fresh = state.planner.find_note(open.id) == nullptr || open.id == state.started_note_id;
    // The rows are laid out only while they are shown.
    if (state.note_reading) blocks = render_note_blocks(open.body, palette_ink_colours(window));
  }
  // `blocks` is still empty when the note is not in reading mode, so leaving that mode clears the
  // rows.
  note.blocks = fill_rows(current.blocks, &window, blocks);
  window.set_open_note(note);
}

// Fills everything of a row but `columns`, which render_note_blocks adds for the top-level rows.
// Text goes out twice, styled with the pen colours and plain without marks.
ReaderBlock block_of(const domain::notes::reader::ReaderRow& row,
                     const domain::notes::ColourTexts& colours) {
  ReaderBlock block;
  block.kind = qs(domain::notes::reader::kind_name(row.kind));
  block.text = qs(row.code);
  block.styled = qs(domain::notes::reader::styled_markup(row.runs, colours));
  block.plain = qs(domain::notes::markdown::inline_text(row.runs));
  block.line = capped(row.line);
  block.number = capped(row.number);
  block.done = row.done;
  // `table` and `table_plain` are filled in step, so a cell has the same row and column index in
  // both.
  for (const auto& table_row : row.table) {
    QStringList cells;
    QStringList plain;
    for (const auto& cell : table_row) {
      cells.push_back(qs(domain::notes::reader::styled_markup(cell, colours)));
      plain.push_back(qs(domain::notes::markdown::inline_text(cell)));
    }
    block.table.push_back(cells);
    block.table_plain.push_back(plain);
  }
  return block;
}

}  // namespace

// Checks the shape first, then the calendar. "2023-2-09" fails on its length of nine; "2023-02-29"
// has the right shape but is refused by ok(), as 2023 is no leap year.
std::optional<domain::Date> parse_note_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  }
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  // The results of from_chars are not looked at because the loop above has let through nothing but
  // digits in these three ranges.
  std::from_chars(text.data(), text.data() + 4, year);
  std::from_chars(text.data() + 5, text.data() + 7, month);
  std::from_chars(text.data() + 8, text.data() + 10, day);
  const domain::Date date{std::chrono::year{year}, std::chrono::month{month},
                          std::chrono::day{day}};
  if (!date.ok()) return std::nullopt;
  return date;
}

// The inverse of parse_note_date for years 0 to 9999; a year outside them gives a longer text,
// which that function refuses.
std::string format_note_date(domain::Date day) {
  const auto padded = [](long value, std::size_t width) {
    std::string text = std::to_string(value < 0 ? -value : value);
    // Pads the digits without the sign, which is put in front afterwards: 987 becomes "0987" and
    // -5 becomes "-0005".
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return value < 0 ? "-" + text : text;
  };
  return padded(static_cast<int>(day.year()), 4) + "-" +
         padded(static_cast<unsigned>(day.month()), 2) + "-" +
         padded(static_cast<unsigned>(day.day()), 2);
}

domain::notes::ColourTexts palette_ink_colours(const MainWindow& window) {
  const Theme* theme = window.theme_global();
  const auto hex = [](const QColor& c) { return c.name(QColor::HexRgb).toLower().toStdString(); };
  // The values are matched to the fields of ColourTexts by position, so this order must follow the
  // order of its members. HexRgb leaves out any alpha.
  return {hex(theme->pen_red()),  hex(theme->pen_orange()), hex(theme->pen_green()),
          hex(theme->pen_blue()), hex(theme->pen_purple()), hex(theme->pen_highlight())};
}

std::vector<ReaderBlock> render_note_blocks(std::string_view body,
                                            const domain::notes::ColourTexts& colours) {
  std::vector<ReaderBlock> out;
  // The body's one empty line is no row: an empty note shows the reader's hint on writing one.
  if (body.empty()) return out;
  for (const auto& item :
       domain::notes::reader::reader_view(domain::notes::markdown::parse_blocks(body))) {
    ReaderBlock block = block_of(item.row, colours);
    for (const auto& rows : item.columns) {
      QVariantList column;
      for (const auto& row : rows) column.push_back(QVariant::fromValue(block_of(row, colours)));
      // push_back keeps the column as one nested element. QVariantList's append or += would take
      // the list apart and put its rows straight into `columns`.
      block.columns.push_back(column);
    }
    out.push_back(std::move(block));
  }
  return out;
}

namespace {

// Whether the status line speaks its refusal: once a save met it, unless the note's error line
// says it already (the note's Save refused it).
bool status_tells(const AppState& state, std::string_view refusal) {
  return state.note_refused == refusal && state.note_error != refusal;
}

}  // namespace

// The order of the branches below is the order of importance: a bad date hides a full note, either
// one hides the table hint, and that hint hides the save state. spoken_text is set only in the
// first two branches.
NoteStatus note_editor_status(const AppState& state, bool in_table) {
  NoteStatus status;
  if (!state.note_draft) return status;
  const Note& open = *state.note_draft;
  const auto budget = domain::notes::editor::note_budget(open.body);
  const Note* stored = state.planner.find_note(open.id);
  const bool never_stored = stored == nullptr;
  // `never_stored` is tested first because `stored` is null then and must not be read.
  const bool changed = never_stored || !(*stored == open);
  // A save state only where one is true: a blank new note is never written, so it is not being
  // saved, and while a refusal or failure shows below, that notice is the note's state.
  const bool nothing_to_save =
      never_stored && domain::is_blank(open.title) && domain::is_blank(open.body);
  // Tested before the blank-note case, so even an untouched new note reports a date that does not
  // parse.
  if (!parse_note_date(open.date)) {
    status.status_text = QStringLiteral("Not saved yet: the date needs to be YYYY-MM-DD");
    if (status_tells(state, kNoteDateRefusal)) status.spoken_text = status.status_text;
  } else if (budget.over_limit) {
    status.status_text = QStringLiteral("This note is full, nothing more will be saved");
    if (status_tells(state, kNoteBodyRefusal)) status.spoken_text = status.status_text;
  } else if (in_table) {
    status.status_text = QStringLiteral("Tab moves between cells, Tab at the last cell adds a row");
  } else if (nothing_to_save || (changed && !state.note_error.empty())) {
    // The text is empty already; the branch is there to keep "Saving…" and "Saved" from being
    // chosen.
    status.status_text.clear();
  } else if (changed) {
    status.status_text = QStringLiteral("Saving…");
  } else {
    status.status_text = QStringLiteral("Saved");
  }
  status.budget_label = qs(domain::notes::editor::budget_label(budget));
  // Follows the budget alone, whichever text was chosen: a bad date in a note over its limit still
  // has the "danger" tone.
  status.tone = budget.over_limit ? QStringLiteral("danger") : QStringLiteral("warn");
  return status;
}

namespace {

// Everything of the notes page but its note list.
void build_notes_page(MainWindow& window, const AppState& state, Previews& inbox_previews) {
  // Has to run before fill_home asks for previews, so that those are stamped with this build.
  inbox_previews.start();
  const domain::LocalDateTime now = local_now();
  const domain::Date today = now.date;
  const auto current = domain::capture::split_archived_classes(state.planner.classes).active;

  const NotebookHeader header = notebook_header(state, now);
  if (!(window.get_notebook_header() == header)) window.set_notebook_header(header);
  window.set_notes_widgets_layout(state.notes_layout == "widgets");
  window.set_inbox_note_count(capped(live_note_count(state, "")));
  window.set_long_date(qs(domain::long_today(today)));

  std::vector<NotebookEntry> notebooks;
  for (const auto& row : current) {
    NotebookEntry entry;
    entry.id = qs(row.id);
    entry.initials = qs(row.initials);
    entry.name = qs(row.name);
    entry.meeting_summary = qs(row.meetings);
    entry.color_index = static_cast<int>(row.color);
    entry.note_count = capped(live_note_count(state, row.id));
    // The row carries no ClassItem, which is_live needs, so the class is looked up again by id; if
    // none is found the entry is simply not live.
    const ClassItem* item = class_by_id(state, row.id);
    entry.live = item != nullptr && domain::is_live(*item, state.planner.profile, now);
    notebooks.push_back(std::move(entry));
  }
  window.set_notebooks(fill_rows(window.get_notebooks(), &window, notebooks));

  fill_home(window, state, now, inbox_previews);
  window.set_selected_notebook(qs(state.class_filter));
  fill_open_note(window, state, today);
}

// The notes of the chosen notebook that match the search, and the search as typed: a key typed
// in the search rebuilds only this.
void build_note_list(MainWindow& window, const AppState& state, NoteTexts& texts) {
  texts.start();
  const domain::Date today = local_today();
  std::vector<NoteEntry> rows;
  // The comparison uses the query as search_query returns it, while the field gets back the text
  // as typed at the end. An empty query lets every note through.
  const std::string query = domain::notes::search_query(state.notes_search);
  const std::string_view notebook = chosen_notebook(state);
  for (const auto& n : state.planner.notes) {
    if (n.deleted_at) continue;
    // "*" has to be let through before in_notebook is asked, as that would compare it with class
    // ids.
    if (notebook != "*" && !in_notebook(state, n, notebook)) continue;
    // Comes last because making a search text reads the whole body; notes of other notebooks never
    // get that far.
    if (!query.empty() && !domain::notes::matches_search(texts.searched.of(n), query)) continue;
    rows.push_back(note_entry(n,
                              class_name_or_inbox(state, n.class_id) + QStringLiteral(" · ") +
                                  qs(domain::notes::day_label(n.date, today)),
                              today, texts.previews));
  }
  window.set_note_list(fill_rows(window.get_note_list(), &window, rows));
  window.set_notes_search(qs(state.notes_search));
}

}  // namespace

void build_note_status(MainWindow& window, const AppState& state) {
  // The cursor record names the note whose table it stands in, so one left from another note does
  // not count. The test for empty keeps an unset record from matching a draft without an id.
  const bool in_table = state.note_draft && !state.note_table_cursor.empty() &&
                        state.note_table_cursor == state.note_draft->id;
  window.set_note_status(note_editor_status(state, in_table));
}

void register_notes_builders(ViewBuilders& builders) {
  using enum Changed;
  // The cache is made once, at registration, and lives as long as the builder. Through the
  // shared_ptr, copies of the lambda use the same cache, and the lambda can change it without
  // being mutable.
  builders.add_for_pages(
      {PageId::Notes}, "notes page", Notes | Classes | NotesPage,
      [previews = std::make_shared<Previews>()](MainWindow& window, const AppState& state) {
        build_notes_page(window, state, *previews);
      });
  // This builder needs a cache of its own: start() forgets what the last build did not use, so
  // with a shared one the home card's few previews would push out those of the list.
  builders.add_for_pages(
      {PageId::Notes}, "note list", Notes | Classes | NotesPage | NotesSearch,
      [texts = std::make_shared<NoteTexts>()](MainWindow& window, const AppState& state) {
        build_note_list(window, state, *texts);
      });
  // Alone in listening to NoteEditor, so a change flagged only with that rebuilds the status line
  // and none of the other three.
  builders.add("note status", Notes | Classes | NotesPage | NoteEditor, build_note_status);
  builders.add("note tools", Notes | Classes | NotesPage | NoteTools | Page,
               note_tools::refresh_models);
}

}  // namespace quillmark::app
