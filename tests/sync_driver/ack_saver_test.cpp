#include "app/sync/ack_saver.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "storage/database.hpp"
#include "storage/storage_test_support.hpp"
#include "sync_driver/fake_backend.hpp"

namespace quillmark::app::sync_driver {
namespace ack_saver_test {

using sync::engine::HashMap;
using sync::merge::PushPlan;

constexpr std::string_view kUser = "user-1";

class Saved : public ::testing::Test {
 protected:
  std::map<std::string, HashMap> tables() { return db.sync().snapshot(kUser)->tables; }

  testing::TempDir dir;
  storage::Database db = *storage::Database::open(dir.file("planner.db"));
};

// Everything handed over is saved in the order it came, whether the push finished or left on a
// failure of its own, and the database is the caller's again afterwards.
TEST_F(Saved, EveryAcknowledgementHandedOverIsSavedInOrder) {
  ASSERT_TRUE(db.sync().acknowledge_push(kUser, "notes", {{"n1", "a"}, {"n2", "a"}}, {}));
  for (const bool finished : {true, false}) {
    SCOPED_TRACE(finished ? "finished" : "left without finishing");
    {
      AckSaver saver(db, kUser);
      ASSERT_TRUE(saver.add("tasks", PushPlan{.upserts = {{"t1", "h1"}, {"t2", "h2"}}}));
      ASSERT_TRUE(saver.add("tasks", PushPlan{.upserts = {{"t1", "h1b"}}}));
      ASSERT_TRUE(saver.add("notes", PushPlan{.upserts = {}, .purges = {"n1"}}));
      ASSERT_TRUE(saver.add("tasks", PushPlan{.upserts = {{"t3", "h3"}}}));
      ASSERT_TRUE(saver.add("tasks", PushPlan{}));
      if (finished) {
        EXPECT_TRUE(saver.finish());
      }
    }
    EXPECT_EQ(tables()["tasks"], (HashMap{{"t1", "h1b"}, {"t2", "h2"}, {"t3", "h3"}}));
    EXPECT_EQ(tables()["notes"], (HashMap{{"n2", "a"}}));
    ASSERT_TRUE(db.sync().forget(kUser));
    ASSERT_TRUE(db.sync().acknowledge_push(kUser, "notes", {{"n1", "a"}, {"n2", "a"}}, {}));
  }
}

// A save that fails is reported by the next hand-over and by `finish`, so the push stops and
// fails; what was saved before it stays.
TEST_F(Saved, AFailedSaveFailsTheHandOversAfterIt) {
  storage::testing::RawDb raw(dir.file("planner.db"));
  raw.exec(
      "CREATE TRIGGER refuse_t2 BEFORE INSERT ON sync_snapshot WHEN NEW.id = 't2' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  AckSaver saver(db, kUser);
  ASSERT_TRUE(saver.add("tasks", PushPlan{.upserts = {{"t1", "h1"}}}));
  ASSERT_TRUE(saver.finish());
  ASSERT_TRUE(saver.add("tasks", PushPlan{.upserts = {{"t2", "h2"}}}));
  EXPECT_FALSE(saver.finish());
  EXPECT_FALSE(saver.add("tasks", PushPlan{.upserts = {{"t3", "h3"}}}));
  EXPECT_EQ(tables()["tasks"], (HashMap{{"t1", "h1"}}));
}

}  // namespace ack_saver_test
}  // namespace quillmark::app::sync_driver
