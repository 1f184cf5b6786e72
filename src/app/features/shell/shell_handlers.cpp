#include "app/features/shell/shell_handlers.hpp"

#include <cstdio>

#include <QCoreApplication>
#include <QQuickWindow>

#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/desktop/file_dialogs.hpp"
#include "app/features/capture/capture_handlers.hpp"
#include "app/features/classes/class_handlers.hpp"
#include "app/features/classes/term_dates_actions_handlers.hpp"
#include "app/features/focus/focus_handlers.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/imports/handout_actions_handlers.hpp"
#include "app/features/settings/settings_handlers.hpp"
#include "app/features/shell/sample_planner.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/features/task_detail/fill_in.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/shared/profile_theme.hpp"
#include "app/shared/quit_work.hpp"
#include "domain/text/unicode_text.hpp"
#include "integrations/deep_link.hpp"
#include "integrations/desktop_settings.hpp"
#include "integrations/instance.hpp"

namespace quillmark::app {
namespace {

void show_window(MainWindow& window) {
  integrations::set_dock_visible(true);
  if (window.quick_window() == nullptr) {
    std::fputs("could not show the window: the window has no view\n", stderr);
    return;
  }
  window.show();
  window.quick_window()->raise();
  window.quick_window()->requestActivate();
}

// Turns the toolkit's close event into the program's close request; the event itself is
// refused so that the window survives to be shown again from the tray.
class CloseFilter : public QObject {
 public:
  CloseFilter(QObject* parent, WeakWindow window, AppCellRef cell)
      : QObject(parent), window_(std::move(window)), cell_(std::move(cell)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close) return QObject::eventFilter(watched, event);
    event->ignore();
    on_close_requested(window_, cell_);
    return true;
  }

 private:
  WeakWindow window_;
  AppCellRef cell_;
};

// Closing a sheet that another sheet opened goes back to that one: the task form editing the
// task whose sheet is open returns to the task sheet; a focus session returns to the task sheet
// of its task, else to the form of its task. True when the closing was handled here.
bool close_to_opener(MainWindow& window, AppState& state) {
  const std::optional<std::string> open_task = state.open_task_id;
  if (state.sheet == SheetId::TaskFormSheet) {
    return open_task && state.task_form.editing_id == open_task &&
           open_task_sheet(window, state, *open_task);
  }
  if (state.sheet != SheetId::FocusSession) return false;
  const auto session_task = state.focus ? std::optional(state.focus->task_id) : std::nullopt;
  if (close_focus_session(window, state)) return true;  // left full-screen; the sheet stays
  if (open_task && session_task == open_task && open_task_sheet(window, state, *open_task)) {
    return true;
  }
  // Only the form the session was started from: never a blank or unrelated one.
  if (!session_task || state.task_form.editing_id != session_task) return false;
  state.sheet = SheetId::TaskFormSheet;
  after_change(window, state, Changed::TaskForm | Changed::Page);
  return true;
}

// A page is made anew each time it is shown, while a draft typed on it stays in the state until
// saved or dropped: typing only stores it, so a page holding a draft publishes it again as it
// comes back (the quotes editor on Today, the open note on Notes). Without one, nothing is
// rebuilt for it.
Changed drafts_shown_on(const AppState& state, PageId page) {
  if (page == PageId::Today && state.quotes_draft) return Changed::TodayExtras;
  if (page == PageId::Notes && state.note_draft) return Changed::NotesPage;
  return Changed::Nothing;
}

}  // namespace

