#include "app/demo/demo_harness.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/demo/demo_words.hpp"
#include "app/features/capture/capture_handlers.hpp"
#include "app/features/classes/class_handlers.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/classes/timetable_paste_actions_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/focus/focus_handlers.hpp"
#include "app/features/imports/handout_actions_handlers.hpp"
#include "app/features/imports/import_handlers.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/note_tools_actions.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/features/classes/term_dates_actions_handlers.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/features/task_detail/task_detail_handlers.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/features/tasks/tasks_models.hpp"
#include "app/features/today/today_extras_actions_handlers.hpp"
#include "app/features/today/today_extras_actions_model.hpp"
#include "app/features/week/week_handlers.hpp"
#include "domain/capture/quick_add.hpp"
#include "domain/core/date_bounds.hpp"
#include "domain/core/typed.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/device_fields.hpp"
#include "domain/tasks/recurrence.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::app {
namespace {

void open_sheet(AppState& state, SheetId sheet) { state.sheet = sheet; }

const domain::TaskItem* demo_detail_task(const storage::PlannerData& planner) {
  const auto open = open_tasks(planner);
  for (const auto* t : open) {
    if (t->kind == domain::TaskKind::Exam) return t;
  }
  return open.empty() ? nullptr : open.front();
}

// An open assignment (not an exam, not a reminder): the plainest task of the planner.
const domain::TaskItem* demo_plain_task(const storage::PlannerData& planner) {
  for (const auto* t : open_tasks(planner)) {
    if (t->kind == domain::TaskKind::Assignment) return t;
  }
  return nullptr;
}

const domain::TaskItem* demo_focus_task(const storage::PlannerData& planner) {
  for (const auto& t : planner.tasks) {
    if (!t.done && t.kind != domain::TaskKind::Reminder) return &t;
  }
  return nullptr;
}

// The sheets whose own builders are still to come open as the window's placeholders; the
// preconditions the harness checks (a class, an open task, a class block) hold already.
void apply_sheet_word(MainWindow& window, AppState& state, DemoSheet sheet) {
  switch (sheet) {
    case DemoSheet::Task: reset_drafts(window, state, DraftAction::TaskForm, state.page); return;
    case DemoSheet::Class: reset_drafts(window, state, DraftAction::ClassForm, state.page); return;
    case DemoSheet::Grade: reset_drafts(window, state, DraftAction::GradeForm, state.page); return;
    case DemoSheet::Term: return offer_term_dates(window, state, std::nullopt, false);
    case DemoSheet::Tidy:
      // The review of the latest note (or of QUILLMARK_TEXT in its place, below).
      if (auto latest = choose_demo_note("read", state.planner.notes).index) {
        open_note(state, *latest, false);
        return note_tools::open_tidy(window, state);
      }
      return open_sheet(state, SheetId::TidyNoteSheet);
    case DemoSheet::Pings: return open_sheet(state, SheetId::RecentPingsSheet);
    case DemoSheet::PasteFirst: return setup::open_timetable_paste(window, state);
    case DemoSheet::Paste: return setup::demo_paste_fix(window, state);
    case DemoSheet::Handout: return handout::demo_sample_handout(window, state);
    case DemoSheet::HandoutFirst: return handout::open_import(window, state);
    case DemoSheet::Capture: return reset_drafts(window, state, DraftAction::QuickAdd, state.page);
    case DemoSheet::EditClass:
      if (const auto classes = current_classes(state.planner); !classes.empty()) {
        on_edit_class(window, state, classes.front()->id);
      }
      return;
    case DemoSheet::StudyNote: return open_sheet(state, SheetId::StudyThisNoteSheet);
    case DemoSheet::PostClass: {
      // Asks about the planner's first class, as if it had just ended.
      std::optional<std::string> first;
      if (!state.planner.classes.empty()) first = state.planner.classes.front().id;
      return today_extras::open_check_in(window, state, first);
    }
    case DemoSheet::TaskDetail:
      if (const auto* task = demo_detail_task(state.planner)) {
        open_task_sheet(window, state, task->id);
      }
      return;
    case DemoSheet::TaskPlanning:
      for (const auto* t : open_tasks(state.planner)) {
        if (t->kind == domain::TaskKind::Assignment && t->due) {
          open_task_sheet(window, state, t->id);
          return;
        }
      }
      return;
    case DemoSheet::TaskDetailPlain:
      if (const auto* task = demo_plain_task(state.planner)) {
        open_task_sheet(window, state, task->id);
      }
      return;
    case DemoSheet::EditTask:
      if (const auto* task = demo_plain_task(state.planner)) on_edit_task(window, state, task->id);
      return;
    case DemoSheet::AccountDemo:
      if (!state.snapshot) return;
      demo_account(state);
      after_change(window, state, Changed::Settings);
      return;
    case DemoSheet::ClassDetail:
      // The first class that meets, on its first day of the shown week.
      for (const auto* c : current_classes(state.planner)) {
        if (!c->days.empty()) {
          state.page = PageId::Week;
          on_open_week_class(window, state, c->id, static_cast<int>(c->days.front()));
          return;
        }
      }
      return;
    case DemoSheet::QuickReminder:
    case DemoSheet::QuickAssignment: {
      // From the first note, or from a note of the first class begun in the editor.
      if (!state.note_draft && !state.planner.notes.empty()) open_note(state, 0, false);
      if (!state.note_draft) {
        domain::Note note;
        note.id = "demo-note";
        note.title = "Membranes";
        if (const auto classes = current_classes(state.planner); !classes.empty()) {
          note.class_id = classes.front()->id;
        }
        take_open_note(state, std::move(note));
      }
      note_tools::open_quick_task(window, state, sheet == DemoSheet::QuickReminder);
      return;
    }
    case DemoSheet::FocusSetup:
    case DemoSheet::FocusRunning:
    case DemoSheet::FocusZen:
    case DemoSheet::FocusDone: {
      const auto* task = demo_focus_task(state.planner);
      if (task == nullptr) return;
      open_focus_session(window, state, task->id);
      if (sheet == DemoSheet::FocusSetup) return;
      apply_timer_action(window, state, TimerAction::Start, now_ms());
      if (sheet == DemoSheet::FocusZen) on_set_focus_mode(window, state, true);
      // Every segment run out at once, a tick each, as a session left to its end.
      for (int segment = 0; sheet == DemoSheet::FocusDone && segment < 32; ++segment) {
        if (state.focus->timer.state == domain::study::TimerState::Done) break;
        focus_timer_tick(window, state, state.focus->timer.block_ends_at);
      }
      return;
    }
  }
}

// Whether a row's control names the task titled `title`: "Open {title}, …" or "{title}, …".
bool names_task(QQuickItem* item, const QString& title) {
  QAccessibleInterface* control = QAccessible::queryAccessibleInterface(item);
  if (control == nullptr) return false;
  QString name = control->text(QAccessible::Name);
  if (name.startsWith(QStringLiteral("Open "))) name.remove(0, 5);
  return name == title || name.startsWith(title + QLatin1Char(','));
}

using RowTest = std::function<bool(QQuickItem*)>;

QQuickItem* shown_item(QQuickItem* item, const QString& name, const RowTest& row) {
  if (item == nullptr || !item->isVisible()) return nullptr;
  if (item->objectName() == name && (!row || row(item))) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = shown_item(child, name, row)) return found;
  }
  return nullptr;
}

