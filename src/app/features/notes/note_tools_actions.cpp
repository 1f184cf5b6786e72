/*
 * Carries out the note tools: tidying the open note, making a quick task from it, outlining and
 * searching it for study, and starting another note beside it. The actions work on AppState and,
 * once past their guards, end in after_change with flags for what they touched, while
 * refresh_models turns that state into one NoteTools value for the window. Tidying runs in order:
 * open_tidy stores a review, apply_tidy turns it into an undo record, and undo_tidy uses that
 * record up. Note text is written through save_note, whereas a quick task goes straight to the
 * task store.
 */
#include "app/features/notes/note_tools_actions.hpp"

#include <algorithm>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/state/app_state.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/capture/quick_task.hpp"
#include "domain/core/calendar.hpp"
#include "domain/core/typed.hpp"
#include "domain/notes/editor.hpp"
#include "domain/notes/handout_study.hpp"
#include "domain/notes/note_text.hpp"
#include "domain/notes/tidy.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::app {
namespace {

// With no default label, a compiler that checks enum switches can point out a new kind; until it
// is handled it reads as "same".
QString diff_kind(domain::notes::tidy::LineKind kind) {
  switch (kind) {
    case domain::notes::tidy::LineKind::Added: return QStringLiteral("add");
    case domain::notes::tidy::LineKind::Removed: return QStringLiteral("del");
    case domain::notes::tidy::LineKind::Same: break;
  }
  return QStringLiteral("same");
}

QString kind_heading(domain::handout_study::SectionKind kind) {
  switch (kind) {
    case domain::handout_study::SectionKind::Definition: return QStringLiteral("DEFINITIONS");
    case domain::handout_study::SectionKind::Example: return QStringLiteral("EXAMPLES");
    case domain::handout_study::SectionKind::Question: break;
  }
  return QStringLiteral("QUESTIONS");
}

// The outline and the search hits of the open note, while the study sheet shows them.
void study_rows(const AppState& state, std::vector<StudyRow>& outline,
                std::vector<StudyRow>& hits) {
  // Returning early leaves both lists empty and spares splitting the body into blocks while the
  // sheet is closed.
  if (state.sheet != SheetId::StudyThisNoteSheet || !state.note_draft) return;
  namespace study = domain::handout_study;
  const auto blocks = study::blocks(state.note_draft->body);
  note_tools::StudySource source{domain::notes::note_title(*state.note_draft), false, 1};
  // One block on page 2 or later makes the whole note paged, so its page 1 rows cite a page too.
  // This has to be settled before the loops, which hand the same source to each row.
  source.paged = std::ranges::any_of(blocks, [](const auto& b) { return b.page >= 2; });
  std::optional<study::SectionKind> previous;
  for (const auto& item : study::outline(blocks)) {
    source.page = item.page;
    // Only the first row of a run carries the heading: two definitions and an example give
    // "DEFINITIONS", an empty heading, then "EXAMPLES". The empty starting value makes the first
    // item count as a change.
    const QString heading = item.kind != previous ? kind_heading(item.kind) : QString();
    previous = item.kind;
    outline.push_back(note_tools::study_row(heading, qs(item.text), qs(item.answer.value_or("")),
                                            item.grounded, qs(item.source), source));
  }
  for (const auto& hit : study::search(blocks, state.study_query)) {
    source.page = hit.page;
    const QString text = qs(hit.snippet);
    hits.push_back(note_tools::study_row({}, text, {}, true, text, source));
  }
}

void show_sheet(MainWindow& window, AppState& state, SheetId sheet) {
  // Set before after_change, because the review and study rows are worked out only for the sheet
  // named in the state.
  state.sheet = sheet;
  after_change(window, state, Changed::NoteTools | Changed::Page);
}

}  // namespace

