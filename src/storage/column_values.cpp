/*
 * Turns an upsert statement and two sets of column values into an UPDATE that touches only what an
 * edit changed. The table and column names are taken from the upsert's own text, and values are
 * matched to them by position. The column of extra members gets a further step, in which its
 * change is laid onto the text now in the database.
 */
#include "storage/column_values.hpp"

#include <algorithm>

#include "storage/row_json.hpp"

namespace quillmark::storage::rows {

namespace {

// Strips spaces and newlines only, so a tab in the statement's column list would stay part of a
// name.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// The views point into the upsert text, which must outlive this struct.
struct UpsertShape {
  std::string_view table;
  std::vector<std::string_view> columns;  // in parameter order
};

// "INSERT INTO <table> (<column>, ...)" at the start of the statement.
UpsertShape shape_of(std::string_view upsert) {
  // The statement must begin with exactly this text, since its length is skipped unchecked.
  // "INSERT INTO tags (id, name)" gives table "tags" and columns "id" and "name". The first
  // closing parenthesis ends the list, so no column entry may contain one.
  constexpr std::string_view kInto = "INSERT INTO ";
  UpsertShape shape;
  std::string_view rest = upsert.substr(kInto.size());
  const auto open = rest.find('(');
  const auto close = rest.find(')');
  shape.table = trimmed(rest.substr(0, open));
  std::string_view list = rest.substr(open + 1, close - open - 1);
  while (!list.empty()) {
    const auto comma = list.find(',');
    shape.columns.push_back(trimmed(list.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return shape;
}

// Whatever is not an integer, a real or text is bound as NULL.
void bind_value(sqlite::Statement& s, int i, const ColumnValues::Value& v) {
  if (const auto* n = std::get_if<std::int64_t>(&v)) s.bind_int(i, *n);
  else if (const auto* d = std::get_if<double>(&v)) s.bind_real(i, *d);
  else if (const auto* t = std::get_if<std::string>(&v)) s.bind_text(i, *t);
  else s.bind_null(i);
}

// The column of a row's extra members: written member by member onto the members as stored.
constexpr std::string_view kMembersColumn = "extra";

// An empty optional stands for both a missing row and a NULL column; the caller treats the two
// alike. Names are joined into the SQL because identifiers cannot be bound as parameters, while
// the id is bound.
Result<std::optional<std::string>> stored_text(sqlite3* db, std::string_view table,
                                               std::string_view column, const ColumnValues::Value& id) {
  auto stmt = sqlite::Statement::prepare(
      db, "SELECT " + std::string(column) + " FROM " + std::string(table) + " WHERE id = ?1");
  if (!stmt) return std::unexpected(stmt.error());
  bind_value(*stmt, 1, id);
  auto row = stmt->step();
  if (!row) return std::unexpected(row.error());
  if (!*row) return std::optional<std::string>();
  auto text = stmt->optional_text(0);
  if (!text) return std::unexpected(text.error());
  return std::move(*text);
}

}  // namespace

// Both value lists must follow the upsert's column order. Columns named in `whole` are written
// even when unchanged, and skip the member-by-member step. Being a plain UPDATE, this never
// inserts a row that is absent.
Result<void> write_changed_columns(sqlite3* db, std::string_view upsert,
                                   const ColumnValues& written, const ColumnValues& as_read,
                                   std::span<const std::string_view> whole) {
  const UpsertShape shape = shape_of(upsert);
  // A copy, because the extra members may be replaced below by their merged text.
  std::vector<ColumnValues::Value> now = written.values();
  const auto& before = as_read.values();
  std::string sql = "UPDATE " + std::string(shape.table) + " SET ";
  std::vector<std::size_t> set;
  std::optional<std::size_t> id;
  for (std::size_t i = 0; i < shape.columns.size() && i < now.size(); ++i) {
    const std::string_view column = shape.columns[i];
    // The id selects the row and is never assigned; its position is kept for the lookups by id.
    if (column == "id") {
      id = i;
      continue;
    }
    // A column is skipped only when its value equals the one read. updated_at bypasses that test,
    // and a column with no earlier value counts as changed. If only a name differs, the list holds
    // the name and updated_at.
    if (column != "updated_at" && std::ranges::find(whole, column) == whole.end() &&
        i < before.size() && now[i] == before[i]) {
      continue;
    }
    if (!set.empty()) sql += ", ";
    sql += std::string(column) + " = ?" + std::to_string(set.size() + 1);
    set.push_back(i);
  }
  if (id) {
    for (auto it = set.begin(); it != set.end();) {
      const std::size_t i = *it;
      const auto* text = std::get_if<std::string>(&now[i]);
      const auto* was = i < before.size() ? std::get_if<std::string>(&before[i]) : nullptr;
      // Merging needs text on both sides, before and now; otherwise the value is written as given.
      if (shape.columns[i] != kMembersColumn || text == nullptr || was == nullptr ||
          std::ranges::find(whole, shape.columns[i]) != whole.end()) {
        ++it;
        continue;
      }
      auto stored = stored_text(db, shape.table, shape.columns[i], now[*id]);
      if (!stored) return std::unexpected(stored.error());
      // With no stored text there is nothing to merge onto, so the new members are written whole.
      if (!*stored) {
        ++it;
        continue;
      }
      // Three texts take part: the members as stored now, as the edit first read them, and as the
      // edit leaves them. Comparing the last two alone would not show what was stored in between.
      auto laid = row_json::members_onto(**stored, *was, *text);
      if (!laid) return std::unexpected(laid.error());
      // Laid onto the stored members, the change may leave them as they stand.
      if (*laid == **stored) {
        it = set.erase(it);
        continue;
      }
      now[i] = std::move(*laid);
      ++it;
    }
  }
  // Nothing but the stamp differs: the row stays as stored, so sync has nothing new to send.
  const bool only_stamp =
      set.size() == 1 && shape.columns[set.front()] == std::string_view("updated_at");
  // Success is also returned when the upsert names no id column, with nothing written.
  if (!id || set.empty() || only_stamp) return {};
  sql += " WHERE id = ?" + std::to_string(set.size() + 1);
  auto stmt = sqlite::Statement::prepare(db, sql);
  if (!stmt) return std::unexpected(stmt.error());
  int param = 1;
  for (const std::size_t i : set) bind_value(*stmt, param++, now[i]);
  bind_value(*stmt, param, now[*id]);
  return stmt->run();
}

}  // namespace quillmark::storage::rows
