#pragma once
// Opening one of the program's own modules: parts built as separate shared objects so that the
// libraries they need are loaded only when they are used (see src/app/CMakeLists.txt). A module
// is taken from beside the running executable (the build tree) or from the installed module
// directory, never searched for elsewhere.

#include <expected>
#include <string>

#include "integrations/shared_library.hpp"

namespace quillmark::app {

std::expected<integrations::SharedLibrary, std::string> open_program_module(const std::string& file_name);

}  // namespace quillmark::app