namespace note_tools {

void open_tidy(MainWindow& window, AppState& state) {
  if (!state.note_draft) return;
  const std::string& body = state.note_draft->body;
  // Keeps the text as it was beside the suggestion, so that applying uses the stored suggestion
  // and a failed save can put the old text back.
  state.tidy_review = AppState::TidyReview{body, domain::notes::tidy::tidy_note(body).text};
  state.note_tools_status.clear();
  show_sheet(window, state, SheetId::TidyNoteSheet);
}

void apply_tidy(MainWindow& window, AppState& state) {
  // Only the review on screen can be applied.
  if (!state.tidy_review || !state.note_draft || state.sheet != SheetId::TidyNoteSheet) return;
  const AppState::TidyReview review = *state.tidy_review;
  state.note_draft->body = review.tidied;
  save_note(state);
  // Applied once the tidied body is stored; a refusal of another field (the title) stays on the
  // note's error line.
  const domain::Note* stored = state.planner.find_note(state.note_draft->id);
  // The stored text decides, not save_note's result, which is also false when only another field
  // was refused. A note the planner does not hold counts as unsaved, and the review and its sheet
  // then stay open for another try.
  if (stored != nullptr && stored->body == review.tidied) {
    state.tidy_undo = AppState::TidyUndo{state.note_draft->id, review.before, review.tidied};
    state.tidy_review.reset();
    state.sheet = SheetId::None;
  } else {
    // The stored body was never touched: the working copy goes back to match it.
    state.note_error.clear();
    state.note_draft->body = review.before;
    state.note_tools_status.give("Couldn't save the tidied note. Your original is unchanged.");
  }
  after_change(window, state, Changed::Notes | Changed::NotesPage | Changed::Page);
}

void undo_tidy(MainWindow& window, AppState& state) {
  // Takes the record out before the check, so it is used up even when the note no longer matches
  // and nothing is put back.
  const auto undo = std::exchange(state.tidy_undo, std::nullopt);
  // Never over later edits: only a note that still reads as the applied suggestion goes back.
  if (undo && state.note_draft && state.note_draft->id == undo->note_id &&
      state.note_draft->body == undo->tidied) {
    state.note_draft->body = undo->before;
    save_note(state);
  }
  after_change(window, state, Changed::Notes | Changed::NotesPage);
}

void open_quick_task(MainWindow& window, AppState& state, bool reminder) {
  if (!state.note_draft) return;
  AppState::QuickTaskDraft draft;
  draft.class_label = "Quick note";
  // Without a matching class the draft keeps its default class id and the "Quick note" label.
  if (const auto* c = state.planner.find_class(state.note_draft->class_id)) {
    draft.class_id = c->id;
    draft.class_label = c->name;
  }
  // A reminder is due tomorrow, anything else in three days: on the 30th of a 31-day month that
  // gives the 31st or the 2nd.
  draft.due_text = format_note_date(domain::add_days(local_today(), reminder ? 1 : 3));
  draft.assignment_family = !reminder;
  state.quick_task_draft = std::move(draft);
  state.note_tools_status.clear();
  show_sheet(window, state, SheetId::QuickReminderSheet);
}

// Stores the text as typed, so a half-written date or time is kept; save_quick_task does the
// checking. A key other than the three named ones selects the kind by its value, and an unknown
// value changes nothing.
void edit_quick_task(MainWindow& window, AppState& state, const QString& key,
                     const QString& value) {
  if (!state.quick_task_draft) return;
  auto& draft = *state.quick_task_draft;
  if (key == u"title") {
    draft.title = value.toStdString();
  } else if (key == u"day") {
    draft.due_text = value.toStdString();
  } else if (key == u"time") {
    draft.time_text = value.toStdString();
  } else if (value == u"assignment") {
    // These numbers are cast to domain::TaskKind on saving and index the kinds array in
    // refresh_models, so the three places must agree.
    draft.kind = 0;
  } else if (value == u"quiz") {
    draft.kind = 1;
  } else if (value == u"exam") {
    draft.kind = 2;
  }
  after_change(window, state, Changed::NoteTools);
}

void save_quick_task(MainWindow& window, AppState& state) {
  if (!state.quick_task_draft) return;
  // A copy, because the draft in the state is reset after a successful save while time_text refers
  // to this one.
  const AppState::QuickTaskDraft draft = *state.quick_task_draft;
  const std::string_view time_text = domain::trim_white_space(draft.time_text);
  std::optional<domain::TimeOfDay> due_time;
  // The range is checked before narrowing to bytes: 1025 minutes becomes 17 and 5, and 1439 is
  // 23:59. Anything outside leaves due_time empty, which is refused below unless the field was
  // blank, since a blank time is allowed.
  if (const auto minutes = domain::parse_clock(time_text);
      minutes && *minutes >= 0 && *minutes <= 1439) {
    due_time = domain::TimeOfDay{static_cast<std::uint8_t>(*minutes / 60),
                                 static_cast<std::uint8_t>(*minutes % 60)};
  }
  const auto due = parse_note_date(draft.due_text);
  Changed changed = Changed::NoteTools;
  if (!due) {
    state.note_tools_status.give("Enter a real date as YYYY-MM-DD.");
  } else if (!time_text.empty() && !due_time) {
    state.note_tools_status.give("Use a time like 5:00 PM or 17:00.");
  } else {
    const auto task = domain::quick_task::build(
        draft.assignment_family, draft.title, draft.class_id, draft.class_label,
        static_cast<domain::TaskKind>(draft.kind), due, due_time, new_note_id());
    // A failed write keeps the draft and the sheet, so the user can try again; the Tasks flag is
    // added only once the task is stored.
    if (auto saved = state.store.tasks().save(task, now_ms()); !saved) {
      state.note_tools_status.give("Couldn't save on this device: " + saved.error().message());
    } else {
      state.quick_task_draft.reset();
      state.sheet = SheetId::None;
      changed = changed | Changed::Tasks | Changed::Page;
    }
  }
  after_change(window, state, changed);
}

void open_study_sheet(MainWindow& window, AppState& state) {
  state.study_query.clear();
  show_sheet(window, state, SheetId::StudyThisNoteSheet);
}

void study_search_edited(MainWindow& window, AppState& state, const QString& text) {
  // The copy is made within this statement because the converted text is a temporary that ends
  // with it.
  state.study_query = std::string(domain::trim_white_space(text.toStdString()));
  after_change(window, state, Changed::NoteTools);
}

// Builds the row with a ready-made citation, such as “Osmosis” — Biology, page 3. For a source
// that is not paged the page part is dropped and row.page stays empty.
StudyRow study_row(const QString& heading, const QString& text, const QString& detail, bool quoted,
                   const QString& quote, const StudySource& source) {
  StudyRow row;
  row.heading = heading;
  row.text = text;
  row.detail = detail;
  row.quoted = quoted;
  const QString title = qs(source.title);
  if (source.paged) {
    const QString page = QString::number(source.page);
    // Passing the three values in one arg call matters: chained calls would also replace a %2 that
    // happens to stand in the quoted text.
    row.citation = QStringLiteral("\u201c%1\u201d \u2014 %2, page %3").arg(quote, title, page);
    row.page = QStringLiteral("Page ") + page;
  } else {
    row.citation = QStringLiteral("\u201c%1\u201d \u2014 %2").arg(quote, title);
  }
  return row;
}

// Starts from a fresh NoteTools, so parts without an open note or draft fall back to their
// defaults, and hands the result over in a single call at the end. The current value is read first
// because fill_rows takes each list's existing model.
void refresh_models(MainWindow& window, const AppState& state) {
  NoteToolsActions* global = window.note_tools_actions();
  const NoteTools current = global->get_note_tools();
  NoteTools tools;
  const auto colours = palette_ink_colours(window);

  // The review (a tidy, two renderings and a line comparison) is worked out only while its
  // sheet is open.
  const bool reviewing = state.tidy_review && state.sheet == SheetId::TidyNoteSheet;
  std::vector<ReaderBlock> before;
  std::vector<ReaderBlock> tidied;
  std::vector<TidyDiffRow> diff;
  if (reviewing) {
    // Run again from the stored original for the summary and the changed flag; the texts compared
    // below are those kept in the review.
    const auto tidy = domain::notes::tidy::tidy_note(state.tidy_review->before);
    tools.tidy_summary = qs(tidy.summary);
    tools.tidy_changed = tidy.changed;
  }
  if (tools.tidy_changed) {
    before = render_note_blocks(state.tidy_review->before, colours);
    tidied = render_note_blocks(state.tidy_review->tidied, colours);
    for (const auto& [kind, line] :
         domain::notes::tidy::line_diff(state.tidy_review->before, state.tidy_review->tidied)) {
      diff.push_back(TidyDiffRow{diff_kind(kind), qs(line)});
    }
  }
  tools.before_blocks = fill_rows(current.before_blocks, global, before);
  tools.tidied_blocks = fill_rows(current.tidied_blocks, global, tidied);
  tools.diff_rows = fill_rows(current.diff_rows, global, diff);
  std::vector<StudyRow> outline;
  std::vector<StudyRow> hits;
  study_rows(state, outline, hits);
  tools.outline_rows = fill_rows(current.outline_rows, global, outline);
  tools.search_rows = fill_rows(current.search_rows, global, hits);

  if (state.note_draft) {
    const std::string& body = state.note_draft->body;
    tools.has_text = !domain::is_blank(body);
    tools.near_limit = domain::notes::editor::note_budget(body).near_limit;
    // The same test undo_tidy makes, so undo is offered only while it would take effect; a single
    // edited character withdraws it.
    tools.undo_available = state.tidy_undo && state.tidy_undo->note_id == state.note_draft->id &&
                           state.tidy_undo->tidied == body;
  }
  if (const auto& draft = state.quick_task_draft) {
    tools.quick_label = qs(draft->class_label);
    tools.quick_due = qs(draft->due_text);
    tools.quick_time = qs(draft->time_text);
    tools.quick_title = qs(draft->title);
    static const QString kinds[] = {QStringLiteral("assignment"), QStringLiteral("quiz"),
                                    QStringLiteral("exam")};
    // Clamping keeps the index inside the array whatever the draft holds: 5 would show as "exam".
    tools.quick_kind = kinds[std::clamp(draft->kind, 0, 2)];
    // An assignment may be saved with a blank title, a reminder may not.
    tools.quick_can_save = draft->assignment_family || !domain::is_blank(draft->title);
    tools.quick_is_reminder = !draft->assignment_family;
  }
  tools.status = qs(state.note_tools_status.text);
  tools.status_count = domain::occasion_of(state.note_tools_status.given);
  tools.study_query = qs(state.study_query);
  global->set_note_tools(tools);
}

}  // namespace note_tools

void new_note_in_class(MainWindow& window, AppState& state) {
  if (!state.note_draft) return;
  // A note whose edits cannot be saved stays open with the reason, rather than losing them.
  if (leave_open_note(state)) {
    domain::Note fresh;
    fresh.id = new_note_id();
    // The class, task and date are read from the old working copy, so this must come before
    // take_open_note replaces it.
    fresh.class_id = live_class_or_inbox(state, state.note_draft->class_id);
    fresh.task_id = state.note_draft->task_id;
    fresh.date = state.note_draft->date;
    fresh.updated_at = now_ms();
    // Stops the pending delayed save, which was scheduled for the note just left.
    if (state.note_save) state.note_save->stop();
    state.note_error.clear();
    state.note_reading = false;
    // Taken before the note is moved from on the next line.
    state.open_note_id = fresh.id;
    take_open_note(state, std::move(fresh));
  }
  // Runs after a refusal as well, so that the reason on the error line is shown.
  after_change(window, state, Changed::NotesPage);
}

}  // namespace quillmark::app
