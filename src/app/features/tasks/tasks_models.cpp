#include "app/features/tasks/tasks_models.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/tasks/tasks_records.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/core/calendar.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/task_view.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::app {
namespace {

using domain::ClassItem;
using domain::TaskItem;

// The planner's classes by id, looked up once per task of a long list.
class ClassIndex {
 public:
  // Live classes only: a task whose class is deleted (one restored on its own) is listed as the
  // Inbox's, as one whose class is gone.
  explicit ClassIndex(const std::vector<ClassItem>& classes) {
    by_id_.reserve(classes.size());
    // The first class of an id wins, as a search in stored order would find it.
    for (const auto& c : classes) {
      if (!c.deleted_at) by_id_.emplace(c.id, &c);
    }
  }
  const ClassItem* find(const std::string& id) const {
    if (id.empty()) return nullptr;
    const auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::string_view, const ClassItem*> by_id_;
};

std::string_view tab_text(domain::TaskTab tab) {
  switch (tab) {
    case domain::TaskTab::Done: return "done";
    case domain::TaskTab::All: return "all";
    case domain::TaskTab::Open: break;
  }
  return "open";
}

bool on_tab(const TaskItem& task, domain::TaskTab tab) {
  switch (tab) {
    case domain::TaskTab::Open: return !task.done;
    case domain::TaskTab::Done: return task.done;
    case domain::TaskTab::All: break;
  }
  return true;
}

TaskListRow row_of(const TaskItem& task, const ClassIndex& classes,
                   const domain::ListChoices& choices, const domain::LocalDateTime& now) {
  const ClassItem* cls = classes.find(task.class_id);
  const std::string_view subject = cls != nullptr ? std::string_view(cls->name) : "Inbox";
  // Built in one string: this runs for every row of a long list.
  std::string meta(domain::kind_label(task.kind));
  const auto add = [&meta](std::string_view part) {
    meta += " · ";
    meta += part;
  };
  if (!choices.by_class) add(subject);
  if (task.due) add(domain::short_due(task.due, task.due_time));
  if (task.estimate_minutes) {
    if (auto estimate = estimate_text(*task.estimate_minutes); !estimate.empty()) add(estimate);
  }
  if (!task.subtasks.empty()) {
    const auto done = std::count_if(task.subtasks.begin(), task.subtasks.end(),
                                    [](const domain::Subtask& s) { return s.done; });
    add(std::to_string(done) + "/" + std::to_string(task.subtasks.size()) + " steps");
  }
  TaskListRow row;
  row.key = QStringLiteral("task:") + qs(task.id);
  row.task_id = qs(task.id);
  row.title = qs(task.title);
  row.kind = qs(domain::text(task.kind));
  row.meta = qs(meta);
  row.class_name = qs(subject);
  row.due_label =
      task.done ? QStringLiteral("Done") : qs(domain::due_label(task.due, task.due_time, now).text);
  row.tone = qs(domain::text(domain::due_tone(task, now)));
  row.class_color = cls != nullptr ? static_cast<int>(cls->color) : -1;
  row.done = task.done;
  return row;
}

std::vector<ChoiceRow> subject_choices(const storage::PlannerData& planner) {
  std::unordered_set<std::string_view> named;
  for (const auto& t : planner.tasks) {
    if (!t.deleted_at) named.insert(t.class_id);
  }
  std::vector<ChoiceRow> out{{QString(), QStringLiteral("All classes")}};
  for (const auto& c : planner.classes) {
    if (!c.deleted_at && named.contains(c.id)) out.push_back({qs(c.id), qs(c.name)});
  }
  return out;
}

struct GroupValue {
  QString key;
  QString title;
  std::vector<const TaskItem*> tasks;
  int color = -1;
  bool overdue = false;
  domain::DisplayGroup group = domain::DisplayGroup::None;  // of the date groups
};

// The groups by class (the date groups come from the kept order).
std::vector<GroupValue> class_groups(const std::vector<const TaskItem*>& shown,
                                     const storage::PlannerData& planner) {
  // The domain's grouping gives the groups, in order, without a class that has no shown task,
  // and the order of the tasks within each.
  std::vector<GroupValue> out;
  for (auto& [cls, tasks] : domain::group_by_class(shown, planner.classes)) {
    if (cls == nullptr) {
      out.push_back({QStringLiteral("inbox"), QStringLiteral("Inbox"), std::move(tasks), -1, false});
    } else {
      out.push_back({QString(QStringLiteral("class:") + qs(cls->id)), qs(cls->name),
                     std::move(tasks), static_cast<int>(cls->color), false});
    }
  }
  return out;
}

}  // namespace

// A task's row depends on what of the task it shows, its class's name and colour, whether rows
// name their class, and the minute; a row built from the same is reused, so an edit rebuilds the
// rows it touched.
struct TaskRowCache {
  // The fields of a task its row shows (not its notes or its other stored fields, which would
  // cost more to compare than they save).
  struct Shown {
    std::string title;
    std::string class_id;
    std::optional<domain::Date> due;
    std::optional<domain::TimeOfDay> due_time;
    std::optional<std::uint16_t> estimate_minutes;
    std::size_t steps = 0;
    std::size_t steps_done = 0;
    domain::TaskKind kind = domain::TaskKind::Assignment;
    bool done = false;

