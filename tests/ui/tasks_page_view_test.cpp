// The Tasks page built in the real window offscreen: which parts show under which records, where
// its actions go, that planner text is never read as markup, and that the list makes only the
// lines it shows and shows each reused line's own task.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/drawn/theme.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/shown_window.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace tasks_page_view_test {

TaskListRow heading(const char* key, const char* title, int count) {
  TaskListRow row;
  row.key = QStringLiteral("group:") + QString::fromLatin1(key);
  row.heading = true;
  row.title = QString::fromUtf8(title);
  row.count = count;
  return row;
}

TaskListRow task_line(const QString& id, const QString& title, bool first, bool last) {
  TaskListRow row;
  row.key = QStringLiteral("task:") + id;
  row.task_id = id;
  row.title = title;
  row.kind = QStringLiteral("exam");
  row.class_name = QStringLiteral("Biology");
  row.meta = QStringLiteral("Exam · Biology");
  row.due_label = QStringLiteral("Due tomorrow");
  row.tone = QStringLiteral("accent");
  row.class_color = 2;
  row.first = first;
  row.last = last;
  return row;
}

class TasksPageView : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    list_.rows = RowModel::create<TaskListRow>(window_.get());
    list_.class_chips = RowModel::create<ChoiceRow>(window_.get());
    list_.kind_chips = RowModel::create<ChoiceRow>(window_.get());
    list_.class_chips->set_rows(
        std::vector<ChoiceRow>{{QString(), QStringLiteral("All classes")},
                               {QStringLiteral("c1"), QStringLiteral("Biology")}});
    list_.kind_chips->set_rows(
        std::vector<ChoiceRow>{{QString(), QStringLiteral("All types")},
                               {QStringLiteral("exam"), QStringLiteral("Exams")}});
    set_lines({heading("today", "Today", 2), task_line("t1", "Essay", true, false),
               task_line("t2", "Lab report", false, true)});
    window_->set_page(PageId::Tasks);
    settle();
  }

  void set_lines(const std::vector<TaskListRow>& lines) {
    list_.rows->set_rows(lines);
    int tasks = 0;
    for (const auto& line : lines) tasks += line.heading ? 0 : 1;
    list_.task_count = tasks;
    window_->set_task_list(list_);
  }
  void update(const std::function<void(TaskList&)>& change) {
    change(list_);
    window_->set_task_list(list_);
    settle();
  }

  QQuickItem* find(const char* name) const { return find_first(name); }
  int count_of(const char* name) const { return static_cast<int>(find_all(name).size()); }

  TaskList list_;
};

