#pragma once
// Whole planner tables as records, soft-deleted rows included; one bad row fails the read.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"
#include "storage/storage_error.hpp"

namespace quillmark::storage::rows {

Result<std::vector<domain::TaskItem>> read_tasks(sqlite3* db);
Result<std::vector<domain::ClassItem>> read_classes(sqlite3* db);  // by name, ASCII case ignored
Result<std::vector<domain::GradeItem>> read_grades(sqlite3* db);   // newest date first, then title
Result<std::vector<domain::StudySession>> read_study_sessions(
    sqlite3* db);                                           // oldest first, then id
Result<std::vector<domain::Note>> read_notes(sqlite3* db);  // newest date first, then last written

// One row by id, none when no row has it; a row that does not convert fails the read.
Result<std::optional<domain::TaskItem>> read_task(sqlite3* db, std::string_view id);
Result<std::optional<domain::ClassItem>> read_class(sqlite3* db, std::string_view id);
Result<std::optional<domain::GradeItem>> read_grade(sqlite3* db, std::string_view id);
Result<std::optional<domain::Note>> read_note(sqlite3* db, std::string_view id);

// The stored bytes of each row a reread turned into records, in the records' order.
using RowBytes = std::vector<std::string>;

// A table read again beside the records of the last read: a row whose stored bytes equal those
// of an earlier row takes that earlier record over instead of being parsed again. A row that does
// not convert is left out, as if not stored, and the read goes on: its first error is kept.
template <class Record>
struct Reread {
  static constexpr std::size_t kParsed = static_cast<std::size_t>(-1);
  std::vector<std::size_t> earlier_index;  // per row: the earlier record taken over, or kParsed
  std::vector<Record> parsed;              // the rows parsed now, in row order
  RowBytes bytes;                          // per row, for the next reread
  std::vector<std::int64_t> rowids;        // per row, where the table's read gives them
  bool changed = false;  // the list differs from the earlier one (a row parsed, moved or gone)
  std::optional<StorageError> unread;  // why the first row left out did not convert

  // The new list, moving the records taken over out of `earlier`; cannot fail.
  std::vector<Record> take(std::vector<Record>& earlier) && {
    // Every row parsed (a first read): the parsed list is the new one as it stands.
    if (parsed.size() == earlier_index.size()) return std::move(parsed);
    std::vector<Record> out;
    out.reserve(earlier_index.size());
    auto next_parsed = parsed.begin();
    for (const std::size_t i : earlier_index) {
      out.push_back(i == kParsed ? std::move(*next_parsed++) : std::move(earlier[i]));
    }
    return out;
  }
};

// As the read_* functions, each beside the records and bytes of the last reread (both empty to
// parse every row), but leaving out the rows that do not convert. Nothing of `earlier` is
// touched: Reread::take moves what is kept once every table of a reload has been read.
Result<Reread<domain::TaskItem>> reread_tasks(sqlite3* db,
                                              const std::vector<domain::TaskItem>& earlier,
                                              const RowBytes& earlier_bytes);
Result<Reread<domain::ClassItem>> reread_classes(sqlite3* db,
                                                 const std::vector<domain::ClassItem>& earlier,
                                                 const RowBytes& earlier_bytes);
Result<Reread<domain::GradeItem>> reread_grades(sqlite3* db,
                                                const std::vector<domain::GradeItem>& earlier,
                                                const RowBytes& earlier_bytes);
Result<Reread<domain::StudySession>> reread_study_sessions(
    sqlite3* db, const std::vector<domain::StudySession>& earlier, const RowBytes& earlier_bytes);
Result<Reread<domain::Note>> reread_notes(sqlite3* db, const std::vector<domain::Note>& earlier,
                                          const RowBytes& earlier_bytes);

// One task row read again by its rowid (tasks are read in rowid order): its stored bytes, and
// its record when those bytes differ from the ones read before. No row: the row is gone.
struct TaskRowAt {
  std::int64_t rowid = 0;
  bool found = false;
  std::string bytes;
  std::optional<domain::TaskItem> parsed;  // empty when found with the bytes read before
};
// Reads the task rows at `rowids` (ascending, no repeats); `earlier_rowids` (ascending) and
// `earlier_bytes` are what the last read kept.
Result<std::vector<TaskRowAt>> reread_tasks_at(sqlite3* db, const std::vector<std::int64_t>& rowids,
                                               const std::vector<std::int64_t>& earlier_rowids,
                                               const RowBytes& earlier_bytes);
Result<std::int64_t> count_tasks(sqlite3* db);
// The rowids of the task rows any connection wrote, deleted included, since the tasks' table
// mark was `mark`, in no order; none when there are more than `most`.
Result<std::optional<std::vector<std::int64_t>>> task_rows_marked_after(sqlite3* db,
                                                                      std::int64_t mark,
                                                                      std::size_t most);

}  // namespace quillmark::storage::rows
