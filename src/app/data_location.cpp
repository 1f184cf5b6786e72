/*
 * Picks the planner's database path: the one named in QUILLMARK_DB as it stands, or else a fixed
 * file name inside a per-user data directory, which is created along the way. That directory comes
 * from XDG_DATA_HOME, then the home directory, then the current one. An empty QUILLMARK_DB is an
 * error, while a directory that cannot be made only adds a warning to the chosen path.
 */
#include "app/data_location.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "integrations/posix_io.hpp"

namespace quillmark::app {
namespace {

std::optional<std::filesystem::path> home_directory(const Environment& env) {
  if (auto home = env.raw("HOME"); home && !home->empty()) return std::filesystem::path(*home);
  // The entry lives in storage that a later passwd lookup may overwrite, so its directory is
  // copied out at once.
  if (const passwd* pw = ::getpwuid(::getuid());
      pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] != '\0') {
    return std::filesystem::path(pw->pw_dir);
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path default_data_directory(const Environment& env) {
  // A relative value such as "data" is passed over like an empty one.
  if (auto xdg = env.raw("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    return std::filesystem::path(*xdg) / kStorageIdentifier;
  }
  const auto home = home_directory(env);
  if (!home) return ".";
  return *home / ".local" / "share" / kStorageIdentifier;
}

std::expected<void, std::string> create_private_directory(const std::filesystem::path& dir) {
  auto made = integrations::create_private_directories(dir);
  if (!made) return std::unexpected("could not create " + dir.string() + ": " + made.error());
  return {};
}

std::expected<BaseDatabase, std::string> choose_base_database(const Environment& env) {
  if (auto db = env.raw("QUILLMARK_DB")) {
    if (db->empty()) {
      return std::unexpected(std::string(
          "QUILLMARK_DB is set but empty. Set it to the path of the planner's database file, or "
          "unset it to use the default location."));
    }
    return BaseDatabase{*db, {}};
  }
  BaseDatabase out;
  const auto dir = default_data_directory(env);
  if (auto made = create_private_directory(dir); !made) out.warning = made.error();
  out.path = dir / kBaseDatabaseName;
  return out;
}

std::filesystem::path guard_directory(const std::filesystem::path& base) {
  auto parent = base.parent_path();
  // A bare file name has an empty parent, which means the current directory.
  return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace quillmark::app