TEST_F(TasksPageView, EachPartShowsUnderItsCondition) {
  struct Case {
    const char* name;
    int active_filters;
    const char* tab;
    bool has_up_first;
    bool empty;
    bool bar;
    bool card;
    bool empty_state;
    bool add_in_empty_state;
  };
  const Case cases[] = {
      {"plain open list", 0, "open", true, false, false, true, false, false},
      {"done tab hides the card", 0, "done", true, false, false, false, false, false},
      {"all tab keeps the card", 0, "all", true, false, false, true, false, false},
      {"a filter shows the bar", 1, "open", false, false, true, true, false, false},
      {"nothing open offers Add task", 0, "open", false, true, false, true, true, true},
      {"nothing completed offers nothing", 0, "done", false, true, false, false, true, false},
      {"nothing matching offers nothing", 2, "open", false, true, true, true, true, false},
      {"a negative count is no filter", -1, "open", false, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TodayView today;
    today.has_up_first = c.has_up_first;
    today.up_first_id = QStringLiteral("t1");
    today.up_first_title = QStringLiteral("Essay");
    window_->set_today_view(today);
    if (c.empty) {
      set_lines({});
    } else {
      set_lines({heading("today", "Today", 1), task_line("t1", "Essay", true, true)});
    }
    update([&](TaskList& l) {
      l.active_filters = c.active_filters;
      l.tab = QString::fromLatin1(c.tab);
    });
    EXPECT_EQ(find("taskFilterBar") != nullptr, c.bar);
    EXPECT_EQ(find("filterCountBadge") != nullptr, c.bar);
    EXPECT_EQ(find("tasksUpFirstCard") != nullptr, c.card);
    // With nothing up first the card says so instead of showing a task.
    QQuickItem* caught_up = find("tasksCaughtUp");
    EXPECT_EQ(caught_up != nullptr && caught_up->isVisible(), c.card && !c.has_up_first);
    QQuickItem* item = find("tasksUpFirstItem");
    EXPECT_EQ(item != nullptr && item->isVisible(), c.card && c.has_up_first);
    EXPECT_EQ(find("tasksEmptyState") != nullptr, c.empty_state);
    QQuickItem* add = find("emptyAddTask");
    EXPECT_EQ(add != nullptr && add->isVisible(), c.add_in_empty_state);
  }
}

// The page's parts as they are drawn: the view-options button on the track, in the accent's soft
// wash while the panel is open; in a group's list card a hairline above every line but the first,
// the row's keyboard ring tighter than its corners, a ticked box's mark in the dark ink that reads
// on every class colour; in the grid, a due pill of no particular tone on the neutral track.
TEST_F(TasksPageView, ItsPartsAreDrawnAsTheyAre) {
  Theme* theme = window_->theme_global();
  QQuickItem* options = find("viewOptionsButton");
  ASSERT_NE(options, nullptr);
  const auto fill_of = [](QQuickItem* control) {
    for (QQuickItem* child : control->childItems()) {
      if (child->objectName() == u"pressableBody"_qs) return child->property("color").value<QColor>();
    }
    return QColor();
  };
  EXPECT_EQ(fill_of(options), theme->track());
  click(options);
  settle();
  EXPECT_EQ(fill_of(options), theme->accent_soft());
  click(options);
  settle();

  auto open = task_line("t1", "Essay", true, false);
  auto done = task_line("t2", "Lab report", false, true);
  done.done = true;
  done.position = 1;
  for (TaskListRow* line : {&open, &done}) line->tone = QStringLiteral("quiet");
  set_lines({heading("today", "Today", 2), open, done});
  settle();
  std::vector<QQuickItem*> rows = find_all("taskOpen", true);
  ASSERT_EQ(rows.size(), 2U);
  std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
    return a->mapToScene(QPointF(0, 0)).y() < b->mapToScene(QPointF(0, 0)).y();
  });
  // Each row's line: the fading group's parent.
  QQuickItem* first = rows[0]->parentItem()->parentItem();
  QQuickItem* second = rows[1]->parentItem()->parentItem();
  const auto inside = [](QQuickItem* root, const char* name) -> QQuickItem* {
    std::function<QQuickItem*(QQuickItem*)> look = [&](QQuickItem* item) -> QQuickItem* {
      if (item->objectName() == QLatin1String(name)) return item;
      for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = look(child)) return found;
      }
      return nullptr;
    };
    return look(root);
  };
  EXPECT_FALSE(inside(first, "taskDivider")->isVisible());
  EXPECT_TRUE(inside(second, "taskDivider")->isVisible());
  QQuickItem* row = rows[1];
  EXPECT_EQ(row->property("radius").toReal(), 18);
  EXPECT_EQ(row->property("ringRadius").toReal(), 12);
  QQuickItem* mark = inside(second, "taskCheckMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isVisible());
  EXPECT_EQ(mark->property("color").value<QColor>(), theme->charcoal());
  EXPECT_EQ(mark->width(), 15);

  update([](TaskList& l) { l.widgets = true; });
  std::vector<QQuickItem*> pills = find_all("taskCardPill");
  ASSERT_FALSE(pills.empty());
  for (QQuickItem* pill : pills) {
    EXPECT_EQ(pill->property("color").value<QColor>(), theme->track());
  }
}

