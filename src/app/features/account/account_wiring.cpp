#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/features/account/account_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/wire_rows.hpp"

namespace quillmark::app {
namespace {

// The settings models follow once the sign-in has finished.
void submit_sign_in_link(MainWindow& window, const AppCellRef& cell, AppState& state) {
  finish_sign_in(window, state, [weak = WeakWindow(&window), cell] {
    with_state(weak, cell,
               [](MainWindow& w, AppState& s) { after_change(w, s, Changed::Settings); });
  });
}

}  // namespace

void wire_account(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_ACCOUNT_CALLBACKS);
}

// The account page's texts are the settings page's: its builder is theirs.
void register_account_builders(ViewBuilders&) {}

std::span<const DemoWord> account_demo_words() {
  static constexpr DemoWord words[] = {
      // A browser sign-in waiting for its link, with a pasted link the window turned down.
      {"sign-in-refused",
       [](MainWindow&, AppState& s) {
         std::lock_guard lock(s.sign_in->mutex);
         s.sign_in->browser_opened = true;
         s.sign_in->return_link =
             "quillmark-native://auth?ticket=tkt_2b9Xh1&state="
             "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
         s.sign_in->message.give("That was from an earlier attempt. Press Sign in again.");
       }},
      {"choosing-planner",
       [](MainWindow&, AppState& s) {
         std::lock_guard lock(s.sign_in->mutex);
         s.sign_in->awaiting_planner_choice = true;
       }},
      {"device-only", [](MainWindow&, AppState& s) { s.planner_on_device = true; }},
      // A four-star review the web service has taken: the review card's thanks.
      {"review-sent",
       [](MainWindow&, AppState& s) {
         s.settings.review_rating = 4;
         s.settings.review_sent = true;
       }},
  };
  return words;
}

void register_account_quit_work(QuitWork&) {}

}  // namespace quillmark::app
