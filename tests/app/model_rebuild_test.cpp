// Rebuilding every model of the window after a reload: what did not change announces nothing,
// and a change announces only the rows it touched.

#include <QMetaProperty>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/after_change.hpp"
#include "app/app_fixture.hpp"
#include "app/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/tasks/tasks_records.hpp"
#include "app/features/today/today_models.hpp"
#include "app/features/today/today_records.hpp"
#include "app/window/row_model.hpp"
#include "domain/core/calendar.hpp"

namespace quillmark::app::testing {
namespace {

constexpr Changed kEverything =
    Changed::Tasks | Changed::Classes | Changed::Notes | Changed::Profile | Changed::Settings;

// Counts every announcement of every list model the window owns.
struct ModelSpies {
  explicit ModelSpies(MainWindow& window) {
    for (RowModel* model : window.findChildren<RowModel*>()) {
      const auto count = [this, model](const char* what) {
        return [this, model, what] { ++counts[model][what]; };
      };
      QObject::connect(model, &QAbstractItemModel::dataChanged, count("changed"));
      QObject::connect(model, &QAbstractItemModel::rowsInserted, count("inserted"));
      QObject::connect(model, &QAbstractItemModel::rowsRemoved, count("removed"));
      QObject::connect(model, &QAbstractItemModel::modelReset, count("reset"));
      QObject::connect(model, &QAbstractItemModel::layoutChanged, count("layout"));
    }
  }
  int total(const char* what) const {
    int n = 0;
    for (const auto& [model, kinds] : counts) {
      if (auto it = kinds.find(what); it != kinds.end()) n += it->second;
    }
    return n;
  }
  std::map<RowModel*, std::map<std::string, int>> counts;
};

// Every property of the window and of its singletons, as read now. A property's setter announces
// a change exactly when the new value differs, so two equal snapshots mean nothing was announced.
std::map<std::string, QVariant> snapshot(const MainWindow& window) {
  std::map<std::string, QVariant> out;
  for (const CallbackHost* host : window.callback_hosts()) {
    const QMetaObject* meta = host->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
      const QMetaProperty p = meta->property(i);
      out[std::string(meta->className()) + "." + p.name()] = p.read(host);
    }
  }
  return out;
}

domain::ClassItem weekly(const char* id, const char* name, bool archived = false) {
  domain::ClassItem c;
  c.id = id;
  c.name = name;
  c.days = {0, 1, 2, 3, 4, 5, 6};
  c.start = 9 * 60;
  c.end = 10 * 60;
  c.archived = archived;
  return c;
}

class ModelRebuild : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    auto deleted_class = weekly("gone", "Geology");
    deleted_class.deleted_at = now_ms() - 1000;
    auto deleted_task = task("old", "Old reading");
    deleted_task.deleted_at = now_ms() - 1000;
    auto done = task("done", "Done essay");
    done.done = true;
    auto due = task("due", "Lab report");
    due.class_id = "bio";
    due.due = local_today();
    auto deleted_note = note("n2", "Scrap", "text");
    deleted_note.deleted_at = now_ms() - 1000;
    seed({weekly("bio", "Biology"), weekly("art", "Art"), weekly("old-term", "History", true),
          deleted_class},
         {due, done, deleted_task, task("inbox", "Call advisor")},
         {note("n1", "Lecture", "body"), deleted_note});
  }
  // Runs `body` until it ran within one minute of the clock, so that no text that follows the
  // time of day changes between the two builds it compares.
  template <class Body>
  void within_one_minute(Body body) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const auto before = local_now();
      body();
      const auto after = local_now();
      if (before.date == after.date &&
          domain::minute_of_day(before.time) == domain::minute_of_day(after.time)) {
        return;
      }
    }
    FAIL() << "the clock kept crossing minutes";
  }
};

