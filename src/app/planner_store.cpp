/*
 * Puts the planner's database behind PlannerStore. open creates the store together with its
 * Backend, which owns the storage::Database, and the other calls pass through backend_ to it.
 * Results come back through mapped or mapped_void, which turn a storage error into a StoreError,
 * so callers need no storage types.
 */
#include "app/planner_store.hpp"

#include <charconv>

#include "storage/database.hpp"

namespace quillmark::app {

namespace {

std::string number_text(std::int64_t n) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars always has room and
  // its error code needs no check.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return std::string(digits, end);
}

// A text as the debug rendering quotes it.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Only quotes and backslashes are escaped: a"b becomes "a\"b", while a line break passes
    // through unchanged.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Builds both texts of a StoreError: `debug` spells out the kind with its fields, and `display` is
// the storage layer's own message. A schema found at 9 with 7 supported gives "FutureSchema {
// found: 9, supported: 7 }".
StoreError store_error(const storage::StorageError& e) {
  using Kind = storage::StorageError::Kind;
  std::string debug;
  switch (e.kind()) {
    case Kind::Sql:
      debug = "Sql { code: " + number_text(e.sql_code()) + ", message: " + quoted(e.detail()) + " }";
      break;
    case Kind::Json:
      debug = "Json(" + quoted(e.detail()) + ")";
      break;
    case Kind::FutureSchema:
      debug = "FutureSchema { found: " + number_text(e.found()) +
              ", supported: " + number_text(e.supported()) + " }";
      break;
    case Kind::UnknownSyncTable:
      debug = "UnknownSyncTable(" + quoted(e.detail()) + ")";
      break;
    case Kind::AccountCacheNotEmpty:
      debug = "AccountCacheNotEmpty";
      break;
  }
  return StoreError{std::move(debug), e.message()};
}

// Takes the result by value so that its content can be moved out; a loaded list is handed on
// without copying its rows.
template <class T>
std::expected<T, StoreError> mapped(storage::Result<T> result) {
  if (!result) return std::unexpected(store_error(result.error()));
  return std::move(*result);
}

// Success or failure alone; a value the storage layer returns is not needed here.
template <class T>
std::expected<void, StoreError> mapped_void(const storage::Result<T>& result) {
  if (!result) return std::unexpected(store_error(result.error()));
  return {};
}

}  // namespace

// Defined here and only declared in the header, so code that includes the header does not depend
// on the storage layer, and a change of database type stays within this file.
class PlannerStore::Backend {
 public:
  explicit Backend(storage::Database db) : db(std::move(db)) {}
  storage::Database db;
};

std::expected<PlannerStore, StoreError> PlannerStore::open(const std::filesystem::path& path) {
  auto db = storage::Database::open(path);
  if (!db) return std::unexpected(store_error(db.error()));
  return PlannerStore(path, std::make_unique<Backend>(std::move(*db)));
}

std::expected<std::optional<std::string>, StoreError> PlannerStore::device_setting(
    std::string_view key) {
  return mapped(backend_->db.device_setting(key));
}

std::expected<void, StoreError> PlannerStore::purge_expired(domain::Instant now) {
  return mapped_void(backend_->db.purge_expired(now));
}

std::expected<PlannerData, StoreError> PlannerStore::load_all() {
  auto& db = backend_->db;
  PlannerData data;
  // Each read is checked before the next begins, and `data` is filled only once all six have
  // succeeded. The first error ends the load, so a caller never receives a partly filled planner.
  auto classes = mapped(db.classes());
  if (!classes) return std::unexpected(classes.error());
  auto tasks = mapped(db.tasks());
  if (!tasks) return std::unexpected(tasks.error());
  auto notes = mapped(db.notes_all());
  if (!notes) return std::unexpected(notes.error());
  auto grades = mapped(db.grades_all());
  if (!grades) return std::unexpected(grades.error());
  auto sessions = mapped(db.study_sessions());
  if (!sessions) return std::unexpected(sessions.error());
  auto profile = mapped(db.profile());
  if (!profile) return std::unexpected(profile.error());
  data.classes = std::move(*classes);
  data.tasks = std::move(*tasks);
  data.notes = std::move(*notes);
  data.grades = std::move(*grades);
  data.study_sessions = std::move(*sessions);
  data.profile = std::move(*profile);
  return data;
}

std::expected<void, StoreError> PlannerStore::import(const std::vector<domain::ClassItem>& classes,
                                                     const std::vector<domain::TaskItem>& tasks,
                                                     domain::Instant now) {
  return mapped_void(backend_->db.import(classes, tasks, now));
}

std::expected<void, StoreError> PlannerStore::save_note(const domain::Note& note,
                                                        domain::Instant now) {
  // The time goes on a copy, since the caller's note is const. That note keeps its old updated_at,
  // so a caller that goes on using it must set `now` there itself.
  auto stored = note;
  stored.updated_at = now;
  return mapped_void(backend_->db.save_note(stored));
}

std::expected<void, StoreError> PlannerStore::set_task_done(std::string_view task_id, bool done,
                                                            domain::Instant now) {
  return mapped_void(backend_->db.set_task_done(task_id, done, now));
}

// Private, so that a store comes from open and starts with a backend that is already open.
PlannerStore::PlannerStore(std::filesystem::path path, std::unique_ptr<Backend> backend)
    : path_(std::move(path)), backend_(std::move(backend)) {}
// The moves and the destructor are defaulted here, where Backend is complete; unique_ptr could not
// delete it from the header. A moved-from store has a null backend_, and no database call may be
// made on it.
PlannerStore::PlannerStore(PlannerStore&&) noexcept = default;
PlannerStore& PlannerStore::operator=(PlannerStore&&) noexcept = default;
PlannerStore::~PlannerStore() = default;

}  // namespace quillmark::app