void lay_out_lists(QQuickItem* item) {
  if (!item->isVisible()) return;
  if (item->inherits("QQuickLayout") || item->inherits("QQuickItemView")) item->ensurePolished();
  for (QQuickItem* child : item->childItems()) lay_out_lists(child);
}

// The lists lay out their rows when first drawn, in the window's size; the rows are looked for
// before that.
void lay_out_lists(QQuickWindow* window) {
  if (window->contentItem()->size().isEmpty()) window->contentItem()->setSize(window->size());
  lay_out_lists(window->contentItem());
}

QString qt_text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The first shown control of `names` that passes `row`.
QQuickItem* first_shown(MainWindow& window, std::span<const std::string_view> names,
                        const RowTest& row = {}) {
  for (const std::string_view name : names) {
    if (QQuickItem* found = shown_item(window.quick_window()->contentItem(), qt_text(name), row)) {
      return found;
    }
  }
  return nullptr;
}

// The task whose row opens the word's sheet: the task sheet's own, or the form's or the
// session's, begun from that task's sheet.
std::optional<std::string> row_task(const AppState& state, DemoSheet word) {
  switch (word) {
    case DemoSheet::TaskDetail:
    case DemoSheet::TaskPlanning:
    case DemoSheet::TaskDetailPlain: return state.open_task_id;
    case DemoSheet::EditTask: return state.task_form.editing_id;
    case DemoSheet::FocusSetup:
    case DemoSheet::FocusRunning:
    case DemoSheet::FocusZen:
    case DemoSheet::FocusDone:
      if (state.focus) return state.focus->task_id;
      return std::nullopt;
    default: return std::nullopt;
  }
}

