#pragma once
// Installs the handlers that a feature's callback rows name. A row's last column is its handler,
// called with the window, the state and the callback's arguments, texts as std::string:
//
//   void handler(MainWindow&, AppState&, args...)
//   void handler(MainWindow&, const AppCellRef&, AppState&, args...)  // keeps work for later
//   void handler(AppState&, args...)                                   // shows nothing itself
//
// (A handler that works on the Qt text itself may take QString.) A callback without a result
// runs its handler once the state is free, nothing when the window is gone by then; a callback
// with a result is answered at once, with the type's empty value while the state is busy. A
// raise from another thread is dropped. A row whose handler is `by_hand` is installed by its
// feature's wiring, which says why.
//
// In a wire_ function with `window` and `cell` in scope:
//   QM_WIRE_ROWS(window, QM_GRADES_CALLBACKS);

#include <QString>
#include <tuple>
#include <type_traits>
#include <utility>

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"
#include "app/window/records/row_fill.hpp"

namespace quillmark::app {

struct ByHand {};
inline constexpr ByHand by_hand{};

// The handler's form of a callback argument: a text becomes std::string, the rest is copied. A
// handler that works on the Qt text itself may take QString and gets the arguments as raised.
template <class T>
auto handler_arg(const T& value) {
  if constexpr (std::is_same_v<T, QString>) {
    return to_std(value);
  } else {
    return value;
  }
}

template <class Handler, class... Args>
inline constexpr bool takes_v =
    std::is_invocable_v<const Handler&, MainWindow&, AppState&, const Args&...> ||
    std::is_invocable_v<const Handler&, MainWindow&, const AppCellRef&, AppState&,
                        const Args&...> ||
    std::is_invocable_v<const Handler&, AppState&, const Args&...>;

template <class Handler, class... Args>
decltype(auto) call_in_shape(const Handler& handler, MainWindow& window, const AppCellRef& cell,
                             AppState& state, const Args&... args) {
  if constexpr (std::is_invocable_v<const Handler&, MainWindow&, AppState&, const Args&...>) {
    return handler(window, state, args...);
  } else if constexpr (std::is_invocable_v<const Handler&, MainWindow&, const AppCellRef&,
                                           AppState&, const Args&...>) {
    return handler(window, cell, state, args...);
  } else {
    return handler(state, args...);
  }
}

// Calls the handler with the callback's arguments as raised.
template <class Handler, class... Raised>
decltype(auto) call_handler(const Handler& handler, MainWindow& window, const AppCellRef& cell,
                            AppState& state, const Raised&... raised) {
  if constexpr (takes_v<Handler, decltype(handler_arg(raised))...>) {
    return call_in_shape(handler, window, cell, state, handler_arg(raised)...);
  } else {
    static_assert(takes_v<Handler, Raised...>, "the row's handler does not take its arguments");
    return call_in_shape(handler, window, cell, state, raised...);
  }
}

// A handler followed by what it changed: after_change reloads and rebuilds what reads it.
template <class Handler>
auto then_change(Handler handler, Changed changed) {
  return [handler, changed](MainWindow& window, const AppCellRef& cell, AppState& state,
                            const auto&... args) -> void {
    call_handler(handler, window, cell, state, args...);
    after_change(window, state, changed);
  };
}

// A handler of a row index: a negative index names nothing and changes nothing.
template <class Handler>
auto if_index(Handler handler) {
  return [handler](MainWindow& window, AppState& state, int index) -> void {
    if (index >= 0) handler(window, state, index);
  };
}

template <class Handler, class... Args>
inline constexpr bool shows_v =
    std::is_invocable_v<const Handler&, MainWindow&, AppState&, const Args&...> ||
    std::is_invocable_v<const Handler&, MainWindow&, const AppCellRef&, AppState&, const Args&...>;

// A handler that keeps typed text without showing it back leaves the field over a draft that
// a later reset can publish unchanged: seeing no change, the field keeps the typing while the
// draft holds something else, and the next save stores what was never shown.
// (A handler that reads the state alone changes nothing to show.)
template <class Handler, class... Args>
inline constexpr bool keeps_unshown_v =
    !shows_v<Handler, Args...> &&
    !std::is_invocable_v<const Handler&, const AppState&, const Args&...>;
template <class Handler, class... Raised>
inline constexpr bool hides_typing_v =
    (std::is_same_v<Raised, QString> || ...) &&
    keeps_unshown_v<Handler, decltype(handler_arg(std::declval<const Raised&>()))...> &&
    keeps_unshown_v<Handler, Raised...>;

// The receiver of one row's callback.
template <class Result, class Handler>
auto row_slot(const WeakWindow& weak, const AppCellRef& cell, Handler handler) {
  return [weak, cell, handler](const auto&... raised) -> Result {
    static_assert(!std::is_void_v<Result> ||
                      !hides_typing_v<Handler, std::decay_t<decltype(raised)>...>,
                  "a row of typed text must show back what it holds: then_change(handler, what)");
    // Also drops a raise from another thread, where the handle yields nothing.
    MainWindow* shown_in = weak.get();
    if constexpr (std::is_void_v<Result>) {
      if (shown_in == nullptr) return;
      with_state(weak, cell,
                 [cell, handler, args = std::make_tuple(raised...)](MainWindow& w, AppState& s) {
                   std::apply([&](const auto&... a) { call_handler(handler, w, cell, s, a...); },
                              args);
                 });
    } else {
      if (shown_in == nullptr || cell->in_use()) return Result{};
      auto state = cell->borrow_mut();
      return call_handler(handler, *shown_in, cell, *state, raised...);
    }
  };
}

template <class Result, class Install, class Handler>
void install_row(const Install& install, const WeakWindow& weak, const AppCellRef& cell,
                 const Handler& handler) {
  if constexpr (!std::is_same_v<Handler, ByHand>) install(row_slot<Result>(weak, cell, handler));
}

}  // namespace quillmark::app

// clang-format off
#define QM_WIRE_ROW(camel, snake, Ret, params, args, fn)                                   \
  ::quillmark::app::install_row<Ret>(                                                      \
      [&](auto slot) { qm_host.on_##snake(&window, std::move(slot)); }, qm_weak, cell, fn);
#define QM_WIRE_ROWS(host, ROWS)                         \
  do {                                                   \
    auto& qm_host = (host);                              \
    const ::quillmark::app::WeakWindow qm_weak(&window); \
    ROWS(QM_WIRE_ROW)                                    \
  } while (false)
// clang-format on
