// No live record is lost or hidden through its class: each way a task, note or grade is made
// live under a class deleted elsewhere leaves it where the window shows it (in its class, live
// again, or in the Inbox), and the start-up purge 31 days on keeps it there. A class's purge takes
// only what went with it.
#include <functional>

#include "domain/documents/collection_documents.hpp"
#include "storage_test_support.hpp"

namespace class_holding_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;
using quillmark::domain::Json;

constexpr Instant kDay = 86'400'000;
constexpr Instant kNow = 1'800'000'000'000;
constexpr Instant kLongAgo = kNow - 40 * kDay;  // a stamp the next start-up's purge would take

enum class Kind { Task, Note, Grade };

const char* table_of(Kind kind) {
  switch (kind) {
    case Kind::Task: return "tasks";
    case Kind::Note: return "notes";
    case Kind::Grade: return "grades";
  }
  return "";
}

const char* name_of(Kind kind) {
  switch (kind) {
    case Kind::Task: return "task";
    case Kind::Note: return "note";
    case Kind::Grade: return "grade";
  }
  return "";
}

struct HoldingFixture : DatabaseFixture {
  // The record "r" of `kind` under the class "c".
  static TaskItem task() { return make_task("r", "c", "Lab report"); }
  static Note note() { return make_note("r", "c", kNow - kDay); }
  static GradeItem grade() { return make_grade("r", "c"); }

  void save_live(Kind kind) {
    switch (kind) {
      case Kind::Task: ASSERT_OK(db.tasks().save(task(), kNow - kDay)); break;
      case Kind::Note: ASSERT_OK(db.notes().save(note())); break;
      case Kind::Grade: ASSERT_OK(db.grades().save(grade(), kNow - kDay)); break;
    }
  }

  // Another writer deletes the class with its records, one stamp.
  void delete_class_elsewhere(Instant stamp) {
    const std::string at = std::to_string(stamp);
    raw.exec("UPDATE classes SET deleted_at = " + at +
             " WHERE id = 'c';"
             "UPDATE tasks SET deleted_at = " +
             at +
             " WHERE class_id = 'c';"
             "UPDATE notes SET deleted_at = " +
             at +
             " WHERE class_id = 'c';"
             "UPDATE grades SET deleted_at = " +
             at + " WHERE class_id = 'c';");
  }

  // A form saves its edit of the record as it was opened, live.
  Result<void> save_form(Kind kind, Instant at) {
    switch (kind) {
      case Kind::Task: {
        auto after = task();
        after.title = "Lab report, final";
        auto saved = db.tasks().save_edit({task(), after}, at);
        if (!saved) return std::unexpected(saved.error());
        return {};
      }
      case Kind::Note: {
        auto after = note();
        after.body = "typed on";
        after.updated_at = at;
        auto saved = db.notes().save_edit({note(), after});
        if (!saved) return std::unexpected(saved.error());
        return {};
      }
      case Kind::Grade: {
        auto after = grade();
        after.title = "Quiz 2";
        auto saved = db.grades().save_edit({grade(), after}, at);
        if (!saved) return std::unexpected(saved.error());
        return {};
      }
    }
    return {};
  }

  // Runs `act` on the store of `kind`.
  template <class Act>
  Result<void> in_store_of(Kind kind, Act act) {
    switch (kind) {
      case Kind::Task: return act(db.tasks());
      case Kind::Note: return act(db.notes());
      case Kind::Grade: return act(db.grades());
    }
    return {};
  }
  Result<void> delete_record(Kind kind, Instant at) {
    return in_store_of(kind, [&](auto& store) { return store.soft_delete("r", at); });
  }
  Result<void> restore_record(Kind kind, Instant at) {
    return in_store_of(kind, [&](auto& store) { return store.restore("r", at); });
  }

  // A planner file's contents: the class as deleted long ago, and with `record`, the record live
  // under it.
  static PlannerContents file_with_class_deleted(std::optional<Kind> record) {
    PlannerContents file;
    auto c = make_class("c", "Biology");
    c.deleted_at = kLongAgo;
    file.classes = {c};
    file.kept = Json::object();
    if (record == Kind::Task) file.tasks = {task()};
    if (record == Kind::Note)
      file.kept["notes"] = Json::array({quillmark::domain::note_to_json(note())});
    if (record == Kind::Grade) {
      file.kept["grades"] = Json::array({quillmark::domain::grade_to_json(grade())});
    }
    return file;
  }