    static std::size_t done_steps(const TaskItem& task) {
      return static_cast<std::size_t>(
          std::count_if(task.subtasks.begin(), task.subtasks.end(),
                        [](const domain::Subtask& s) { return s.done; }));
    }
    bool same_as(const TaskItem& task) const {
      return done == task.done && kind == task.kind && due == task.due &&
             due_time == task.due_time && estimate_minutes == task.estimate_minutes &&
             steps == task.subtasks.size() && title == task.title && class_id == task.class_id &&
             steps_done == done_steps(task);
    }
    void take(const TaskItem& task) {
      title = task.title;
      class_id = task.class_id;
      due = task.due;
      due_time = task.due_time;
      estimate_minutes = task.estimate_minutes;
      steps = task.subtasks.size();
      steps_done = done_steps(task);
      kind = task.kind;
      done = task.done;
    }
  };
  struct Entry {
    std::string id;
    bool built = false;
    Shown task;
    std::uint64_t edition = 0;  // of the record `task` was read from; 0 when not known
    std::optional<std::string> class_name;  // none: the task has no class shown
    int class_color = -1;
    TaskListRow row;
    std::uint64_t serial = 0;  // which build made `row`: never the same for two builds
    std::uint64_t classes_checked = 0;  // the classes' generation its class was last read in
  };
  const void* window = nullptr;
  bool by_class = false;
  domain::Date date;
  int minute = -1;
  std::uint64_t last_serial = 0;
  // Each class's id, name, colour and whether it is live, as the rows were last built; while
  // they stay the same, a row whose task kept its class needs no lookup of it.
  std::vector<std::tuple<std::string, std::string, int, bool>> classes_seen;
  std::uint64_t classes_generation = 0;  // moves on whenever they change
  // By the task's place in the loaded planner: an edit keeps places, so a lookup is an index;
  // a row whose place now holds another task is built again.
  std::vector<Entry> rows;

  // Forgets every row when what all rows read changed.
  void start(const void* for_window, bool rows_by_class, domain::Date day, int minute_now,
             std::size_t tasks) {
    if (for_window != window || rows_by_class != by_class || day != date || minute_now != minute) {
      rows.clear();
      window = for_window;
      by_class = rows_by_class;
      date = day;
      minute = minute_now;
    }
    rows.resize(tasks);
  }

