#pragma once
// A system library opened when it is first needed instead of when the program starts: every
// library linked into the program is loaded and relocated before the window can appear, and
// these serve features used later, if at all.

#include <expected>
#include <string>

namespace quillmark::integrations {

class SharedLibrary {
 public:
  // Opens `file_name` (a soname, found as the dynamic linker finds libraries). The library stays
  // loaded for the life of the process: those opened here keep process-wide state.
  static std::expected<SharedLibrary, std::string> open(const char* file_name);

  // Points `target` at the function `name`; an error text naming it when the library lacks it.
  template <class Function>
  std::expected<void, std::string> bind(Function*& target, const char* name) const {
    auto address = symbol(name);
    if (!address) return std::unexpected(address.error());
    target = reinterpret_cast<Function*>(*address);
    return {};
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  std::expected<void*, std::string> symbol(const char* name) const;

  void* handle_;
};

}  // namespace quillmark::integrations
