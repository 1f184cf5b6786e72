// A builder runs only after a change it is registered to read, so one that shows a kind of
// record without reading it goes stale: its page shows the planner as it was when something
// else last rebuilt it. Each builder is run alone on two planners that differ in one kind of
// record; wherever what it builds differs, it must read that kind.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/features/shell/sample_planner.hpp"
#include "app/window_snapshot.hpp"
#include "domain/core/calendar.hpp"

namespace quillmark::app::testing {
namespace builder_reads_test {

// Names whose values differ between two snapshots, in sorted order. Names are gathered from both
// maps first, so one that appears or vanishes counts as a difference too: {a: 1, b: 2} against {b:
// 3, c: 4} gives a, b and c.
std::vector<std::string> differences(const std::map<std::string, QVariant>& before,
                                     const std::map<std::string, QVariant>& after) {
  std::set<std::string> names;
  for (const auto& [name, value] : before) names.insert(name);
  for (const auto& [name, value] : after) names.insert(name);
  std::vector<std::string> out;
  for (const std::string& name : names) {
    const auto a = before.find(name);
    const auto b = after.find(name);
    if (a == before.end() || b == after.end() || a->second != b->second) out.push_back(name);
  }
  return out;
}

// One kind of record and a way to change it. The change must write no other kind: a builder that
// showed the second kind would be blamed for not reading this one.
struct Kind {
  const char* name;
  // The bit a builder's reads must touch if the change alters what that builder makes.
  Changed flag;
  // Changes records of this kind alone in the stored planner, as another device's sync would.
  std::function<void(storage::Database&, domain::Instant now, domain::Date today)> change;
};

// A failed ASSERT returns from this helper alone, so the caller carries on to its next line. The
// test therefore wraps fill() and each change in ASSERT_NO_FATAL_FAILURE, which stops it there.
template <class T>
void written(const T& result) {
  ASSERT_TRUE(result.has_value()) << result.error().message();
}

class BuilderReads : public AppFixture {
 protected:
  // The sample term, with a note, a grade and a study session beside its classes and tasks,
  // each with one row deleted, so that every page and the trash have rows of every kind.
  void fill() {
    auto state = cell->borrow_mut();
    auto& store = state->store;
    const auto classes = sample_classes("reads");
    const auto tasks = sample_tasks(clock_today(), "reads");
    // The stamps run forward: saved at 5000 before now, deleted at 4000 before, studied at 3000
    // before, and then changed by the test at now. No deletion is stamped earlier than the record
    // it deletes.
    written(store.import(classes, tasks, clock_now() - 5000));
    written(store.tasks().soft_delete(tasks.back().id, clock_now() - 4000));
    written(store.classes().soft_delete(classes.back().id, clock_now() - 4000));
    // Both ids serve for a note and for a grade. "gone" is deleted below, and "kept" stays live so
    // that the notes and grades changes have a record to delete.
    for (const char* id : {"kept", "gone"}) {
      auto n = note(id, id, "- cells divide", clock_now() - 5000);
      n.class_id = classes.front().id;
      written(store.notes().save(n));
      domain::GradeItem g;
      g.id = id;
      g.class_id = classes.front().id;
      g.title = std::string("Quiz ") + id;
      g.score = 8;
      g.max = 10;
      g.date = "2026-03-02";
      written(store.grades().save(g, clock_now() - 5000));
    }
    written(store.notes().soft_delete("gone", clock_now() - 4000));
    written(store.grades().soft_delete("gone", clock_now() - 4000));
    domain::StudySession session;
    session.id = "s1";
    session.task_id = tasks.front().id;
    session.class_id = classes.front().id;
    session.minutes = 25;
    session.completed_at = clock_now() - 3000;
    written(store.study_sessions().add(session));
    // Read, altered and saved whole, so the fields not named here keep their stored values.
    auto profile = store.profile().get();
    ASSERT_TRUE(profile.has_value());
    profile->username = "Sam";
    // The term spans today, from 30 days back to 60 ahead; the profile change moves both ends but
    // keeps today inside.
    profile->term_start = domain::add_days(clock_today(), -30);
    profile->term_end = domain::add_days(clock_today(), 60);
    written(store.profile().save(*profile, clock_now() - 5000));
    // The writes above went to the store; the planner in memory has them once it is reloaded.
    ASSERT_TRUE(reload_all(*state).has_value());
  }
};

TEST_F(BuilderReads, EveryBuilderReadsEachKindOfRecordItShows) {
  const Kind kinds[] = {
      {"tasks", Changed::Tasks,
       [](storage::Database& store, domain::Instant now, domain::Date today) {
         // A copy of the planner as stored before this change, so the writes below do not alter
         // the lists being indexed.
         const auto all = *store.load_all();
         auto first = all.tasks.front();
         first.title = "Lab 4: loops, final";
         // Flipped instead of set, so the record differs whichever way the sample left it.
         first.done = !first.done;
         written(store.tasks().save(first, now));
         // A second task, so that the edit above and this deletion both remain to be seen.
         written(store.tasks().soft_delete(all.tasks.at(1).id, now));
         auto due = task("new", "Problem set 8");
         due.class_id = all.classes.front().id;
         // Due today and in a class, so that views by date and by class both have a new row to
         // show.
         due.due = today;
         written(store.tasks().save(due, now));
       }},
      {"classes", Changed::Classes,
       [](storage::Database& store, domain::Instant now, domain::Date) {
         const auto all = *store.load_all();
         auto first = all.classes.front();
         first.name = "Cell Biology, renamed";
         // All seven day numbers, so the class meets whatever weekday the test runs on.
         first.days = {0, 1, 2, 3, 4, 5, 6};
         written(store.classes().save(first, now));
         written(store.classes().soft_delete(all.classes.at(1).id, now));
       }},
      {"notes", Changed::Notes,
       [](storage::Database& store, domain::Instant now, domain::Date) {
         const auto all = *store.load_all();
         auto n = note("new", "Lecture 9", "- mitosis", now);
         n.class_id = all.classes.front().id;
         written(store.notes().save(n));
         written(store.notes().soft_delete("kept", now));
       }},
      {"grades", Changed::Grades,
       [](storage::Database& store, domain::Instant now, domain::Date) {
         const auto all = *store.load_all();
         domain::GradeItem g;
         g.id = "new";
         // The quizzes of fill() belong to the first class, so this grade goes to another one.
         // at() needs three classes loaded and throws if there are fewer.
         g.class_id = all.classes.at(2).id;
         g.title = "Midterm";
         g.score = 41;
         g.max = 50;
         g.date = "2026-03-09";
         written(store.grades().save(g, now));
         written(store.grades().soft_delete("kept", now));
       }},
      {"study sessions", Changed::Study,
       [](storage::Database& store, domain::Instant now, domain::Date) {
         const auto all = *store.load_all();
         // One session for each task, so a page that shows study time for just some tasks still
         // has a figure to change. The prefix keeps the ids unique and apart from the "s1" of
         // fill().
         for (const auto& t : all.tasks) {
           domain::StudySession s;
           s.id = "new-" + t.id;
           s.task_id = t.id;
           s.class_id = t.class_id;
           s.minutes = 50;
           s.completed_at = now;
           written(store.study_sessions().add(s));
         }
       }},
      {"profile", Changed::Profile,
       [](storage::Database& store, domain::Instant now, domain::Date today) {
         auto profile = *store.profile().get();
         profile.username = "Alex";
         profile.attention_days = 7;
         profile.term_start = domain::add_days(today, -3);
         profile.term_end = domain::add_days(today, 20);
         // Day 10 falls inside the new term, which runs from 3 days back to 20 ahead.
         profile.finals_date = domain::add_days(today, 10);
         written(store.profile().save(profile, now));
       }},
  };
  const PageId pages[] = {PageId::Today,    PageId::Notes, PageId::Tasks,
                          PageId::Grades,   PageId::Settings, PageId::About,
                          PageId::RecentlyDeleted, PageId::Week};
  // Six kinds on eight pages make 48 rounds. The page is varied because what a builder makes may
  // depend on the page shown.
  for (const Kind& kind : kinds) {
    for (const PageId page : pages) {
      SCOPED_TRACE(std::string(kind.name) + " on page " + std::to_string(static_cast<int>(page)));
      // State and window are made anew each round, so no earlier change is still in the store or
      // on the window.
      cell = make_state();
      window = std::make_unique<MainWindow>();
      ASSERT_NO_FATAL_FAILURE(fill());
      // Borrowed after fill() has returned, because fill() takes a mutable borrow of the same cell
      // for itself.
      auto state = cell->borrow_mut();
      state->page = page;
      // Everything is built from the unchanged planner first. Without this, a builder's first run
      // would differ merely by filling an empty window.
      show_everything(*window, *state);
      ASSERT_NO_FATAL_FAILURE(kind.change(state->store, clock_now(), clock_today()));
      // Brings the change into the planner without running a builder, so the window still shows
      // the old records when the snapshot below is taken.
      ASSERT_TRUE(reload_all(*state).has_value());
      auto before = window_shown(*window);
      // Builders are called directly, past the choice by what they read, so one that lacks the
      // flag still runs and shows what it would have missed.
      for (const ViewBuilders::Builder& builder : view_builders(*state).all()) {
        builder.build(*window, *state);
        const auto after = window_shown(*window);
        const auto changed = differences(before, after);
        // A difference is no failure in itself, only one made by a builder that does not read this
        // kind. A builder that reads the kind and changes nothing passes as well.
        if (!changed.empty() && !touches(builder.reads, kind.flag)) {
          ADD_FAILURE() << "the builder \"" << builder.name << "\" shows the " << kind.name
                        << " (" << changed.front() << " and " << changed.size() - 1
                        << " more differ) but does not read them";
        }
        // The next builder is compared with the window as this one left it, so each difference is
        // put down to the builder that made it.
        before = after;
      }
    }
  }
}

}  // namespace builder_reads_test
}  // namespace quillmark::app::testing
