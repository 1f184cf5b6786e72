/*
 * Keeps one list of the features' quit work, filled on first use, and finishes it round by round
 * or asks its holds when the program is about to go.
 */
#include "app/shared/quit_work.hpp"

#include <algorithm>

namespace quillmark::app {
namespace {

const QuitWork& every_feature_work() {
  static const QuitWork work = [] {
    QuitWork made;
    register_feature_quit_work(made);
    return made;
  }();
  return work;
}

}  // namespace

void QuitWork::add(Round round, Finish finish, Holds holds) {
  work_.push_back({round, finish, holds});
}

void finish_pending_work(AppState& state) {
  for (const auto round : {QuitWork::Round::Typing, QuitWork::Round::Editors,
                           QuitWork::Round::Waiting}) {
    for (const auto& work : every_feature_work().all()) {
      if (work.round == round && work.finish != nullptr) work.finish(state);
    }
  }
}

bool quit_waits(MainWindow& window, AppState& state) {
  // Stops at the first hold that answers true; the ones after it are not asked.
  return std::ranges::any_of(every_feature_work().all(), [&](const QuitWork::Work& work) {
    return work.holds != nullptr && work.holds(window, state);
  });
}

}  // namespace quillmark::app
