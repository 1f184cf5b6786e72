/*
 * Finds the program's shared modules relative to its own executable and looks up functions in
 * them. open_program_module returns its error as text, while program_module_function prints that
 * text and gives a null pointer.
 */
#include "integrations/program_module.hpp"

#include <cstdio>
#include <system_error>

namespace quillmark::integrations {

std::optional<std::filesystem::path> running_executable() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || path.empty()) return std::nullopt;
  return path;
}

std::expected<SharedLibrary, std::string> open_program_module(const std::string& file_name) {
  const auto executable = running_executable();
  if (!executable) return std::unexpected(std::string("the running program could not be found"));
  const std::filesystem::path here = executable->parent_path();
  // Normalised as text only, without touching the disk: a relative value such as "../lib/x" under
  // /usr/bin gives /usr/lib/x.
  const std::filesystem::path installed = (here / QUILLMARK_MODULE_DIR_FROM_BIN).lexically_normal();
  for (const auto& candidate : {here / file_name, installed / file_name}) {
    std::error_code error;
    // The first regular file decides: if it fails to open, that error is returned and the second
    // place is not tried. A path that cannot be examined counts as absent.
    if (std::filesystem::is_regular_file(candidate, error))
      return SharedLibrary::open(candidate.c_str());
  }
  return std::unexpected(file_name + " is neither beside " + executable->string() + " nor in " +
                         installed.string());
}

void* program_module_function(const std::string& file_name, const char* entry, const char* what) {
  const auto fail = [what](const std::string& why) -> void* {
    std::fprintf(stderr, "QuillMark: %s could not be loaded: %s\n", what, why.c_str());
    return nullptr;
  };
  auto module = open_program_module(file_name);
  if (!module) return fail(module.error());
  void* found = nullptr;
  if (auto bound = module->bind(found, entry); !bound) return fail(bound.error());
  return found;
}

}  // namespace quillmark::integrations
