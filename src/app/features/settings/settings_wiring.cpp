#include "app/after_change.hpp"
#include "app/features/features.hpp"
#include "app/features/settings/profile_more_actions.hpp"
#include "app/features/settings/settings_handlers.hpp"
#include "app/handler_support.hpp"
#include "app/updates/update_flow.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

std::string text_of(const QString& text) { return text.toStdString(); }

// The settings frame: the action, then the settings models.
template <class Action>
auto settings_frame(const WeakWindow& weak, const AppCellRef& cell, Action action) {
  return [weak, cell, action](auto&&... args) {
    with_state(weak, cell, [action, args...](MainWindow& w, AppState& s) {
      action(w, s, args...);
      after_change(w, s, Changed::Settings);
    });
  };
}

// The handler alone: it refreshes what it changed itself, or nothing.
template <class Action>
auto direct(const WeakWindow& weak, const AppCellRef& cell, Action action) {
  return [weak, cell, action](auto&&... args) {
    with_state(weak, cell,
               [action, args...](MainWindow& w, AppState& s) { action(w, s, args...); });
  };
}

void wire_window(MainWindow& window, const WeakWindow& weak, const AppCellRef& cell) {
  window.on_set_open_at_login(&window, direct(weak, cell, [](MainWindow& w, AppState& s, bool on) {
    set_open_at_login(w, s, on);
  }));
  window.on_profile_field_edited(
      &window, direct(weak, cell, [](MainWindow&, AppState& s, QString key, QString value) {
        profile_field(s, text_of(key), text_of(value));
      }));
  window.on_archive_term(&window,
                         settings_frame(weak, cell, [](MainWindow& w, AppState& s, QString name) {
                           archive_term(w, s, text_of(name));
                         }));
  window.on_set_dark_theme(&window, settings_frame(weak, cell, set_dark_theme));
  window.on_set_accent(&window, settings_frame(weak, cell, set_accent));
  window.on_set_attention_days(&window, settings_frame(weak, cell, set_attention_days));
  window.on_set_quiet_hours_enabled(&window, settings_frame(weak, cell, set_quiet_hours));
  window.on_set_post_class_nudge(&window, settings_frame(weak, cell, set_post_class_nudge));
  window.on_save_profile(&window, settings_frame(weak, cell, save_profile_form));
  window.on_choose_profile_photo(&window, settings_frame(weak, cell, choose_photo));
  window.on_remove_profile_photo(&window, settings_frame(weak, cell, remove_photo));

  window.on_restore_deleted(&window,
                            direct(weak, cell, [](MainWindow& w, AppState& s, QString key) {
                              restore_deleted(w, s, text_of(key));
                            }));
  window.on_delete_forever(&window, direct(weak, cell, [](MainWindow& w, AppState& s, QString key) {
    delete_for_good(w, s, text_of(key));
  }));
  window.on_empty_recently_deleted(&window, direct(weak, cell, delete_all_now));

  window.on_export_backup(&window,
                          settings_frame(weak, cell, [](MainWindow&, AppState& s) { back_up(s); }));
  window.on_choose_backup_to_restore(&window, settings_frame(weak, cell, choose_backup));
  // The dialog's switch says "Merge" when on; off replaces everything.
  window.on_set_restore_merge(&window, direct(weak, cell, [](MainWindow& w, AppState& s, bool on) {
    set_restore_replace(w, s, !on);
  }));
  window.on_restore_backup(&window, settings_frame(weak, cell, restore_backup));

  window.on_check_for_updates(&window, direct(weak, cell, [](MainWindow& w, AppState& s) {
    check_for_update(w, s, true);
  }));
  window.on_download_update(&window, direct(weak, cell, download_update));
  window.on_update_result_ready(&window, direct(weak, cell, apply_update_result));
}

void wire_profile_more(MainWindow& window, const WeakWindow& weak, const AppCellRef& cell) {
  ProfileMoreActions& more = *window.profile_more_actions();
  more.on_quiet_hours_edited(
      &window, direct(weak, cell, [](MainWindow& w, AppState& s, QString which, QString clock) {
        quiet_hours_field(w, s, text_of(which), text_of(clock));
      }));
  more.on_set_clear_data_confirm(&window, direct(weak, cell, set_clear_data_confirm));
  more.on_set_delete_account_confirm(&window, direct(weak, cell, set_delete_account_confirm));
  more.on_set_review_rating(&window, direct(weak, cell, set_review_rating));
  more.on_review_text_edited(&window,
                             direct(weak, cell, [](MainWindow&, AppState& s, QString text) {
                               set_review_text(s, text_of(text));
                             }));
  more.on_close_review(
      &window, settings_frame(weak, cell, [](MainWindow&, AppState& s) { reset_review(s); }));
  more.on_export_calendar(
      &window, settings_frame(weak, cell, [](MainWindow&, AppState& s) { export_calendar(s); }));
  more.on_clear_data(&window, settings_frame(weak, cell, clear_data));
  more.on_undo_restore(&window, settings_frame(weak, cell, undo_restore));
  more.on_dismiss_undo_restore(
      &window, settings_frame(weak, cell, [](MainWindow&, AppState& s) { keep_restore(s); }));
}

}  // namespace

void wire_settings(MainWindow& window, const AppCellRef& cell) {
  // The profile editor starts from the loaded profile.
  if (!cell->in_use()) open_profile_editor(*cell->borrow_mut());
  const WeakWindow weak(&window);
  // The settings page writes the open section into the window; the state follows it, so that the
  // next settings refresh keeps the section the user chose instead of closing it.
  QObject::connect(&window, &MainWindow::settingsSectionChanged, &window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) {
      s.settings_section = w.get_settings_section().toStdString();
    });
  });
  wire_window(window, weak, cell);
  wire_profile_more(window, weak, cell);
}

}  // namespace quillmark::app
