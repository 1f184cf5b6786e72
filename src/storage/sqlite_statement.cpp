/*
 * Turns SQLite's result codes into Result values, so that callers handle failures without
 * exceptions or raw codes. A Statement is prepared, bound, stepped and read column by column, then
 * reset before it is bound again; a failed bind is held back until step() reports it. The readers
 * look at the stored type before the content, since SQLite would otherwise convert silently. The
 * free functions run scripts and one-value queries, and a table shared by the whole process,
 * guarded by a mutex, remembers the last failed write of a connection.
 */
#include "storage/sqlite_statement.hpp"

#include <bit>
#include <mutex>
#include <unordered_map>

#include "domain/text/unicode_text.hpp"

namespace quillmark::storage::sqlite {

// Reads the connection's current error, so it must be called before another SQLite call on that
// connection replaces it. A null db, or one that reports no error, falls back to the general text
// for rc.
StorageError error(sqlite3* db, int rc) {
  if (db != nullptr && sqlite3_errcode(db) != SQLITE_OK) {
    return StorageError::sql(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
  }
  return StorageError::sql(rc, sqlite3_errstr(rc));
}

// Compiles the first statement in the text and ignores what follows it; exec() is the one for
// scripts. The length is passed along, so the view need not end in a null character.
Result<Statement> Statement::prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite leaves stmt null when preparing fails, so this does nothing and the error read next
    // is still the one from the prepare.
    sqlite3_finalize(stmt);
    return std::unexpected(error(db, rc));
  }
  return Statement(db, stmt);
}

// A moved-from Statement holds null, so the handle is finalized once, by its last owner.
Statement::~Statement() {
  if (stmt_ != nullptr) sqlite3_finalize(stmt_);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may be gone
// before step(). Binding after a step without a reset() in between is refused by SQLite, and the
// next step() returns that refusal.
Statement& Statement::bind_text(int i, std::string_view text) {
  note_bind(sqlite3_bind_text64(stmt_, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

Statement& Statement::bind_int(int i, std::int64_t value) {
  note_bind(sqlite3_bind_int64(stmt_, i, value));
  return *this;
}

Statement& Statement::bind_real(int i, double value) {
  note_bind(sqlite3_bind_double(stmt_, i, value));
  return *this;
}

Statement& Statement::bind_null(int i) {
  note_bind(sqlite3_bind_null(stmt_, i));
  return *this;
}

// An absent value becomes SQL NULL, which is distinct from an empty text.
Statement& Statement::bind_text(int i, const std::optional<std::string>& text) {
  return text ? bind_text(i, std::string_view(*text)) : bind_null(i);
}

Statement& Statement::bind_int(int i, const std::optional<std::int64_t>& value) {
  return value ? bind_int(i, *value) : bind_null(i);
}

// The bind check comes first: a parameter that failed to bind would otherwise count as NULL, and a
// write would store that. The first bind failure stays until reset(), so repeated calls keep
// returning it.
Result<bool> Statement::step() {
  if (bind_rc_ != SQLITE_OK) return std::unexpected(error(db_, bind_rc_));
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return std::unexpected(error(db_, rc));
}

// Stepping on past rows matters for statements that return some, such as one with RETURNING, which
// is finished only at SQLITE_DONE.
Result<void> Statement::run() {
  for (;;) {
    auto r = step();
    if (!r) return std::unexpected(r.error());
    if (!*r) return {};
  }
}

// The text 'ab' appends its kind byte, the length 2 in eight bytes, then the two letters: 11 bytes
// in all. The length keeps the columns ('ab', 'c') apart from ('a', 'bc'), whose letters alone
// would run together alike.
void Statement::append_row_bytes(std::string& out) const {
  const auto append_number = [&out](std::uint64_t n) {
    char digits[8];
    // Lowest byte first whatever the machine's own order: 258 is written as 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) digits[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    out.append(digits, sizeof digits);
  };
  const int columns = sqlite3_column_count(stmt_);
  for (int c = 0; c < columns; ++c) {
    sqlite3_value* v = value(c);
    const int type = sqlite3_value_type(v);
    out.push_back(static_cast<char>(type));
    switch (type) {
      case SQLITE_INTEGER: append_number(static_cast<std::uint64_t>(sqlite3_value_int64(v))); break;
      case SQLITE_FLOAT:
        // Takes the bits of the double as they are, so no digits are lost to formatting.
        append_number(std::bit_cast<std::uint64_t>(sqlite3_value_double(v)));
        break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                               : sqlite3_value_blob(v);
        // Asked after the content was fetched, so that the length belongs to the UTF-8 form of a
        // text.
        const auto length = static_cast<std::size_t>(sqlite3_value_bytes(v));
        append_number(length);
        if (length > 0) out.append(static_cast<const char*>(data), length);
        break;
      }
      // NULL has no content, so its kind byte stands alone.
      default: break;
    }
  }
}

// sqlite3_reset returns the failure of the last step again; it is ignored because step() has
// already reported it. Parameters not bound anew afterwards are NULL, not the values of the
// previous run.
void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  bind_rc_ = SQLITE_OK;
}

namespace {

const char* type_name(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "integer";
    case SQLITE_FLOAT: return "real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "blob";
    default: return "null";
  }
}

}  // namespace

// Adds the place to the problem, as in "invalid column type null, expected text in column 2
// (title)". SQLite gives no name when memory runs out, hence the "?".
StorageError Statement::column_error(int col, std::string_view problem) const {
  const char* name = sqlite3_column_name(stmt_, col);
  std::string msg(problem);
  msg += " in column ";
  msg += std::to_string(col);
  msg += " (";
  msg += name != nullptr ? name : "?";
  msg += ')';
  return StorageError::sql(SQLITE_MISMATCH, std::move(msg));
}

StorageError Statement::type_error(sqlite3_value* v, int col, std::string_view expected) const {
  return column_error(col, std::string("invalid column type ") + type_name(sqlite3_value_type(v)) +
                               ", expected " + std::string(expected));
}

// The kind is tested before the content is asked for, because sqlite3_value_text would turn a
// number into text. SQLite does not check that stored text is valid UTF-8, so that is done here.
Result<std::string_view> Statement::text_of(sqlite3_value* v, int col) const {
  if (sqlite3_value_type(v) != SQLITE_TEXT) return std::unexpected(type_error(v, col, "text"));
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  if (p == nullptr)
    return std::unexpected(error(nullptr, SQLITE_NOMEM));  // no memory to end the text
  const std::string_view view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)));
  if (!domain::is_valid_utf8(view)) return std::unexpected(column_error(col, "invalid UTF-8 text"));
  return view;
}