  // Where the window finds the record: in its class, in the Inbox (a task, or a note in All
  // notes, whose class is none, deleted or gone), deleted, or nowhere.
  std::string place(Kind kind) {
    const std::string table = table_of(kind);
    if (raw.integer("SELECT count(*) FROM " + table + " WHERE id = 'r'") == 0) return "gone";
    if (raw.integer("SELECT count(*) FROM " + table + " WHERE id = 'r' AND deleted_at IS NULL") ==
        0) {
      return "deleted";
    }
    const bool in_live_class =
        raw.integer("SELECT count(*) FROM " + table + " JOIN classes ON classes.id = " + table +
                    ".class_id WHERE " + table + ".id = 'r' AND classes.deleted_at IS NULL") == 1;
    if (in_live_class) return "in its class";
    // A grade stands on the Grades page under its class alone.
    return kind == Kind::Grade ? "hidden" : "in the Inbox";
  }
};

// Each row: one kind of record, one way in, where it is found after it, and again after the
// start-up's purge 31 days later.
TEST_F(HoldingFixture, EveryWayInLeavesTheRecordWhereItIsFoundAndThePurgeKeepsIt) {
  struct Way {
    const char* name;
    Kind kind;
    // Runs the way in on a planner holding the live class "c" and no record.
    std::function<void(HoldingFixture&)> run;
    const char* found;
  };
  // Another writer deletes the class with the record while the form, the editor or the sheet is
  // open on it; then the student's write goes in.
  const auto after_deleted_elsewhere = [](Kind kind, bool restore) {
    return [kind, restore](HoldingFixture& f) {
      f.save_live(kind);
      f.delete_class_elsewhere(kNow - kDay / 2);
      if (restore) {
        ASSERT_OK(f.restore_record(kind, kNow));
      } else {
        ASSERT_OK(f.save_form(kind, kNow));
      }
    };
  };
  // An older backup holding the class as deleted long ago, merged in after the record was
  // written here.
  const auto merged_over = [](Kind kind) {
    return [kind](HoldingFixture& f) {
      f.save_live(kind);
      ASSERT_OK(f.db.restore(file_with_class_deleted(std::nullopt), false, kNow));
    };
  };
  // A file holding the record live under its deleted class: restored in place of the planner,
  // or pulled from the account.
  const auto replaced_by = [](Kind kind) {
    return [kind](HoldingFixture& f) {
      ASSERT_OK(f.db.restore(file_with_class_deleted(kind), true, kNow));
    };
  };
  const auto pulled = [](Kind kind) {
    return [kind](HoldingFixture& f) {
      VALUE_OR_FAIL(version, f.db.sync().planner_version());
      VALUE_OR_FAIL(applied, f.db.apply_pulled("acct", version, file_with_class_deleted(kind),
                                               SyncSnapshot{}, kNow));
      ASSERT_TRUE(applied);
    };
  };
  // A task comes back alone, shown in the Inbox until its class is restored (and kept there by
  // the class's purge); a note or a grade brings its class back.
  const Way ways[] = {
      {"form save", Kind::Task, after_deleted_elsewhere(Kind::Task, false), "in the Inbox"},
      {"form save", Kind::Note, after_deleted_elsewhere(Kind::Note, false), "in its class"},
      {"form save", Kind::Grade, after_deleted_elsewhere(Kind::Grade, false), "in its class"},
      {"restore", Kind::Task, after_deleted_elsewhere(Kind::Task, true), "in the Inbox"},
      {"restore", Kind::Note, after_deleted_elsewhere(Kind::Note, true), "in its class"},
      {"restore", Kind::Grade, after_deleted_elsewhere(Kind::Grade, true), "in its class"},
      {"merge restore", Kind::Task, merged_over(Kind::Task), "in its class"},
      {"merge restore", Kind::Note, merged_over(Kind::Note), "in its class"},
      {"merge restore", Kind::Grade, merged_over(Kind::Grade), "in its class"},
      {"replace restore", Kind::Task, replaced_by(Kind::Task), "in the Inbox"},
      {"replace restore", Kind::Note, replaced_by(Kind::Note), "in its class"},
      {"replace restore", Kind::Grade, replaced_by(Kind::Grade), "in its class"},
      {"pull", Kind::Task, pulled(Kind::Task), "in the Inbox"},
      {"pull", Kind::Note, pulled(Kind::Note), "in its class"},
      {"pull", Kind::Grade, pulled(Kind::Grade), "in its class"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(std::string(way.name) + ", " + name_of(way.kind));
    raw.exec("DELETE FROM tasks; DELETE FROM notes; DELETE FROM grades; DELETE FROM classes;");
    ASSERT_OK(db.classes().save(make_class("c", "Biology"), kNow - 2 * kDay));
    way.run(*this);
    if (HasFatalFailure()) return;
    EXPECT_EQ(place(way.kind), way.found);
    ASSERT_OK(db.purge_expired(kNow + 31 * kDay));
    EXPECT_EQ(place(way.kind), way.found);
  }
}

// Only the class comes back with a record written into it: the records deleted with it stay in
// Recently Deleted.
TEST_F(HoldingFixture, TheClassComesBackAlone) {
  ASSERT_OK(db.classes().save(make_class("c", "Biology"), 1));
  save_live(Kind::Note);
  ASSERT_OK(db.grades().save(make_grade("sibling", "c"), 1));
  ASSERT_OK(db.tasks().save(make_task("sibling", "c"), 1));
  delete_class_elsewhere(kNow - 10);
  ASSERT_OK(save_form(Kind::Note, kNow));
  EXPECT_EQ(raw.text("SELECT ifnull(deleted_at, 'live') || ' ' || updated_at FROM classes"),
            "live " + std::to_string(kNow));
  EXPECT_EQ(raw.integer("SELECT deleted_at FROM grades WHERE id = 'sibling'"), kNow - 10);
  EXPECT_EQ(raw.integer("SELECT deleted_at FROM tasks WHERE id = 'sibling'"), kNow - 10);
}

// A planner that already holds a live record under a class deleted long ago (an older version,
// another device): the start-up's purge keeps the record where the student finds it. A note or
// a grade brings its class back; a task goes to the Inbox for good.
TEST_F(HoldingFixture, TheStartUpPurgeGivesALiveRecordUnderADeletedClassItsPlace) {
  for (const Kind kind : {Kind::Task, Kind::Note, Kind::Grade}) {
    SCOPED_TRACE(name_of(kind));
    raw.exec("DELETE FROM tasks; DELETE FROM notes; DELETE FROM grades; DELETE FROM classes;");
    ASSERT_OK(db.classes().save(make_class("c", "Biology"), 1));
    save_live(kind);
    ASSERT_OK(db.grades().save(make_grade("went-with-it", "c"), 1));
    delete_class_elsewhere(kLongAgo);
    raw.exec(std::string("UPDATE ") + table_of(kind) + " SET deleted_at = NULL WHERE id = 'r'");
    VALUE_OR_FAIL(removed, db.purge_expired(kNow));
    EXPECT_EQ(place(kind), kind == Kind::Task ? "in the Inbox" : "in its class");
    // What was deleted with the class goes all the same.
    EXPECT_EQ(raw.integer("SELECT count(*) FROM grades WHERE id = 'went-with-it'"), 0);
    EXPECT_EQ(removed, kind == Kind::Task ? 2u : 1u);
  }
}

// "Delete now" of a deleted class removes only what is deleted. A live grade written under it
// since keeps its class (live again, so the grade is on the Grades page); a live task goes to
// the Inbox and a live note stays in All notes.
TEST_F(HoldingFixture, DeleteNowLeavesNoLiveRecordOutOfSight) {
  for (const Kind kind : {Kind::Task, Kind::Note, Kind::Grade}) {
    SCOPED_TRACE(name_of(kind));
    raw.exec("DELETE FROM tasks; DELETE FROM notes; DELETE FROM grades; DELETE FROM classes;");
    ASSERT_OK(db.classes().save(make_class("c", "Biology"), 1));
    ASSERT_OK(db.tasks().save(make_task("went-with-it", "c"), 1));
    save_live(kind);
    delete_class_elsewhere(kNow - kDay);
    // Written live under the deleted class by another writer after the list was shown.
    raw.exec(std::string("UPDATE ") + table_of(kind) + " SET deleted_at = NULL WHERE id = 'r'");
    VALUE_OR_FAIL(kept, db.classes().purge("c", kNow));
    EXPECT_EQ(kept, kind == Kind::Grade ? 1 : 0);
    EXPECT_EQ(place(kind), kind == Kind::Grade ? "in its class" : "in the Inbox");
    if (kind == Kind::Task) {
      EXPECT_EQ(raw.text("SELECT class_id FROM tasks WHERE id = 'r'"), "");
    }
    EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks WHERE id = 'went-with-it'"),
              kind == Kind::Grade ? 1 : 0);
    ASSERT_OK(db.purge_expired(kNow + 31 * kDay));
    EXPECT_EQ(place(kind), kind == Kind::Grade ? "in its class" : "in the Inbox");
  }
}