// Colours by role, in both appearances: the group card's shadow; an exam's kind badge in the
// warning's pair and a quiz's in the information's; the grid's due pill by its tone, the accent's
// at its soft wash; the Clear button hovered in that same wash. A list line's texts start where
// the divider above it does.
TEST_F(TasksPageView, ItsColoursFollowTheirRoles) {
  Theme* theme = window_->theme_global();
  auto exam = task_line(QStringLiteral("t1"), QStringLiteral("Midterm"), true, false);
  auto quiz = task_line(QStringLiteral("t2"), QStringLiteral("Quiz 3"), false, false);
  quiz.kind = QStringLiteral("quiz");
  quiz.tone = QStringLiteral("danger");
  quiz.due_label = QStringLiteral("Overdue");
  quiz.position = 1;
  auto reading = task_line(QStringLiteral("t3"), QStringLiteral("Reading"), false, true);
  reading.kind = QStringLiteral("assignment");
  reading.tone = QStringLiteral("quiet");
  reading.due_label = QStringLiteral("In 1 week");
  reading.position = 2;
  set_lines({heading("today", "Today", 3), exam, quiz, reading});
  update([](TaskList& l) {
    l.active_filters = 1;
    l.filter_summary = QStringLiteral("3 of 5");
  });

  const auto text_of = [](QQuickItem* item) { return item->property("text").toString(); };
  const auto colour_of = [](QQuickItem* item, const char* property = "color") {
    return item->property(property).value<QColor>();
  };

  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    theme->set_dark(dark);
    update([](TaskList& l) { l.widgets = false; });

    const struct {
      const char* kind;
      QColor fill;
      QColor ink;
    } badges[] = {{"EXAM", theme->warn_soft(), theme->warn()},
                  {"QUIZ", theme->info_soft(), theme->info()}};
    std::vector<QQuickItem*> shown = find_all("taskKindBadge", true);
    ASSERT_EQ(shown.size(), 2U);
    for (const auto& badge : badges) {
      SCOPED_TRACE(badge.kind);
      const auto found = std::find_if(shown.begin(), shown.end(), [&](QQuickItem* item) {
        return text_of(shown_within(item, "taskKindLabel")) == QLatin1String(badge.kind);
      });
      ASSERT_NE(found, shown.end());
      EXPECT_EQ(colour_of(*found), badge.fill);
      EXPECT_EQ(colour_of(shown_within(*found, "taskKindLabel")), badge.ink);
    }

    QQuickItem* title = nullptr;
    for (QQuickItem* item : find_all("taskLineTitle", true)) {
      if (text_of(item) == u"Reading"_qs) title = item;
    }
    ASSERT_NE(title, nullptr);
    QQuickItem* divider = nullptr;
    for (QQuickItem* item : find_all("taskDivider", true)) {
      if (std::abs(item->mapToScene(QPointF(0, 0)).y() - title->mapToScene(QPointF(0, 0)).y()) < 72)
        divider = item;
    }
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->mapToScene(QPointF(0, 0)).x(), title->mapToScene(QPointF(0, 0)).x());
    // The group's card casts the glass cards' shadow, which dark mode leaves out.
    const std::vector<QQuickItem*> shades = find_all("taskCardShade", true);
    EXPECT_EQ(shades.size(), 3U);
    for (QQuickItem* shade : shades) {
      EXPECT_EQ(colour_of(shade), theme->hairline());
      EXPECT_EQ(colour_of(shade, "cardColor"), theme->glass());
      EXPECT_EQ(shade->property("blur").toReal(), 32);
    }

    QQuickItem* clear = find("clearFiltersButton");
    ASSERT_NE(clear, nullptr);
    QTest::mouseMove(quick(), clear->mapToScene(QPointF(clear->width() / 2, 16)).toPoint());
    settle();
    QQuickItem* body = shown_within(clear, "pressableBody");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(colour_of(body), theme->accent_soft());
    QTest::mouseMove(quick(), QPoint(4, 4));
    settle();
    EXPECT_EQ(colour_of(body).alpha(), 0);

    update([](TaskList& l) { l.widgets = true; });
    const struct {
      const char* due;
      QColor fill;
    } pills[] = {{"Due tomorrow", theme->accent_soft()},
                 {"Overdue", theme->danger_soft()},
                 {"In 1 week", theme->track()}};
    std::vector<QQuickItem*> made = find_all("taskCardPill", true);
    for (const auto& pill : pills) {
      SCOPED_TRACE(pill.due);
      const auto found = std::find_if(made.begin(), made.end(), [&](QQuickItem* item) {
        return !item->childItems().isEmpty() &&
               text_of(item->childItems().front()) == QLatin1String(pill.due);
      });
      ASSERT_NE(found, made.end());
      EXPECT_EQ(colour_of(*found), pill.fill);
    }
  }
  theme->set_dark(false);
}

