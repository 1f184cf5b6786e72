#pragma once
// The JSON text columns of the task and class rows, both ways. Writing is compact; reading takes
// exactly one value of the column's shape and fails with Json otherwise. Texts read must be
// valid UTF-8, as the column readers ensure.

#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "storage/storage_error.hpp"

namespace quillmark::storage::row_json {

using domain::ClassMeeting;
using domain::DayIndex;
using domain::Json;
using domain::Subtask;

Result<std::string> subtasks_text(const std::vector<Subtask>& items);
Result<std::string> days_text(const std::vector<DayIndex>& days);
Result<std::string> meetings_text(const std::vector<ClassMeeting>& meetings);
Result<std::string> extra_text(const Json& extra);
// The extra members `written` makes, laid onto the members as `stored`, where `as_read` is what
// the record as read makes of them: only the members the two differ in are written (inside a
// member that is a map in each, only its own members that differ), so that a member the read took
// for something else or left out stays where and as it stands. Stored text this cannot read
// gives `written` as it is.
Result<std::string> members_onto(std::string_view stored, std::string_view as_read,
                                 std::string_view written);
// Any JSON value as compact text (kept documents).
Result<std::string> value_text(const Json& value);

Result<std::vector<Subtask>> read_subtasks(std::string_view text);
Result<std::vector<DayIndex>> read_days(std::string_view text);
Result<std::vector<ClassMeeting>> read_meetings(std::string_view text);
// Into the record's field, reusing the object it holds; on failure the field has no meaning.
Result<void> read_extra(std::string_view text, Json& extra);
// Any JSON value; member names may repeat (the last one wins).
Result<Json> read_value(std::string_view text);
// Any JSON value; a member name given twice in one object fails.
Result<Json> read_strict_value(std::string_view text);

}  // namespace quillmark::storage::row_json
