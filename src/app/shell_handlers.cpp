/*
 * Turns messages and close events into showing, hiding or quitting. Text from the tray and from
 * other threads goes through the window's message callback, while close events reach the same code
 * through an event filter. The state is lent out by borrows, so work that may arrive while it is
 * in use is put off with when_state_free, and borrows are kept in small scopes that end before a
 * call that leads back into handlers.
 */
#include "app/shell_handlers.hpp"

#include <cstdio>

#include <QCoreApplication>
#include <QQuickWindow>

#include "app/planner_handlers.hpp"
#include "app/view_models.hpp"
#include "app/window/main_window.hpp"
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
    // Ignoring the event refuses the close, and returning true below keeps the view from handling
    // it as well. Both happen whether the window then hides or the program quits.
    event->ignore();
    on_close_requested(window_, cell_);
    return true;
  }

 private:
  WeakWindow window_;
  AppCellRef cell_;
};

}  // namespace

void handle_message(const WeakWindow& window, const AppCellRef& cell, const QString& text) {
  if (text == u"quit") {
    request_quit(cell);
    return;
  }
  // The message is sent again through the window's callback once the state is free, so it starts
  // over from the top of this function. "quit" is handled before this test because request_quit
  // does its own waiting and needs no window.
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
    // Flips the current setting. A login item that cannot be read counts as off, so the message
    // then tries to switch it on.
    set_open_at_login(*w, *state, !(enabled && *enabled));
    return;
  }
  // Every text that gets this far shows the window, even one that does not decode or carries no
  // link.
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
    // The link is left in the shared sign-in state under its mutex, since worker threads hold that
    // state too; the submit call below finds it there.
    auto state = cell->borrow();
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->return_link = *accepted;
  }
  // Raised with no borrow held: their handlers borrow the state themselves.
  w->invoke_go_to_page(PageId::Settings);
  w->invoke_submit_sign_in_link();
}

void request_quit(const AppCellRef& cell) {
  when_state_free(cell, [cell] {
    {
      // The inner scope gives the mutable borrow back before the event loop is told to end.
      auto state = cell->borrow_mut();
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
      hide_to_menu_bar(*w);
      return;
    }
    if (w != nullptr) w->hide();
    request_quit(cell);
  });
}

void hide_to_menu_bar(MainWindow& window) {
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
      // "--hidden" counts only when the tray was built; without an icon a hidden window would
      // leave the user nothing to bring it back with.
      hide = state->launch_hidden && state->tray != nullptr;
    }
    if (hide) hide_to_menu_bar(*w);
  });
}

void set_open_at_login(MainWindow& window, AppState& state, bool wanted) {
  auto& login = *state.adapters.login_item;
  if (auto changed = login.set_enabled(wanted); !changed) {
    state.settings_status = "Couldn't change Open at login: " + changed.error();
  } else {
    state.settings_status.clear();
  }
  // Asked again rather than taken from `wanted`, so that after a failed change the tray's check
  // mark still shows the real setting.
  const auto enabled = login.is_enabled();
  if (state.tray) state.tray->set_login_checked(enabled && *enabled);
  refresh_settings_models(window, state);
}

void post_window_message(const WeakWindow& window, std::string text) {
  post_to_ui([window, text = std::move(text)] {
    if (MainWindow* w = window.get()) w->invoke_handle_message(QString::fromStdString(text));
  });
}

void install_close_handler(MainWindow& window, const AppCellRef& cell) {
  QQuickWindow* view = window.quick_window();
  if (view == nullptr) return;
  // The view is the filter's parent, so Qt deletes the filter together with the view.
  view->installEventFilter(new CloseFilter(view, WeakWindow(&window), cell));
}

}  // namespace quillmark::app