TEST_F(TasksPageView, ClearAsksOnceForEveryFilterOff) {
  int clears = 0;
  std::vector<QString> choices;
  window_->on_clear_task_filters(window_.get(), [&] { ++clears; });
  window_->on_task_list_choice(window_.get(),
                               [&](const QString& key, const QString&) { choices.push_back(key); });
  update([](TaskList& l) {
    l.active_filters = 3;
    l.include_archived = false;
    l.filter_summary = QStringLiteral("0 of 2");
  });
  click(find("clearFiltersButton"));
  EXPECT_EQ(clears, 1);
  EXPECT_TRUE(choices.empty());
  // Space on the focused button clears once more; a letter does nothing.
  QTest::keyClick(quick(), Qt::Key_Space);
  QTest::keyClick(quick(), Qt::Key_X);
  EXPECT_EQ(clears, 2);
}

TEST_F(TasksPageView, HeaderButtonsAndThePanelsChoicesReachTheWindow) {
  std::vector<QString> entries;
  std::vector<std::pair<QString, QString>> choices;
  window_->on_open_new_entry(window_.get(), [&](const QString& key) { entries.push_back(key); });
  window_->on_task_list_choice(window_.get(), [&](const QString& key, const QString& value) {
    choices.emplace_back(key, value);
  });
  click(find("addTaskButton"));
  EXPECT_EQ(entries, std::vector<QString>{QStringLiteral("task:assignment")});

  // The panel's open state is the window's, both ways.
  EXPECT_EQ(find("viewOptionsPanel"), nullptr);
  click(find("viewOptionsButton"));
  EXPECT_NE(find("viewOptionsPanel"), nullptr);
  EXPECT_TRUE(window_->get_options_open());
  window_->set_options_open(false);
  settle();
  EXPECT_EQ(find("viewOptionsPanel"), nullptr);
  window_->set_options_open(true);
  settle();
  ASSERT_NE(find("viewOptionsPanel"), nullptr);

  // Leaving the page and coming back finds the panel open again.
  window_->set_page(PageId::Grades);
  settle();
  window_->set_page(PageId::Tasks);
  settle();
  EXPECT_NE(find("viewOptionsPanel"), nullptr);
}

TEST_F(TasksPageView, PlannerTextIsNeverReadAsMarkup) {
  const QString hostile = QStringLiteral("<img src=http://127.0.0.1:9/x.png><b>Essay</b>");
  TodayView today;
  today.has_up_first = true;
  today.up_first_id = QStringLiteral("t1");
  today.up_first_title = hostile;
  today.up_first_class = hostile;
  window_->set_today_view(today);
  TaskListRow line = task_line(QStringLiteral("t1"), hostile, true, true);
  line.meta = hostile;
  line.class_name = hostile;
  line.due_label = hostile;
  window_->set_options_open(true);
  for (const bool widgets : {false, true}) {
    SCOPED_TRACE(widgets ? "widgets" : "list");
    set_lines({heading("today", "<i>Today</i>", 1), line});
    update([&](TaskList& l) {
      l.widgets = widgets;
      l.active_filters = 1;
      l.filter_summary = hostile;
    });
    const int shown = markup_looking_texts();
    // Title, meta or class, due label, heading, summary, and the UP FIRST card's title and class.
    EXPECT_GE(shown, 6);
  }
}

