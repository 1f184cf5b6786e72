/*
 * Decides where the planner's files go, from the environment first and the system's user record
 * second. choose_base_database picks the database path and prepares the default directory;
 * guard_directory later takes such a path and picks the folder for the instance guard. Failing to
 * make the directory is only a warning, while an empty QUILLMARK_DB is an error.
 */
#include "app/life/data_location.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "integrations/instance.hpp"
#include "integrations/posix_io.hpp"

namespace quillmark::app {
namespace {

std::optional<std::filesystem::path> home_directory(const Environment& env) {
  if (auto home = env.raw("HOME"); home && !home->empty()) return std::filesystem::path(*home);
  // The user record is asked only when HOME is unset or empty.
  if (const passwd* pw = ::getpwuid(::getuid());
      pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] != '\0') {
    return std::filesystem::path(pw->pw_dir);
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path default_data_directory(const Environment& env) {
  // A relative XDG_DATA_HOME is ignored, as it would make the data's place depend on the working
  // directory.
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
    // A path given by the user is taken as it stands, and its directory is not created here.
    return BaseDatabase{*db, {}};
  }
  BaseDatabase out;
  const auto dir = default_data_directory(env);
  if (auto made = create_private_directory(dir); !made) out.warning = made.error();
  out.path = dir / kBaseDatabaseName;
  return out;
}

std::filesystem::path guard_directory(const std::filesystem::path& base, const Environment& env) {
  auto parent = base.parent_path();
  if (parent.empty()) parent = ".";
  // The error-code overloads keep a failed file system query from throwing.
  std::error_code error;
  // A folder still to be made is made owner-only by the claim.
  if (!std::filesystem::exists(parent, error) ||
      !integrations::instance::unshared_folder_problem(parent)) {
    return parent;
  }
  const auto runtime = env.raw("XDG_RUNTIME_DIR");
  if (!runtime || !runtime->starts_with('/') ||
      integrations::instance::unshared_folder_problem(*runtime)) {
    return parent;
  }
  // Every spelling of the planner's path names one guard.
  auto key = std::filesystem::weakly_canonical(std::filesystem::absolute(base, error), error);
  if (error) key = base.lexically_normal();
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: stable across builds and versions
  for (const char c : key.native()) {
    // The cast keeps bytes above 127 from being sign-extended, which would change the hash where
    // char is signed.
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  // Sixteen zero-padded hex digits and the terminating null, so every folder name has the same
  // length.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return std::filesystem::path(*runtime) / kStorageIdentifier / (std::string("planner-") + digits);
}

}  // namespace quillmark::app
