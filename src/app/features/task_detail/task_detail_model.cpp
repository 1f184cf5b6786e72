/*
 * Turns the open task into the single record the sheet shows, and keeps the AppState values that
 * say which task that is. Opening checks the task, writes its id and fresh transients into the
 * state, then reports the change; the builder registered at the end listens for it and calls
 * build_task_detail. That function reads the planner, plans, study blocks and clock anew,
 * overwrites a copy of the record the window holds, and sets it back whole. Typed text, the
 * minutes draft and the proposed plan live in AppState rather than in the record, so they survive
 * a rebuild.
 */
#include "app/features/task_detail/task_detail_model.hpp"

#include <algorithm>
#include <vector>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/task_detail/fill_in.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"
#include "app/features/tasks/planning_values.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/core/calendar.hpp"
#include "domain/notes/note_text.hpp"
#include "domain/planning/exam_prep.hpp"
#include "domain/planning/personal_planning.hpp"
#include "domain/planning/task_reminders.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/recurrence.hpp"
#include "domain/tasks/task_view.hpp"

namespace quillmark::app {
namespace {

namespace ss = domain::study_scheduler;

constexpr std::size_t kShownProposals = 8;
// Used for wording alone. The target in the progress line comes from prep_progress, so changing
// this number does not move that target.
constexpr int kMinutesPerPrepStep = 45;
// on_snooze numbers its choices 0 to 3 in this same order, so a label moved here must move there
// too.
constexpr const char* kSnoozeChoices[] = {"1 hour", "3 hours", "This evening", "Tomorrow"};

// Without a repeat rule this is just the kind's label. With one, the rule follows, and " through
// <day>" is added when the repeat has an end; an open-ended repeat leaves that part empty.
std::string type_text(const domain::TaskItem& task) {
  const auto rule = domain::repeat_of(task);
  if (!rule) return std::string(domain::kind_label(task.kind));
  std::string through;
  if (auto until = domain::repeat_until_of(task)) {
    through = " through " + domain::day_text(*until);
  }
  return fill_in("{}, repeats {}{}", domain::kind_label(task.kind), domain::text(*rule), through);
}

// Just a count of 1 drops the "s", so 0 gives "0 days". The noun must form its plural with a plain
// "s".
std::string plural(std::int64_t count, std::string_view noun) {
  return fill_in("{} {}{}", count, noun, count == 1 ? "" : "s");
}

std::string month_day(domain::Date day) {
  return fill_in("{} {}", domain::month_short(static_cast<unsigned>(day.month())),
                 static_cast<unsigned>(day.day()));
}

// The stored start is an instant, so it is turned into local time before it is worded, as in "Tue,
// Mar 4 · 9:05 AM · 45 min".
std::string block_label(const ss::StudyBlockPlan& block) {
  return fill_in("{} · {} min", block_when_text(clock::local_from_ms(block.start_at_epoch_millis)),
                 block.expected_duration_minutes);
}

// Remaining steps are checked first, and the checklist flag then merely picks the wording: 3 steps
// give "3 sessions left on your plan, 45 minutes each." when on the checklist, otherwise "A 3-step
// plan ...".
std::string prep_plan_text(std::size_t steps, bool on_checklist,
                           const domain::exam_prep::PrepProgress& progress) {
  if (steps > 0) {
    if (on_checklist) {
      return fill_in("{} left on your plan, {} minutes each.",
                     plural(static_cast<std::int64_t>(steps), "session"), kMinutesPerPrepStep);
    }
    return fill_in("A {}-step plan working back from the exam, {} minutes a session.", steps,
                   kMinutesPerPrepStep);
  }
  // Reached with no steps left; a days_left of exactly 0 goes on to the two exam-day texts.
  if (progress.days_left != 0) return "This exam has passed.";
  if (progress.studied_minutes > 0) {
    return fill_in("It's today. {} minutes logged.", progress.studied_minutes);
  }
  return "It's today. Good luck.";
}

}  // namespace

const domain::TaskItem* live_task(const AppState& state, std::string_view id) {
  return state.planner.find_live_task(id);
}

// Null covers two cases: no task is open, or the open id no longer finds a live task.
// build_task_detail tells them apart by open_task_id.
const domain::TaskItem* open_task_item(const AppState& state) {
  return state.open_task_id ? live_task(state, *state.open_task_id) : nullptr;
}

std::string block_when_text(const domain::LocalDateTime& start) {
  const int minute = domain::minute_of_day(start.time);
  return fill_in("{}, {} · {}", domain::weekday_short(domain::weekday_index(start.date)),
                 month_day(start.date), domain::format_minutes(minute));
}

// The state is filled before after_change, because the builder reads the open id and the sheet
// from it.
bool open_task_sheet(MainWindow& window, AppState& state, const std::string& id) {
  if (!start_task_sheet(state, id)) return false;
  after_change(window, state, Changed::TaskSheet | Changed::Page);
  return true;
}

// The task is looked up before anything is written, so a false result leaves the state untouched.
// The day stays today unless a plan for this task is found, and the first match wins.
bool start_task_sheet(AppState& state, const std::string& id) {
  if (live_task(state, id) == nullptr) return false;
  domain::Date day = local_today();
  for (const auto& plan : load_task_plans(state)) {
    if (plan.task_id == id) {
      day = plan.date;
      break;
    }
  }
  state.open_task_id = id;
  state.work_day_text = domain::day_text(day);
  // Message, draft and proposal belong to the task shown before; kept, they would appear under the
  // new one.
  state.detail_status.clear();
  state.planning_minutes_draft.reset();
  state.suggested_plan.reset();
  state.sheet = SheetId::TaskDetailSheet;
  return true;
}

// Drops the open id and the four values that depend on it. state.sheet is not changed here.
void clear_task_sheet(AppState& state) {
  state.open_task_id.reset();
  state.work_day_text.clear();
  state.detail_status.clear();
  state.planning_minutes_draft.reset();
  state.suggested_plan.reset();
}

namespace {

// The count comes from when the message was given, not from its words, so the same text given
// again can still make a different record.
void show_status(TaskDetail& d, const AppState& state) {
  d.status_text = qs(state.detail_status.text);
  d.status_count = domain::occasion_of(state.detail_status.given);
}

}  // namespace

void build_task_detail(MainWindow& window, const AppState& state) {
  const domain::TaskItem* found = open_task_item(state);
  if (found == nullptr) {
    // The sheet of a task the planner's last read passed over still says why a press of it
    // stored nothing.
    if (state.open_task_id) {
      // Starts from the record already shown, so the rest of the sheet keeps its last contents and
      // just the status changes.
      TaskDetail d = window.task_detail_actions()->get_task_detail();
      show_status(d, state);
      window.task_detail_actions()->set_task_detail(d);
    }
    return;
  }
  const domain::TaskItem& task = *found;
  const domain::LocalDateTime now = local_now();
  // Taken from `now` instead of a second reading, so date and time agree even around midnight.
  const domain::Date today = now.date;
  const domain::Instant now_ms_value = now_ms();
  const auto& planner = state.planner;

  // A deleted class shows as none: the task was restored on its own and sits in the Inbox.
  const domain::ClassItem* klass = planner.find_live_class(task.class_id);

  const auto due = domain::due_label(task.due, task.due_time, now);
  const std::string deadline =
      task.due ? domain::format_deadline(task.due, task.due_time, now) : "No deadline yet";
  const auto card = domain::task_reminders::card(task, today, now_ms_value, clock::from_ms_fn());
  // Worked out for tasks of any kind; prep_visible below is what limits it to open exams with a
  // deadline.
  const auto ladder = domain::exam_prep::prep_ladder(task.due, today);
  const auto progress = domain::exam_prep::prep_progress(task, planner.study_sessions, today);
  const bool ladder_on_list = domain::exam_prep::has_prep_ladder(task.subtasks);

  std::optional<domain::Date> work_day;
  // Takes the first matching plan, as start_task_sheet does, so the date field and the planned
  // line start from the same one.
  for (const auto& plan : load_task_plans(state)) {
    if (plan.task_id == task.id) {
      work_day = plan.date;
      break;
    }
  }
  // The next study step from today on, unless it falls on the day the task is planned for.
  std::string study_on;
  // The loop stops at the first step dated today or later, even when it sets no text. With today
  // Mar 4, steps on Mar 2, 5 and 8 and the task planned for Mar 5, nothing is suggested; it does
  // not move on to Mar 8. Without that plan the text is "Study on Mar 5".
  for (const auto& step : ladder) {
    if (step.date >= today) {
      if (!work_day || step.date != *work_day) study_on = "Study on " + month_day(step.date);
      break;
    }
  }

  const auto examples = load_training_examples(state);
  const auto estimate = domain::personal_planning::duration_estimate(
      task, planner.tasks, planner.study_sessions, examples, today, now_ms_value);
  const auto all_blocks = load_study_blocks(state);
  const auto pending = ss::pending_for(all_blocks, task.id);

  // `held` refers to the window's current record and `d` is a copy to overwrite. The row lists of
  // `held` go back through fill_rows, so the existing rows are updated instead of replaced.
  const TaskDetail& held = window.task_detail_actions()->get_task_detail();
  QObject* owner = window.task_detail_actions();
  TaskDetail d = held;

  d.id = qs(task.id);
  d.title = qs(task.title);
  d.type_text = qs(type_text(task));
  d.body = qs(task.notes.value_or(""));
  d.class_id = klass != nullptr ? qs(klass->id) : QString();
  d.class_name = klass != nullptr ? qs(klass->name) : QStringLiteral("Inbox");
  d.class_color = klass != nullptr ? static_cast<int>(klass->color) : -1;
  d.class_archived = klass != nullptr && klass->archived;
  d.done = task.done;
  d.can_study = !task.done && task.kind != domain::TaskKind::Reminder;

  std::vector<DetailStep> steps;
  std::int64_t ticked = 0;
  for (const auto& step : task.subtasks) {
    steps.push_back(from_domain<DetailStep>(step));
    if (step.done) ++ticked;
  }
  d.subtasks = fill_rows(held.subtasks, owner, steps);
  // Two ticked steps of five give "2/5"; an empty checklist gives no text rather than "0/0".
  d.subtask_progress =
      steps.empty() ? QString() : qs(fill_in("{}/{}", ticked, task.subtasks.size()));
  show_status(d, state);

  d.due_line = qs(task.due ? fill_in("{} · {}", due.text, deadline) : due.text);
  d.due_urgent = due.urgent && !task.done;
  d.deadline_text = qs(deadline);
  d.has_deadline = task.due.has_value();
  const auto focused =
      domain::personal_planning::focused_minutes(planner.study_sessions, task.id, now_ms_value);
  d.focused_text =
      qs(focused == 0 ? std::string("No sessions yet") : fill_in("{} min recorded", focused));

  d.reminder_status = qs(card.explanation);
  // The chips keep the order of card.options, since on_toggle_lead picks a chip by its index.
  std::vector<LeadChip> leads;
  for (const auto& option : card.options) {
    leads.push_back(LeadChip{qs(option.label), static_cast<int>(option.minutes), option.selected});
  }
  d.leads = fill_rows(held.leads, owner, leads);
  d.lead_text = qs(card.leads_line);
  d.snoozed_text = qs(card.snoozed.value_or(""));
  d.nudge_on = card.on;
  // A reminder can be switched on while the task has no deadline; it counts as active once there
  // is one.
  d.nudge_active = card.on && task.due.has_value();
  d.reminder_summary = qs(domain::task_reminders::summary(task, now_ms_value));
  std::vector<TextLine> choices;
  for (const char* choice : kSnoozeChoices) choices.push_back(TextLine{QString::fromUtf8(choice)});
  d.snooze_choices = fill_rows(held.snooze_choices, owner, choices);

  d.prep_visible = !task.done && task.kind == domain::TaskKind::Exam && task.due.has_value();
  const bool has_steps = !ladder.empty();
  d.prep_countdown =
      has_steps
          ? qs(fill_in("{} to go", plural(std::max<std::int64_t>(progress.days_left, 0), "day")))
          : QString();
  d.prep_plan_text = qs(prep_plan_text(ladder.size(), ladder_on_list, progress));
  d.prep_progress = progress.fraction;
  d.prep_progress_text = has_steps ? qs(fill_in("{} of {} minutes focused",
                                                progress.studied_minutes, progress.target_minutes))
                                   : QString();
  // This and prep_can_add are never both true: one needs the ladder on the checklist, the other
  // needs it absent. An empty ladder turns both off.
  d.prep_on_checklist = ladder_on_list && has_steps;
  d.prep_can_add = d.prep_visible && !ladder_on_list && has_steps;
  d.prep_study_on = study_on.empty() ? QString() : qs(study_on);

  // The text as typed, not the stored plan, so a rebuild does not wipe a half-written date. The
  // stored plan decides the button's word and the planned line.
  d.plan_date = qs(state.work_day_text);
  d.plan_action = work_day ? QStringLiteral("Move") : QStringLiteral("Plan");
  d.planned_text =
      work_day
          ? qs(fill_in("Planned for {}, {}", domain::weekday_name(domain::weekday_index(*work_day)),
                       month_day(*work_day)))
          : QString();

  d.study_typical_text = qs(fill_in("Usually takes about {} minutes.", estimate.typical_minutes));
  d.study_reserve_text =
      qs(fill_in("Reserve {} minutes to give yourself some room.", estimate.reserve_minutes));
  d.study_why = qs(estimate.explanation);
  d.study_overridden = estimate.override_minutes.has_value();
  d.study_override_text = estimate.override_minutes
                              ? qs(fill_in("Suggested {} min · adjusted to {} min",
                                           estimate.reserve_minutes, *estimate.override_minutes))
                              : QString();
  d.study_remaining_text = qs(fill_in("{} focused minutes remaining", estimate.remaining_minutes));
  // The draft's presence means editing, not its content: a field cleared to "" is still being
  // edited.
  d.study_editing = state.planning_minutes_draft.has_value();
  d.study_draft = qs(state.planning_minutes_draft.value_or(""));

  std::vector<IdLabel> block_rows;
  for (const auto& block : pending)
    block_rows.push_back(IdLabel{qs(block.id), qs(block_label(block))});
  d.blocks = fill_rows(held.blocks, owner, block_rows);
  const auto& plan = state.suggested_plan;
  // New blocks are offered while minutes remain, no block is pending and no proposal is waiting
  // for an answer.
  d.can_plan_blocks = estimate.remaining_minutes > 0 && pending.empty() && !plan;
  d.proposal_open = plan.has_value();
  // A proposal can be open with no blocks in it; its text then still tells how many minutes found
  // no space.
  d.has_proposals = plan && !plan->blocks.empty();
  d.proposal_text = plan ? qs(fill_in("{} minutes fit. {} minutes still need space.",
                                      plan->planned_minutes, plan->unplanned_minutes))
                         : QString();
  std::vector<TextLine> proposals;
  if (plan) {
    for (std::size_t i = 0; i < plan->blocks.size() && i < kShownProposals; ++i) {
      proposals.push_back(TextLine{qs(block_label(plan->blocks[i]))});
    }
    // Eleven blocks give eight rows and "And 3 more blocks"; exactly eight give no extra row.
    if (plan->blocks.size() > kShownProposals) {
      proposals.push_back(
          TextLine{qs(fill_in("And {} more blocks", plan->blocks.size() - kShownProposals))});
    }
  }
  d.proposals = fill_rows(held.proposals, owner, proposals);

  std::vector<IdLabel> linked;
  std::vector<IdLabel> offered;
  // A note linked to another task lands in neither list. Unlinked notes are offered when they
  // share the task's class, or whatever their class when the task has none.
  for (const auto& note : planner.notes) {
    if (note.deleted_at) continue;
    if (note.task_id == task.id) {
      linked.push_back(IdLabel{qs(note.id), qs(domain::notes::note_title(note))});
    } else if (!note.task_id && (task.class_id.empty() || note.class_id == task.class_id)) {
      offered.push_back(IdLabel{qs(note.id), qs(domain::notes::note_title(note))});
    }
  }
  d.linked_notes = fill_rows(held.linked_notes, owner, linked);
  d.link_choices = fill_rows(held.link_choices, owner, offered);

  window.task_detail_actions()->set_task_detail(d);
}

void register_task_detail_builders(ViewBuilders& builders) {
  using enum Changed;
  // Clock is among the changes because due labels, countdowns and reminders depend on the current
  // time.
  builders.add("task sheet", Tasks | Classes | Notes | Study | TaskSheet | Page | Clock,
               [](MainWindow& window, const AppState& state) {
                 // Changes made while another sheet shows are skipped, which is why opening the
                 // sheet must itself report TaskSheet.
                 if (state.sheet == SheetId::TaskDetailSheet) build_task_detail(window, state);
               });
}

}  // namespace quillmark::app
