#pragma once
// A system library opened when it is first needed instead of when the program starts: every
// library linked into the program is loaded and relocated before the window can appear, and
// these serve features used later, if at all.

#include <expected>
#include <string>

namespace quillmark::net {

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

// Opens `file_name` and lets `bind_all(functions, bind)` point each member of a table of
// functions at the library's function of a given name with `bind(member, name)`. The first
// failure, after "`what` could not be loaded: ", when the library or a function is missing.
template <class Functions, class BindAll>
std::expected<Functions, std::string> load_functions(const char* file_name, const std::string& what,
                                                     BindAll bind_all) {
  auto library = SharedLibrary::open(file_name);
  if (!library) return std::unexpected(what + " could not be loaded: " + library.error());
  Functions functions;
  std::string error;
  const auto bind = [&](auto*& member, const char* name) {
    if (!error.empty()) return;
    if (auto bound = library->bind(member, name); !bound) error = bound.error();
  };
  bind_all(functions, bind);
  if (!error.empty()) return std::unexpected(what + " could not be loaded: " + error);
  return functions;
}

}  // namespace quillmark::net