// The Week block of the class meeting the class sheet shows, or for the class form, of the
// class's own meeting on its first day.
std::optional<std::pair<std::string, int>> row_meeting(const AppState& state, DemoSheet word) {
  if (word == DemoSheet::ClassDetail && state.week.card_meeting_key) {
    return std::pair{*state.week.card_meeting_key, static_cast<int>(state.week.card_day)};
  }
  if (word != DemoSheet::EditClass || !state.class_form.editing_id) return std::nullopt;
  const auto* c = state.planner.find_class(*state.class_form.editing_id);
  if (c == nullptr || c->days.empty()) return std::nullopt;
  return std::pair{c->id, static_cast<int>(c->days.front())};
}

// Which of the word's controls is the row of its task or class meeting; true when the word
// opens from such a row and it is still there.
bool row_test(const AppState& state, DemoSheet word, RowTest& test) {
  if (const auto task_id = row_task(state, word)) {
    const auto* task = state.planner.find_task(*task_id);
    if (task == nullptr) return false;
    test = [title = QString::fromStdString(task->title)](QQuickItem* item) {
      return names_task(item, title);
    };
  } else if (const auto meeting = row_meeting(state, word)) {
    test = [key = QString::fromStdString(meeting->first), day = meeting->second](QQuickItem* b) {
      return b->property("meetingKey").toString() == key && b->property("day").toInt() == day;
    };
  }
  return true;
}

// Shows the sheet the row opens, from which the word's own sheet opens: the task sheet of the
// word's task, the class sheet of the meeting its row is.
void open_between(MainWindow& window, AppState& state, DemoSheet word) {
  if (const auto task_id = row_task(state, word)) {
    start_task_sheet(state, *task_id);
    return after_change(window, state, Changed::TaskSheet | Changed::Page);
  }
  if (const auto meeting = row_meeting(state, word)) {
    state.week.card_meeting_key = meeting->first;
    state.week.card_day = static_cast<domain::DayIndex>(meeting->second);
    state.sheet = SheetId::ClassDetailSheet;
    after_change(window, state, Changed::Week | Changed::Page);
  }
}

// The word's sheet, open since before the view was made, opens again from the control the
// student opens it from, as if chosen there: closing it then gives that control the keyboard.
// A sheet another sheet opens (the task form and a session from the task sheet, the class form
// from the class sheet) is opened from that sheet's control, that sheet from its row, so that it
// closes back as the student's would.
void open_from_its_control(MainWindow& window, AppState& state, DemoSheet word) {
  if (state.sheet == SheetId::None || window.quick_window() == nullptr) return;
  RowTest row;
  if (!row_test(state, word, row)) return;
  if (row) lay_out_lists(window.quick_window());
  QQuickItem* control = first_shown(window, sheet_openers(word), row);
  if (control == nullptr) return;
  const SheetId sheet = state.sheet;
  window.set_sheet(SheetId::None);
  control->forceActiveFocus(Qt::OtherFocusReason);
  const std::string_view between = opener_on_sheet_between(word);
  if (between.empty()) return window.set_sheet(sheet);
  // The word's sheet keeps the state the word gave it; only the sheet between shows first.
  open_between(window, state, word);
  const std::string_view names[] = {between};
  if (QQuickItem* there = first_shown(window, names)) there->forceActiveFocus(Qt::OtherFocusReason);
  state.sheet = sheet;
  after_change(window, state, Changed::Page);
}

// As a link to a section does (Today's term card): to Settings first, unless already there,
// then the section the settings list opens.
void open_demo_section(MainWindow& window, AppState& state, const std::string& section) {
  if (state.page != PageId::Settings) {
    reset_drafts(window, state, DraftAction::GoToPage, PageId::Settings);
  }
  state.settings_section = section;
  window.set_settings_section(QString::fromStdString(section));
}

}  // namespace

void demo_account(AppState& state) {
  {
    std::lock_guard lock(state.sign_in->mutex);
    SavedCredential demo;
    demo.user_id = "user_demo";
    demo.email = "sam.rivera@example.edu";
    demo.display_name = "Sam Rivera";
    state.sign_in->credential = demo;
  }
  // As the first sync tick of a signed-in planner with nothing to send leaves it, so the
  // storage choice, the sync note and the sidebar tell one story.
  state.sync->set_status(sync::SyncStatus{sync::SyncStatus::Synced{}});
  // The Email card asks for its preferences while the view is built, before the handlers are
  // wired, so that request is never made; made, it could only fail, the demo's account having no
  // session to ask with. The picture shows what it leaves: the failed load.
  state.settings.email_failed = true;
}

void apply_demo_state(MainWindow& window, AppState& state, std::string_view words) {
  // Each feature answers its own words (its name_demo_words()); "quiet", "inbox" and "notebook"
  // set the notes list's and the reminders' view states, which arrive with those screens.
  for (const auto& word : split_state_words(words)) {
#define FEATURE(name)                                 \
  for (const DemoWord& demo : name##_demo_words()) {  \
    if (demo.word == word) demo.apply(window, state); \
  }
#include "app/features/features.def"
#undef FEATURE
  }
}