void reset_drafts(MainWindow& window, AppState& state, DraftAction action, PageId page,
                  domain::TaskKind kind) {
  // Escape, another sheet or another page answers the term prompt as "Not now" does, so it
  // does not come straight back; closing it goes where "Not now" goes.
  if (action == DraftAction::CloseSheet && state.term_dates) {
    return decline_term_dates(window, state);
  }
  const bool term_declined = record_term_setup_declined(state);
  if (action == DraftAction::CloseSheet && close_to_opener(window, state)) return;
  clear_task_sheet(state);
  state.check_in = CheckInClosed{};
  // Quick add, the pasted timetable and the term prompt start afresh.
  state.capture.reset();
  state.paste.reset();
  state.term_dates.reset();
  handout::reset_handout_drafts(state);
  bool scale_stored = false;
  bool notice_gone = false;
  switch (action) {
    case DraftAction::GoToPage:
      state.page = page;
      state.sheet = SheetId::None;
      // An outcome told on Recently Deleted belongs to that visit.
      if (!state.settings.trash_notice.empty()) {
        state.settings.trash_notice.clear();
        notice_gone = true;
      }
      if (page == PageId::Settings) {
        state.settings_section.clear();
        open_profile_editor(state);
        scale_stored = reopen_scale_editor(state);
      }
      break;
    case DraftAction::NewMenu:
      // A fresh opening starts with the short list.
      if (state.sheet != SheetId::NewMenu) state.new_menu_expanded = false;
      state.sheet = SheetId::NewMenu;
      break;
    case DraftAction::QuickAdd:
      state.sheet = SheetId::QuickAddSheet;
      open_capture(window, state);
      break;
    case DraftAction::TaskForm:
      start_blank_task_form(window, state, kind);
      state.sheet = SheetId::TaskFormSheet;
      break;
    case DraftAction::ClassForm: state.sheet = SheetId::ClassFormSheet; break;
    case DraftAction::GradeForm: state.sheet = SheetId::AddGradeSheet; break;
    case DraftAction::CloseSheet: state.sheet = SheetId::None; break;
  }
  if (action == DraftAction::ClassForm) reset_class_form(window, state);
  reset_grade_form(window, state);
  const bool to_settings = action == DraftAction::GoToPage && page == PageId::Settings;
  Changed changed = to_settings ? Changed::Page | Changed::Settings : Changed::Page;
  if (action == DraftAction::GoToPage) changed = changed | drafts_shown_on(state, page);
  if (term_declined || scale_stored) changed = changed | Changed::Profile;
  if (notice_gone) changed = changed | Changed::Settings;
  after_change(window, state, changed);
}

void on_open_new_entry(MainWindow& window, AppState& state, const std::string& key) {
  if (key == "more") {
    state.new_menu_expanded = true;
    after_change(window, state, Changed::Page);
    return;
  }
  for (const auto& entry : new_menu_entries(true)) {
    if (entry.key != key) continue;
    switch (entry.opens) {
      case NewEntryOpens::QuickAdd:
        return reset_drafts(window, state, DraftAction::QuickAdd, state.page);
      case NewEntryOpens::Task:
        return reset_drafts(window, state, DraftAction::TaskForm, state.page, entry.kind);
      case NewEntryOpens::Class:
        return reset_drafts(window, state, DraftAction::ClassForm, state.page);
      case NewEntryOpens::Grade:
        return reset_drafts(window, state, DraftAction::GradeForm, state.page);
    }
  }
}

void on_new_grade(MainWindow& window, AppState& state) {
  reset_drafts(window, state, DraftAction::GradeForm, state.page);
}

void on_open_or_create_task(MainWindow& window, AppState& state, const std::string& id,
                            const std::string& class_id) {
  if (open_task_sheet(window, state, id)) return;
  open_task_form_for_class(window, state, class_id);
}

void on_toggle_theme(MainWindow& window, AppState& state) {
  auto profile = state.planner.profile;
  profile.theme = shown_theme(state) == domain::ProfileTheme::Dark ? domain::ProfileTheme::Light
                                                                   : domain::ProfileTheme::Dark;
  follow_chosen_look(state, profile.theme);
  if (auto saved = save_profile_change(state, profile, now_ms()); !saved) {
    report_storage_error(saved.error());
    state.planner.profile = std::move(profile);
  } else {
    state.planner.profile = std::move(*saved);
  }
  apply_profile_theme(window, state);
  // Not reloaded: after a failed save the stored profile still has the old theme.
  after_change(window, state, Changed::Settings);
}

void on_load_sample_planner(MainWindow& window, AppState& state) {
  const auto today = local_today();
  const std::string key = sample_key(state.planner.classes, state.planner.tasks);
  if (auto seeded = state.store.import(sample_classes(key), sample_tasks(today, key), now_ms());
      !seeded) {
    std::fprintf(stderr, "sample week not saved: %s\n", seeded.error().message().c_str());
    // Said on the first-run card too, which stays while the planner has no class.
    state.sample_week_error =
        fill_in("The sample week couldn't be saved: {}", seeded.error().message());
  } else {
    state.sample_week_error.clear();
  }
  state.page = PageId::Today;
  after_change(window, state, Changed::Tasks | Changed::Classes | Changed::Page);
}

