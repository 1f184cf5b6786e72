/*
 * Wraps dlopen and dlsym so that a failure comes back as text, from dlerror when it has one and
 * else from a fallback naming the file or symbol.
 */
#include "net/shared_library.hpp"

#include <dlfcn.h>

namespace quillmark::net {
namespace {

std::string last_error(const std::string& fallback) {
  const char* text = ::dlerror();
  return text != nullptr ? std::string(text) : fallback;
}

}  // namespace

std::expected<SharedLibrary, std::string> SharedLibrary::open(const char* file_name) {
  // RTLD_NOW resolves function references here, so an unresolvable one fails the open and not a
  // later call.
  void* handle = ::dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    return std::unexpected(last_error(std::string("cannot open ") + file_name));
  return SharedLibrary(handle);
}

std::expected<void*, std::string> SharedLibrary::symbol(const char* name) const {
  ::dlerror();
  void* address = ::dlsym(handle_, name);
  if (address == nullptr) return std::unexpected(last_error(std::string("no symbol ") + name));
  return address;
}

}  // namespace quillmark::net
