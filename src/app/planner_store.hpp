#pragma once
// Everything the application does with the planner's database goes through this one type, so
// that the storage layer can be swapped in behind it in one place.

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::app {

struct StoreError {
  std::string debug;    // variant name and fields, printed after "Error: " when start-up fails
  std::string display;  // shown after a sentence of the caller's own
};

// The whole planner as loaded at start and after every change.
struct PlannerData {
  std::vector<domain::ClassItem> classes;  // by name without regard to case, all rows
  std::vector<domain::TaskItem> tasks;     // the database's own order
  std::vector<domain::Note> notes;         // by date, then update time, newest first
  std::vector<domain::GradeItem> grades;
  std::vector<domain::StudySession> study_sessions;
  domain::Profile profile;
};

class PlannerStore {
 public:
  class Backend;

  // Opens (creating and migrating when needed) the database file at `path`.
  static std::expected<PlannerStore, StoreError> open(const std::filesystem::path& path);

  PlannerStore(PlannerStore&&) noexcept;
  PlannerStore& operator=(PlannerStore&&) noexcept;
  ~PlannerStore();

  const std::filesystem::path& path() const { return path_; }

  std::expected<std::optional<std::string>, StoreError> device_setting(std::string_view key);
  // Removes soft-deleted rows older than the database's cut-off before `now`.
  std::expected<void, StoreError> purge_expired(domain::Instant now);
  std::expected<PlannerData, StoreError> load_all();
  // Upserts every class, then every task, in one transaction.
  std::expected<void, StoreError> import(const std::vector<domain::ClassItem>& classes,
                                         const std::vector<domain::TaskItem>& tasks,
                                         domain::Instant now);
  std::expected<void, StoreError> save_note(const domain::Note& note, domain::Instant now);
  std::expected<void, StoreError> set_task_done(std::string_view task_id, bool done,
                                                domain::Instant now);

 private:
  PlannerStore(std::filesystem::path path, std::unique_ptr<Backend> backend);

  std::filesystem::path path_;
  std::unique_ptr<Backend> backend_;
};

}  // namespace quillmark::app