TEST_F(TasksPageView, OnlyTheLinesOnScreenAreMade) {
  std::vector<TaskListRow> lines{heading("later", "Later", 3000)};
  for (int i = 0; i < 3000; ++i) {
    lines.push_back(
        task_line(QString::number(i), QStringLiteral("Task %1").arg(i), i == 0, i == 2999));
  }
  for (const bool widgets : {false, true}) {
    SCOPED_TRACE(widgets ? "widgets" : "list");
    if (widgets) {
      for (int i = 1; i < static_cast<int>(lines.size()); ++i)
        lines[static_cast<std::size_t>(i)].position = i - 1;
    }
    set_lines(lines);
    update([&](TaskList& l) { l.widgets = widgets; });
    const int made = count_of("taskRow");
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 200);
  }
}

// The list reuses its lines as it scrolls: each line shown reads its own task, and once the list
// rests the lines put aside are gone and those left stand in list order, as Tab goes.
// The items a screen reader is told of, from the window down.
std::vector<QQuickItem*> listed_items(QQuickWindow* window) {
  std::vector<QQuickItem*> out;
  for (QAccessibleInterface* element : testing::listed_elements(window)) {
    if (auto* item = qobject_cast<QQuickItem*>(element->object())) out.push_back(item);
  }
  return out;
}

TEST_F(TasksPageView, ReusedLinesShowTheirOwnTaskAndRestInOrder) {
  const testing::ScreenReaderListening listening;
  std::vector<TaskListRow> lines{heading("later", "Later", 400)};
  for (int i = 0; i < 400; ++i) {
    lines.push_back(
        task_line(QString::number(i), QStringLiteral("Task %1").arg(i), i == 0, i == 399));
  }
  set_lines(lines);
  settle();
  QQuickItem* view = find("taskLines");
  ASSERT_NE(view, nullptr);
  // The list's lines (the line inside each shares the object name, without a heading flag).
  const auto list_lines = [&](bool visible_only) {
    std::vector<QQuickItem*> out;
    for (QQuickItem* item : find_all("taskRow", visible_only)) {
      if (item->property("heading").isValid()) out.push_back(item);
    }
    return out;
  };
  // A line kept for reuse is listed to no screen reader, nor is anything in it.
  const auto expect_kept_unlisted = [&] {
    for (QQuickItem* item : listed_items(quick())) {
      for (QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
        if (up->objectName() == QStringLiteral("taskRow") && up->property("heading").isValid()) {
          EXPECT_TRUE(up->isVisible()) << "line " << up->property("index").toInt();
          break;
        }
      }
    }
  };
  const auto expect_own_tasks = [&] {
    for (QQuickItem* line : list_lines(true)) {
      const int index = line->property("index").toInt();
      if (index == 0) continue;
      const QString title = QStringLiteral("Task %1").arg(index - 1);
      const auto texts = shown_texts(line);
      EXPECT_NE(std::ranges::find(texts, title), texts.end()) << title.toStdString();
    }
  };
  // Down a long way, then partly back up, a wheel step at a time.
  for (const qreal step : {250.0, -250.0}) {
    for (int i = 0; i < (step > 0 ? 40 : 15); ++i) {
      view->setProperty("contentY", view->property("contentY").toReal() + step);
      settle();
      expect_own_tasks();
      expect_kept_unlisted();
    }
  }
  // The list rests: its let-go timer, restarted by each step, has fired.
  ASSERT_TRUE(timer_done(QStringLiteral("taskLinesLetGo")));
  EXPECT_EQ(list_lines(false).size(), list_lines(true).size());
  std::vector<int> order;
  for (QQuickItem* child : view->property("contentItem").value<QQuickItem*>()->childItems()) {
    if (child->property("heading").isValid()) order.push_back(child->property("index").toInt());
  }
  EXPECT_TRUE(std::ranges::is_sorted(order));
  expect_own_tasks();
}