void apply_demo_first_half(MainWindow& window, const AppCellRef& cell, const Environment& env) {
  auto state = cell->borrow_mut();
  if (auto screen = env.text("QUILLMARK_SCREEN")) {
    if (auto page = parse_screen_name(*screen)) {
      // As the side bar goes there: Settings' forms start from what is stored.
      reset_drafts(window, *state, DraftAction::GoToPage, static_cast<PageId>(*page));
      if (state->page == PageId::Notes && state->snapshot && !state->planner.notes.empty()) {
        open_note(*state, 0, false);
      }
    }
  }
  // The section opens before the sheet and state words: going to Settings closes any sheet
  // and starts its forms afresh, which would take away the restore question or a notice.
  if (auto section = env.text("QUILLMARK_SECTION")) open_demo_section(window, *state, *section);
  // The note opens before a sheet, which may act on it (the tidy review, the quick tasks).
  if (auto value = env.text("QUILLMARK_NOTE"); value && value->starts_with("sample")) {
    open_sample_note(*state);
    state->note_reading = *value == "sample-read";
  } else if (value) {
    const auto choice = choose_demo_note(*value, state->planner.notes);
    if (choice.index) {
      open_note(*state, *choice.index, choice.reading);
    } else {
      state->open_note_id.reset();
      state->note_draft.reset();
      state->note_reading = choice.reading;
    }
  }
  if (auto word = env.text("QUILLMARK_SHEET")) {
    if (auto sheet = parse_sheet_word(*word)) apply_sheet_word(window, *state, *sheet);
  }
  if (auto text = env.text("QUILLMARK_TEXT");
      text && state->sheet == SheetId::TidyNoteSheet && state->note_draft) {
    state->note_draft->body = *text;
    note_tools::open_tidy(window, *state);
  }
  if (auto line = env.text("QUILLMARK_TEXT"); line && state->capture) {
    read_capture_text(*state, *line);
    after_change(window, *state, Changed::QuickAdd);
  }
  // The timetable sheet starts with the text: on its paste step, or reviewing it.
  if (auto text = env.text("QUILLMARK_TEXT"); text && state->paste) {
    if (state->paste->rows.empty()) {
      setup::set_paste_text(*state, *text);
      after_change(window, *state, Changed::TimetablePaste);
    } else {
      setup::demo_paste_fix(window, *state, *text);
    }
  }
  // Also in the tests' live runs (QUILLMARK_NO_NOTICES), so a screen reader's check can start in
  // a state the user reaches only through a file chooser or at a time of day.
  if (state->snapshot || env.present("QUILLMARK_NO_NOTICES")) {
    if (auto words = env.text("QUILLMARK_STATE")) apply_demo_state(window, *state, *words);
  }
}

void apply_demo_second_half(MainWindow& window, const AppCellRef& cell, const Environment& env) {
  auto state = cell->borrow_mut();
  if (auto path = env.text("QUILLMARK_IMPORT")) {
    // The review opens in the import section, as after choosing the file there.
    stage_import_file(*state, *path);
    state->page = PageId::Settings;
    state->sheet = SheetId::None;
    state->settings_section = "import";
    after_change(window, *state, Changed::Settings | Changed::Imports | Changed::Page);
  }
  if (auto words = env.text("QUILLMARK_STATE"); words && state->snapshot) {
    for (const auto& word : split_state_words(*words)) {
      // The UP FIRST task in its "Done!" moment; the Today models are built by now.
      if (word == "completing") window.set_completing_task_id(window.get_today_view().up_first_id);
    }
  }
  // Settings is open since the first half; the import above may have chosen its own section.
  if (auto section = env.text("QUILLMARK_SECTION")) {
    state->settings_section = *section;
    window.set_settings_section(QString::fromStdString(*section));
  }
  if (auto value = env.text("QUILLMARK_SIZE")) {
    if (auto size = parse_window_size(*value); size && window.quick_window() != nullptr) {
      // The toolkit's own limit on a window's side.
      const auto side = [](double v) { return static_cast<int>(std::min(v, 16777215.0) + 0.5); };
      window.quick_window()->resize(side(size->width), side(size->height));
    }
  }
  // Last, once the section a control may be on is shown.
  if (auto word = env.text("QUILLMARK_SHEET")) {
    if (auto sheet = parse_sheet_word(*word)) open_from_its_control(window, *state, *sheet);
  }
}

}  // namespace quillmark::app
