#pragma once
// When each account last synced, as the sync tick last read it from the stored snapshot, for the
// account settings' "Last synced …". UI thread only.

#include <optional>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::app {

void remember_last_sync(std::string_view account, std::optional<domain::Instant> at);
std::optional<domain::Instant> remembered_last_sync(std::string_view account);

}  // namespace quillmark::app