// A record the student deleted on its own, before its class or after it (the task restored
// alone, then deleted again), keeps its own days: the class's purge, by "Delete now" or at
// start-up 30 days on, takes only what carries the class's stamp. A task so kept goes to the
// Inbox, a note stays without its class; a grade cannot stand without it and goes with it.
TEST_F(HoldingFixture, AClassPurgeTakesOnlyWhatWentWithIt) {
  constexpr Instant kMinute = 60'000;
  constexpr Instant kClassGone = kNow - 10 * kMinute;
  constexpr Instant kRetention = 30 * kDay;
  struct Case {
    const char* way;
    Kind kind;
    bool after;  // deleted on its own after its class, else before it
    Instant purge_at;
    // Where the record is after the purge: "gone", or deleted with its own stamp under the
    // class id given.
    const char* found;
  };
  const Case cases[] = {
      {"Delete now", Kind::Task, true, kClassGone + 2 * kMinute, "deleted, class ''"},
      {"Delete now", Kind::Task, false, kClassGone + 2 * kMinute, "deleted, class ''"},
      {"Delete now", Kind::Note, false, kClassGone + 2 * kMinute, "deleted, class 'c'"},
      {"Delete now", Kind::Grade, false, kClassGone + 2 * kMinute, "gone"},
      {"start-up purge", Kind::Task, true, kClassGone + kRetention, "deleted, class ''"},
      // Its own 30 days ran out first.
      {"start-up purge", Kind::Task, false, kClassGone + kRetention, "gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.way) + ", " + name_of(c.kind) + (c.after ? " after" : " before"));
    raw.exec("DELETE FROM tasks; DELETE FROM notes; DELETE FROM grades; DELETE FROM classes;");
    ASSERT_OK(db.classes().save(make_class("c", "Cell Biology"), 1));
    ASSERT_OK(db.tasks().save(make_task("went-with-it", "c"), 1));
    save_live(c.kind);
    Instant own = kClassGone - kMinute;
    if (!c.after) ASSERT_OK(delete_record(c.kind, own));
    ASSERT_OK(db.classes().soft_delete("c", kClassGone));
    if (c.after) {
      own = kClassGone + kMinute;
      ASSERT_OK(restore_record(c.kind, own - kMinute / 2));
      ASSERT_OK(delete_record(c.kind, own));
    }
    if (std::string(c.way) == "Delete now") {
      ASSERT_OK(db.classes().purge("c", c.purge_at));
    } else {
      ASSERT_OK(db.purge_expired(c.purge_at));
    }
    EXPECT_EQ(raw.integer("SELECT count(*) FROM classes") +
                  raw.integer("SELECT count(*) FROM tasks WHERE id = 'went-with-it'"),
              0);
    const std::string table = table_of(c.kind);
    const bool kept_own =
        raw.integer("SELECT count(*) FROM " + table +
                    " WHERE id = 'r' AND deleted_at = " + std::to_string(own)) == 1;
    const auto class_id = raw.text("SELECT class_id FROM " + table + " WHERE id = 'r'");
    EXPECT_EQ(kept_own ? "deleted, class '" + class_id.value_or("?") + "'" : place(c.kind),
              c.found);
    if (!kept_own) continue;
    // Its own days run out in their time.
    ASSERT_OK(db.purge_expired(own + kRetention - 1));
    EXPECT_EQ(place(c.kind), "deleted");
    ASSERT_OK(db.purge_expired(own + kRetention));
    EXPECT_EQ(place(c.kind), "gone");
  }
}

}  // namespace class_holding_test
