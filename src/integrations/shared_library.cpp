#include "integrations/shared_library.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <system_error>

namespace quillmark::integrations {
namespace {

std::string last_error(const std::string& fallback) {
  const char* text = ::dlerror();
  return text != nullptr ? std::string(text) : fallback;
}

}  // namespace

std::expected<SharedLibrary, std::string> SharedLibrary::open(const char* file_name) {
  void* handle = ::dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::unexpected(last_error(std::string("cannot open ") + file_name));
  return SharedLibrary(handle);
}

std::expected<void*, std::string> SharedLibrary::symbol(const char* name) const {
  ::dlerror();
  void* address = ::dlsym(handle_, name);
  if (address == nullptr) return std::unexpected(last_error(std::string("no symbol ") + name));
  return address;
}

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
  const std::filesystem::path installed = (here / QUILLMARK_MODULE_DIR_FROM_BIN).lexically_normal();
  for (const auto& candidate : {here / file_name, installed / file_name}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return SharedLibrary::open(candidate.c_str());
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
