// A second connection on the same file writing in a loop while this one works: no write of this
// connection may fail with SQLITE_BUSY or SQLITE_BUSY_SNAPSHOT, and every full load must see
// one commit, never parts of two.

#include <sys/stat.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "storage_test_support.hpp"

namespace quillmark::storage::testing {
namespace concurrency_test {

constexpr int kMaxWriterRounds = 1'000'000;  // the writer stops when the test is done, long before
constexpr int kRoundsPerStep = 3;

// Each round writes the class "w-class" and the task "w-task" in one transaction, both named
// after the round: a load that mixes two commits sees them disagree. SQLite's busy wait is not
// fair, so two connections writing without pause can starve one another past the busy timeout;
// a paced writer writes kRoundsPerStep rounds per step of the test, while the test works, and
// the test waits for them before its next step.
class OtherWriter {
 public:
  explicit OtherWriter(const std::filesystem::path& path, bool paced = false)
      : paced_(paced), thread_([this, path] { run(path); }) {}
  ~OtherWriter() { finish(); }

  // Waits for the rounds of the last step, then lets the writer go on with the next ones.
  void step() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return done_ || rounds_ >= steps_ * kRoundsPerStep; });
    ++steps_;
    changed_.notify_all();
  }
  // Stops the loop; the writer's own failure, if any.
  std::string finish() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    return error_;
  }
  int rounds() {
    std::lock_guard lock(mutex_);
    return rounds_;
  }

 private:
  void run(const std::filesystem::path& path) {
    auto other = Database::open(path);
    if (!other) error_ = other.error().message();
    for (int round = 1; other && round <= kMaxWriterRounds; ++round) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || !paced_ || round <= steps_ * kRoundsPerStep; });
        if (stop_) break;
      }
      auto c = make_class("w-class", std::to_string(round));
      auto t = make_task("w-task", "w-class", std::to_string(round));
      if (auto r = other->import({c}, {t}, round); !r) {
        error_ = r.error().message();
        break;
      }
      std::lock_guard lock(mutex_);
      rounds_ = round;
      changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    done_ = true;
    changed_.notify_all();
  }

  const bool paced_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int steps_ = 0;
  int rounds_ = 0;
  bool stop_ = false;
  bool done_ = false;
  std::string error_;  // written by the writer before it is joined
  std::thread thread_;
};

TEST_F(DatabaseFixture, ReadThenWriteOperationsBesideAnotherWriter) {
  OtherWriter writer(dir.file("quillmark.sqlite"), /*paced=*/true);
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    writer.step();
    const Instant now = 1000 + i;
    ASSERT_OK(db.classes().save(make_class("c", "Biology"), now));
    ASSERT_OK(db.tasks().save(make_task("t", "c"), now));
    ASSERT_OK(db.notes().save(make_note("n", "c", now)));
    ASSERT_OK(db.grades().save(make_grade("g", "c"), now));
    VALUE_OR_FAIL(done, db.tasks().complete("t", make_task("t-next", "c"), now));
    EXPECT_TRUE(done);
    ASSERT_OK(db.classes().soft_delete("c", now));
    ASSERT_OK(db.classes().restore("c", now + 1));  // reads the class's stamp, then writes
    ASSERT_OK(db.tasks().restore("t", now + 1));
    ASSERT_OK(db.device_settings().save("tasks.view", std::to_string(i)));
    VALUE_OR_FAIL(removed, db.purge_expired(now));
    EXPECT_EQ(removed, 0u);
  }
  EXPECT_EQ(writer.finish(), "");
  EXPECT_GT(writer.rounds(), 0);
  EXPECT_EQ(rows("tasks WHERE class_id = 'c' AND deleted_at IS NULL"), 2);
}

TEST_F(DatabaseFixture, EveryLoadSeesOneCommitBesideAnotherWriter) {
  OtherWriter writer(dir.file("quillmark.sqlite"));
  int mixed = 0;
  int seen = 0;
  for (int i = 0; i < 400; ++i) {
    VALUE_OR_FAIL(planner, db.load_all());
    const auto c = std::find_if(planner.classes.begin(), planner.classes.end(),
                                [](const domain::ClassItem& x) { return x.id == "w-class"; });
    const auto t = std::find_if(planner.tasks.begin(), planner.tasks.end(),
                                [](const domain::TaskItem& x) { return x.id == "w-task"; });
    ASSERT_EQ(c == planner.classes.end(), t == planner.tasks.end());
    if (c == planner.classes.end()) continue;
    ++seen;
    if (c->name != t->title) ++mixed;
  }
  EXPECT_EQ(writer.finish(), "");
  EXPECT_EQ(mixed, 0) << "of " << seen << " loads";
}

// The planner is private whatever the umask; a file that exists already keeps its mode.
TEST(PlannerFiles, CreatedReadableByTheOwnerAlone) {
  TempDir dir;
  const mode_t old_mask = ::umask(022);
  const auto path = dir.file("planner.sqlite");
  {
    auto db = Database::open(path);
    ASSERT_TRUE(db) << db.error().message();
    ASSERT_OK(db->tasks().save(make_task("t"), 1));  // the write-ahead files exist while open
    for (const char* suffix : {"", "-wal", "-shm"}) {
      struct stat st {};
      ASSERT_EQ(::stat((path.string() + suffix).c_str(), &st), 0) << suffix;
      EXPECT_EQ(st.st_mode & 0777, 0600u) << suffix;
    }
  }
  const auto shared = dir.file("shared.sqlite");
  write_file(shared, "");
  ::chmod(shared.c_str(), 0640);
  ASSERT_TRUE(Database::open(shared));
  struct stat st {};
  ASSERT_EQ(::stat(shared.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ::umask(old_mask);
}

}  // namespace concurrency_test
}  // namespace quillmark::storage::testing
