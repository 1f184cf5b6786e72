#pragma once
// What the task handler tests share: a manual clock for the handlers' delays, and a database
// whose task writes fail as on a full disk.

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/core/scheduler.hpp"

namespace quillmark::app::testing {

class TaskFixture : public AppFixture {
 protected:
  // Every later statement of `events` ("INSERT", "UPDATE", …) on the tasks table fails.
  void fail_task_writes(const std::string& events) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(cell->borrow()->store.path().c_str(), &raw), SQLITE_OK);
    std::string sql;
    std::size_t n = 0;
    std::string rest = events;
    while (!rest.empty()) {
      const auto space = rest.find(' ');
      const std::string event = rest.substr(0, space);
      rest = space == std::string::npos ? std::string() : rest.substr(space + 1);
      sql += "CREATE TRIGGER no_room_" + std::to_string(n++) + " BEFORE " + event +
             " ON tasks BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;";
    }
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }
  const domain::TaskItem* find(const storage::PlannerData& p, const std::string& id) {
    for (const auto& t : p.tasks) {
      if (t.id == id) return &t;
    }
    return nullptr;
  }

  ScopedScheduler installed{timers};
};

}  // namespace quillmark::app::testing
