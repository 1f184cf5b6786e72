/*
 * Fills a planner database through the storage layer, then offers a plain sqlite3 read of the same
 * file as a lower bound for reload times. Filling takes two writes: the classes and tasks go in
 * first, then the grades and notes that name those classes. Each row is worked out from its loop
 * index, so the contents are the same on every run. One shared instance owns the file, and the raw
 * read opens its own connection to it. A failed write or open aborts, since timings on a
 * half-filled file would mean nothing.
 */
#pragma once
// A planner shaped like a busy student's (10,000 tasks, 200 classes, 2,000 grades, 400 notes),
// written once to a temporary file, and the raw read of its rows that no reload can beat.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "domain/core/calendar.hpp"
#include "storage/database.hpp"
#include "temp_planner.hpp"

namespace quillmark::bench {

using namespace quillmark;
using domain::Json;

constexpr int kTasks = 10'000;
constexpr int kClasses = 200;
constexpr int kGrades = 2'000;
constexpr int kNotes = 400;

// Indexes past the class count wrap round: 457 gives class-57. Grades therefore spread ten to a
// class and notes two.
inline std::string class_id(int i) { return "class-" + std::to_string(i % kClasses); }

// A planner shaped like a busy student's, written once to a file in a temporary directory.
struct PlannerFile : TempPlanner {
  PlannerFile() : TempPlanner("quillmark-bench") {
    auto db = open();
    std::vector<domain::ClassItem> classes;
    for (int i = 0; i < kClasses; ++i) {
      domain::ClassItem c = numbered_class(i, {0, 2, 4}, 540, 590);
      if (i % 2 == 0) c.additional_meetings = {{"lab", {1}, 780, 900, "Lab 2", "Lab"}};
      c.extra = Json{{"alarm", true}, {"credits", 3}, {"instructor", "Dr. Example"}};
      classes.push_back(std::move(c));
    }
    std::vector<domain::TaskItem> tasks;
    for (int i = 0; i < kTasks; ++i) {
      domain::TaskItem t;
      t.id = "task-" + std::to_string(i);
      // As 200 is a multiple of 10, the tasks skipped here are just those of classes 0, 10, 20 and
      // so on: 20 classes get no tasks and the other 180 get 50 each.
      t.class_id = i % 10 == 0 ? "" : class_id(i);
      t.title = "Problem set " + std::to_string(i) + " for the week";
      // Offsets run from 0 to 119, so due dates span 1 September to 29 December 2026, with 83 or
      // 84 tasks on each day.
      t.due = domain::add_days(domain::make_date(2026, 9, 1), i % 120);
      if (i % 3 == 0) t.due_time = domain::TimeOfDay{23, 59};
      t.done = i % 4 == 0;
      // Shares its modulus with the done flag above, so the done tasks all have the first kind.
      // The kinds table needs at least four entries.
      t.kind = domain::kTaskKinds[i % 4];
      if (i % 2 == 0) t.estimate_minutes = 90;
      if (i % 5 == 0) t.notes = "Chapters 3 and 4; show all work.";
      if (i % 3 == 0)
        t.subtasks = {{"s1", "Read", true}, {"s2", "Draft", false}, {"s3", "Check", false}};
      t.extra = Json{
          {"createdAt", "2026-08-20T10:00:00Z"}, {"reminder", true}, {"remindLeads", {60, 1440}}};
      tasks.push_back(std::move(t));
    }
    if (!db.import(classes, tasks, 1)) std::abort();
    storage::PlannerContents more;
    more.kept = Json::object();
    Json grades = Json::array();
    for (int i = 0; i < kGrades; ++i) {
      grades.push_back({{"id", "grade-" + std::to_string(i)},
                        {"classId", class_id(i)},
                        {"title", "Quiz"},
                        {"score", 17.5},
                        {"max", 20},
                        {"weight", 5},
                        {"date", "2026-10-01"},
                        {"kind", "quiz"}});
    }
    Json notes = Json::array();
    for (int i = 0; i < kNotes; ++i) {
      notes.push_back({{"id", "note-" + std::to_string(i)},
                       {"classId", class_id(i)},
                       {"date", "2026-10-02"},
                       {"title", "Lecture notes"},
                       {"body", std::string(600, 'n')},
                       {"updatedAt", 5}});
    }
    more.kept["grades"] = grades;
    more.kept["notes"] = notes;
    if (!db.restore(more, false, 2)) std::abort();
  }
};

// Built on the first call and kept until exit. Call it before a timed loop, or the filling is
// timed too.
inline PlannerFile& planner() {
  static PlannerFile p;
  return p;
}

// The same statements, each row's columns fetched in place and nothing built from them.
inline void raw_read(benchmark::State& state) {
  sqlite3* db = nullptr;
  // Without the create flag a missing file fails here instead of opening as an empty database.
  if (sqlite3_open_v2(planner().file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    std::abort();
  const char* statements[] = {
      "SELECT id, name, short, color, days, additional_meetings, start_min, end_min,\n"
      "remind_before, room, archived, meeting_url, async_online, deleted_at, extra\n"
      "FROM classes ORDER BY name COLLATE NOCASE",
      "SELECT id, class_id, title, due, due_time, done, kind, estimate_minutes, deleted_at,\n"
      "notes, subtasks, extra\nFROM tasks",
      "SELECT id,class_id,title,score,max,weight,date,kind,deleted_at,task_id FROM grades\n"
      "ORDER BY date DESC, title COLLATE NOCASE",
      "SELECT id,class_id,task_id,date,title,body,updated_at,deleted_at FROM notes ORDER BY date "
      "DESC, updated_at DESC",
  };
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const char* sql : statements) {
      sqlite3_stmt* stmt = nullptr;
      // Prepared anew in each iteration, so compiling and sorting count in the time as well as
      // stepping.
      sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
      const int columns = sqlite3_column_count(stmt);
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
          // The type is asked before the value is fetched, because a fetch may convert the value
          // and leave its type undefined. The byte count likewise follows the text fetch, so it
          // measures that text.
          if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
          } else {
            // Numbers and nulls both come this way: a null reads as 0 and a real loses its
            // fraction, which is harmless as the value is discarded.
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
          }
        }
      }
      sqlite3_finalize(stmt);
    }
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_close_v2(db);
}

}  // namespace quillmark::bench
