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
  if (task.due) d.due = day_text(*task.due);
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
  const auto date = parse_day(due, today);
  if (!date) return std::nullopt;
  for (std::size_t i = 1; i < kDuePresets.size(); ++i) {
    if (add_days_bounded(today, *kDuePresets[i].days) == *date) return i;
  }
  return std::nullopt;
}

namespace task_form {

std::expected<TaskItem, std::string> build(const TaskDraft& draft, const TaskItem* editing,
                                           std::string_view new_id, Date today) {
  const std::string_view title = trim_white_space(draft.title);
  if (title.empty()) return std::unexpected(std::string(kTitleRefusal));

  const std::string_view due_typed = trim_white_space(draft.due);
  std::optional<Date> due;
  std::optional<TimeOfDay> due_time;
  if (!due_typed.empty()) {
    due = parse_day(due_typed, today);
    if (!due) return std::unexpected(std::string(kDueRefusal));
    const std::string_view time_typed = trim_white_space(draft.time);
    if (!time_typed.empty()) {
      due_time = read_time_of_day(time_typed);
      if (!due_time) {
        return std::unexpected(std::string(kTimeRefusal));
      }
    }
  }

  // The end is read only where the rule is kept (a dated task that is not a reminder): the
  // field is hidden otherwise, and a refusal must never name a field the user cannot see. An
  // end before the due date would quietly save an endless series, so it is refused as well.
  std::optional<Date> until;
  if (draft.repeat && due && draft.kind != TaskKind::Reminder) {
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
  task.title = std::string(title);
  task.class_id = draft.class_id;
  task.kind = draft.kind;
  task.due = due;
  task.due_time = due_time;
  task.estimate_minutes.reset();
  if (draft.estimate && *draft.estimate >= 1 && *draft.estimate <= kMaxEstimate &&
      draft.kind != TaskKind::Reminder) {
    task.estimate_minutes = draft.estimate;
  }
  const std::string_view notes = trim_white_space(draft.notes);
  task.notes = notes.empty() ? std::nullopt : std::optional<std::string>(notes);
  task.subtasks = draft.subtasks;
  set_repeat(task, draft.repeat, until);
  return task;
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

std::string step_title(std::string_view typed) {
  return std::string(take_scalars(trim_white_space(typed), kMaxStepTitle));
}

}  // namespace task_form

}  // namespace quillmark::domain
