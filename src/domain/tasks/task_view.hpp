#pragma once
// The Tasks page: its saved choices, the date and class groups of the list and the tone of each
// row's due date. Groups point into the caller's lists and must not outlive them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// All is never kept: it is written, and read back, as Open.
enum class TaskTab : std::uint8_t { Open = 0, Done = 1, All = 2 };

// The list's choices, kept on the device as one JSON object.
struct ListChoices {
  TaskTab tab = TaskTab::Open;
  std::optional<std::string> subject;  // a class id
  std::optional<TaskKind> kind;
  bool include_archived = true;
  bool by_class = false;
  bool widgets = false;

  // Compact JSON, keys in byte order: {"byClass":false,"includeArchived":true,"kind":null,…}.
  std::string to_json() const;
  // Never fails: unreadable text gives the defaults, and a class filter survives only while a
  // class that is not deleted has that id.
  static ListChoices from_json(std::string_view text, std::span<const ClassItem> classes);

  friend bool operator==(const ListChoices&, const ListChoices&) = default;
};

// The device setting the choices are kept under.
inline constexpr std::string_view kListChoicesSetting = "tasks.view";

struct TaskGroup {
  std::string key;    // "overdue", "today", "upcoming" or "soon" and "later", "none"
  std::string title;  // the heading shown
  std::vector<const TaskItem*> tasks;
  friend bool operator==(const TaskGroup&, const TaskGroup&) = default;
};

// Overdue (latest first), Today, Upcoming, No deadline; empty groups left out.
std::vector<TaskGroup> group_tasks(std::span<const TaskItem* const> tasks,
                                   const LocalDateTime& now);
// As group_tasks, with Upcoming split into "Next 7 days" and "Later".
std::vector<TaskGroup> display_groups(std::span<const TaskItem* const> tasks,
                                      const LocalDateTime& now);

// The group display_groups lists a task under, in the order the groups come.
enum class DisplayGroup : std::uint8_t { Overdue = 0, Today = 1, Soon = 2, Later = 3, None = 4 };
DisplayGroup display_group(const TaskItem& task, const LocalDateTime& now);
// Whether display_groups lists `a` before `b`, both of group `g`: the latest overdue first,
// else the task order; equal tasks are neither (the list keeps them in input order).
bool listed_before(DisplayGroup g, const TaskItem& a, const TaskItem& b);
// The group's key and heading, as display_groups gives them.
std::string_view display_group_key(DisplayGroup g);
std::string_view display_group_title(DisplayGroup g);

// One group per class not deleted, by lower-cased name, then the Inbox (class absent) with the
// tasks of no such class; empty groups left out.
using ClassGroup = std::pair<const ClassItem*, std::vector<const TaskItem*>>;
std::vector<ClassGroup> group_by_class(std::span<const TaskItem* const> tasks,
                                       std::span<const ClassItem> classes);

enum class DueTone : std::uint8_t { Danger = 0, Accent = 1, Quiet = 2 };
// "danger", "accent", "quiet".
std::string_view text(DueTone tone);
// The kind as the screens name it: "Assignment", "Quiz", "Exam" or "Reminder".
std::string_view kind_label(TaskKind kind);
DueTone due_tone(const TaskItem& task, const LocalDateTime& now);

}  // namespace quillmark::domain
