#include "app/core/after_change.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/core/handler_support.hpp"

namespace quillmark::app {

void ViewBuilders::add(std::string_view name, Changed reads, Build build, Build after_all) {
  builders_.push_back({name, reads, std::move(build), {}, std::move(after_all)});
  held_.push_back(false);
}

void ViewBuilders::add_for_pages(std::vector<PageId> pages, std::string_view name, Changed reads,
                                 Build build) {
  builders_.push_back({name, reads, std::move(build), std::move(pages)});
  held_.push_back(false);
}

void ViewBuilders::run(MainWindow& window, const AppState& state, Changed changed) {
  run_round(window, state, changed, state.page);
}

void ViewBuilders::run_everything(MainWindow& window, const AppState& state) {
  run_round(window, state, kEverything, std::nullopt);
}

void ViewBuilders::run_for_page(MainWindow& window, const AppState& state, PageId shown) {
  run_round(window, state, kEverything, shown);
}

void ViewBuilders::run_held(MainWindow& window, const AppState& state) {
  last_run_.clear();
  if (holds_back()) run_round(window, state, Changed::Nothing, std::nullopt);
}

void ViewBuilders::run_round(MainWindow& window, const AppState& state, Changed changed,
                             std::optional<PageId> shown) {
  last_run_.clear();
  const std::vector<bool> was_held =
      std::exchange(held_, std::vector<bool>(builders_.size(), false));
  std::vector<bool> due(builders_.size(), false);
  for (std::size_t i = 0; i < builders_.size(); ++i) {
    due[i] = was_held[i] || touches(changed, builders_[i].reads);
    const auto& pages = builders_[i].pages;
    // What no one sees waits for its page, which it then makes first of all.
    if (due[i] && shown && !pages.empty() && std::ranges::find(pages, *shown) == pages.end()) {
      held_[i] = true;
      due[i] = false;
    }
  }
  std::vector<std::size_t> ran_now;
  // The held builders first: a page switched to is then made on its models.
  for (std::size_t i = 0; i < builders_.size(); ++i) {
    if (due[i] && was_held[i]) build(i, window, state, ran_now);
  }
  for (std::size_t i = 0; i < builders_.size(); ++i) {
    if (due[i] && !was_held[i]) build(i, window, state, ran_now);
  }
  run_after_all(ran_now, window, state);
}

void ViewBuilders::build(std::size_t i, MainWindow& window, const AppState& state,
                         std::vector<std::size_t>& ran_now) {
  last_run_.push_back(builders_[i].name);
  builders_[i].build(window, state);
  ran_now.push_back(i);
}

void ViewBuilders::run_after_all(const std::vector<std::size_t>& ran_now, MainWindow& window,
                                 const AppState& state) {
  for (const std::size_t i : ran_now) {
    if (builders_[i].after_all) builders_[i].after_all(window, state);
  }
}

bool ViewBuilders::holds_back() const { return std::ranges::find(held_, true) != held_.end(); }

ViewBuilders& view_builders(AppState& state) {
  if (!state.view_builders) {
    state.view_builders = std::make_shared<ViewBuilders>();
    register_feature_builders(*state.view_builders);
  }
  return *state.view_builders;
}

std::expected<void, storage::StorageError> reload_all(AppState& state) {
  // Reads only what changed since the last reload. A list that does not read keeps its records
  // while the others take what was read, so a change the student just made still shows; any
  // other failure leaves the planner as it was.
  const std::uint64_t from = state.planner.reload_mark;
  auto reloaded = state.store.reload(state.planner);
  if (!reloaded) {
    state.reload_failure = reloaded.error();
    return std::unexpected(reloaded.error());
  }
  std::optional<storage::StorageError> unread = std::exchange(reloaded->unread, std::nullopt);
  state.reload_failure = unread;
  if (state.planner.reload_mark != from) {
    AppState::Reloaded& since = state.reloaded;
    if (since.to == from && from != 0) {
      since.changes.add(*reloaded);
    } else {
      since = {from, {}, std::move(*reloaded)};
    }
    since.to = state.planner.reload_mark;
  }
  if (unread) return std::unexpected(std::move(*unread));
  return {};
}

storage::PlannerData take_planner(AppState& state, storage::Database& reader,
                                  storage::PlannerData planner) {
  state.store.adopt_reload(reader);
  const std::uint64_t from = state.planner.reload_mark;
  storage::PlannerData old = std::exchange(state.planner, std::move(planner));
  state.reload_failure.reset();
  state.reloaded = {from, state.planner.reload_mark, storage::PlannerChanges::everything()};
  return old;
}

namespace {

// The builders have shown the planner as it stands: what later reloads change starts here.
void mark_built(AppState& state) {
  const std::uint64_t mark = state.planner.reload_mark;
  state.reloaded = {mark, mark, {}};
}

}  // namespace

void load_view_settings(AppState& state) {
  const auto read = [&](std::string_view key, std::optional<std::string>& into) {
    auto value = state.store.device_settings().get(key);
    if (!value) {
      report_storage_error(value.error());
      // What the planner open before kept is not this one's: an unread setting is the default.
      into.reset();
      return;
    }
    into = std::move(*value);
  };
  read("notes.layout", state.notes_layout);
  read("tasks.view", state.tasks_view);
  state.list_choices =
      state.tasks_view ? domain::ListChoices::from_json(*state.tasks_view, state.planner.classes)
                       : domain::ListChoices{};
}

void read_back(AppState& state, Changed changed) {
  if (!touches(changed, kStored)) return;
  if (auto loaded = reload_all(state); !loaded) report_storage_error(loaded.error());
}

void after_change(MainWindow& window, AppState& state, Changed changed) {
  read_back(state, changed);
  // A write may change a class its handler does not name: a note or a grade saved into a class
  // deleted elsewhere brings the class back, and what shows the classes shows it again.
  if (touches(changed, kStored) && state.reloaded.changes.classes) {
    changed = changed | Changed::Classes;
  }
  // A write that failed, or the first that went through after one, changes what the sync
  // status says, whatever the handler names.
  const bool write_failing = state.store.last_write_failure().has_value();
  if (write_failing != state.write_failure_shown) {
    state.write_failure_shown = write_failing;
    changed = changed | Changed::Sync;
  }
  view_builders(state).run(window, state, changed);
  mark_built(state);
}

void show_everything(MainWindow& window, AppState& state) {
  view_builders(state).run_everything(window, state);
  mark_built(state);
}

void show_first_page(MainWindow& window, AppState& state) {
  // A sheet may show what a page's builder makes.
  if (state.sheet != SheetId::None) return show_everything(window, state);
  view_builders(state).run_for_page(window, state, state.page);
  mark_built(state);
}

void show_held(MainWindow& window, AppState& state) {
  view_builders(state).run_held(window, state);
}

}  // namespace quillmark::app
