/*
 * Connects the window's shell callbacks to their handlers and supplies the demo words that put the
 * shell in a given state. Moving to a page, opening the New menu and closing a sheet all pass
 * through reset_drafts, so none of them skips the draft reset.
 */
#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/features/week/week_handlers.hpp"
#include "app/features/wire_rows.hpp"
#include "app/shared/undo_memory.hpp"

namespace quillmark::app {
namespace {

// go_to_page refuses numbers above this one, so a page placed after Week needs this constant
// moved.
constexpr std::uint8_t kLastPage = static_cast<std::uint8_t>(PageId::Week);

// The range is checked on the int before the cast: -1 returns here and leaves the drafts alone.
void go_to_page(MainWindow& w, AppState& s, int page) {
  if (page < 0 || page > kLastPage) return;
  reset_drafts(w, s, DraftAction::GoToPage, static_cast<PageId>(page));
}

void open_new_menu(MainWindow& w, AppState& s) { reset_drafts(w, s, DraftAction::NewMenu, s.page); }

void close_sheet(MainWindow& w, AppState& s) {
  reset_drafts(w, s, DraftAction::CloseSheet, s.page);
}

}  // namespace

void wire_shell(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_SHELL_CALLBACKS);
  // By hand: a message from another instance finds its own way to the state.
  window.on_handle_message(&window, [weak = WeakWindow(&window), cell](const QString& text) {
    handle_message(weak, cell, text);
  });
}

// The words are static because the span only points to them. "menu" and "undo" change the state
// alone and show once the builders run; the others set the window directly.
std::span<const DemoWord> shell_demo_words() {
  static constexpr DemoWord words[] = {
      // Today's first class row opened.
      {"open", [](MainWindow& w, AppState&) { w.demo_flags()->set_open(true); }},
      {"bottom", [](MainWindow& w, AppState&) { w.demo_flags()->set_scroll_to_end(true); }},
      {"options", [](MainWindow& w, AppState&) { w.set_options_open(true); }},
      {"menu", [](MainWindow&, AppState& s) { s.sheet = SheetId::NewMenu; }},
      {"undo",
       [](MainWindow&, AppState& s) {
         // Any kind but Failed keeps undo_failed false.
         s.pending_undo = UndoEntry{"", "Problem set 7 done", now_ms(), UndoKind::Nothing};
       }},
  };
  return words;
}

void register_shell_quit_work(QuitWork&) {}

}  // namespace quillmark::app
