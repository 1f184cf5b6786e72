#include "app/planner_store.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

namespace quillmark::app {

// Stand-in until the SQLite store is joined: the planner lives in memory for the run, one copy
// per path so that reopening a file finds what was written to it. It says so once on standard
// error, so nobody mistakes it for a saved planner.
class PlannerStore::Backend {
 public:
  explicit Backend(std::shared_ptr<PlannerData> data) : data_(std::move(data)) {}
  PlannerData& data() { return *data_; }

  static std::shared_ptr<PlannerData> for_path(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::shared_ptr<PlannerData>> files;
    std::lock_guard lock(mutex);
    auto& slot = files[path];
    if (!slot) {
      slot = std::make_shared<PlannerData>();
      if (files.size() == 1) {
        std::fputs("planner storage is not connected in this build: changes are kept in memory "
                   "only\n", stderr);
      }
    }
    return slot;
  }

 private:
  std::shared_ptr<PlannerData> data_;
};

PlannerStore::PlannerStore(std::filesystem::path path, std::unique_ptr<Backend> backend)
    : path_(std::move(path)), backend_(std::move(backend)) {}
PlannerStore::PlannerStore(PlannerStore&&) noexcept = default;
PlannerStore& PlannerStore::operator=(PlannerStore&&) noexcept = default;
PlannerStore::~PlannerStore() = default;

std::expected<PlannerStore, StoreError> PlannerStore::open(const std::filesystem::path& path) {
  return PlannerStore(path, std::make_unique<Backend>(Backend::for_path(path)));
}

std::expected<std::optional<std::string>, StoreError> PlannerStore::device_setting(
    std::string_view) {
  return std::nullopt;
}

std::expected<void, StoreError> PlannerStore::purge_expired(domain::Instant) { return {}; }

std::expected<PlannerData, StoreError> PlannerStore::load_all() { return backend_->data(); }

namespace {

template <class Item>
void upsert(std::vector<Item>& rows, const Item& item) {
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const Item& r) { return r.id == item.id; });
  if (it == rows.end()) {
    rows.push_back(item);
  } else {
    *it = item;
  }
}

}  // namespace

std::expected<void, StoreError> PlannerStore::import(const std::vector<domain::ClassItem>& classes,
                                                     const std::vector<domain::TaskItem>& tasks,
                                                     domain::Instant) {
  auto& data = backend_->data();
  for (const auto& c : classes) upsert(data.classes, c);
  for (const auto& t : tasks) upsert(data.tasks, t);
  return {};
}

std::expected<void, StoreError> PlannerStore::save_note(const domain::Note& note,
                                                        domain::Instant now) {
  auto stored = note;
  stored.updated_at = now;
  upsert(backend_->data().notes, stored);
  return {};
}

std::expected<void, StoreError> PlannerStore::set_task_done(std::string_view task_id, bool done,
                                                            domain::Instant) {
  for (auto& t : backend_->data().tasks) {
    if (t.id == task_id) t.done = done;
  }
  return {};
}

}  // namespace quillmark::app