  // Notes the classes the rows of this build read.
  void see_classes(const std::vector<ClassItem>& classes) {
    bool same = classes_generation != 0 && classes.size() == classes_seen.size();
    for (std::size_t i = 0; same && i < classes.size(); ++i) {
      const auto& [id, name, color, live] = classes_seen[i];
      same = id == classes[i].id && name == classes[i].name &&
             color == static_cast<int>(classes[i].color) && live == !classes[i].deleted_at;
    }
    if (same) return;
    ++classes_generation;
    classes_seen.clear();
    for (const auto& c : classes) {
      classes_seen.emplace_back(c.id, c.name, static_cast<int>(c.color), !c.deleted_at);
    }
  }

  // `edition` is the record's, 0 when not known: the same edition is the same record.
  const Entry& row(std::size_t place, const TaskItem& task, std::uint64_t edition,
                   const ClassIndex& classes, const domain::ListChoices& choices,
                   const domain::LocalDateTime& now) {
    Entry& e = rows.at(place);
    const bool same_task = e.built && ((edition != 0 && e.edition == edition) ||
                                       (e.id == task.id && e.task.same_as(task)));
    if (same_task) e.edition = edition;
    if (same_task && e.classes_checked == classes_generation) return e;
    const ClassItem* cls = classes.find(task.class_id);
    const int color = cls != nullptr ? static_cast<int>(cls->color) : -1;
    const bool same_class =
        cls != nullptr ? e.class_name && *e.class_name == cls->name : !e.class_name.has_value();
    if (!same_task || !same_class || e.class_color != color) {
      e.row = row_of(task, classes, choices, now);
      e.id = task.id;
      e.built = true;
      e.task.take(task);
      e.edition = edition;
      e.class_name = cls != nullptr ? std::optional<std::string>(cls->name) : std::nullopt;
      e.class_color = color;
      e.serial = ++last_serial;
    }
    e.classes_checked = classes_generation;
    return e;
  }
};

// The lines the list model was last given, each by what it was made from: a task line by the
// build of its cached row and its place in the group, a heading by its record. Comparing these
// finds the lines an edit changed without comparing or copying thousands of records.
struct ShownLines {
  struct Line {
    std::uint64_t serial = 0;  // the cached row's build; 0 for a heading
    std::size_t heading = 0;   // into `headings`, for a heading
    bool first = false;
    bool last = false;
    int position = 0;
  };
  const RowModel* model = nullptr;
  std::vector<Line> lines;
  std::vector<TaskListRow> headings;

  static bool same(const Line& a, const std::vector<TaskListRow>& a_headings, const Line& b,
                   const std::vector<TaskListRow>& b_headings) {
    if (a.serial != b.serial || a.first != b.first || a.last != b.last ||
        a.position != b.position) {
      return false;
    }
    return a.serial != 0 || a_headings[a.heading] == b_headings[b.heading];
  }
};

// The date groups' order: the listed tasks' places, each with its group, as display_groups
// orders them (ties in the loaded order). It follows the minute, and each task's fields the
// order reads, so an edit takes out and puts back in its place only the tasks it touched.
struct KeptTaskOrder {
  struct Key {
    std::string id;
    std::string title;
    std::optional<domain::Date> due;
    std::optional<domain::TimeOfDay> due_time;
    bool listed = false;
    std::uint64_t edition = 0;  // of the record read; 0 when not known
    bool same_as(const TaskItem& task, bool now_listed, std::uint64_t now_edition) const {
      if (listed != now_listed) return false;
      if (now_edition != 0 && edition == now_edition) return true;
      return due == task.due && due_time == task.due_time && title == task.title && id == task.id;
    }
    void take(const TaskItem& task, bool now_listed, std::uint64_t now_edition) {
      edition = now_edition;
      id = task.id;
      title = task.title;
      due = task.due;
      due_time = task.due_time;
      listed = now_listed;
    }
  };
  struct Entry {
    domain::DisplayGroup group;
    std::size_t place;
  };
  domain::Date date;
  int minute = -1;  // none yet: the first update builds the order
  std::vector<Key> keys;  // by place in the loaded planner
  std::vector<Entry> order;

