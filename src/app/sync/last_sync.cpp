/*
 * Keeps the times in one process-wide map without a lock, so both functions must stay on one
 * thread; nothing here outlives the process.
 */
#include "app/sync/last_sync.hpp"

#include <functional>
#include <map>
#include <string>

namespace quillmark::app {
namespace {

std::map<std::string, std::optional<domain::Instant>, std::less<>>& remembered() {
  static std::map<std::string, std::optional<domain::Instant>, std::less<>> times;
  return times;
}

}  // namespace

void remember_last_sync(std::string_view account, std::optional<domain::Instant> at) {
  remembered().insert_or_assign(std::string(account), at);
}

std::optional<domain::Instant> remembered_last_sync(std::string_view account) {
  const auto found = remembered().find(account);
  // An account never remembered and one remembered without a time both give nullopt.
  return found == remembered().end() ? std::nullopt : found->second;
}

}  // namespace quillmark::app