// No conversion takes place: a REAL 3.0 is refused although it is whole.
Result<std::int64_t> Statement::whole_of(sqlite3_value* v, int col) const {
  if (sqlite3_value_type(v) != SQLITE_INTEGER)
    return std::unexpected(type_error(v, col, "integer"));
  return sqlite3_value_int64(v);
}

Result<std::string_view> Statement::text_view(int col) const { return text_of(value(col), col); }

Result<std::string> Statement::text(int col) const {
  auto v = text_view(col);
  if (!v) return std::unexpected(v.error());
  return std::string(*v);
}

// Keeps three cases apart: NULL gives an empty optional, text gives a view, and another kind is an
// error.
Result<std::optional<std::string_view>> Statement::optional_text_view(int col) const {
  sqlite3_value* value = this->value(col);
  if (sqlite3_value_type(value) == SQLITE_NULL) return std::optional<std::string_view>{};
  auto v = text_of(value, col);
  if (!v) return std::unexpected(v.error());
  return std::optional<std::string_view>(*v);
}

Result<std::optional<std::string>> Statement::optional_text(int col) const {
  auto v = optional_text_view(col);
  if (!v) return std::unexpected(v.error());
  if (!*v) return std::optional<std::string>{};
  return std::optional<std::string>(std::string(**v));
}

Result<std::int64_t> Statement::whole(int col) const { return whole_of(value(col), col); }

// Any integer other than 0 counts as true, so 2 does as well as 1.
Result<bool> Statement::flag(int col) const {
  auto v = whole(col);
  if (!v) return std::unexpected(v.error());
  return *v != 0;
}

Result<std::optional<std::int64_t>> Statement::optional_whole(int col) const {
  sqlite3_value* value = this->value(col);
  if (sqlite3_value_type(value) == SQLITE_NULL) return std::optional<std::int64_t>{};
  auto v = whole_of(value, col);
  if (!v) return std::unexpected(v.error());
  return std::optional<std::int64_t>(*v);
}

// The sign is tested before the cast, which would turn -1 into the largest unsigned value. With a
// max of 65535, 70000 is refused with "integer 70000 out of range for" and the text in `what`.
Result<std::uint64_t> Statement::bounded(int col, std::uint64_t max, std::string_view what) const {
  auto v = whole(col);
  if (!v) return std::unexpected(v.error());
  if (*v < 0 || static_cast<std::uint64_t>(*v) > max) {
    return std::unexpected(column_error(
        col, "integer " + std::to_string(*v) + " out of range for " + std::string(what)));
  }
  return static_cast<std::uint64_t>(*v);
}

Result<std::uint16_t> Statement::small(int col) const {
  auto v = bounded(col, 65535, "an unsigned 16-bit number");
  if (!v) return std::unexpected(v.error());
  return static_cast<std::uint16_t>(*v);
}

Result<std::uint32_t> Statement::count(int col) const {
  auto v = bounded(col, 4294967295u, "an unsigned 32-bit number");
  if (!v) return std::unexpected(v.error());
  return static_cast<std::uint32_t>(*v);
}

