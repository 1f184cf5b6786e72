/*
 * Derives an account's database path from the base path, passing the id through
 * sanitize_account_id so that no slash or dot of it reaches the file name. With base /d/plan.db
 * and id "a@b" the result is /d/plan-account-a_b.db.
 */
#include "app/life/account_file.hpp"

#include "domain/text/unicode_text.hpp"

namespace quillmark::app {

std::string sanitize_account_id(std::string_view id) {
  std::string out;
  for (std::size_t i = 0; i < id.size();) {
    const char c = id[i];
    const bool keep =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    out += keep ? c : '_';
    // Each character, whatever its length in bytes, counts once; so does each stray byte.
    i += domain::next_char(id, i).size;
  }
  return out;
}

std::filesystem::path account_database_path(const std::filesystem::path& base,
                                            std::string_view account_id) {
  std::string name = base.filename().string();
  // These names mean a directory, so base itself then becomes the folder and the default stem and
  // extension apply.
  if (name == "." || name == "..") name.clear();
  std::string stem = name;
  std::string ext = "sqlite";
  // A dot in first place starts a hidden file's name, not an extension: ".plan" stays whole as the
  // stem.
  if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
    stem = name.substr(0, dot);
    const std::string after = name.substr(dot + 1);
    if (domain::is_valid_utf8(after)) ext = after;
  }
  if (stem.empty() || !domain::is_valid_utf8(stem)) stem = "quillmark";
  const std::string file = stem + "-account-" + sanitize_account_id(account_id) + "." + ext;
  std::filesystem::path dir = name.empty() ? base : base.parent_path();
  return dir / file;
}

}  // namespace quillmark::app
