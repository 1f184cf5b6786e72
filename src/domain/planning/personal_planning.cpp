/*
 * Estimates a task's minutes from finished tasks of the same class and kind, falling back to the
 * student's own estimate and then to a default for the kind. From that typical figure come a
 * larger reserve, the plan, which an override replaces, and what remains after the minutes already
 * focused. A finished task with focused minutes becomes a training example, which later estimates
 * prefer to summing its sessions. Nothing is kept between calls: the caller passes in tasks,
 * sessions, examples and the time.
 */
#include "domain/planning/personal_planning.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/core/json_numbers.hpp"
#include "domain/planning/exam_prep.hpp"
#include "domain/tasks/device_fields.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::personal_planning {

namespace {

constexpr std::int64_t kMin = 10;
constexpr std::int64_t kMax = 480;

std::int64_t clamp_minutes(std::int64_t m) { return std::clamp(m, kMin, kMax); }

// A stored override outside the range is pulled to its nearest end, so 5 reads as 10 and 1000 as
// 480. A missing, non-numeric or non-finite value means no override.
std::optional<std::int64_t> override_of(const TaskItem& task) {
  const Json* v = extra_member(task, kPlanningOverrideMinutes);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  const double x = v->get<double>();
  if (!std::isfinite(x)) return std::nullopt;
  return clamp_minutes(saturating_i64(std::round(x)));
}

// Counts the steps from white space into a word, so runs of spaces and spaces at either end add
// nothing: "Read  chapter 4" gives 3.
std::int64_t title_words(std::string_view title) {
  std::int64_t words = 0;
  bool in_word = false;
  for (std::size_t at = 0; at < title.size();) {
    const auto c = next_char(title, at);
    at += c.size;
    const bool space = is_white_space(c.code_point);
    if (!space && !in_word) ++words;
    in_word = !space;
  }
  return words;
}

}  // namespace

std::int64_t focused_minutes(std::span<const StudySession> sessions, std::string_view task_id,
                             Instant cutoff) {
  std::unordered_set<std::string_view> seen;
  std::int64_t sum = 0;
  for (const auto& s : sessions) {
    // The id is noted before the other tests, so the first record with an id decides, even if it
    // belongs to another task or lies past the cutoff.
    if (!seen.insert(s.id).second) continue;
    if (s.task_id && *s.task_id == task_id && s.completed_at <= cutoff) sum += s.minutes;
  }
  return sum;
}

