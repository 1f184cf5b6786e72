#pragma once
// The program's own modules (src/modules): parts built as shared objects of their own and opened
// on first use, so that the libraries they need are not loaded when the window starts.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "net/shared_library.hpp"

namespace quillmark::integrations {

using net::SharedLibrary;

// The program's own executable file, as the system reports it.
std::optional<std::filesystem::path> running_executable();

// Opens one of the program's own modules: from beside the running executable (the build tree)
// or from the installed module directory, never from anywhere else.
std::expected<SharedLibrary, std::string> open_program_module(const std::string& file_name);

// The function `entry` of the program module `file_name`; none, after a line on standard error
// saying that `what` could not be loaded, when the module or the function is missing. Callers
// keep the answer for the life of the process.
void* program_module_function(const std::string& file_name, const char* entry, const char* what);

template <class Function>
Function* program_module_function(const std::string& file_name, const char* entry,
                                  const char* what) {
  return reinterpret_cast<Function*>(program_module_function(file_name, entry, what));
}

}  // namespace quillmark::integrations