// Integers are accepted because SQLite keeps whole numbers as INTEGER where a column or expression
// does not force REAL. Beyond 2^53 the conversion may round.
Result<double> Statement::real(int col) const {
  sqlite3_value* v = value(col);
  const int type = sqlite3_value_type(v);
  if (type == SQLITE_FLOAT) return sqlite3_value_double(v);
  if (type == SQLITE_INTEGER) return static_cast<double>(sqlite3_value_int64(v));
  return std::unexpected(type_error(v, col, "real"));
}

// Runs the statements one by one and stops at the first failure. Those before it keep their effect
// unless the caller has opened a transaction around the script.
Result<void> exec(sqlite3* db, std::string_view sql) {
  const char* p = sql.data();
  const char* end = sql.data() + sql.size();
  while (p < end) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, p, static_cast<int>(end - p), &stmt, &tail);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return std::unexpected(error(db, rc));
    }
    // Moves on before the null test below, so a trailing comment or blank still brings the loop to
    // its end.
    p = tail;
    if (stmt == nullptr) continue;  // white space or a comment
    do rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) {
      // The message is taken before the statement is finalized, while the connection still holds
      // it.
      auto e = error(db, rc);
      sqlite3_finalize(stmt);
      return std::unexpected(std::move(e));
    }
    sqlite3_finalize(stmt);
  }
  return {};
}

namespace {

// Keyed by the connection's address; a connection without an entry has no failure on record.
struct WriteOutcomes {
  std::mutex lock;
  std::unordered_map<sqlite3*, StorageError> failed;
};

// Connections belong to the threads that use them, but one table serves them all.
WriteOutcomes& write_outcomes() {
  // Made on first use, which the language guarantees happens once even when several threads arrive
  // together.
  static WriteOutcomes outcomes;
  return outcomes;
}

}  // namespace

// A database failure replaces the one on record, a successful write that changed something removes
// it, and other outcomes leave the record as it was.
void note_write_outcome(sqlite3* db, const StorageError* failure, bool changed) {
  // A refusal of the planner's own (a schema it does not know, an account's saved work) says
  // nothing of whether writes reach the file, and neither does a write that changed nothing.
  const bool failed = failure != nullptr && failure->kind() == StorageError::Kind::Sql;
  const bool reached = failure == nullptr && changed;
  if (!failed && !reached) return;
  WriteOutcomes& outcomes = write_outcomes();
  std::lock_guard guard(outcomes.lock);
  if (failed) {
    outcomes.failed.insert_or_assign(db, *failure);
  } else {
    outcomes.failed.erase(db);
  }
}

// Returns a copy made under the lock, so the caller's value does not change when another thread
// alters the table.
std::optional<StorageError> last_write_failure(sqlite3* db) {
  WriteOutcomes& outcomes = write_outcomes();
  std::lock_guard guard(outcomes.lock);
  const auto found = outcomes.failed.find(db);
  if (found == outcomes.failed.end()) return std::nullopt;
  return found->second;
}

// Needed when a connection closes, because a later one may be given the same address and would
// inherit its failure.
void forget_write_outcome(sqlite3* db) {
  WriteOutcomes& outcomes = write_outcomes();
  std::lock_guard guard(outcomes.lock);
  outcomes.failed.erase(db);
}

// SQLite rolls back by itself after some errors, such as a full disk, and a ROLLBACK would then
// fail; autocommit being off shows that a transaction is still open.
void rollback_if_open(sqlite3* db) {
  if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// A NULL in the first column is an error here, while a missing row is an empty result. The text is
// copied out because the statement, which owns the bytes, ends with this function.
Result<std::optional<std::string>> query_text(sqlite3* db, std::string_view sql,
                                              std::optional<std::string_view> param) {
  auto stmt = Statement::prepare(db, sql);
  if (!stmt) return std::unexpected(stmt.error());
  if (param) stmt->bind_text(1, *param);
  auto row = stmt->step();
  if (!row) return std::unexpected(row.error());
  if (!*row) return std::optional<std::string>{};
  auto text = stmt->text(0);
  if (!text) return std::unexpected(text.error());
  return std::optional<std::string>(std::move(*text));
}

// A missing row is an error, unlike in query_text(). So is NULL, which MAX gives over an empty
// table, for example.
Result<std::int64_t> query_int(sqlite3* db, std::string_view sql) {
  auto stmt = Statement::prepare(db, sql);
  if (!stmt) return std::unexpected(stmt.error());
  auto row = stmt->step();
  if (!row) return std::unexpected(row.error());
  if (!*row) return std::unexpected(StorageError::sql(SQLITE_NOTFOUND, "query returned no rows"));
  return stmt->whole(0);
}

}  // namespace quillmark::storage::sqlite