DurationEstimate duration_estimate(const TaskItem& task, std::span<const TaskItem> tasks,
                                   std::span<const StudySession> sessions,
                                   std::span<const planning::TrainingExample> examples, Date today,
                                   Instant now) {
  std::vector<std::int64_t> samples;
  if (!task.class_id.empty()) {
    std::unordered_map<std::string_view, std::int64_t> history;
    // emplace keeps the first example for an id; later ones with the same id are ignored.
    for (const auto& e : examples) history.emplace(e.assignment_id, e.actual_focused_minutes);
    for (const auto& t : tasks) {
      if (t.id == task.id || t.class_id != task.class_id || t.kind != task.kind || !t.done ||
          t.deleted_at) {
        continue;
      }
      // An example under one minute does not count as a sample; the task's sessions are tried
      // instead.
      if (const auto it = history.find(t.id); it != history.end() && it->second >= 1) {
        samples.push_back(it->second);
        continue;
      }
      const auto completed = instant_ms(t, kCompletedAt);
      // Sessions logged after the task was completed are left out of its sample, and a completion
      // time in the future is held to now.
      const Instant cutoff = completed ? std::min(now, *completed) : now;
      if (const auto m = focused_minutes(sessions, t.id, cutoff); m >= 1) samples.push_back(m);
    }
    std::sort(samples.begin(), samples.end());
  }
  const auto n = samples.size();
  // One or two samples are too few to use: the estimate then falls through to the task's own
  // figure or the default for its kind.
  const bool history = n >= 3;

  DurationEstimate e;
  if (history) {
    // The median, which needs the sorted samples; an even count averages the middle two, rounding
    // down: 30, 45, 50, 60 gives 47.
    const std::int64_t median =
        n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    e.typical_minutes = clamp_minutes(median);
  } else if (task.estimate_minutes) {
    e.typical_minutes = clamp_minutes(*task.estimate_minutes);
  } else {
    switch (task.kind) {
      case TaskKind::Assignment: e.typical_minutes = 60; break;
      case TaskKind::Quiz: e.typical_minutes = 45; break;
      case TaskKind::Reminder: e.typical_minutes = 15; break;
      case TaskKind::Exam: {
        std::int64_t steps = 0;
        if (task.subtasks.empty()) {
          steps = static_cast<std::int64_t>(exam_prep::prep_ladder(task.due, today).size());
        } else {
          steps = std::count_if(task.subtasks.begin(), task.subtasks.end(),
                                [](const Subtask& s) { return !s.done; });
        }
        // 45 minutes for each open subtask, or for each step of the prep ladder if there are no
        // subtasks. Three open ones give 135; with all of them done the product is 0 and the clamp
        // makes it 10.
        e.typical_minutes = clamp_minutes(45 * steps);
        break;
      }
    }
  }
  std::int64_t upper = 0;
  if (n >= 5) {
    // The 85th percentile by nearest rank: 5 samples give index 4, the largest, and 10 give index
    // 8, the second largest. Below five samples upper stays 0 and has no effect.
    const auto index = static_cast<std::int64_t>(std::ceil(static_cast<double>(n) * 0.85)) - 1;
    upper = samples[static_cast<std::size_t>(
        std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(n) - 1))];
  }
  const auto scaled =
      static_cast<std::int64_t>(std::ceil(static_cast<double>(e.typical_minutes) * 1.25));
  // A quarter more than typical, rounded up, or the upper sample if that is larger, capped at
  // kMax: 50 gives 63, or 90 if upper is 90, while 400 gives 480.
  e.reserve_minutes = std::max(std::min(std::max(scaled, upper), kMax), e.typical_minutes);
  // The defaults for these two kinds have round reserves in place of the scaled 57 and 19.
  if (!history && !task.estimate_minutes) {
    if (task.kind == TaskKind::Quiz) e.reserve_minutes = 60;
    if (task.kind == TaskKind::Reminder) e.reserve_minutes = 20;
  }
  e.override_minutes = override_of(task);
  e.planned_minutes = e.override_minutes.value_or(e.reserve_minutes);
  // Time focused beyond the plan leaves 0, not a negative remainder.
  e.remaining_minutes =
      std::max<std::int64_t>(e.planned_minutes - focused_minutes(sessions, task.id, now), 0);
  if (history) {
    e.explanation = "Based on " + std::to_string(n) + " previous " + std::string(text(task.kind)) +
                    " tasks in this class.";
  } else if (task.estimate_minutes) {
    e.explanation = "Based on your own estimate.";
  } else {
    e.explanation = "Based on the task type; this will improve with linked study sessions.";
  }
  return e;
}

std::optional<planning::TrainingExample> completion_example(
    const TaskItem& task, std::span<const TaskItem> tasks, std::span<const StudySession> sessions,
    std::span<const planning::TrainingExample> examples, Date today, Instant now,
    const DateOf& date_of) {
  const auto focused = focused_minutes(sessions, task.id, now);
  if (focused < 1) return std::nullopt;
  for (const auto& e : examples) {
    if (e.assignment_id == task.id) return std::nullopt;
  }
  std::int64_t days = 0;
  if (const auto created = instant_ms(task, kCreatedAt); created && task.due) {
    // A task due before the day it was created counts as 0 days, the same as one lacking either
    // date.
    days = std::clamp<std::int64_t>(days_between(date_of(*created), *task.due), 0, 365);
  }
  planning::TrainingExample out;
  out.assignment_id = task.id;
  if (!task.class_id.empty()) out.course_id = task.class_id;
  // The estimate skips the task itself when it gathers samples, so the typical minutes stored here
  // do not already contain the outcome recorded below.
  out.features = {static_cast<std::int64_t>(task.subtasks.size()),
                  title_words(task.title),
                  days,
                  duration_estimate(task, tasks, sessions, examples, today, now).typical_minutes,
                  task.kind,
                  1};
  out.actual_focused_minutes = focused;
  out.completed_at_epoch_millis = now;
  return out;
}

std::optional<std::int64_t> parse_planning_minutes(std::string_view text) {
  text = trim_white_space(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // from_chars takes a "-" but no "+", and nothing but digits may follow the sign.
  const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits too many for 64 bits end here as an error. A value that fits but is out of range is
  // refused below, not clamped as a stored override is.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < kMin || value > kMax) return std::nullopt;
  return value;
}

}  // namespace quillmark::domain::personal_planning