// A tick takes its task off the list it shows (open work, or completed work to reopen). Once
// the task has left, the keyboard is on the Open of the task in its place, or of the one before
// after the last, never on a tick, where one more key press would act on a task the student
// never chose.
TEST_F(TasksPageView, OneKeyAfterATickActsOnNoOtherTask) {
  // Tall enough that a grid line below the UP FIRST card still shows.
  resize(1360, 1200);
  QStringList acted;
  window_->on_complete_task_soon(window_.get(), [&](const QString& id) { acted << id; });
  window_->on_toggle_task_done(window_.get(), [&](const QString& id) { acted << id; });
  const struct {
    const char* name;
    bool widgets;
    bool done;
    // The tasks listed; none: one more than a grid line holds.
    std::vector<const char*> tasks;
    const char* ticked;
    const char* lands_on;
  } cases[] = {
      {"a line", false, false, {"t1", "t2", "t3"}, "t2", "t3"},
      {"the last line", false, false, {"t1", "t2", "t3"}, "t3", "t2"},
      {"a card", true, false, {"t1", "t2", "t3"}, "t2", "t3"},
      {"the last card", true, false, {"t1", "t2", "t3"}, "t3", "t2"},
      // Below a card of the same column, which holds the like of its tick: the card before it.
      {"the last card, on a grid line of its own", true, false, {}, nullptr, nullptr},
      {"a completed task reopened", false, true, {"t1", "t2", "t3"}, "t2", "t3"},
      {"the last completed card reopened", true, true, {"t1", "t2", "t3"}, "t3", "t2"},
  };
  // The task a control of the list stands for.
  const auto task_of = [](QQuickItem* item) {
    for (; item != nullptr; item = item->parentItem()) {
      const QVariant record = item->property("record");
      if (record.isValid()) return record.value<TaskListRow>().task_id;
    }
    return QString();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    acted.clear();
    const auto lines = [&](const QStringList& ids) {
      std::vector<TaskListRow> out{heading("today", "Today", static_cast<int>(ids.size()))};
      for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString& id = ids[i];
        out.push_back(task_line(id, QStringLiteral("Task ") + id, i == 0, i + 1 == ids.size()));
        out.back().done = c.done;
      }
      return out;
    };
    update([&](TaskList& list) {
      list.widgets = c.widgets;
      list.tab = QString::fromLatin1(c.done ? "done" : "open");
    });
    QStringList tasks;
    for (const char* id : c.tasks) tasks << QString::fromLatin1(id);
    QString ticked = QString::fromLatin1(c.ticked);
    QString lands_on = QString::fromLatin1(c.lands_on);
    if (tasks.isEmpty()) {
      set_lines(lines({QStringLiteral("t1")}));
      settle();
      QQuickItem* line = find("taskRow");
      ASSERT_NE(line, nullptr);
      const int columns = line->property("columns").toInt();
      ASSERT_GE(columns, 2);
      for (int i = 1; i <= columns + 1; ++i) tasks << QStringLiteral("t%1").arg(i);
      ticked = tasks.last();
      lands_on = tasks[columns - 1];
    }
    set_lines(lines(tasks));
    settle();
    QQuickItem* tick = nullptr;
    for (QQuickItem* item : find_all("taskTick", true)) {
      if (task_of(item) == ticked) tick = item;
    }
    ASSERT_NE(tick, nullptr);
    tick->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(quick(), Qt::Key_Space);
    EXPECT_EQ(acted, QStringList{ticked});
    tasks.removeAll(ticked);
    set_lines(lines(tasks));
    settle();
    QQuickItem* focused = quick()->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), "taskOpen");
    EXPECT_EQ(task_of(focused), lands_on);
    EXPECT_TRUE(focused->property("keyboardFocused").toBool()) << "its ring shows";
    QTest::keyClick(quick(), Qt::Key_Space);
    EXPECT_EQ(acted, QStringList{ticked});
  }
}

