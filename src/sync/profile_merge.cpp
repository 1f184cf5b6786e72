/*
 * Compares three profile rows, the device's, the server's and the last agreed one, to decide per
 * field whose value stands. A table groups the columns into fields, so columns that only make
 * sense together move, conflict or stay as one unit. Merging copies the server's side into the
 * device's profile and names conflicts by a field's first column; pushing picks the columns to
 * write and builds the agreement that follows. A missing column counts as null throughout. The
 * agreement is the base of each decision: advancing it for a value not yet settled would make the
 * next comparison pick a side wrongly.
 */
#include "sync/profile_merge.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "sync/planner_rows.hpp"

namespace quillmark::sync::merge {

namespace {

using domain::Json;
using domain::Profile;

// The profile row's columns, grouped as one field of the profile each: the typed member and the
// document keys the row is made from, which a side's value is taken through.
struct ProfileField {
  // The first entry also names the field in conflict lists; the second is an empty view when the
  // field has one column, and loops must skip it.
  std::array<std::string_view, 2> columns;
  std::array<std::string_view, 1> keys;
  // Null when the field has no typed member and lives in `extra` alone.
  void (*typed)(Profile& into, const Profile& from);
};

// A row column listed neither here nor in `kNoField` cannot be merged: when the server changed it,
// it can only be reported as a conflict.
constexpr ProfileField kProfileFields[] = {
    {{"username"}, {"username"}, [](Profile& p, const Profile& f) { p.username = f.username; }},
    {{"avatar_url"}, {"avatarUrl"}, nullptr},
    {{"theme"}, {"theme"}, [](Profile& p, const Profile& f) { p.theme = f.theme; }},
    {{"accent"}, {"accent"}, [](Profile& p, const Profile& f) { p.accent = f.accent; }},
    {{"post_class_nudge"}, {"postClassNudge"}, nullptr},
    {{"quiet_start", "quiet_end"}, {"quietHours"}, nullptr},
    {{"finals_date"},
     {"finalsDate"},
     [](Profile& p, const Profile& f) { p.finals_date = f.finals_date; }},
    {{"grade_scale"}, {"gradeScale"}, nullptr},
    {{"term_start"},
     {"termStart"},
     [](Profile& p, const Profile& f) { p.term_start = f.term_start; }},
    {{"term_end"}, {"termEnd"}, [](Profile& p, const Profile& f) { p.term_end = f.term_end; }},
    {{"term_name"}, {"termName"}, nullptr},
    {{"term_setup_prompted"}, {"termSetupPrompted"}, nullptr},
    {{"import_feeds"}, {"feeds"}, nullptr},
    {{"custom_scale"}, {"customScale"}, nullptr},
    {{"quotes"}, {"quotes"}, nullptr},
    {{"attention_days"},
     {},
     [](Profile& p, const Profile& f) { p.attention_days = f.attention_days; }},
};

// Columns no side's edit moves (the account, a constant) or that merge on their own terms.
constexpr std::string_view kNoField[] = {"user_id", "style", "pings_read_at"};

Json value_in(const row::Row& row, std::string_view column) {
  const Json* v = row.find(column);
  return v == nullptr ? Json() : *v;
}

Json value_in(const Json& row, std::string_view column) {
  const auto it = row.find(column);
  return it == row.end() ? Json() : *it;
}

// Missing columns still fill their place with null, so two results for the same field compare
// position by position.
template <class Row>
std::vector<Json> values(const Row& row, const std::array<std::string_view, 2>& columns) {
  std::vector<Json> out;
  for (const std::string_view c : columns) {
    if (!c.empty()) out.push_back(value_in(row, c));
  }
  return out;
}

void take(Profile& into, const Profile& from, const ProfileField& field) {
  if (field.typed != nullptr) field.typed(into, from);
  // Erasing by key throws on a JSON value that is not an object, so `extra` is made one first.
  if (!into.extra.is_object()) into.extra = Json::object();
  for (const std::string_view key : field.keys) {
    if (key.empty()) continue;
    const auto it = from.extra.is_object() ? from.extra.find(key) : from.extra.end();
    if (from.extra.is_object() && it != from.extra.end()) {
      into.extra[std::string(key)] = *it;
    } else {
      // Absence is taken over too: a key the server's side dropped must not survive with the
      // device's old value.
      into.extra.erase(std::string(key));
    }
  }
}

// Also true for the columns of `kNoField`, which keeps them out of the conflict check in
// `merge_profile`; `profile_push` therefore considers them in a loop of their own.
bool is_field_column(std::string_view column) {
  for (const ProfileField& f : kProfileFields) {
    for (const std::string_view c : f.columns) {
      if (c == column) return true;
    }
  }
  for (const std::string_view c : kNoField) {
    if (c == column) return true;
  }
  return false;
}

}  // namespace

ProfileMerge merge_profile(const Profile& device, const Profile& pulled, const row::Row& device_row,
                           const row::Row& server_row, const std::optional<Json>& agreed_row) {
  ProfileMerge out{.merged = device, .conflicts = {}};
  for (const ProfileField& field : kProfileFields) {
    const std::vector<Json> mine = values(device_row, field.columns);
    const std::vector<Json> theirs = values(server_row, field.columns);
    if (mine == theirs) continue;
    const std::optional<std::vector<Json>> agreed =
        agreed_row ? std::optional(values(*agreed_row, field.columns)) : std::nullopt;
    // With "light" agreed and still here, a server "dark" is taken. With "dark" here and "light"
    // on the server, neither branch runs and the device's value stays. Without an agreed row a
    // difference shows no direction, so it becomes a conflict.
    if (agreed && mine == *agreed) {
      take(out.merged, pulled, field);
    } else if (!agreed || theirs != *agreed) {
      out.conflicts.emplace_back(field.columns[0]);
    }
  }
  // A column of no field here cannot be taken from either side: its change is a conflict
  // unless only this device made it.
  for (const auto& [column, mine] : device_row.entries()) {
    if (is_field_column(column)) continue;
    const Json theirs = value_in(server_row, column);
    if (mine != theirs && !(agreed_row && value_in(*agreed_row, column) == theirs)) {
      out.conflicts.push_back(column);
    }
  }
  return out;
}

// Reading into a default profile and writing it again compares the server's values after the
// readers' clean-up, not as raw columns.
row::Row server_profile_row(const Json& pulled_row, std::string_view user_id) {
  return planner::profile_row(engine::profile_from_row(Profile{}, pulled_row), user_id);
}

ProfilePush profile_push(const row::Row& device_row, const row::Row& server_row,
                         const Json& agreed_row) {
  std::vector<std::string_view> sent;
  const auto consider = [&](std::span<const std::string_view> columns) {
    bool changed_here = false;
    for (const std::string_view c : columns) {
      if (c.empty()) continue;
      // One column changed on the server holds back the whole group: a new `quiet_end` there stops
      // a `quiet_start` changed here, so the two are not mixed from both sides.
      if (value_in(server_row, c) != value_in(agreed_row, c)) return;
      changed_here = changed_here || value_in(device_row, c) != value_in(agreed_row, c);
    }
    if (changed_here) sent.insert(sent.end(), columns.begin(), columns.end());
  };
  for (const ProfileField& field : kProfileFields) consider(field.columns);
  for (const auto& [column, value] : device_row.entries()) {
    if (column == "user_id" || is_field_column(column)) continue;
    const std::string_view alone[] = {column};
    consider(alone);
  }
  for (const std::string_view c : kNoField) {
    if (c == "user_id") continue;
    const std::string_view alone[] = {c};
    consider(alone);
  }
  ProfilePush out;
  for (const auto& [column, value] : device_row.entries()) {
    const bool send =
        column == "user_id" || std::find(sent.begin(), sent.end(), column) != sent.end();
    if (send) out.changes.add(column, value);
    // A column not sent keeps its old agreed value, even if the server has moved on, so the next
    // merge still sees that change as the server's.
    out.agreed.add(column, send ? value : value_in(agreed_row, column));
  }
  return out;
}

std::vector<std::string> held_columns(const std::vector<std::string>& conflicts) {
  std::vector<std::string> out = conflicts;
  // A conflict on `quiet_start` gives `quiet_start` and `quiet_end`; a name that opens no field
  // passes through unchanged.
  for (const ProfileField& field : kProfileFields) {
    if (std::find(conflicts.begin(), conflicts.end(), field.columns[0]) == conflicts.end()) continue;
    for (std::size_t i = 1; i < field.columns.size(); ++i) {
      if (!field.columns[i].empty()) out.emplace_back(field.columns[i]);
    }
  }
  return out;
}

bool changed_beyond(const row::Row& device_row, const Json& agreed_row,
                    const std::set<std::string>& held) {
  for (const auto& [column, value] : device_row.entries()) {
    if (!held.contains(column) && value != value_in(agreed_row, column)) return true;
  }
  return false;
}

row::Row agreement_holding(const row::Row& server_row, const Json& agreed_row,
                           const std::vector<std::string>& conflicts) {
  const std::vector<std::string> held = held_columns(conflicts);
  row::Row out;
  for (const auto& [column, value] : server_row.entries()) {
    const bool keep = std::find(held.begin(), held.end(), column) != held.end();
    // Recording the server's value for a held column would make it look agreed, and the next push
    // would send the device's value over it as a change made only here.
    out.add(column, keep ? value_in(agreed_row, column) : value);
  }
  return out;
}

std::optional<Json> agreed_profile_row(const std::optional<std::string>& row_text,
                                       const std::optional<std::string>& profile_hash) {
  // A text that no longer matches its hash is treated as no agreement, which turns differences
  // into conflicts instead of merging against a wrong base.
  if (!row_text || !profile_hash || hash::hash_row(*row_text) != *profile_hash) return std::nullopt;
  // Parsing without exceptions gives a discarded value on bad text, which the object check then
  // refuses.
  Json row = Json::parse(*row_text, nullptr, false);
  if (!row.is_object()) return std::nullopt;
  return row;
}

}  // namespace quillmark::sync::merge
