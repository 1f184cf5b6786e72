#pragma once
// The planner's records as backend rows and back. Both ways go through the record's web
// document, so a pulled record passes the same readers as one restored from a backup.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "sync/row.hpp"

namespace quillmark::sync::merge {

// A record's row for the account.
row::Row to_row(const domain::TaskItem& task, std::string_view user_id);
row::Row to_row(const domain::ClassItem& item, std::string_view user_id);
row::Row to_row(const domain::GradeItem& grade, std::string_view user_id);
row::Row to_row(const domain::Note& note, std::string_view user_id);
row::Row to_row(const domain::StudySession& session, std::string_view user_id);

}  // namespace quillmark::sync::merge

namespace quillmark::sync::planner {

row::Row profile_row(const domain::Profile& profile, std::string_view user_id);
// `game` holds those of "trophies", "xp", "pet" and "boss" the device keeps.
row::Row game_state_row(const domain::Json& game, std::string_view user_id);

domain::TaskItem task_from_row(const domain::Json& row);
std::expected<domain::ClassItem, std::string> class_from_row(const domain::Json& row);
std::optional<domain::GradeItem> grade_from_row(const domain::Json& row);
std::expected<domain::Note, std::string> note_from_row(const domain::Json& row);
std::optional<domain::StudySession> study_session_from_row(const domain::Json& row);

// The pulled rows that belong to the signed-in account, in order. A row naming any other user,
// or none, is not this account's data whatever the server's access rules let through: it is left
// out and counted as unreadable, so the pull fails instead of merging it.
std::vector<domain::Json> own_rows(std::vector<domain::Json> rows, std::string_view user_id,
                                   std::uint64_t& unreadable);

// One item of a web collection: its text id and the whole object.
struct WebItem {
  std::string id;
  domain::Json value;

  static std::optional<WebItem> from_value(const domain::Json& value);
  friend bool operator==(const WebItem&, const WebItem&) = default;
};

}  // namespace quillmark::sync::planner

namespace quillmark::sync::engine {

// The local profile with the pulled row merged in. The feeds, quotes, nudge, term prompt, term
// name, grading scales and pings time follow the server exactly, absence included.
domain::Profile profile_from_row(const domain::Profile& local, const domain::Json& row);

}  // namespace quillmark::sync::engine