TEST_F(ModelRebuild, AnIdenticalRebuildOfEveryModelAnnouncesNothing) {
  within_one_minute([&] {
    auto state = cell->borrow_mut();
    after_change(*window, *state, kEverything);
    const auto before = snapshot(*window);
    ASSERT_FALSE(window->findChildren<RowModel*>().empty());
    ModelSpies spies(*window);
    // A change that stored nothing, then the 30-second refresh.
    after_change(*window, *state, kEverything);
    build_today_models(*window, *state);
    for (const char* what : {"changed", "inserted", "removed", "reset", "layout"}) {
      EXPECT_EQ(spies.total(what), 0) << what;
    }
    const auto after = snapshot(*window);
    for (const auto& [name, value] : before) EXPECT_EQ(after.at(name), value) << name;
  });
}

TEST_F(ModelRebuild, OneEditedTaskChangesRowsInPlaceAndResetsNothing) {
  within_one_minute([&] {
    auto state = cell->borrow_mut();
    after_change(*window, *state, kEverything);
    ModelSpies spies(*window);
    auto edited = state->planner.tasks.front();
    edited.title = "Lab report, final";
    ASSERT_TRUE(state->store.tasks().save(edited, now_ms()).has_value());
    after_change(*window, *state, Changed::Tasks);
    EXPECT_GT(spies.total("changed"), 0);
    EXPECT_EQ(spies.total("inserted") + spies.total("removed"), 0);
    EXPECT_EQ(spies.total("reset") + spies.total("layout"), 0);
    // The Tasks page, which skips rebuilding while nothing it shows changed, shows the edit.
    QStringList titles;
    RowModel* rows = window->get_task_list().rows;
    for (int r = 0; r < rows->rowCount(); ++r) {
      const auto row = rows->row<TaskListRow>(r);
      if (!row.heading) titles << row.title;
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Lab report, final")))
        << titles.join(", ").toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("Lab report")));
  });
}

TEST_F(ModelRebuild, AnotherConnectionsCommitIsReadAtTheNextReload) {
  auto state = cell->borrow_mut();
  after_change(*window, *state, kEverything);
  // The sync worker writes through a connection of its own.
  auto other = storage::Database::open(state->store.path());
  ASSERT_TRUE(other.has_value());
  ASSERT_TRUE(other->tasks().save(task("synced", "From the phone"), now_ms()).has_value());
  after_change(*window, *state, Changed::Tasks);
  const auto& tasks = state->planner.tasks;
  EXPECT_TRUE(std::any_of(tasks.begin(), tasks.end(),
                          [](const domain::TaskItem& t) { return t.title == "From the phone"; }));
}

TEST_F(ModelRebuild, ClassChoicesAreTheLiveClassesAndANewClassIsAppended) {
  auto state = cell->borrow_mut();
  after_change(*window, *state, kEverything);
  RowModel* choices = window->get_today_view().class_choices;
  ASSERT_NE(choices, nullptr);
  // Archived and deleted classes are not offered; the stored order (by name) is kept.
  std::vector<std::pair<QString, QString>> shown;
  for (int i = 0; i < choices->rowCount(); ++i) {
    const auto row = choices->row<ClassChoiceEntry>(i);
    shown.emplace_back(row.class_id, row.name);
  }
  EXPECT_EQ(shown, (std::vector<std::pair<QString, QString>>{{"art", "Art"}, {"bio", "Biology"}}));
  EXPECT_EQ(choices->row<ClassChoiceEntry>(0).colour, static_cast<int>(weekly("x", "X").color));

  ModelSpies spies(*window);
  ASSERT_TRUE(state->store.classes().save(weekly("zoo", "Zoology"), now_ms()).has_value());
  after_change(*window, *state, Changed::Classes);
  EXPECT_EQ(window->get_today_view().class_choices, choices);
  ASSERT_EQ(choices->rowCount(), 3);
  EXPECT_EQ(choices->row<ClassChoiceEntry>(2).name, QStringLiteral("Zoology"));
  EXPECT_EQ(spies.counts[choices]["inserted"], 1);
  EXPECT_EQ(spies.counts[choices]["changed"] + spies.counts[choices]["removed"], 0);
}

}  // namespace
}  // namespace quillmark::app::testing
