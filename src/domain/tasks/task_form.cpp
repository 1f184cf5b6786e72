#include "domain/tasks/task_form.hpp"

#include "domain/core/calendar.hpp"
#include "domain/core/date_bounds.hpp"
#include "domain/core/typed.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

constexpr std::uint16_t kMaxEstimate = 1440;
constexpr int kBlankDueDays = 3;

constexpr std::string_view kTitleRefusal = "Give it a title.";
constexpr std::string_view kDueRefusal = "Enter the due date like 2026-11-20, or pick a shortcut.";
constexpr std::string_view kTimeRefusal =
    "Enter the time like 23:30 or 11:30 pm, or leave it empty for all day.";
constexpr std::string_view kRepeatEndRefusal =
    "Enter the repeat end like 2026-12-11, or leave it empty.";

std::string day_after(Date today, int days) {
  const auto d = add_days_bounded(today, days);
  return d ? day_text(*d) : std::string();
}

std::optional<TimeOfDay> read_time_of_day(std::string_view typed) {
  const auto minute = parse_clock_minute(typed);
  if (!minute) return std::nullopt;
  return TimeOfDay{static_cast<std::uint8_t>(*minute / 60),
                   static_cast<std::uint8_t>(*minute % 60)};
}

}  // namespace

TaskDraft TaskDraft::blank(TaskKind kind, std::string class_id, Date today) {
  TaskDraft d;
  d.class_id = std::move(class_id);
  d.kind = kind;
  d.due = day_after(today, kBlankDueDays);
  return d;
}

TaskDraft TaskDraft::from_task(const TaskItem& task) {
  TaskDraft d;
  d.title = task.title;
  d.class_id = task.class_id;
  d.kind = task.kind;
  d.estimate = task.estimate_minutes;
  d.subtasks = task.subtasks;
  if (task.due) {
    d.due = day_text(*task.due);
  } else if (const std::string* stored = unread_text(task.unread, "due")) {
    d.due = d.unread_due = *stored;
  }
  if (task.due_time) d.time = time_text(*task.due_time);
  d.notes = task.notes.value_or(std::string());
  d.repeat = repeat_of(task);
  if (const auto until = repeat_until_of(task)) d.repeat_until = day_text(*until);
  return d;
}

void TaskDraft::choose_preset(std::size_t index, Date today) {
  if (index >= kDuePresets.size()) return;
  const auto days = kDuePresets[index].days;
  if (!days) {
    due.clear();
    time.clear();
    return;
  }
  due = day_after(today, *days);
}

std::optional<std::size_t> TaskDraft::preset_selected(Date today) const {
  if (is_blank(due)) return 0;
  const auto date = due_day(today);
  if (!date) return std::nullopt;
  for (std::size_t i = 1; i < kDuePresets.size(); ++i) {
    if (add_days_bounded(today, *kDuePresets[i].days) == *date) return i;
  }
  return std::nullopt;
}

std::optional<Date> TaskDraft::due_day(Date today) const {
  if (!unread_due.empty() && due == unread_due) return std::nullopt;
  return parse_day(due, today);
}

