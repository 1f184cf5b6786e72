#pragma once
// How the synced tables' server rows read into this device's records, and the row a read server
// row stands for in the agreement. The pull and the check before a push read them alike, so a
// row the push checks hashes exactly as the pull recorded it.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"
#include "sync/row.hpp"

namespace quillmark::app::sync_driver {

using TaskPlan = std::pair<std::string, domain::Json>;

std::optional<domain::ClassItem> read_class(const domain::Json& row);
std::optional<domain::TaskItem> read_task(const domain::Json& row);
std::optional<domain::GradeItem> read_grade(const domain::Json& row);
std::optional<domain::Note> read_note(const domain::Json& row);
std::optional<TaskPlan> read_task_plan(const domain::Json& row);
std::optional<domain::StudySession> read_study_session(const domain::Json& row);

// The columns a table gained after some agreements were recorded, tried while they are null.
const std::vector<std::string>& optional_columns(std::string_view table);

// The row of the account that a server row of the table stands for, built from the record it
// reads into; none when it does not read (or belongs to another account).
std::optional<sync::row::Row> agreed_row(std::string_view table, const domain::Json& row,
                                         std::string_view account);

}  // namespace quillmark::app::sync_driver
