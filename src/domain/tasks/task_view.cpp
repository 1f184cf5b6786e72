/*
 * Sorts tasks into groups with headings, by due date or by class, and saves and restores the
 * list's settings as JSON. display_group picks a task's date group and listed_before the order
 * inside it; display_groups and group_tasks both build on these two, but group_tasks puts Soon and
 * Later under one heading. group_by_class uses the plain task order inside each class. The current
 * time comes in as `now`, so one call judges all its tasks against the same moment.
 */
#include "domain/tasks/task_view.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "domain/core/calendar.hpp"
#include "domain/core/json_limits.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/task_order.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

// Calendar days after today, the seventh included.
constexpr std::int64_t kSoonDays = 7;

// A value of another type reads as absent, so the caller's value_or covers both cases.
std::optional<bool> json_bool(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

// The pointer leads into `object`, so it is good only while that Json lives unchanged.
const std::string* json_string(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

TaskGroup group(std::string_view key, std::string_view title) {
  return TaskGroup{std::string(key), std::string(title), {}};
}

}  // namespace

std::string ListChoices::to_json() const {
  Json out = Json::object();
  out["byClass"] = by_class;
  out["includeArchived"] = include_archived;
  // An unset filter is written as null, which json_string turns down when read back, so it comes
  // back unset.
  out["kind"] = kind ? Json(text(*kind)) : Json(nullptr);
  out["subject"] = subject ? Json(*subject) : Json(nullptr);
  out["tab"] = tab == TaskTab::Done ? "done" : "open";
  out["widgets"] = widgets;
  // A class id that is not valid UTF-8 must not stop the choices from being saved.
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Each setting is read by itself, so a bad value in one leaves the others in force.
ListChoices ListChoices::from_json(std::string_view text, std::span<const ClassItem> classes) {
  ListChoices choices;
  const auto parsed = parse_json_within_limits(text);
  if (!parsed || !parsed->is_object()) return choices;
  const Json& doc = *parsed;
  if (const auto* tab = json_string(doc, "tab"); tab && *tab == "done") {
    choices.tab = TaskTab::Done;
  }
  if (const auto* subject = json_string(doc, "subject")) {
    const bool known = std::any_of(classes.begin(), classes.end(), [&](const ClassItem& c) {
      return c.id == *subject && !c.deleted_at;
    });
    if (known) choices.subject = *subject;
  }
  if (const auto* kind = json_string(doc, "kind")) choices.kind = parse_task_kind(*kind);
  // These fallbacks repeat the member defaults of ListChoices, so an object without the keys gives
  // the same result as unreadable text. Change both together.
  choices.include_archived = json_bool(doc, "includeArchived").value_or(true);
  choices.by_class = json_bool(doc, "byClass").value_or(false);
  choices.widgets = json_bool(doc, "widgets").value_or(false);
  return choices;
}

// The order of the tests matters: a task due today whose deadline has passed is Overdue, not
// Today. `done` plays no part here.
DisplayGroup display_group(const TaskItem& task, const LocalDateTime& now) {
  if (!task.due) return DisplayGroup::None;
  if (deadline_passed(*task.due, task.due_time, now)) return DisplayGroup::Overdue;
  if (*task.due == now.date) return DisplayGroup::Today;
  // With today 10 March, 17 March is 7 days ahead and so Soon; 18 March is Later.
  return days_between(now.date, *task.due) <= kSoonDays ? DisplayGroup::Soon : DisplayGroup::Later;
}

// Swapping the arguments reverses dates, times and titles alike, and still puts neither of two
// equal tasks first. Negating task_before instead would put each of them before the other, which
// std::stable_sort does not allow.
bool listed_before(DisplayGroup g, const TaskItem& a, const TaskItem& b) {
  // The latest overdue first: the task order turned round.
  return g == DisplayGroup::Overdue ? task_before(b, a) : task_before(a, b);
}

std::string_view display_group_key(DisplayGroup g) {
  switch (g) {
    case DisplayGroup::Overdue: return "overdue";
    case DisplayGroup::Today: return "today";
    case DisplayGroup::Soon: return "soon";
    case DisplayGroup::Later: return "later";
    case DisplayGroup::None: break;
  }
  // Serves None, and also gives a value outside the enum a defined result.
  return "none";
}

std::string_view display_group_title(DisplayGroup g) {
  switch (g) {
    case DisplayGroup::Overdue: return "Overdue";
    case DisplayGroup::Today: return "Today";
    case DisplayGroup::Soon: return "Next 7 days";
    case DisplayGroup::Later: return "Later";
    case DisplayGroup::None: break;
  }
  return "No deadline";
}

std::vector<TaskGroup> group_tasks(std::span<const TaskItem* const> tasks,
                                   const LocalDateTime& now) {
  TaskGroup overdue = group("overdue", "Overdue");
  TaskGroup today = group("today", "Today");
  TaskGroup upcoming = group("upcoming", "Upcoming");
  TaskGroup none = group("none", "No deadline");
  for (const TaskItem* t : tasks) {
    switch (display_group(*t, now)) {
      case DisplayGroup::Overdue: overdue.tasks.push_back(t); break;
      case DisplayGroup::Today: today.tasks.push_back(t); break;
      case DisplayGroup::Soon:
      case DisplayGroup::Later: upcoming.tasks.push_back(t); break;
      case DisplayGroup::None: none.tasks.push_back(t); break;
    }
  }
  for (auto* g : {&overdue, &today, &upcoming, &none}) {
    // Only Overdue changes what listed_before does, so Today stands in for the other three groups.
    const DisplayGroup order = g == &overdue ? DisplayGroup::Overdue : DisplayGroup::Today;
    std::stable_sort(g->tasks.begin(), g->tasks.end(), [order](const TaskItem* a, const TaskItem* b) {
      return listed_before(order, *a, *b);
    });
  }
  std::vector<TaskGroup> out;
  for (auto* g : {&overdue, &today, &upcoming, &none}) {
    if (!g->tasks.empty()) out.push_back(std::move(*g));
  }
  return out;
}

std::vector<TaskGroup> display_groups(std::span<const TaskItem* const> tasks,
                                      const LocalDateTime& now) {
  // The enum values index by_group, whose size comes from this array, so every enumerator must be
  // listed here. The sequence is also the order of the groups returned.
  constexpr std::array kOrder = {DisplayGroup::Overdue, DisplayGroup::Today, DisplayGroup::Soon,
                                 DisplayGroup::Later, DisplayGroup::None};
  std::array<std::vector<const TaskItem*>, kOrder.size()> by_group;
  for (const TaskItem* t : tasks) by_group[static_cast<std::size_t>(display_group(*t, now))].push_back(t);
  std::vector<TaskGroup> out;
  for (const DisplayGroup g : kOrder) {
    auto& listed = by_group[static_cast<std::size_t>(g)];
    if (listed.empty()) continue;
    std::stable_sort(listed.begin(), listed.end(), [g](const TaskItem* a, const TaskItem* b) {
      return listed_before(g, *a, *b);
    });
    out.push_back(group(display_group_key(g), display_group_title(g)));
    out.back().tasks = std::move(listed);
  }
  return out;
}

// Lays out a group for each class first, then deals the tasks into them by position in one pass.
std::vector<ClassGroup> group_by_class(std::span<const TaskItem* const> tasks,
                                       std::span<const ClassItem> classes) {
  // Keeps the lowered name beside its class, so it is made once and not at each comparison.
  struct Named {
    std::string lower;
    const ClassItem* item;
  };
  std::vector<Named> named;
  for (const auto& c : classes) {
    if (!c.deleted_at) named.push_back({to_lower(c.name), &c});
  }
  // Classes whose lowered names are equal keep their input order.
  std::stable_sort(named.begin(), named.end(),
                   [](const Named& a, const Named& b) { return a.lower < b.lower; });

  std::vector<ClassGroup> groups;
  // The keys are views of the ids inside `classes`. An id maps to a list of positions because
  // classes may share one; each of them then gets the task.
  std::unordered_map<std::string_view, std::vector<std::size_t>> by_id;
  for (const auto& n : named) {
    by_id[n.item->id].push_back(groups.size());
    groups.push_back({n.item, {}});
  }
  // The last position, after the named classes.
  const std::size_t inbox = groups.size();
  groups.push_back({nullptr, {}});

  std::vector<const TaskItem*> ordered(tasks.begin(), tasks.end());
  // Sorted once before dealing out, so each group fills in task order without a sort of its own.
  sort_by_task_order(ordered);
  for (const TaskItem* t : ordered) {
    const auto it = by_id.find(t->class_id);
    if (it == by_id.end()) {
      groups[inbox].second.push_back(t);
      continue;
    }
    for (const std::size_t g : it->second) groups[g].second.push_back(t);
  }
  // Must come last: by_id and inbox hold positions, which removing a group would shift.
  std::erase_if(groups, [](const ClassGroup& g) { return g.second.empty(); });
  return groups;
}

std::string_view text(DueTone tone) {
  switch (tone) {
    case DueTone::Danger: return "danger";
    case DueTone::Accent: return "accent";
    case DueTone::Quiet: break;
  }
  return "quiet";
}

// A done task stays Quiet however late it is. With today 10 March, an open task due on the 9th is
// Danger, on the 11th Accent and on the 12th Quiet; on the 10th the deadline check decides.
DueTone due_tone(const TaskItem& task, const LocalDateTime& now) {
  if (task.done || !task.due) return DueTone::Quiet;
  const std::int64_t ahead = days_between(now.date, *task.due);
  if (ahead < 0) return DueTone::Danger;
  if (ahead == 0)
    return deadline_passed(*task.due, task.due_time, now) ? DueTone::Danger : DueTone::Accent;
  return ahead == 1 ? DueTone::Accent : DueTone::Quiet;
}

std::string_view kind_label(TaskKind kind) {
  switch (kind) {
    case TaskKind::Quiz: return "Quiz";
    case TaskKind::Exam: return "Exam";
    case TaskKind::Reminder: return "Reminder";
    case TaskKind::Assignment: break;
  }
  return "Assignment";
}

}  // namespace quillmark::domain
