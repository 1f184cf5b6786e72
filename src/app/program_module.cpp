/*
 * Looks for a module beside the running executable, then in the module directory relative to it,
 * and opens the first regular file found.
 */
#include "app/program_module.hpp"

#include <filesystem>
#include <system_error>

#include "app/adapters.hpp"

namespace quillmark::app {

std::expected<integrations::SharedLibrary, std::string> open_program_module(const std::string& file_name) {
  const auto executable = running_executable();
  if (!executable) return std::unexpected(std::string("the running program could not be found"));
  const std::filesystem::path here = executable->parent_path();
  const std::filesystem::path candidates[] = {here / file_name,
                                              here / QUILLMARK_MODULE_DIR_FROM_BIN / file_name};
  for (const auto& candidate : candidates) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    if (std::filesystem::is_regular_file(candidate, error)) {
      // The first match decides: if it fails to load, that error is returned and the second place
      // is not tried.
      return integrations::SharedLibrary::open(candidate.lexically_normal().c_str());
    }
  }
  return std::unexpected(file_name + " is neither beside " + executable->string() + " nor in " +
                         (here / QUILLMARK_MODULE_DIR_FROM_BIN).lexically_normal().string());
}

}  // namespace quillmark::app
