// A task deleted for good takes its planned study blocks with it, by every way a purge goes; the
// blocks of every task that is still there, or was never here, and what no one can read stay as
// they are stored.
#include <functional>

#include "storage_test_support.hpp"

namespace purged_blocks_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;
using quillmark::domain::Json;

constexpr Instant kDay = 86'400'000;
constexpr Instant kNow = 1'800'000'000'000;

// One element per block, by the task it names; "1:" and "3:" are the same task's.
constexpr const char* kStored = R"([
  {"id":"1","assignmentId":"gone","startAtEpochMillis":1000,"expectedDurationMinutes":40,"note":"x"},
  {"id":"2","assignmentId":"live","startAtEpochMillis":1000,"expectedDurationMinutes":40},
  ["3","gone",7,20],
  "opaque",
  {"id":"4","assignmentId":"never here","startAtEpochMillis":1,"expectedDurationMinutes":40},
  {"id":"5","assignmentId":"with-class","startAtEpochMillis":1,"expectedDurationMinutes":40},
  {"id":"6","assignmentId":"own-days","startAtEpochMillis":1,"expectedDurationMinutes":40},
  {"id":"7","assignmentId":"yesterday","startAtEpochMillis":1,"expectedDurationMinutes":40},
  {"id":"8","assignmentId":"gone","startAtEpochMillis":"soon","expectedDurationMinutes":40}
])";

struct PurgeFixture : DatabaseFixture {
  // "gone" deleted 31 days ago; the class "c" deleted 31 days ago with "with-class", under
  // which "own-days" was deleted on its own 5 days ago; "yesterday" deleted a day ago.
  void seed() {
    raw.exec("DELETE FROM tasks; DELETE FROM classes; DELETE FROM kept;");
    ASSERT_OK(db.classes().save(make_class("c"), 1));
    for (const auto& t : {make_task("gone"), make_task("live"), make_task("with-class", "c"),
                          make_task("own-days", "c"), make_task("yesterday")}) {
      ASSERT_OK(db.tasks().save(t, 1));
    }
    ASSERT_OK(db.tasks().soft_delete("own-days", kNow - 5 * kDay));
    ASSERT_OK(db.classes().soft_delete("c", kNow - 31 * kDay));
    ASSERT_OK(db.tasks().soft_delete("gone", kNow - 31 * kDay));
    ASSERT_OK(db.tasks().soft_delete("yesterday", kNow - kDay));
  }
  Json stored_blocks() {
    const auto text = raw.text("SELECT data FROM kept WHERE key = 'plannedStudyBlocks'");
    return text ? Json::parse(*text) : Json(nullptr);
  }
};

TEST_F(PurgeFixture, EachPurgeTakesOnlyTheBlocksOfTheTasksItTakes) {
  struct Case {
    const char* way;
    std::function<Result<void>(Database&)> purge;
    std::vector<std::size_t> left;  // the stored elements that stay, by place
  };
  const Case cases[] = {
      {"Delete forever",
       [](Database& d) { return d.tasks().purge("gone"); },
       {1, 3, 4, 5, 6, 7, 8}},
      {"the class's Delete forever",
       [](Database& d) -> Result<void> {
         auto r = d.classes().purge("c", kNow);
         if (!r) return std::unexpected(r.error());
         return {};
       },
       {0, 1, 2, 3, 4, 6, 7, 8}},
      {"the start-up purge",
       [](Database& d) -> Result<void> {
         auto r = d.purge_expired(kNow);
         if (!r) return std::unexpected(r.error());
         return {};
       },
       {1, 3, 4, 6, 7, 8}},
      {"a task that is not there",
       [](Database& d) { return d.tasks().purge("never here"); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  const Json stored = Json::parse(kStored);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    seed();
    ASSERT_OK(db.kept().save("plannedStudyBlocks", stored, 5));
    ASSERT_OK(c.purge(db));
    Json left = Json::array();
    for (const std::size_t i : c.left) left.push_back(stored[i]);
    EXPECT_EQ(stored_blocks(), left);
  }
}

// A kept value that does not read is left as it is, and the purge still goes through; with no
// blocks kept, none are written.
TEST_F(PurgeFixture, APurgeLeavesKeptBlocksThatDoNotReadAndWritesNoneWhereNoneAre) {
  for (const char* text : {"[{\"id\":\"1\",\"assignmentId\":\"gone\"", "{\"gone\":1}", ""}) {
    SCOPED_TRACE(text);
    seed();
    if (*text != '\0') {
      raw.exec(std::string("INSERT INTO kept (key, data, updated_at) VALUES "
                           "('plannedStudyBlocks', '") +
               text + "', 1)");
    }
    ASSERT_OK(db.tasks().purge("gone"));
    ASSERT_OK(db.purge_expired(kNow));
    EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks WHERE id IN ('gone', 'with-class')"), 0);
    EXPECT_EQ(raw.text("SELECT data FROM kept WHERE key = 'plannedStudyBlocks'"),
              *text == '\0' ? std::nullopt : std::optional<std::string>(text));
  }
}

}  // namespace purged_blocks_test
