#pragma once
// One database file per signed-in account, beside the base file.

#include <filesystem>
#include <string>
#include <string_view>

namespace quillmark::app {

// ASCII letters, digits and '-' stay; every other character becomes one '_'.
std::string sanitize_account_id(std::string_view account_id);

// "{stem}-account-{id}.{ext}" in the base file's directory: the stem is the base file name
// without its last extension ("quillmark" when there is none usable), the extension that of the
// base file ("sqlite" when it has none).
std::filesystem::path account_database_path(const std::filesystem::path& base,
                                            std::string_view account_id);

}  // namespace quillmark::app