namespace task_form {

std::expected<TaskItem, std::string> build(const TaskDraft& draft, const TaskItem* editing,
                                           std::string_view new_id, Date today) {
  // What the form showed of the task it edits: a field left as shown is no edit, so it keeps
  // what is stored (a value the form cannot show, or one it would refuse) and is not checked.
  const std::optional<TaskDraft> shown =
      editing != nullptr ? std::optional(TaskDraft::from_task(*editing)) : std::nullopt;
  const auto touched = [&](auto TaskDraft::*field) {
    return !shown || draft.*field != (*shown).*field;
  };

  const std::string_view title = trim_white_space(draft.title);
  if (touched(&TaskDraft::title) && title.empty()) {
    return std::unexpected(std::string(kTitleRefusal));
  }

  // A deadline left as shown keeps the stored one, even a time without a date.
  const bool due_touched = touched(&TaskDraft::due);
  const bool time_touched = due_touched || touched(&TaskDraft::time);
  const std::string_view due_typed = trim_white_space(draft.due);
  std::optional<Date> due = editing != nullptr ? editing->due : std::nullopt;
  std::optional<TimeOfDay> due_time = editing != nullptr ? editing->due_time : std::nullopt;
  if (due_touched) {
    due.reset();
    if (!due_typed.empty()) {
      due = parse_day(due_typed, today);
      if (!due) return std::unexpected(std::string(kDueRefusal));
    }
  }
  if (time_touched) {
    due_time.reset();
    const std::string_view time_typed = trim_white_space(draft.time);
    // A time is only saved with a date: beside a stored date the form shows but cannot read, or
    // a stored time without a date, the date is asked for rather than the typed time dropped.
    const bool date_kept = !due_touched && !due && editing != nullptr;
    if (date_kept && !time_typed.empty() && (editing->due_time || !shown->unread_due.empty())) {
      return std::unexpected(std::string(kDueRefusal));
    }
    if (due && !time_typed.empty()) {
      due_time = read_time_of_day(time_typed);
      if (!due_time) {
        return std::unexpected(std::string(kTimeRefusal));
      }
    }
  }

  // The end is read only where the rule is kept (a dated task that is not a reminder): the
  // field is hidden otherwise, and a refusal must never name a field the user cannot see. An
  // end before the due date would quietly save an endless series, so it is refused as well.
  // A rule or an end the form cannot show is kept, unchecked, while the student changes neither
  // it nor what it hangs on (the due date, the kind).
  const bool applies = due && draft.kind != TaskKind::Reminder;
  const bool applied = editing != nullptr && editing->due && editing->kind != TaskKind::Reminder;
  const bool rule_touched = touched(&TaskDraft::repeat) || applies != applied;
  // A rule the student took away takes its end with it.
  const bool until_touched = touched(&TaskDraft::repeat_until) || applies != applied ||
                             (touched(&TaskDraft::repeat) && !draft.repeat);
  std::optional<Date> until;
  if (draft.repeat && applies && (rule_touched || until_touched || due_touched)) {
    const std::string_view until_typed = trim_white_space(draft.repeat_until);
    if (!until_typed.empty()) {
      until = parse_day(until_typed, today);
      if (!until || *until < *due) {
        return std::unexpected(std::string(kRepeatEndRefusal));
      }
    }
  }

  TaskItem task;
  if (editing) {
    task = *editing;
  } else {
    task.id = std::string(new_id);
    task.extra = Json::object({{"reminder", true}});
  }
  if (touched(&TaskDraft::title)) task.title = std::string(title);
  task.class_id = draft.class_id;
  task.kind = draft.kind;
  task.due = due;
  task.due_time = due_time;
  if (touched(&TaskDraft::estimate) || touched(&TaskDraft::kind)) {
    task.estimate_minutes.reset();
    if (draft.estimate && *draft.estimate >= 1 && *draft.estimate <= kMaxEstimate &&
        draft.kind != TaskKind::Reminder) {
      task.estimate_minutes = draft.estimate;
    }
  }
  if (touched(&TaskDraft::notes)) {
    const std::string_view notes = trim_white_space(draft.notes);
    task.notes = notes.empty() ? std::nullopt : std::optional<std::string>(notes);
  }
  task.subtasks = draft.subtasks;
  TaskItem ruled = task;
  set_repeat(ruled, draft.repeat, until);
  copy_repeat(ruled, task, rule_touched, until_touched);
  return task;
}

bool clears_deadline(const TaskDraft& draft, const TaskItem& editing, bool no_deadline_chosen) {
  if (!is_blank(draft.due)) return false;
  const TaskDraft shown = TaskDraft::from_task(editing);
  // An emptied date takes the time with it, a time typed beside it too (never saved undated).
  if (no_deadline_chosen || draft.due != shown.due) return true;
  return is_blank(draft.time) && draft.time != shown.time;
}

bool deadline_holds(const TaskItem& task) {
  if (!task.due) return !task.due_time && !repeat_of(task);
  const auto until = repeat_until_of(task);
  return !repeat_of(task) || !until || *until >= *task.due;
}

bool kind_holds(const TaskItem& task) {
  return task.kind != TaskKind::Reminder || (!task.estimate_minutes && !repeat_of(task));
}

std::string_view refused_field(std::string_view refusal) {
  if (refusal == kTitleRefusal) return "title";
  if (refusal == kDueRefusal) return "due";
  if (refusal == kTimeRefusal) return "due-time";
  if (refusal == kRepeatEndRefusal) return "repeat-until";
  return {};
}

std::string due_words(std::string_view due, std::string_view time, const LocalDateTime& now) {
  const auto date = parse_day(due, now.date);
  if (!date) return {};
  const std::string_view time_typed = trim_white_space(time);
  std::optional<TimeOfDay> at;
  if (!time_typed.empty()) {
    at = read_time_of_day(time_typed);
    if (!at) return {};
  }
  std::string line = "Due " + short_due(date, at);
  if (deadline_passed(*date, at, now)) line += ", already past";
  return line;
}

std::string due_words(const TaskDraft& draft, const LocalDateTime& now) {
  return draft.due_day(now.date) ? due_words(draft.due, draft.time, now) : std::string();
}

std::string step_title(std::string_view typed) {
  return std::string(take_scalars(trim_white_space(typed), kMaxStepTitle));
}

}  // namespace task_form

}  // namespace quillmark::domain