// While a ticked task waits to be stored done, a screen reader reads its tick as it is drawn:
// ticked, still named "Mark done: …". As the completion lets go of it, the tick reads ticked
// until the window has drawn the change: by then a row whose task was stored done has gone,
// never read unticked as it leaves, and one whose completion failed reads unticked.
TEST_F(TasksPageView, ATickIsReadAsDrawnWhileItsTaskIsCompleting) {
  const struct {
    const char* name;
    bool widgets;
    bool stored;  // the task was stored done and leaves the list
  } cases[] = {{"a line", false, true},
               {"a card", true, true},
               {"a line whose completion failed", false, false},
               {"a card whose completion failed", true, false}};
  const auto lines = [](const QStringList& ids) {
    std::vector<TaskListRow> out{heading("today", "Today", static_cast<int>(ids.size()))};
    for (qsizetype i = 0; i < ids.size(); ++i) {
      out.push_back(task_line(ids[i], QStringLiteral("Task ") + ids[i], i == 0, i + 1 == ids.size()));
    }
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    update([&](TaskList& list) { list.widgets = c.widgets; });
    set_lines(lines({"t1", "t2", "t3"}));
    settle();
    QQuickItem* tick = nullptr;
    for (QQuickItem* item : find_all("taskTick", true)) {
      if (item->property("title").toString() == QStringLiteral("Task t2")) tick = item;
    }
    ASSERT_NE(tick, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tick);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->state().checked);
    tick->forceActiveFocus(Qt::TabFocusReason);

    window_->set_completing_task_id(QStringLiteral("t2"));
    settle();
    EXPECT_TRUE(face->state().checked);
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Mark done: Task t2");

    // As the completion ends: the completing id let go, then the list rebuilt.
    const QPointer<QQuickItem> watched(tick);
    window_->set_completing_task_id(QString());
    if (c.stored) set_lines(lines({"t1", "t3"}));
    EXPECT_TRUE(face->state().checked) << "read unticked before the window shows it";
    settle();
    if (c.stored) {
      EXPECT_TRUE(watched.isNull() || !watched->isVisible());
    } else {
      ASSERT_FALSE(watched.isNull());
      EXPECT_FALSE(face->state().checked);
      EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Mark done: Task t2");
    }
  }
}

TEST_F(TasksPageView, ShowAndGroupingStartTheListAtItsTop) {
  const auto many = [](const char* prefix, int count) {
    std::vector<TaskListRow> lines{heading(prefix, "Later", count)};
    for (int i = 0; i < count; ++i) {
      const QString id = QString::fromLatin1(prefix) + QString::number(i);
      lines.push_back(task_line(id, QStringLiteral("Task ") + id, i == 0, i == count - 1));
    }
    return lines;
  };
  TodayView today;
  today.has_up_first = true;
  today.up_first_id = QStringLiteral("o0");
  today.up_first_title = QStringLiteral("Task o0");
  window_->set_today_view(today);
  set_lines(many("o", 300));
  settle();
  QQuickItem* view = find("taskLines");
  ASSERT_NE(view, nullptr);
  QQuickItem* page = view->parentItem();
  // How far the list is scrolled from its top (a list view's origin moves as it learns the
  // heights of lines, so the offset is measured from the origin).
  const auto scrolled = [&] {
    return view->property("contentY").toReal() - view->property("originY").toReal();
  };
  ASSERT_EQ(scrolled(), 0);

  const struct {
    const char* name;
    const char* tab;
    bool by_class;
    const char* prefix;
    int count;
  } steps[] = {{"open to completed", "done", false, "d", 40},
               {"completed to open", "open", false, "o", 300},
               {"grouped by class", "open", true, "c", 300},
               {"grouped by due date", "open", false, "o", 300}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // The student has scrolled well down the list.
    view->setProperty("contentY", view->property("contentY").toReal() + 900);
    page->setProperty("scrolledByUser", true);
    settle();
    const qreal before = scrolled();
    ASSERT_GT(before, 100);
    list_.tab = QString::fromLatin1(step.tab);
    list_.by_class = step.by_class;
    set_lines(many(step.prefix, step.count));
    settle();
    EXPECT_EQ(scrolled(), 0) << "scrolled " << before << " before";
  }
}

