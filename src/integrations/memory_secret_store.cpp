/*
 * Keeps secrets in a map that lives as long as the object; one mutex is held through each
 * operation, so calls from several threads take turns.
 */
#include "integrations/secret_store.hpp"

namespace quillmark::integrations {

std::expected<std::optional<std::string>, std::string> MemorySecretStore::get(
    std::string_view key) {
  std::lock_guard lock(mutex_);
  // The map's transparent comparator lets find take the view as it is, without building a string
  // first.
  const auto found = entries_.find(key);
  if (found == entries_.end()) return std::optional<std::string>{};
  return std::optional<std::string>{found->second};
}

std::expected<void, std::string> MemorySecretStore::set(std::string_view key,
                                                        std::string_view value) {
  std::lock_guard lock(mutex_);
  entries_.insert_or_assign(std::string(key), std::string(value));
  return {};
}

std::expected<void, std::string> MemorySecretStore::remove(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (const auto found = entries_.find(key); found != entries_.end()) entries_.erase(found);
  return {};
}

}  // namespace quillmark::integrations