  // The listed tasks (flagged by place) in order; keeps what it was built from for the next call.
  // `editions` are the records' by place, or empty when not known.
  const std::vector<Entry>& update(const std::vector<TaskItem>& tasks,
                                   std::span<const std::uint64_t> editions,
                                   const std::vector<char>& listed,
                                   const domain::LocalDateTime& now) {
    const auto edition = [&](std::size_t p) { return editions.empty() ? 0 : editions[p]; };
    const auto before = [&](const Entry& a, const Entry& b) {
      if (a.group != b.group) return a.group < b.group;
      if (domain::listed_before(a.group, tasks[a.place], tasks[b.place])) return true;
      if (domain::listed_before(a.group, tasks[b.place], tasks[a.place])) return false;
      return a.place < b.place;
    };
    const int minute_now = domain::minute_of_day(now.time);
    bool kept = minute >= 0 && date == now.date && minute == minute_now && keys.size() == tasks.size();
    std::vector<char> gone;
    std::vector<std::size_t> placed;
    for (std::size_t p = 0; kept && p < tasks.size(); ++p) {
      if (keys[p].same_as(tasks[p], listed[p] != 0, edition(p))) {
        keys[p].edition = edition(p);
        continue;
      }
      // Another task at this place: the planner's rows moved, and the order is built afresh.
      if (keys[p].id != tasks[p].id) kept = false;
      if (keys[p].listed) {
        gone.resize(tasks.size(), 0);
        gone[p] = 1;
      }
      if (listed[p] != 0) placed.push_back(p);
      keys[p].take(tasks[p], listed[p] != 0, edition(p));
    }
    if (!kept) {
      keys.resize(tasks.size());
      order.clear();
      for (std::size_t p = 0; p < tasks.size(); ++p) {
        keys[p].take(tasks[p], listed[p] != 0, edition(p));
        if (listed[p] != 0) order.push_back({domain::display_group(tasks[p], now), p});
      }
      std::sort(order.begin(), order.end(), before);
      date = now.date;
      minute = minute_now;
      return order;
    }
    if (!gone.empty()) std::erase_if(order, [&](const Entry& e) { return gone[e.place] != 0; });
    for (const std::size_t p : placed) {
      const Entry entry{domain::display_group(tasks[p], now), p};
      order.insert(std::lower_bound(order.begin(), order.end(), entry, before), entry);
    }
    return order;
  }
};

std::vector<const domain::TaskItem*> open_tasks(const storage::PlannerData& planner) {
  std::vector<const domain::TaskItem*> out;
  for (const auto& t : planner.tasks) {
    if (!t.done && !t.deleted_at) out.push_back(&t);
  }
  return out;
}

std::string estimate_text(std::uint16_t minutes) {
  if (minutes < 1 || minutes > 1440) return {};
  const auto hours = std::to_string(minutes / 60);
  const int rest = minutes % 60;
  if (minutes < 60) return "~" + std::to_string(minutes) + " min";
  if (rest == 0) return "~" + hours + " h";
  return "~" + hours + " h " + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void TaskListBuilder::operator()(MainWindow& window, const AppState& state) {
  // Built while the Tasks page is shown only: a long list is not made at start-up, nor after
  // every change, for a page nobody is looking at. Opening the page (a page change) builds it.
  if (state.page != PageId::Tasks) return;
  build(window, state, local_now());
}

void TaskListBuilder::build(MainWindow& window, const AppState& state,
                            const domain::LocalDateTime& now) {
  const auto& planner = state.planner;
  const auto& choices = state.list_choices;

  // The list follows the tasks, the classes, the view choices and the minute (due labels)
  // alone. A planner from the same reload is the same planner, and so is one whose reloads since
  // changed neither tasks nor classes: the 30-second refresh and changes elsewhere skip
  // rebuilding a long list that would come out the same.
  const AppState::Reloaded& since = state.reloaded;
  if (built_ && since.from == built_->reload_mark && since.to == planner.reload_mark &&
      !since.changes.tasks && !since.changes.classes) {
    built_->reload_mark = planner.reload_mark;
  }
  const Built now_built{&window, planner.reload_mark, choices, now.date,
                        domain::minute_of_day(now.time)};
  if (planner.reload_mark != 0 && window.get_task_list().rows != nullptr && built_ == now_built) {
    return;
  }
  built_ = now_built;
  const ClassIndex classes(planner.classes);
  const auto editions = planner.known_task_editions();
  if (!rows_) rows_ = std::make_shared<TaskRowCache>();
  TaskRowCache& cache = *rows_;
  cache.start(&window, choices.by_class, now.date, domain::minute_of_day(now.time),
              planner.tasks.size());
  cache.see_classes(planner.classes);

  std::vector<const TaskItem*> shown;
  std::vector<char> listed(planner.tasks.size(), 0);  // by place
  std::size_t tab_total = 0;
  for (const auto& t : planner.tasks) {
    if (t.deleted_at || !on_tab(t, choices.tab)) continue;
    ++tab_total;
    if (choices.subject && t.class_id != *choices.subject) continue;
    if (choices.kind && t.kind != *choices.kind) continue;
    if (!choices.include_archived) {
      const ClassItem* cls = classes.find(t.class_id);
      if (cls != nullptr && cls->archived) continue;
    }
    shown.push_back(&t);
    listed[static_cast<std::size_t>(&t - planner.tasks.data())] = 1;
  }

  TaskList list = window.get_task_list();
  list.rows = reuse_or_make<TaskListRow>(list.rows, &window);
  list.class_chips = reuse_or_make<ChoiceRow>(list.class_chips, &window);
  list.kind_chips = reuse_or_make<ChoiceRow>(list.kind_chips, &window);

  ShownLines next;
  std::vector<const TaskListRow*> task_rows;  // beside next.lines; null for a heading
  // With nothing listed the page shows its empty state alone, not a heading per class.
  std::vector<GroupValue> groups;
  if (!shown.empty() && !choices.by_class) {
    if (!order_) order_ = std::make_shared<KeptTaskOrder>();
    for (const KeptTaskOrder::Entry& e : order_->update(planner.tasks, editions, listed, now)) {
      if (groups.empty() || groups.back().group != e.group) {
        groups.push_back({qs(domain::display_group_key(e.group)),
                          qs(domain::display_group_title(e.group)),
                          {},
                          -1,
                          e.group == domain::DisplayGroup::Overdue,
                          e.group});
      }
      groups.back().tasks.push_back(&planner.tasks[e.place]);
    }
  } else if (!shown.empty()) {
    groups = class_groups(shown, planner);
  }
  if (!shown.empty()) {
    next.lines.reserve(shown.size() + 16);
    task_rows.reserve(shown.size() + 16);
    for (auto& g : groups) {
      TaskListRow heading;
      heading.key = QStringLiteral("group:") + g.key;
      heading.heading = true;
      heading.title = g.title;
      heading.count = static_cast<int>(g.tasks.size());
      heading.class_color = g.color;
      heading.overdue = g.overdue;
      next.lines.push_back({0, next.headings.size()});
      next.headings.push_back(std::move(heading));
      task_rows.push_back(nullptr);
      for (std::size_t i = 0; i < g.tasks.size(); ++i) {
        const auto place = static_cast<std::size_t>(g.tasks[i] - planner.tasks.data());
        const TaskRowCache::Entry& e = cache.row(place, *g.tasks[i],
                                                 planner.known_task_edition(place), classes,
                                                 choices, now);
        next.lines.push_back({e.serial, 0, i == 0, i + 1 == g.tasks.size(),
                              choices.widgets ? static_cast<int>(i) : 0});
        task_rows.push_back(&e.row);
      }
    }
  }
  const auto record = [&](std::size_t i) {
    const ShownLines::Line& line = next.lines[i];
    if (task_rows[i] == nullptr) return next.headings[line.heading];
    TaskListRow row = *task_rows[i];
    row.first = line.first;
    row.last = line.last;
    row.position = line.position;
    return row;
  };
  if (!shown_) shown_ = std::make_shared<ShownLines>();
  ShownLines& before = *shown_;
  const std::size_t count = next.lines.size();
  if (before.model == list.rows && static_cast<std::size_t>(list.rows->rowCount()) ==
                                       before.lines.size()) {
    // The model holds what this builder gave it last: lines made from the same stay, and only
    // those between the equal ends are made into records and matched. From the front, a line
    // keeping its key (a heading whose count moved) changes in place, as set_rows would do.
    const std::size_t old_count = before.lines.size();
    std::size_t head = 0;
    for (; head < count && head < old_count; ++head) {
      if (ShownLines::same(before.lines[head], before.headings, next.lines[head], next.headings)) {
        continue;
      }
      TaskListRow line = record(head);
      if (list.rows->row<TaskListRow>(static_cast<int>(head)).key != line.key) break;
      list.rows->set_row(static_cast<int>(head), QVariant::fromValue(std::move(line)));
    }
    std::size_t tail = 0;
    while (tail < count - head && tail < old_count - head &&
           ShownLines::same(before.lines[old_count - 1 - tail], before.headings,
                            next.lines[count - 1 - tail], next.headings)) {
      ++tail;
    }
    QList<QVariant> between;
    between.reserve(static_cast<qsizetype>(count - tail - head));
    for (std::size_t i = head; i < count - tail; ++i) between.push_back(QVariant::fromValue(record(i)));
    list.rows->replace_between(static_cast<int>(head), static_cast<int>(tail), between);
  } else {
    std::vector<TaskListRow> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) lines.push_back(record(i));
    list.rows->set_rows(lines);
  }
  next.model = list.rows;
  before = std::move(next);
  list.task_count = static_cast<int>(shown.size());

  list.class_chips->set_rows(subject_choices(planner));
  list.kind_chips->set_rows(std::vector<ChoiceRow>{
      {QString(), QStringLiteral("All types")},
      {QStringLiteral("assignment"), QStringLiteral("Assignments")},
      {QStringLiteral("quiz"), QStringLiteral("Quizzes")},
      {QStringLiteral("exam"), QStringLiteral("Exams")},
      {QStringLiteral("reminder"), QStringLiteral("Reminders")},
  });

  list.tab = qs(tab_text(choices.tab));
  list.subject = choices.subject ? qs(*choices.subject) : QString();
  list.kind = choices.kind ? qs(domain::text(*choices.kind)) : QString();
  list.active_filters =
      (choices.subject ? 1 : 0) + (choices.kind ? 1 : 0) + (choices.include_archived ? 0 : 1);
  list.filter_summary = list.active_filters > 0
                            ? qs(std::to_string(shown.size()) + " of " + std::to_string(tab_total))
                            : QString();
  if (list.active_filters > 0) {
    list.empty_text = QStringLiteral("Nothing matches these filters.");
  } else if (choices.tab == domain::TaskTab::Done) {
    list.empty_text = QStringLiteral("Nothing completed yet.");
  } else if (choices.tab == domain::TaskTab::All) {
    list.empty_text = QStringLiteral("No tasks yet.");
  } else {
    list.empty_text = QString::fromUtf8("There’s no open work right now.");
  }
  list.by_class = choices.by_class;
  list.include_archived = choices.include_archived;
  list.widgets = choices.widgets;
  window.set_task_list(list);
}

void register_tasks_builders(ViewBuilders& builders) {
  using enum Changed;
  builders.add("task list", Tasks | Classes | TaskList | Clock | Page, TaskListBuilder{});
}

}  // namespace quillmark::app