// Opening and closing View options on a list the student has scrolled: a header in view stays
// where it was, so the button and every row of the panel stay on screen; a header scrolled
// away leaves the lines where they are.
TEST_F(TasksPageView, ViewOptionsOpenWhereTheHeaderIs) {
  std::vector<TaskListRow> lines{heading("later", "Later", 200)};
  for (int i = 0; i < 200; ++i) {
    const QString id = QStringLiteral("t") + QString::number(i);
    lines.push_back(task_line(id, QStringLiteral("Task ") + id, i == 0, i == 199));
  }
  set_lines(lines);
  settle();
  QQuickItem* view = find("taskLines");
  ASSERT_NE(view, nullptr);
  QQuickItem* page = view->parentItem();
  const auto scroll_to = [&](qreal from_top) {
    view->setProperty("contentY", view->property("originY").toReal() + from_top);
    page->setProperty("scrolledByUser", true);
    settle();
  };
  const auto button_y = [&] {
    QQuickItem* button = find("viewOptionsButton");
    return button->mapToItem(view, QPointF(0, 0)).y();
  };
  const struct {
    const char* name;
    qreal scrolled;  // how far down the student left the list, after going further first
  } cases[] = {{"back at the top", 0}, {"a little way down", 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scroll_to(2000);
    scroll_to(c.scrolled);
    const qreal before = button_y();
    ASSERT_NEAR(before, 48 - c.scrolled, 0.5);
    for (const bool open : {true, false}) {
      SCOPED_TRACE(open ? "opened" : "closed");
      click(find("viewOptionsButton"));
      settle();
      EXPECT_NEAR(button_y(), before, 0.5);
      if (!open) continue;
      QQuickItem* panel = find("viewOptionsPanel");
      ASSERT_NE(panel, nullptr);
      const QRectF at = panel->mapRectToItem(view, QRectF(0, 0, panel->width(), panel->height()));
      EXPECT_GE(at.top(), 0);
      EXPECT_LE(at.bottom(), view->height()) << "the panel's rows all show";
    }
  }

  // Well down the list, the lines stay put when the header changes out of sight.
  scroll_to(3000);
  QQuickItem* top_line = nullptr;
  for (QQuickItem* item : view->property("contentItem").value<QQuickItem*>()->childItems()) {
    if (!item->isVisible() || item->property("index").toInt() < 1) continue;
    const qreal y = item->mapToItem(view, QPointF(0, 0)).y();
    if (y >= 0 && (top_line == nullptr || y < top_line->mapToItem(view, QPointF(0, 0)).y()))
      top_line = item;
  }
  ASSERT_NE(top_line, nullptr);
  const qreal line_y = top_line->mapToItem(view, QPointF(0, 0)).y();
  window_->set_options_open(false);
  settle();
  window_->set_options_open(true);
  settle();
  EXPECT_NEAR(top_line->mapToItem(view, QPointF(0, 0)).y(), line_y, 0.5);
}

}  // namespace tasks_page_view_test
}  // namespace quillmark::app
