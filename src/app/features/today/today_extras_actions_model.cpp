/*
 * Finds the class that has just ended and the finished task still waiting for a grade, then
 * combines them with the check-in, the quotes and the exam's planning note into the one panel
 * record the page shows. refresh_models fills a new panel from the state each time and sets it
 * whole. open_check_in only writes the check-in and the sheet into the state, then reports the
 * change through after_change. The choosing functions return pointers, not copies, so their
 * results must be used before the planner's lists change.
 */
#include "app/features/today/today_extras_actions_model.hpp"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <vector>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/task_detail/fill_in.hpp"
#include "app/features/tasks/planning_values.hpp"
#include "app/features/today/today_extras_actions.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planning/follow_up.hpp"
#include "domain/tasks/device_fields.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/today/home.hpp"
#include "domain/today/quotes.hpp"

namespace quillmark::app {
namespace {

bool is_current(const domain::ClassItem& item) { return !item.archived && !item.deleted_at; }

}  // namespace

const domain::ClassItem* class_just_ended(std::span<const domain::ClassItem> classes,
                                          const std::optional<domain::Date>& term_start,
                                          const std::optional<domain::Date>& term_end,
                                          const domain::LocalDateTime& now) {
  const domain::Date today = now.date;
  // A term whose end lies before its start is ignored; otherwise no day could pass both tests.
  // Both bounds are inclusive and either may be missing: with an end of 20 December, a class still
  // counts on the 20th and none does on the 21st.
  const bool reversed = term_start && term_end && *term_end < *term_start;
  if (!reversed) {
    if (term_start && *term_start > today) return nullptr;
    if (term_end && *term_end < today) return nullptr;
  }
  std::vector<domain::Meeting> meetings;
  for (const auto& item : classes) {
    if (!is_current(item)) continue;
    const auto own = domain::class_meetings(item);
    meetings.insert(meetings.end(), own.begin(), own.end());
  }
  const auto ended = domain::just_ended(meetings, now);
  return ended ? ended->class_item : nullptr;
}

// Reads the extra fields only when the edition kept for this place differs. For place 4 at edition
// 7 the first call grows both vectors to 5 and reads, the next one at 7 answers from at_[4], and
// edition 8 reads again. An absent time is kept like a present one. The vectors never shrink, so a
// leftover entry is told apart by its edition alone.
std::optional<domain::Instant> KnownCompletions::of(std::size_t place, const domain::TaskItem& task,
                                                   std::uint64_t edition) {
  // Zero marks an empty slot in editions_, so an unknown edition is read directly and never
  // stored.
  if (edition == 0) return domain::instant_ms(task, domain::kCompletedAt);
  if (editions_.size() <= place) {
    editions_.resize(place + 1, 0);
    at_.resize(place + 1);
  }
  if (editions_[place] != edition) {
    at_[place] = domain::instant_ms(task, domain::kCompletedAt);
    editions_[place] = edition;
  }
  return at_[place];
}

const domain::TaskItem* chosen_follow_up(const AppState& state, const domain::LocalDateTime& now,
                                         KnownCompletions* known) {
  const auto to_local = clock::from_ms_fn();
  const domain::TaskItem* chosen = nullptr;
  domain::Instant earliest = std::numeric_limits<domain::Instant>::max();
  const auto graded = domain::follow_up::graded_task_ids(state.planner.grades);
  const auto& tasks = state.planner.tasks;
  for (std::size_t place = 0; place < tasks.size(); ++place) {
    const auto& task = tasks[place];
    // Work never finished, or finished without a time, has no follow-up.
    if (!task.done) continue;
    const auto completed =
        known != nullptr ? known->of(place, task, state.planner.known_task_edition(place))
                         : domain::instant_ms(task, domain::kCompletedAt);
    if (!completed || !domain::follow_up::is_open(task, graded, now, to_local)) continue;
    // Strictly earlier wins: completions at 500, 300 and 300 choose the second task, and the third
    // does not replace it.
    if (chosen == nullptr || *completed < earliest) {
      chosen = &task;
      earliest = *completed;
    }
  }
  return chosen;
}

namespace today_extras {

void open_check_in(MainWindow& window, AppState& state,
                   const std::optional<std::string>& class_id) {
  const auto& classes = state.planner.classes;
  const domain::ClassItem* subject = class_id ? state.planner.find_class(*class_id) : nullptr;
  if (subject != nullptr && !is_current(*subject)) subject = nullptr;
  // An id whose class is not found, archived or deleted falls back to the class that has just
  // ended, like no id at all.
  if (subject == nullptr) {
    const auto& profile = state.planner.profile;
    subject = class_just_ended(classes, profile.term_start, profile.term_end, local_now());
  }
  if (subject != nullptr) {
    // Copies the id and name, so the sheet keeps its text when the planner's classes are replaced.
    state.check_in = CheckInAsking{subject->id, subject->name};
  } else {
    state.check_in = CheckInNoClassEnded{};
  }
  state.sheet = SheetId::ClassCheckInSheet;
  after_change(window, state, Changed::TodayExtras | Changed::Page);
}

void refresh_models(MainWindow& window, const AppState& state, KnownCompletions* known) {
  const domain::LocalDateTime now = local_now();
  const domain::Date today = now.date;
  const auto& planner = state.planner;
  const domain::Json* stored_quotes = nullptr;
  if (planner.profile.extra.is_object()) {
    const auto it = planner.profile.extra.find("quotes");
    if (it != planner.profile.extra.end()) stored_quotes = &*it;
  }
  const auto own_quotes = domain::quotes::normalize_quotes(stored_quotes);

  // Starts blank, so a card or message whose condition no longer holds disappears without being
  // cleared.
  TodayExtrasPanel panel;
  const domain::ClassItem* ended =
      class_just_ended(planner.classes, planner.profile.term_start, planner.profile.term_end, now);
  if (ended != nullptr && ended->id != state.dismissed_class_id) {
    panel.just_ended_class = qs(ended->name);
    panel.just_ended_class_id = qs(ended->id);
  }

  if (const domain::TaskItem* task = chosen_follow_up(state, now, known)) {
    const domain::ClassItem* klass = planner.find_class(task->class_id);
    const std::string class_name = klass == nullptr ? "Inbox" : klass->name;
    std::int64_t days = 0;
    // Counts calendar days in local time, not spans of 24 hours: work finished on Friday at 23:50
    // and seen on Monday at 00:10 shows 3 days.
    if (auto completed = domain::instant_ms(*task, "completedAt")) {
      days = domain::days_between(clock::local_from_ms(*completed).date, today);
    }
    panel.follow_up_task_id = qs(task->id);
    panel.follow_up_title = qs(task->title);
    panel.follow_up_detail = qs(fill_in("{} · finished {} days ago", class_name, days));
  }

  // CheckInClosed matches no branch and leaves the mode empty. The branches need if constexpr
  // because class_name and message exist in one alternative each.
  std::visit(
      [&panel](const auto& check_in) {
        using T = std::decay_t<decltype(check_in)>;
        if constexpr (std::is_same_v<T, CheckInAsking>) {
          panel.check_in_title = qs(check_in.class_name);
          panel.check_in_caption = qs(domain::to_upper(check_in.class_name) + " JUST ENDED");
          panel.check_in_mode = QStringLiteral("ask");
        } else if constexpr (std::is_same_v<T, CheckInAnswered>) {
          panel.check_in_title = QStringLiteral("Nice, nothing to log");
          panel.check_in_body = qs(check_in.message);
          panel.check_in_mode = QStringLiteral("off");
        } else if constexpr (std::is_same_v<T, CheckInNoClassEnded>) {
          panel.check_in_title = QStringLiteral("No class just ended");
          panel.check_in_body = QStringLiteral(
              "This nudge shows up right after one of your classes finishes, so you can log an "
              "assignment while it's still fresh.");
          panel.check_in_mode = QStringLiteral("none");
        }
      },
      state.check_in);

  panel.quote = qs(domain::quotes::quote_for(own_quotes, now_ms()));
  // An empty draft still means an open editor, so presence is tested rather than text; a leftover
  // error is shown only with a draft.
  panel.editing_quotes = state.quotes_draft.has_value();
  panel.quotes_draft = qs(state.quotes_draft.value_or(""));
  panel.has_own_quotes = !own_quotes.empty();
  panel.quotes_error = qs(state.quotes_draft ? state.quotes_error : std::string());
  panel.sample_week_error = qs(state.sample_week_error);

  const auto up_first = domain::up_first(planner.tasks, state.later_ids, today);
  // Study blocks are loaded only when an exam ahead comes first. The hint is tied to that exam's
  // id, so it vanishes once another task takes its place.
  if (up_first && up_first->exam_ahead) {
    const domain::TaskItem& exam = *up_first->task;
    const auto blocks = load_study_blocks(state);
    panel.exam_study_planned = !domain::study_scheduler::pending_for(blocks, exam.id).empty();
    if (state.no_gap_task_id == exam.id) {
      panel.plan_hint = qs(fill_in(
          "There's no gap between your classes before {}. Open it to pick study time yourself.",
          exam.title));
    }
  }

  window.today_extras_actions()->set_today_extras_panel(panel);
}

}  // namespace today_extras
}  // namespace quillmark::app