bool on_shortcut_key(MainWindow& window, AppState& state, const std::string& text, bool control,
                     bool shift, bool alt, bool meta) {
  const bool command = control || meta;
  const bool escape = text == "\x1b";
  // A question the section asks is answered first, as its cancel button answers it.
  if (escape && state.sheet == SheetId::None && state.page == PageId::Settings &&
      cancel_section_question(window, state)) {
    return true;
  }
  // Back from a settings section to the settings list.
  if (state.sheet == SheetId::None && state.page == PageId::Settings &&
      (escape || (text == "[" && command && !alt)) && !state.settings_section.empty()) {
    state.settings_section.clear();
    after_change(window, state, Changed::Settings);
    return true;
  }
  if (escape) {
    if (state.sheet == SheetId::None) return false;
    reset_drafts(window, state, DraftAction::CloseSheet, state.page);
    return true;
  }
  if (!command || alt) return false;
  const std::string key = domain::ascii_lower(text);
  if (key == ",") {
    reset_drafts(window, state, DraftAction::GoToPage, PageId::Settings);
    return true;
  }
  if (key == "k" && !shift) {
    reset_drafts(window, state, DraftAction::QuickAdd, state.page);
    return true;
  }
  if (key == "n") {
    reset_drafts(window, state, shift ? DraftAction::ClassForm : DraftAction::TaskForm, state.page);
    return true;
  }
  // Ctrl-1 to Ctrl-4: Today, Notes, Tasks, Grades.
  std::string_view digits = key;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 19 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  const unsigned long long value = std::stoull(std::string(digits));
  if (value < 1 || value > 4) return false;
  reset_drafts(window, state, DraftAction::GoToPage, static_cast<PageId>(value - 1));
  return true;
}

void handle_message(const WeakWindow& window, const AppCellRef& cell, const QString& text) {
  if (text == u"quit") {
    request_quit(cell, window);
    return;
  }
  if (cell->in_use()) {
    when_state_free(cell, [window, text] {
      if (MainWindow* w = window.get()) w->invoke_handle_message(text);
    });
    return;
  }
  MainWindow* w = window.get();
  if (w == nullptr) return;
  if (text == u"login") {
    auto state = cell->borrow_mut();
    auto enabled = state->adapters.login_item->is_enabled();
    set_open_at_login(*w, *state, !(enabled && *enabled));
    return;
  }
  show_window(*w);
  const auto message = integrations::instance::Message::decode(text.toStdString());
  if (!message) return;
  const auto* open = std::get_if<integrations::instance::Message::Open>(&message->request);
  if (open == nullptr) return;
  const auto accepted = integrations::deep_link::accept_link(open->link);
  if (!accepted) return;
  if (!integrations::deep_link::is_sign_in_return(*accepted)) {
    std::fputs("ignoring a link QuillMark doesn't know\n", stderr);
    return;
  }
  {
    auto state = cell->borrow();
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->return_link = *accepted;
    state->sign_in->message.clear();
  }
  // Raised with no borrow held: their handlers borrow the state themselves.
  w->invoke_go_to_page(PageId::Settings);
  w->invoke_submit_sign_in_link();
}

void request_quit(const AppCellRef& cell, const WeakWindow& window) {
  // A file chooser holds the state until it is answered: closed as cancelled, it lets go at once.
  close_file_chooser();
  when_state_free(cell, [cell, window] {
    MainWindow* w = window.get();
    {
      auto state = cell->borrow_mut();
      if (w != nullptr && quit_waits(*w, *state)) {
        show_window(*w);
        return;
      }
      finish_pending_work(*state);
    }
    QCoreApplication::quit();
  });
}

void on_close_requested(const WeakWindow& window, const AppCellRef& cell) {
  when_state_free(cell, [window, cell] {
    MainWindow* w = window.get();
    bool has_tray = false;
    {
      auto state = cell->borrow();
      has_tray = state->tray != nullptr;
    }
    if (has_tray && w != nullptr) {
      hide_to_tray(*w);
      return;
    }
    if (w != nullptr) w->hide();
    request_quit(cell, window);
  });
}

void hide_to_tray(MainWindow& window) {
  window.hide();
  integrations::set_dock_visible(false);
}

void install_tray(const WeakWindow& window, const AppCellRef& cell) {
  when_state_free(cell, [window, cell] {
    MainWindow* w = window.get();
    if (w == nullptr) return;
    bool hide = false;
    {
      auto state = cell->borrow_mut();
      auto enabled = state->adapters.login_item->is_enabled();
      auto tray = TrayPresence::create(enabled && *enabled, [window](const QString& message) {
        if (MainWindow* target = window.get()) target->invoke_handle_message(message);
      });
      if (tray) {
        state->tray = std::move(*tray);
      } else {
        std::fprintf(stderr, "no tray icon: %s\n", tray.error().c_str());
        state->tray.reset();
      }
      hide = state->launch_hidden && state->tray != nullptr;
    }
    if (hide) hide_to_tray(*w);
  });
}

void post_window_message(const WeakWindow& window, std::string text) {
  post_to_ui([window, text = std::move(text)] {
    if (MainWindow* w = window.get()) w->invoke_handle_message(QString::fromStdString(text));
  });
}

void install_close_handler(MainWindow& window, const AppCellRef& cell) {
  QQuickWindow* view = window.quick_window();
  if (view == nullptr) return;
  view->installEventFilter(new CloseFilter(view, WeakWindow(&window), cell));
}

}  // namespace quillmark::app
