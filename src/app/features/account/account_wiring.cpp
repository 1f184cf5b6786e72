#include "app/after_change.hpp"
#include "app/features/account/account_handlers.hpp"
#include "app/features/account/web_account_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/settings/profile_more_actions.hpp"
#include "app/handler_support.hpp"
#include "app/scheduler.hpp"
#include "app/ui_thread.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

namespace {

// The settings page's calls to the web application; their replies come back as webRepliesReady.
void wire_web_account(MainWindow& window, const WeakWindow& weak, const AppCellRef& cell) {
  ProfileMoreActions& more = *window.profile_more_actions();
  const WebRepliesDelivery deliver = [weak] {
    post_to_ui([weak] {
      if (MainWindow* w = weak.get()) w->profile_more_actions()->invoke_web_replies_ready();
    });
  };
  const auto handle = [weak, cell, deliver](auto action) {
    return [weak, cell, deliver, action](auto... args) {
      with_state(weak, cell, [deliver, action, args...](MainWindow& w, AppState& s) {
        action(w, s, args..., deliver);
      });
    };
  };
  // The section asks while it is being made: the request waits for the next turn of the loop.
  more.on_load_email_prefs(&window, [weak, cell, deliver] {
    scheduler().single_shot(std::chrono::milliseconds{0}, [weak, cell, deliver] {
      with_state(weak, cell,
                 [deliver](MainWindow& w, AppState& s) { load_email_prefs(w, s, deliver); });
    });
  });
  more.on_toggle_email_pref(
      &window, handle([](MainWindow& w, AppState& s, int index, const WebRepliesDelivery& d) {
        toggle_email_pref(w, s, index, d);
      }));
  more.on_send_review(&window, handle(send_review));
  more.on_delete_account(&window, handle(delete_account));
  more.on_web_replies_ready(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { apply_web_replies(w, s); });
  });
}

}  // namespace

void wire_account(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  window.on_sign_in_link_edited(&window, [weak, cell](const QString& text) {
    with_state(weak, cell, [text = text.toStdString()](MainWindow& w, AppState& s) {
      return_link_text(w, s, text);
    });
  });
  window.on_start_browser_sign_in(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { open_sign_in_page(w, s); });
  });
  window.on_submit_sign_in_link(&window, [weak, cell] {
    with_state(weak, cell, [weak, cell](MainWindow& w, AppState& s) {
      finish_sign_in(w, s, [weak, cell] {
        with_state(weak, cell,
                   [](MainWindow& w2, AppState& s2) { after_change(w2, s2, Changed::Settings); });
      });
    });
  });
  window.on_sign_out(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { sign_out_of_account(w, s); });
  });
  window.on_set_planner_on_device(&window, [weak, cell](bool on) {
    with_state(weak, cell, [on](MainWindow& w, AppState& s) { set_planner_on_device(w, s, on); });
  });
  window.on_open_account_planner(&window, [weak, cell](bool bring) {
    with_state(weak, cell,
               [bring](MainWindow& w, AppState& s) { choose_account_planner(w, s, bring); });
  });
  wire_web_account(window, weak, cell);
}

}  // namespace quillmark::app
